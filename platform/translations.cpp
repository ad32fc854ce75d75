/*
 * Picks Dutch or French from the first interface language and installs the translators that go
 * with it: the program's own and Qt's for French, Qt's alone for Dutch. The lookups below go
 * through QCoreApplication::translate when they are called, so a text fetched before installation
 * comes back in Dutch.
 */
#include "platform/translations.h"

#include "assessment/question_catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace preop {

namespace {

// Embedded by the build from translations/preop_fr.ts.
constexpr auto kFrenchTranslation = ":/i18n/preop_fr.qm";

bool install(QTranslator* translator, bool loaded)
{
    if (loaded && QCoreApplication::installTranslator(translator))
        return true;
    // On success the translator stays with its parent, the application; a failed one would
    // otherwise linger there unused until exit.
    delete translator;
    return false;
}

} // namespace

Language languageOf(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Dutch;
    const QString& first = uiLanguages.first();
    // The separator is part of the prefix so that a longer language code does not match: "fr-BE"
    // is French, "frr-DE" is not.
    const bool french = first.compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0 ||
                        first.startsWith(QLatin1String("fr-"), Qt::CaseInsensitive) ||
                        first.startsWith(QLatin1String("fr_"), Qt::CaseInsensitive);
    return french ? Language::French : Language::Dutch;
}

Language installTranslations(const QLocale& locale)
{
    if (languageOf(locale.uiLanguages()) == Language::French) {
        installFrenchTranslation();
        installQtTranslations(QLocale(QLocale::French));
        return Language::French;
    }
    // Qt's own texts speak the program's language, not the desktop's: no Arabic buttons among
    // Dutch texts, and no right-to-left layout that Qt's Arabic or Hebrew would ask for.
    installQtTranslations(QLocale(QLocale::Dutch));
    return Language::Dutch;
}

bool installQtTranslations(const QLocale& locale)
{
    // The application object must exist by now: as the parent it deletes the translator at its own
    // end.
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
