#include "language/translations.h"

#include "assessment/question_catalogue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QVariant>
#include <algorithm>
#include <cstdio>

namespace preop {

namespace {

bool install(QTranslator* translator, bool loaded)
{
    if (loaded && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

Language installLanguage(const Language& language)
{
    installTranslation(language);
    // Qt's own texts speak the program's language, not the desktop's: no Arabic buttons among
    // Dutch texts, and no right-to-left layout that Qt's Arabic or Hebrew would ask for.
    installQtTranslations(QLocale(language.code()));
    return language;
}

// The parts of a language tag or a translation's code, in small letters: fr-BE and fr_be are fr
// and be. A tag speaks a code's language when its language is the code's and it has the code's
// other parts: fr-BE, fr_CA and fr-Latn-BE speak fr, pt-Latn-BR speaks pt_BR, frr-DE not fr.
QStringList subtags(const QString& tag)
{
    return tag.toLower().replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
}

// The offered languages named, for the line that rejects another: "neither nl nor fr", or
// "none of nl, fr and de".
QString offeredNames(const QStringList& offered)
{
    if (offered.isEmpty())
        return QStringLiteral("not nl");
    if (offered.size() == 1)
        return QStringLiteral("neither nl nor %1").arg(offered.first());
    QStringList names = QStringList{QStringLiteral("nl")} + offered;
    const QString last = names.takeLast();
    return QStringLiteral("none of %1 and %2").arg(names.join(QStringLiteral(", ")), last);
}

} // namespace

const QStringList& translatedLanguages()
{
    // The build's list, its codes apart by spaces.
    static const QStringList codes =
        QString::fromLatin1(PREOP_TRANSLATIONS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return codes;
}

Language languageOf(const QStringList& uiLanguages, const QStringList& offered)
{
    if (uiLanguages.isEmpty())
        return Language::Dutch;
    const QStringList first = subtags(uiLanguages.first());
    for (const QString& code : offered) {
        const QStringList wanted = subtags(code);
        if (wanted.first() == first.first() &&
            std::all_of(wanted.begin() + 1, wanted.end(),
                        [&](const QString& subtag) { return first.contains(subtag); }))
            return Language(code);
    }
    return Language::Dutch;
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
    const QString code = value.toString().trimmed();
    if (code.compare(QLatin1String("nl"), Qt::CaseInsensitive) == 0)
        return {Language::Dutch, {}};
    const QStringList& offered = translatedLanguages();
    for (const QString& translated : offered)
        if (code.compare(translated, Qt::CaseInsensitive) == 0)
            return {Language(translated), {}};
    return {std::nullopt, QStringLiteral("preop: %1 sets the language '%2', %3: the desktop's "
                                         "language")
                              .arg(file, value.toString(), offeredNames(offered))};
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

QString translationFile(const Language& language)
{
    return QStringLiteral(":/i18n/preop_%1.qm").arg(language.code());
}

bool installTranslation(const Language& language)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    return install(translator, translator->load(translationFile(language)));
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
