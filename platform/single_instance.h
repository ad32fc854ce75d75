// One program per user and display: a second start hands over to the running one, which comes
// to the front, and ends.
#pragma once

#include <QObject>
#include <functional>

namespace preop {

class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "be.preop.Preop")
public:
    // Claims this user's and display's name on the session bus. While another program holds it,
    // that one is asked to come to the front and given kAnswerMs to answer: this start then
    // ends, as handed over or with the holder not answering (a program held up, stopped or
    // hung), never as a second program beside it. Without a session bus this one runs as if it
    // were the only one.
    SingleInstance();

    enum class Outcome {
        Alone,        // this start is the program
        HandedOver,   // the running program has come to the front
        HolderSilent, // a program holds the name and did not answer
    };
    Outcome outcome() const { return m_outcome; }

    // ms, how long a later start waits for the running program's answer.
    static constexpr int kAnswerMs = 5000;

    // What a later start asks of this program: to come to the front, with the token by which a
    // Wayland compositor lets a window it launched come forward (xdg-activation; empty for
    // none, as on X11).
    void onActivate(std::function<void(const QString& token)> activate)
    {
        m_activate = std::move(activate);
    }

public slots:
    // The call of a later start: with the token it was started with, the one of an earlier
    // version without.
    Q_SCRIPTABLE void activate(const QString& token);
    Q_SCRIPTABLE void activate();

private:
    Outcome m_outcome = Outcome::Alone;
    std::function<void(const QString&)> m_activate;
};

// The session bus name of this user's program on this display (the session bus is the user's).
QString singleInstanceName();

} // namespace preop
