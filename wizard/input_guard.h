// The one guard against input the user did not mean to give: the rest of a burst of clicks, a key
// pressed twice, bouncing or repeating, and anything at all while the program waits. Every rule of
// it is here; the pages only say which of their buttons it guards, the window policy (for the
// pages) and each message box hand it their input, and the wizard tells it when a guarded action
// happened.
//
// - A guarded action (a page change, a print, a box appearing) starts the double-click interval
//   for the buttons of its kind. Started by a mouse click, it drops every mouse press on a button
//   of that kind within the interval, as the program handles it or as the desktop timed it (the
//   events' own time: the rest of a burst that a held-up program handles late); started in any
//   way, it drops every key that would press one (on a box: every key). What it drops extends
//   the interval, and the release of what it dropped goes too. Any other key or click (Tab, an
//   arrow, an option chosen) ends the keys' interval: the user has gone on, and the key that
//   presses a button after it is meant, however fast it comes.
// - A screen reader's press comes without an event and a person gives it once: it is never held
//   back by the interval, after a page change or after a print alike. Only a busy wait refuses it.
// - A busy wait (runBusy) drops every click and key of the program, shows the busy cursor and
//   leaves every window's controls refusing a screen reader's actions, with their look kept.
//
// Its trace (every decision with both clocks) is the logging category preop.input:
// QT_LOGGING_RULES=preop.input.debug=true.
#pragma once

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

namespace preop {

Q_DECLARE_LOGGING_CATEGORY(lcInput)

// The kinds of guarded buttons; a burst on a button of one kind never drops a press of another.
enum class Guarded {
    Navigation, // Next, Previous, START
    Print,      // the printer button
    Box,        // every control of a message box
};

// A QObject for the queued call that ends a click's handling, which must not outlive it.
class InputGuard : public QObject {
public:
    // Whether event, aimed at a button of the kind given (none: at no guarded button), is the rest
    // of a burst and is dropped.
    bool drops(std::optional<Guarded> button, QEvent* event);

    // Whether a mouse click on a guarded button is being handled right now: read at the start of
    // the action it leads to.
    bool mouseClicking() const { return m_mouseClicking; }

    // A guarded action of that kind has been done, by a mouse click or not: its interval starts.
    void acted(Guarded kind, bool byMouse);

    // Runs work, which runs an event loop of its own, with nothing of the program answering.
    // False, and work not run, when a busy wait is running already.
    bool runBusy(const std::function<void()>& work);

private:
    bool dropsKey(std::optional<Guarded> button, QKeyEvent* event);
    bool dropsMouse(std::optional<Guarded> button, QEvent* event);
    void endKeyBursts();

    struct Burst {
        QDeadlineTimer clicks; // expired: no burst
        QDeadlineTimer keys;
        quint64 clickTime = 0; // the desktop's time of the burst's last click (0: unknown)
    };
    std::array<Burst, static_cast<std::size_t>(Guarded::Box) + 1> m_bursts; // by kind
    bool m_mousePressed = false;   // a press on a guarded button was let through
    bool m_mouseClicking = false;  // a mouse click on a guarded button is being handled
    bool m_swallowRelease = false; // the release of a dropped press
    quint64 m_clickTime = 0;       // the desktop's time of the last click let through
    QSet<int> m_keysTaken;
    bool m_busy = false;
};

// While it lives, every window's content but that of the window given (with none: every window's)
// refuses what reaches a control without mouse or keys: the actions of the accessibility bus (a
// screen reader's Press, Toggle, text). A disabled control refuses them, so each is disabled with
// the look of an enabled one kept, and given back afterwards as it was, the focus included; a
// text box keeps its text.
class NothingElseAnswers {
public:
    explicit NothingElseAnswers(const QWidget* except);
    ~NothingElseAnswers();
    NothingElseAnswers(const NothingElseAnswers&) = delete;
    NothingElseAnswers& operator=(const NothingElseAnswers&) = delete;

private:
    struct Disabled {
        QPointer<QWidget> widget;
        bool hadOwnPalette;
        QPalette palette;
    };
    std::vector<Disabled> m_disabled;
    QObject m_whileAlive; // the connections that keep the texts, ended with it
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_focus;
};

} // namespace preop
