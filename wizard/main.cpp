// The program: question 1 first, every other window when it is needed.
#include "fonts.h"
#include "prompts.h"
#include "wizard.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program decides itself when it ends: closing a wizard page ends it, closing a side
    // window never does.
    app.setQuitOnLastWindowClosed(false);

    // Standard button texts (Ja, Nee, OK) as on the rest of the user's desktop.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslations);

    preop::installFontSubstitutions();

    preop::QtPrompts prompts;
    preop::Wizard wizard(prompts);
    wizard.start();
    return app.exec();
}
