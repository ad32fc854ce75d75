#include "activation_tracker.h"

#include <QGuiApplication>
#include <QWidget>

namespace preop {

ActivationTracker::ActivationTracker()
{
    m_lastFocus = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &ActivationTracker::applicationStateChanged);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &ActivationTracker::focusWindowChanged);
}

void ActivationTracker::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        m_returnPending = true;
    } else {
        m_returnPending = false;
        // The focus window is already gone when the state changes; the last one is kept.
        m_focusWhenLeft = m_lastFocus;
    }
}

void ActivationTracker::focusWindowChanged(QWindow* focus)
{
    // A return to another window than the one left is over; a return to that one is claimed by
    // its activation, whichever of the two Qt reports first.
    if (focus != m_focusWhenLeft)
        m_returnPending = false;
    if (focus)
        m_lastFocus = focus;
}

bool ActivationTracker::isReturnFromOtherProgram(const QWidget* window)
{
    const bool isReturn =
        m_returnPending && m_focusWhenLeft && window && window->windowHandle() == m_focusWhenLeft;
    m_returnPending = false;
    return isReturn;
}

} // namespace preop
