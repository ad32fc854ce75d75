#include "wizard/input_guard.h"

#include "platform/user_input.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyleHints>

namespace preop {

Q_LOGGING_CATEGORY(lcInput, "preop.input", QtWarningMsg)

namespace {

int interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// The program's clock in the trace, beside each event's own (the desktop's) time.
qint64 now()
{
    return QDeadlineTimer::current().deadline();
}

const char* kindName(std::optional<Guarded> kind)
{
    if (!kind)
        return "none";
    switch (*kind) {
    case Guarded::Navigation:
        return "navigation";
    case Guarded::Print:
        return "print";
    case Guarded::Box:
        return "box";
    }
    return "?";
}

bool running(const QDeadlineTimer& burst)
{
    return !burst.isForever() && !burst.hasExpired();
}

// The keys with which a focused button presses itself.
bool pressesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
           key == Qt::Key_Enter;
}

// While a busy wait runs, every click and key meant for the program goes.
class DropAllInput final : public QObject {
public:
    DropAllInput() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return isUserInput(event->type()); }
};

} // namespace

bool InputGuard::drops(std::optional<Guarded> button, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return dropsKey(button, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return dropsMouse(button, event);
    default:
        return false;
    }
}

bool InputGuard::dropsKey(std::optional<Guarded> button, QKeyEvent* event)
{
    const int key = event->key();
    if (event->type() == QEvent::KeyRelease) {
        if (!m_keysTaken.contains(key))
            return false;
        if (!event->isAutoRepeat())
            m_keysTaken.remove(key);
        return true;
    }
    // On a box every key answers it; on a page only those that press the focused button.
    const bool anyKey = button == Guarded::Box;
    if (!button || !(anyKey || pressesButton(key))) {
        // Any other key (Tab, an arrow, Space on an option) is the user going on, not the same
        // key again: the gesture that did the last action is over, and a key that presses a
        // button after it is meant, however fast it comes.
        if (event->type() == QEvent::KeyPress)
            endKeyBursts();
        return false;
    }
    Burst& burst = m_bursts[static_cast<std::size_t>(*button)];
    if (!running(burst.keys)) {
        if (event->type() == QEvent::KeyPress)
            qCDebug(lcInput) << "key" << Qt::hex << key << Qt::dec << "on" << kindName(button)
                             << "taken at" << now() << "desktop time" << event->timestamp();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // On a box: taken as a key press of the button, which is dropped next, so that a
        // button's mnemonic (Alt+J) answers no more than its Space. A page's own buttons have
        // no shortcut.
        if (!anyKey)
            return false;
        event->accept();
        return true;
    }
    qCDebug(lcInput) << "key" << Qt::hex << key << Qt::dec << "on" << kindName(button)
                     << "dropped at" << now() << "desktop time" << event->timestamp()
                     << "burst left" << burst.keys.remainingTime() << "ms";
    burst.keys.setRemainingTime(interval());
    m_keysTaken.insert(key);
    return true;
}

void InputGuard::endKeyBursts()
{
    for (Burst& burst : m_bursts)
        if (running(burst.keys)) {
            qCDebug(lcInput) << "key bursts ended at" << now();
            burst.keys.setRemainingTime(0);
        }
}

