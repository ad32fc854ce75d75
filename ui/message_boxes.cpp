// The message boxes, and what answers while one is open. The rules kept here (the long form:
// docs/window-rules.md):
// - while a box is open it is the only thing of the program that answers, to a screen reader's
//   actions and texts too, and the page behind keeps its look;
// - a box has no minimise button and comes back if minimised all the same; one that another
//   program destroys is answered by its close button; one whose window is destroyed goes with it;
// - a box keeps the keyboard: a page activated behind it, or the keyboard left with another of
//   the program's windows once the double-click interval is over, brings the box back in front;
// - a box takes no key within the double-click interval after it appears (the input guard), and
//   the exclusion prompt preselects "Nee";
// - after every box the page is made the active window again.
#include "ui/message_boxes.h"

#include "platform/window_system.h"
#include "ui/input_guard.h"
#include "ui/spoken_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

namespace preop {

namespace {

QPointer<QWidget> g_openBox;

// On X11 it is raised and activated. A Wayland client can neither raise nor activate a window
// (Qt 6.4 asks for no activation), nor see that it is minimised: the box is mapped afresh, as a
// new window, which the compositor shows in front and gives the keyboard.
void bringBack(const QPointer<QWidget>& box)
{
    if (!box || !box->isVisible())
        return;
    if (onWayland()) {
        box->hide();
        box->show();
        return;
    }
    box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
    box->raise();
    box->activateWindow();
}

// A compositor may leave the keyboard with the window clicked as a box appears: the rest of the
// burst of clicks that opened the box lands on the page after the box was mapped, and the page
// keeps the keyboard without being activated again. Once the burst is over, a box that is still
// the open one while another window of the program's has the keyboard is brought back, once.
void bringBackIfPassedOver(const QPointer<QWidget>& box)
{
    QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval(), box, [box] {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (box && box == g_openBox && box->isVisible() && focus && focus != box->windowHandle())
            bringBack(box);
    });
}

// A minimised box would leave the program visible but dead: the box comes straight back.
class NeverMinimised final : public QObject {
public:
    explicit NeverMinimised(QWidget* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && m_box->isMinimized())
            QMetaObject::invokeMethod(
                m_box, [box = QPointer<QWidget>(m_box)] { bringBack(box); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_box;
};

// A box takes no key within the double-click interval after it appears: a key still repeating
// from the page (a held key, a remote desktop's repeat) or pressed twice would answer it unread.
// The box's own input guard decides; this hands it the box's keys and its appearance.
class NoKeyAtOnce final : public QObject {
public:
    explicit NoKeyAtOnce(QWidget* box) : QObject(box)
    {
        box->installEventFilter(this);
        for (QWidget* widget : box->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == parent())
                m_guard.acted(Guarded::Box, std::nullopt);
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return m_guard.drops(Guarded::Box, event);
        default:
            return false;
        }
    }

private:
    InputGuard m_guard;
};

// The box lives on the heap as a child of the window it belongs to: if that window is destroyed
// while the box is open (another X client can destroy any window), the box goes with it and its
// event loop ends as if it were closed. Returns the button pressed, or the escape button's when
// the box went without an answer.
QMessageBox::StandardButton runBox(QWidget* parent, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton preselected,
                                   QMessageBox::StandardButton whenGone)
{
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, title, text, buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    // No minimise button; the title bar keeps its close button, which answers as Escape does.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    if (preselected != QMessageBox::NoButton)
        box->setDefaultButton(preselected);
    // Heard as meant: the title (an exclusion prompt's "leeftijd < 16") and the text. A screen
    // reader reads an alert's text from the labels in it that label nothing, and reads the
    // alert's description after them as well: the text is the label's alone, or it is heard twice.
    setSpokenName(box, title);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        setSpokenName(label, text);
    new NeverMinimised(box);
    new NoKeyAtOnce(box);
    int answer;
    {
        const NothingElseAnswers alone(box);
        const QPointer<QWidget> outer = g_openBox;
        g_openBox = box.data();
        // The box's own loop rather than exec(): hiding a dialog ends exec()'s loop, and the box
        // is hidden and shown again to bring it back.
        box->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
        box->show();
        bringBackIfPassedOver(box.data());
        loop.exec(QEventLoop::DialogExec);
        answer = box ? box->result() : 0;
        g_openBox = outer;
    }
    if (!box)
        return whenGone;
    delete box;
    // A box destroyed by another X client hands the activation to no window: the window it
    // belongs to takes it back, as it does when the box is answered.
    if (parent && parent->isVisible())
        parent->window()->activateWindow();
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace

QWidget* openBox()
{
    return g_openBox;
}

void bringTheBoxBack()
{
    QMetaObject::invokeMethod(
        g_openBox,
        [box = g_openBox] {
            bringBack(box);
            bringBackIfPassedOver(box);
        },
        Qt::QueuedConnection);
}

void QtPrompts::message(QWidget* parent, const QString& text)
{
    runBox(parent, kMessageTitle.toString(), text, QMessageBox::Ok, QMessageBox::NoButton,
           QMessageBox::Ok);
}

bool QtPrompts::askToQuit(QWidget* parent, const QString& title, const QString& reason)
{
    // No is preselected: a key pressed by mistake, or one still repeating from the page, keeps
    // the patient.
    return runBox(parent, title, exclusionText(reason), QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void QtPrompts::quit()
{
    // Hide everything now, so that no window lingers while the event loop winds down; main()
    // returns as soon as control is back in the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace preop
