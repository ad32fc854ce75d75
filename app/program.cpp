#include "app/program.h"

#include "language/translations.h"
#include "platform/session_bus.h"
#include "platform/single_instance.h"
#include "resources/picture_icon.h"
#include "ui/fonts.h"
#include "ui/message_boxes.h"
#include "ui/prompts.h"
#include "wizard/wizard.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace preop {

namespace {

// How long the first page waits for the toolkit's bridge to a screen reader that runs.
constexpr int kBridgeMs = 3000;
// How long the session bus has to answer before the program runs without it.
constexpr int kSessionBusMs = 2000;

constexpr char kHolderSilent[] =
    QT_TRANSLATE_NOOP("preop::Program", "Het programma loopt al, maar antwoordt niet.");

// The toolkit's bridge to a screen reader connects to the accessibility bus on its own time,
// and tells a window's activation only once it knows what the screen reader listens for: on a
// loaded machine a first page activated before that is told to no one, and a blind user hears
// nothing of it. Where a screen reader runs, the first page waits until the bridge is there
// (asking whether accessibility is on creates it), or kBridgeMs at most. The bridge turns
// accessibility on and then, in the same call, learns what is listened for: the loop ends
// once that call is over.
void waitForTheScreenReadersBridge()
{
    if (QAccessible::isActive() || !screenReaderExpected())
        return;
    struct Bridge final : QAccessible::ActivationObserver {
        QEventLoop loop;
        void accessibilityActiveChanged(bool active) override
        {
            if (active)
                loop.quit();
        }
    } bridge;
    QAccessible::installActivationObserver(&bridge);
    QTimer::singleShot(kBridgeMs, &bridge.loop, &QEventLoop::quit);
    if (!QAccessible::isActive())
        bridge.loop.exec();
    QAccessible::removeActivationObserver(&bridge);
    if (!QAccessible::isActive())
        std::fprintf(stderr,
                     "preop: a screen reader runs, but the bridge to it did not come "
                     "within %d s: the first page shows without it\n",
                     kBridgeMs / 1000);
}

} // namespace

int runProgram(QApplication& app)
{
    // The program decides itself when it ends: closing a wizard page ends it, closing a side
    // window never does.
    app.setQuitOnLastWindowClosed(false);
    // The desktop entry's id: a Wayland shell ties the windows to their launcher by their
    // application id, which Qt takes from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("be.preop.Preop"));
    QGuiApplication::setWindowIcon(programIcon());

    // French on a French-speaking desktop, Dutch otherwise; the standard button texts (Ja, Nee,
    // OK) in the same language.
    installTranslations();
    // Dutch and French read left to right, whatever the desktop's language: set once, so that no
    // later change of translation mirrors the pages.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    installFontSubstitutions();

    if (const std::optional<QString> line = leaveASilentSessionBus(kSessionBusMs))
        std::fprintf(stderr, "%s\n", qPrintable(*line));
    // A second start, from the menu or a double click, brings the running program to the front.
    SingleInstance instance;
    switch (instance.outcome()) {
    case SingleInstance::Outcome::Alone:
        break;
    case SingleInstance::Outcome::HandedOver:
        // The toolkit leaves the last steps of its bus connection to the event loop, which a
        // second start never runs: they are run now, so that it ends with nothing left undone.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    case SingleInstance::Outcome::HolderSilent: {
        // Never a second program beside a live first one, which would show the last patient
        // again when it resumes: the user is told, and this start ends.
        QtPrompts prompts;
        prompts.message(nullptr, QCoreApplication::translate("preop::Program", kHolderSilent));
        return 1;
    }
    }

    waitForTheScreenReadersBridge();
    QtPrompts prompts;
    WizardRecord record;
    Wizard wizard(prompts, record);
    instance.onActivate([&wizard](const QString& token) { wizard.bringToFront(token); });
    wizard.start();
    return app.exec();
}

} // namespace preop
