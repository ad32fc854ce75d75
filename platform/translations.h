// Qt's own translations (standard button texts such as Ja and Nee), in the user's language.
#pragma once

#include <QLocale>

namespace preop {

// Installs Qt's translations for the locale's language, when the system has them. The
// translator lives as long as the application. Returns whether one was installed.
bool installQtTranslations(const QLocale& locale = QLocale::system());

} // namespace preop
