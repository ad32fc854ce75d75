// The input guard: the one place that decides whether a press is meant. The rules kept here (in
// full in input_guard.h; the long form: docs/window-rules.md):
// - a burst of presses on a guarded button does its action once: every further press of the same
//   kind within the double-click interval, by the program's clock or the desktop's, is its rest
//   and extends it; any other key or click ends the burst;
// - START takes no press within the reading time (a second) after the result page appears;
// - a message box takes no key within the interval after it appears;
// - a screen reader's press is never held back, except by a busy wait;
// - a busy wait (a print) takes nothing in, a screen reader's actions included.
#include "ui/input_guard.h"

#include "platform/user_input.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <algorithm>

namespace preop {

Q_LOGGING_CATEGORY(lcInput, "preop.input", QtWarningMsg)

namespace {

std::chrono::milliseconds g_readingTime{1000};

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

std::chrono::milliseconds readingTime()
{
    return g_readingTime;
}

void setReadingTime(std::chrono::milliseconds time)
{
    g_readingTime = time;
}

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

bool InputGuard::Span::holds(quint64 time) const
{
    if (!until.isForever() && !until.hasExpired())
        return true;
    return from && time >= from && time < to;
}

void InputGuard::Span::set(int ms, quint64 time)
{
    until.setRemainingTime(ms);
    from = time;
    to = time ? time + quint64(ms) : 0;
}

void InputGuard::Span::extend(int ms, quint64 time)
{
    if (until.remainingTime() < ms)
        until.setRemainingTime(ms);
    if (from && time >= from)
        to = std::max(to, time + quint64(ms));
}

bool InputGuard::withinBurst(Guarded kind, quint64 time, bool mouse)
{
    Burst& burst = m_bursts[static_cast<std::size_t>(kind)];
    // A screen reader's press has no burst of the mouse's to end.
    const bool inBurst = burst.burst.holds(time) && (burst.byPress || !mouse);
    if (!inBurst && !burst.floor.holds(time))
        return false;
    // What is dropped is the rest of the burst, which lasts from it.
    burst.burst.extend(interval(), time);
    return true;
}

void InputGuard::endBursts()
{
    for (Burst& burst : m_bursts)
        if (burst.burst.holds(0) || burst.burst.from) {
            qCDebug(lcInput) << "burst ended at" << now();
            burst.burst.set(0, 0);
        }
}

void InputGuard::handling(quint64 time)
{
    // The press is handled right after this, within this event; whatever it leads to (a page
    // change, a print, a message box) has begun when the queue runs again.
    if (!m_pressBeingHandled)
        QMetaObject::invokeMethod(
            this, [this] { m_pressBeingHandled.reset(); }, Qt::QueuedConnection);
    m_pressBeingHandled = time;
}

bool InputGuard::dropsKey(std::optional<Guarded> button, QKeyEvent* event)
{
    const int key = event->key();
    const quint64 time = event->timestamp();
    if (event->type() == QEvent::KeyRelease) {
        if (!m_keysTaken.contains(key)) {
            if (button && pressesButton(key))
                handling(time);
            return false;
        }
        if (!event->isAutoRepeat())
            m_keysTaken.remove(key);
        return true;
    }
    // On a box every key answers it; on a page only those that press the focused button.
    const bool anyKey = button == Guarded::Box;
    if (!button || !(anyKey || pressesButton(key))) {
        // Any other key (Tab, an arrow, Space on an option) is the user going on, not the same
        // press again: the gesture that did the last action is over, and a press on a button
        // after it is meant, however fast it comes.
        if (event->type() == QEvent::KeyPress)
            endBursts();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // On a box: taken as a key press of the button, which is dropped next, so that a
        // button's mnemonic (Alt+J) answers no more than its Space. A page's own buttons have
        // no shortcut.
        if (!anyKey || !withinBurst(*button, time, false))
            return false;
        event->accept();
        return true;
    }
    if (!withinBurst(*button, time, false)) {
        qCDebug(lcInput) << "key" << Qt::hex << key << Qt::dec << "on" << kindName(button)
                         << "taken at" << now() << "desktop time" << time;
        handling(time);
        return false;
    }
    qCDebug(lcInput) << "key" << Qt::hex << key << Qt::dec << "on" << kindName(button)
                     << "dropped at" << now() << "desktop time" << time;
    m_keysTaken.insert(key);
    return true;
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
            handling(time);
        }
        return false;
    }
    m_mousePressed = false;
    if (!button) {
        // A click elsewhere (an option, a box to tick) is the user going on too.
        if (event->type() == QEvent::MouseButtonPress)
            endBursts();
        return false;
    }
    if (!withinBurst(*button, time, true)) {
        qCDebug(lcInput) << "press on" << kindName(button) << "taken at" << now() << "desktop time"
                         << time;
        m_swallowRelease = false;
        m_mousePressed = true;
        return false;
    }
    qCDebug(lcInput) << "press on" << kindName(button) << "dropped at" << now() << "desktop time"
                     << time;
    // A double click's second press comes as a press and a double-click event: one release.
    if (event->type() == QEvent::MouseButtonPress)
        m_swallowRelease = true;
    return true;
}

void InputGuard::acted(Guarded kind, std::optional<quint64> press, std::chrono::milliseconds hold)
{
    Burst& burst = m_bursts[static_cast<std::size_t>(kind)];
    const quint64 time = press.value_or(0);
    qCDebug(lcInput) << kindName(kind) << "acted at" << now()
                     << (press ? "by a press at desktop time" : "by no press") << time << "held for"
                     << hold.count() << "ms";
    m_pressBeingHandled.reset();
    // Whatever did the action, a press that would do it again within the interval is the rest
    // of the gesture (a click or a key pressed twice, bouncing or repeating, or both at once).
    burst.burst.set(interval(), time);
    burst.byPress = press.has_value();
    burst.floor.set(int(hold.count()), time);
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
