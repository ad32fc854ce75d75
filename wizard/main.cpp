// The program: question 1 first, every other window when it is needed.
#include "fonts.h"
#include "prompts.h"
#include "translations.h"
#include "wizard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program decides itself when it ends: closing a wizard page ends it, closing a side
    // window never does.
    app.setQuitOnLastWindowClosed(false);

    // Standard button texts (Ja, Nee, OK) as on the rest of the user's desktop.
    preop::installQtTranslations();

    preop::installFontSubstitutions();

    preop::QtPrompts prompts;
    preop::Wizard wizard(prompts);
    wizard.start();
    return app.exec();
}
