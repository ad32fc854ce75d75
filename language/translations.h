// The program's language and its translations. Dutch is the program's own language, written in
// the code; every other language comes from a translation embedded at build time, one for each
// language language/CMakeLists.txt lists, chosen by the ward's setting or the desktop's language.
// Qt's own translations give the standard buttons (Ja, Nee, OK) in the same language.
#pragma once

#include "assessment/wording.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace preop {

// A language the program speaks, by the code its translation's file is named with
// (translations/preop_fr.ts: fr); nl, the program's own, by default.
class Language {
public:
    static const Language Dutch;
    // The one translation named in the code: the FHIR resources carry their texts in Dutch and
    // in French, whatever other languages the program speaks.
    static const Language French;

    Language() = default;
    explicit Language(QString code) : m_code(std::move(code)) {}
    const QString& code() const { return m_code; }
    friend bool operator==(const Language&, const Language&) = default;

private:
    QString m_code = QStringLiteral("nl");
};
inline const Language Language::Dutch;
inline const Language Language::French{QStringLiteral("fr")};

// The codes of the languages the program speaks beside Dutch, as language/CMakeLists.txt lists
// them (PREOP_TRANSLATIONS), in its order.
const QStringList& translatedLanguages();

// The first of the user's interface languages when it is one of those offered (for fr: fr,
// fr-BE, fr_CA, ...), Dutch in every other case.
Language languageOf(const QStringList& uiLanguages,
                    const QStringList& offered = translatedLanguages());

// The user's interface languages, first choice first: uiLanguages as Qt reads them from LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG (QLocale::system().uiLanguages()), with the empty entries of
// LANGUAGE (":fr", "fr::nl") skipped, as gettext skips them. Qt reads an empty entry as the
// locale's own language, which under LANG=nl_BE would put Dutch before the French asked for.
QStringList desktopLanguages(const QString& languageVariable, const QStringList& uiLanguages);
// Those of this process: its LANGUAGE and the system locale.
QStringList desktopLanguages();

// The language a ward sets once for every user of a machine, whatever each desktop's locale: the
// key language, nl or a translated language's code, of be.preop/preop.conf in the first of the
// system's configuration folders (XDG_CONFIG_DIRS, /etc/xdg where it is not set). None when the
// file is not there, has no such key or a value of another kind, with the one line that says which
// (and that the desktop's language decides).
struct WardLanguage {
    std::optional<Language> language;
    QString said; // the line for standard error, empty when the setting holds
};
WardLanguage wardLanguage();
// The file it is read from.
QString wardSettingsFile();

// Installs the program's translation and Qt's own for the program's language (qtbase_fr or
// qtbase_nl, ..., whatever the desktop's language); nothing is stored. The translators live as long
// as the application. Returns the language chosen: the ward's (its line, if any, on standard error)
// or the desktop's; or from the languages of the locale given.
Language installTranslations();
Language installTranslations(const QLocale& locale);

// Installs Qt's translations for the locale's language, when the system has them. Returns
// whether one was installed.
bool installQtTranslations(const QLocale& locale = QLocale::system());

// The program's translation into the language, as the build embeds it from
// translations/preop_<code>.ts (Dutch has none: its texts are the code's own).
QString translationFile(const Language& language);
// Installs it. Returns whether it could be loaded.
bool installTranslation(const Language& language);

// The four ways a text reaches the screen: a widget's own texts through its tr(); a text marked
// in a context of its own through QCoreApplication::translate (the result's lines under
// kLineContext, the prompts, the printout); a text of the question catalogue through
// catalogueText; and what the core composes (the result text, the reasons, the answers entered
// and on the sheet) in installedWording(), given to the core function that composes it.

// A text of the question catalogue as the interface shows it: its translation where one is
// installed, else the Dutch text itself. dutch is one of the catalogue's literals.
QString catalogueText(const char* dutch);

// The core's texts worded in the language installed.
Wording installedWording();

} // namespace preop
