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
    // Claims this user's and display's name on the session bus. When another program holds it
    // and answers, it has been asked to come to the front: handedOver() is true and this start
    // ends. Without a session bus, or when the holder does not answer (a program that has just
    // ended), this one runs as if it were the only one.
    SingleInstance();

    bool handedOver() const { return m_handedOver; }

    // What a later start asks of this program.
    void onActivate(std::function<void()> activate) { m_activate = std::move(activate); }

public slots:
    Q_SCRIPTABLE void activate();

private:
    bool m_handedOver = false;
    std::function<void()> m_activate;
};

// The session bus name of this user's program on this display (the session bus is the user's).
QString singleInstanceName();

} // namespace preop
