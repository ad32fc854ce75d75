// The program's language and its translations. Dutch is the program's own language, written in
// the code; French comes from the translation embedded at build time, chosen by the desktop's
// language. Qt's own translations give the standard buttons (Ja, Nee, OK) in the same language.
#pragma once

#include "wording.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <string_view>

namespace preop {

enum class Language { Dutch, French };

// French when the first of the user's interface languages is French (fr, fr-BE, fr_CA, ...),
// Dutch in every other case. QLocale::system().uiLanguages() follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG.
Language languageOf(const QStringList& uiLanguages);

// Installs the program's translation and Qt's own for the program's language (qtbase_fr or
// qtbase_nl, whatever the desktop's language); nothing is stored. The translators live as long as
// the application. Returns the language chosen.
Language installTranslations(const QLocale& locale = QLocale::system());

// Installs Qt's translations for the locale's language, when the system has them. Returns
// whether one was installed.
bool installQtTranslations(const QLocale& locale = QLocale::system());

// Installs the program's French translation. Returns whether it could be loaded.
bool installFrenchTranslation();

// A text of the program, given in Dutch as a UTF-8 literal marked for translation in context,
// in the language installed.
QString translated(const char* context, const char* dutch);

// A text of the question catalogue as the interface shows it: its translation where one is
// installed, else the Dutch text itself. dutch is one of the catalogue's literals.
QString catalogueText(const char* dutch);

// A result text of the rule sets (each line preceded by CR LF) in the user's language, line for
// line: each line is one of the required-test lines, shown by its translation.
QString resultTextShown(std::string_view onderzoeken);

// The core's texts (reasons, answers entered) worded in the language installed.
Wording installedWording();

} // namespace preop