bool InputGuard::dropsMouse(std::optional<Guarded> button, QEvent* event)
{
    const quint64 time = static_cast<QInputEvent*>(event)->timestamp();
    if (event->type() == QEvent::MouseButtonRelease) {
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        if (m_mousePressed && button) {
            m_mousePressed = false;
            m_clickTime = time;
            // The click is handled right after this, within this event; whatever it leads to
            // (a page change, a print, a message box) has begun when the queue runs again.
            m_mouseClicking = true;
            QMetaObject::invokeMethod(
                this, [this] { m_mouseClicking = false; }, Qt::QueuedConnection);
        }
        return false;
    }
    m_mousePressed = false;
    if (!button) {
        // A click elsewhere (an option, a box to tick) is the user going on too.
        if (event->type() == QEvent::MouseButtonPress)
            endKeyBursts();
        return false;
    }
    Burst& burst = m_bursts[static_cast<std::size_t>(*button)];
    // Within the interval as it is handled, or as the desktop timed it: a program held up (a
    // loaded machine) handles the rest of a burst late, and its time tells it from a new click.
    const bool withinInTime =
        burst.clickTime && time >= burst.clickTime && time - burst.clickTime < quint64(interval());
    if (!running(burst.clicks) && !withinInTime) {
        qCDebug(lcInput) << "press on" << kindName(button) << "taken at" << now() << "desktop time"
                         << time;
        m_swallowRelease = false;
        m_mousePressed = true;
        return false;
    }
    qCDebug(lcInput) << "press on" << kindName(button) << "dropped at" << now() << "desktop time"
                     << time << "burst left" << burst.clicks.remainingTime()
                     << "ms, last click at desktop time" << burst.clickTime;
    // The rest of the burst of clicks that did the action: dropped, and the burst lasts.
    burst.clicks.setRemainingTime(interval());
    if (time)
        burst.clickTime = time;
    // A double click's second press comes as a press and a double-click event: one release.
    if (event->type() == QEvent::MouseButtonPress)
        m_swallowRelease = true;
    return true;
}

void InputGuard::acted(Guarded kind, bool byMouse)
{
    Burst& burst = m_bursts[static_cast<std::size_t>(kind)];
    qCDebug(lcInput) << kindName(kind) << "acted at" << now() << (byMouse ? "by mouse" : "")
                     << "desktop time of the click" << m_clickTime;
    if (byMouse) {
        m_mouseClicking = false;
        burst.clicks.setRemainingTime(interval());
        burst.clickTime = m_clickTime;
    }
    // Whatever did the action, a key that would do it again within the interval is the rest of
    // the gesture (a key pressed twice, bouncing or repeating).
    burst.keys.setRemainingTime(interval());
}

bool InputGuard::runBusy(const std::function<void()>& work)
{
    if (m_busy)
        return false;
    const QScopedValueRollback<bool> busy(m_busy, true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        const DropAllInput dropped;
        const NothingElseAnswers quiet(nullptr);
        work();
    }
    QGuiApplication::restoreOverrideCursor();
    return true;
}

NothingElseAnswers::NothingElseAnswers(const QWidget* except)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == except || !window->isEnabled())
            continue;
        m_focus.push_back({window, window->focusWidget()});
        // Qt's accessible text box sets any text it is given, disabled or read-only: what it sets
        // is put back at once.
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            if (edit->window() != window)
                continue;
            QObject::connect(edit, &QLineEdit::textChanged, &m_whileAlive,
                             [edit, text = edit->text()] {
                                 if (edit->text() != text)
                                     edit->setText(text);
                             });
        }
        // A window's content, never the window itself: disabling a window would disable the
        // windows it parents, a box among them.
        const auto content = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* widget : content) {
            if (widget->isWindow() || !widget->isEnabled())
                continue;
            m_disabled.push_back(
                {widget, widget->testAttribute(Qt::WA_SetPalette), widget->palette()});
            QPalette look = widget->palette();
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = static_cast<QPalette::ColorRole>(role);
                look.setColor(QPalette::Disabled, r, look.color(QPalette::Inactive, r));
            }
            widget->setPalette(look);
            widget->setEnabled(false);
        }
    }
}

NothingElseAnswers::~NothingElseAnswers()
{
    for (auto it = m_disabled.rbegin(); it != m_disabled.rend(); ++it) {
        if (!it->widget)
            continue;
        it->widget->setEnabled(true);
        it->widget->setPalette(it->hadOwnPalette ? it->palette : QPalette());
    }
    // Disabling moved the focus off the disabled controls; each window gets its own back.
    for (const auto& [window, focus] : m_focus)
        if (window && focus && focus->window() == window)
            focus->setFocus(Qt::OtherFocusReason);
}

} // namespace preop
