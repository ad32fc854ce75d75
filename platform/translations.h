// Translations: Qt's own (standard button texts such as Ja and Nee) in the user's language, and
// the one way the interface shows a text of the question catalogue.
#pragma once

#include <QLocale>
#include <QString>

namespace preop {

// Installs Qt's translations for the locale's language, when the system has them. The
// translator lives as long as the application. Returns whether one was installed.
bool installQtTranslations(const QLocale& locale = QLocale::system());

// A text of the question catalogue as the interface shows it: its translation where one is
// installed, else the Dutch text itself. dutch is one of the catalogue's literals.
QString catalogueText(const char* dutch);

} // namespace preop
