// Tells the two kinds of activation of a page apart. A page becomes the active window among the
// program's own windows (a change of page, a side window closing): a real activation. Or the
// program comes back from another program to the window it left: Qt reports that as an activation
// too, but the user only switched programs and the page must stay as the user left it.
//
// Qt on X11: a change between the program's own windows never leaves Qt::ApplicationActive; a
// switch to another program reports Qt::ApplicationInactive, and coming back reports
// Qt::ApplicationActive followed at once by the window's activation. So an activation that
// follows the program's own return to active, of the window that had the focus when the program
// lost it, is a return; anything else, a page shown meanwhile among them, is real.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace preop {

class ActivationTracker : public QObject {
    Q_OBJECT
public:
    // Follows the application's state and focus window from now on.
    ActivationTracker();

    // Called as window becomes active: whether that is the program's return from another program.
    // Answers once per return.
    bool isReturnFromOtherProgram(const QWidget* window);

    // What the application reports; public so that a test can play a sequence through.
    void applicationStateChanged(Qt::ApplicationState state);
    void focusWindowChanged(QWindow* focus);

private:
    QPointer<QWindow> m_lastFocus;
    QPointer<QWindow> m_focusWhenLeft;
    bool m_returnPending = false;
};

} // namespace preop
