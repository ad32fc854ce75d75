// The one guard against input the user did not mean to give: the rest of a burst of presses, a
// key pressed twice, bouncing or repeating, and anything at all while the program waits. Every
// rule of it is here; the pages only say which of their buttons it guards, the window policy (for
// the pages) and each message box hand it their input, and the wizard tells it when a guarded
// action happened.
//
// - A guarded action (a page change, a print, a box appearing) starts the double-click interval
//   for the buttons of its kind. Within it, every press that would press one of them again is
//   the rest of the burst that did the action, whatever its kind: a click, a Space, an Enter, a
//   Space after clicks or a click after a Space. The interval runs on the program's clock and on
//   the desktop's (the events' own time: the rest of a burst that a held-up program handles late
//   is still timed within it). What it drops extends the interval, and the release of what it
//   dropped goes too. Any other key or click (Tab, an arrow, an option chosen) ends the burst:
//   the user has gone on, and the press on a button after it is meant, however fast it comes.
// - A page that is read before it is left (the result) takes no press on its navigation within
//   the reading time after it appears, whatever came between: a "did it register?" second press
//   half a second later would otherwise start the next patient over the list unread.
// - A screen reader's press comes without an event and a person gives it once: it is never held
//   back by the interval, after a page change or after a print alike, and a click after it is
//   no rest of it; a key that would press the button again within the interval still is (a key
//   held or bouncing). Only a busy wait refuses a screen reader's press.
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
#include <chrono>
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

// How long a page that is read before it is left takes no press on its navigation after it
// appears: a second. Tests of other rules set none.
std::chrono::milliseconds readingTime();
void setReadingTime(std::chrono::milliseconds time);

// A QObject for the queued call that ends a press's handling, which must not outlive it.
class InputGuard : public QObject {
public:
    // Whether event, aimed at a button of the kind given (none: at no guarded button), is the rest
    // of a burst and is dropped.
    bool drops(std::optional<Guarded> button, QEvent* event);

    // The user's press on a guarded button being handled right now, by the desktop's time of its
    // event (0: unknown); none while the action comes from elsewhere (a screen reader's press).
    // Read at the start of the action it leads to.
    std::optional<quint64> pressBeingHandled() const { return m_pressBeingHandled; }

    // A guarded action of that kind has been done, by the press given (none: not by a press of
    // mouse or keys): its interval starts, lasting at least hold.
    void acted(Guarded kind, std::optional<quint64> press, std::chrono::milliseconds hold = {});

    // Runs work, which runs an event loop of its own, with nothing of the program answering.
    // False, and work not run, when a busy wait is running already.
    bool runBusy(const std::function<void()>& work);

private:
    bool dropsKey(std::optional<Guarded> button, QKeyEvent* event);
    bool dropsMouse(std::optional<Guarded> button, QEvent* event);
    // Whether a press at the desktop's time given on a button of that kind is within its burst;
    // if it is, the burst lasts from it.
    bool withinBurst(Guarded kind, quint64 time, bool mouse);
    void endBursts();
    void handling(quint64 time);

    // A span on both clocks: the program's, and the desktop's from the press that began it.
    struct Span {
        QDeadlineTimer until; // expired: over
        quint64 from = 0;     // the desktop's time (0: unknown)
        quint64 to = 0;
        bool holds(quint64 time) const;
        void set(int ms, quint64 time);
        void extend(int ms, quint64 time);
    };
    struct Burst {
        Span burst;           // ended by any other key or click
        bool byPress = false; // of mouse or keys: else a mouse press is none of it
        Span floor;           // the reading time: ended by nothing
    };
    std::array<Burst, static_cast<std::size_t>(Guarded::Box) + 1> m_bursts; // by kind
    bool m_mousePressed = false;   // a press on a guarded button was let through
    bool m_swallowRelease = false; // the release of a dropped press
    std::optional<quint64> m_pressBeingHandled;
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
