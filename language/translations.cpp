#include "language/translations.h"

#include "assessment/question_catalogue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QVariant>
#include <cstdio>

namespace preop {

namespace {

// Embedded by the build from translations/preop_fr.ts.
constexpr auto kFrenchTranslation = ":/i18n/preop_fr.qm";

bool install(QTranslator* translator, bool loaded)
{
    if (loaded && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

Language installLanguage(Language language)
{
    if (language == Language::French) {
        installFrenchTranslation();
        installQtTranslations(QLocale(QLocale::French));
        return Language::French;
    }
    // Qt's own texts speak the program's language, not the desktop's: no Arabic buttons among
    // Dutch texts, and no right-to-left layout that Qt's Arabic or Hebrew would ask for.
    installQtTranslations(QLocale(QLocale::Dutch));
    return Language::Dutch;
}

} // namespace

Language languageOf(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Dutch;
    const QString& first = uiLanguages.first();
    const bool french = first.compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0 ||
                        first.startsWith(QLatin1String("fr-"), Qt::CaseInsensitive) ||
                        first.startsWith(QLatin1String("fr_"), Qt::CaseInsensitive);
    return french ? Language::French : Language::Dutch;
}

QStringList desktopLanguages(const QString& languageVariable, const QStringList& uiLanguages)
{
    const QStringList entries = languageVariable.split(QLatin1Char(':'));
    // Without an empty entry, or with nothing else (LANGUAGE unset, or colons only), Qt's
    // reading stands.
    if (!entries.contains(QString()) || entries.count(QString()) == entries.size())
        return uiLanguages;
    QStringList languages;
    for (const QString& entry : entries) {
        // An entry as Qt reads it: "fr_BE.UTF-8@euro" is fr-BE, and C names no language.
        QString name = entry.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        name = name.trimmed().replace(QLatin1Char('_'), QLatin1Char('-'));
        if (!name.isEmpty() && name != QLatin1String("C") && name != QLatin1String("POSIX"))
            languages << name;
    }
    return languages.isEmpty() ? uiLanguages : languages;
}

QStringList desktopLanguages()
{
    return desktopLanguages(qEnvironmentVariable("LANGUAGE"), QLocale::system().uiLanguages());
}

QString wardSettingsFile()
{
    QString folders = qEnvironmentVariable("XDG_CONFIG_DIRS");
    QString first = folders.split(u':', Qt::SkipEmptyParts).value(0);
    if (first.isEmpty())
        first = QStringLiteral("/etc/xdg");
    return first + QStringLiteral("/be.preop/preop.conf");
}

WardLanguage wardLanguage()
{
    const QString file = wardSettingsFile();
    if (!QFileInfo(file).isFile())
        return {std::nullopt, QStringLiteral("preop: no ward setting of the language (%1): the "
                                             "desktop's language")
                                  .arg(file)};
    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {std::nullopt,
                QStringLiteral("preop: %1 cannot be read: the desktop's language").arg(file)};
    const QVariant value = settings.value(QStringLiteral("language"));
    if (!value.isValid())
        return {std::nullopt,
                QStringLiteral("preop: %1 sets no language: the desktop's language").arg(file)};
    const QString code = value.toString().trimmed().toLower();
    if (code == QLatin1String("nl"))
        return {Language::Dutch, {}};
    if (code == QLatin1String("fr"))
        return {Language::French, {}};
    return {std::nullopt, QStringLiteral("preop: %1 sets the language '%2', neither nl nor fr: "
                                         "the desktop's language")
                              .arg(file, value.toString())};
}

Language installTranslations()
{
    const WardLanguage ward = wardLanguage();
    if (!ward.said.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(ward.said));
    return installLanguage(ward.language.value_or(languageOf(desktopLanguages())));
}

Language installTranslations(const QLocale& locale)
{
    return installLanguage(languageOf(locale.uiLanguages()));
}

bool installQtTranslations(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    return install(translator,
                   translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

bool installFrenchTranslation()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    return install(translator, translator->load(QString::fromLatin1(kFrenchTranslation)));
}

QString catalogueText(const char* dutch)
{
    return QCoreApplication::translate(catalogue::kContext, dutch);
}

Wording installedWording()
{
    return Wording([](const char* context, const char* dutch) {
        return QCoreApplication::translate(context, dutch).toStdString();
    });
}

} // namespace preop
