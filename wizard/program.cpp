#include "program.h"

#include "fonts.h"
#include "prompts.h"
#include "translations.h"
#include "wizard.h"

#include <QApplication>

namespace preop {

int runProgram(QApplication& app)
{
    // The program decides itself when it ends: closing a wizard page ends it, closing a side
    // window never does.
    app.setQuitOnLastWindowClosed(false);

    // French on a French-speaking desktop, Dutch otherwise; the standard button texts (Ja, Nee,
    // OK) in the same language.
    installTranslations();
    // Dutch and French read left to right, whatever the desktop's language: set once, so that no
    // later change of translation mirrors the pages.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    installFontSubstitutions();

    QtPrompts prompts;
    Wizard wizard(prompts);
    wizard.start();
    return app.exec();
}

} // namespace preop
