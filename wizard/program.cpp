#include "wizard/program.h"

#include "platform/single_instance.h"
#include "platform/translations.h"
#include "ui/fonts.h"
#include "ui/prompts.h"
#include "wizard/message_boxes.h"
#include "wizard/wizard.h"

#include <QApplication>

namespace preop {

int runProgram(QApplication& app)
{
    // The program decides itself when it ends: closing a wizard page ends it, closing a side
    // window never does.
    app.setQuitOnLastWindowClosed(false);
    // The desktop entry's id: a Wayland shell ties the windows to their launcher by their
    // application id, which Qt takes from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("be.preop.Preop"));

    // French on a French-speaking desktop, Dutch otherwise; the standard button texts (Ja, Nee,
    // OK) in the same language.
    installTranslations();
    // Dutch and French read left to right, whatever the desktop's language: set once, so that no
    // later change of translation mirrors the pages.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    installFontSubstitutions();

    // A second start, from the menu or a double click, brings the running program to the front.
    SingleInstance instance;
    if (instance.handedOver())
        return 0;

    QtPrompts prompts;
    WizardRecord record;
    Wizard wizard(prompts, record);
    instance.onActivate([&wizard] { wizard.bringToFront(); });
    wizard.start();
    return app.exec();
}

} // namespace preop
