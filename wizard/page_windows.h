// The page switching of the window policy: which wizard page is shown and that no other takes
// input, the carried maximised state and when it applies, closing a page ends the program, the
// first centring, windows that another X client destroys, and the focus back from a side window.
// The input of the page shown goes through the input guard (input_guard.h); the message boxes are
// message_boxes.h. The pages themselves are content, check and route.
#pragma once

#include "ui/input_guard.h"
#include "ui/prompts.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWindow>

class QWidget;

namespace preop {

class WizardPage;

class PageWindows : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // maximaal is the wizard's carried-over window state: the policy reads and writes it. From
    // now on any window of the program (page, side window, message box) that another X client
    // destroys is closed as its own close button would close it.
    explicit PageWindows(bool& maximaal);
    ~PageWindows() override;

    // A page joins when it is created: hidden, and answering nothing until it is shown.
    void adopt(WizardPage* page);

    // Before the pages are destroyed: from now on the policy leaves them alone.
    void forgetPages();

    // The guard of the pages' input, and of the program's busy waits.
    InputGuard& guard() { return m_guard; }

    // Whether it is the one page on screen, the only one that takes input.
    bool isShown(const WizardPage* page) const { return page && page == m_shown; }

    // Shows the first page of the program.
    void showFirst(WizardPage* page);
    // The first step of every navigation: whether the page the user leaves is maximised (a
    // minimised window is not).
    void storeWindowState(const WizardPage* from);
    // The last steps: the target shown (centred the first time, in the carried state) and made
    // the active window, then the page left hidden.
    void changePage(WizardPage* from, WizardPage* to);
    // The page on screen to the front, out of minimised, with the box open on it if there is
    // one: what a second start of the program asks for. The carried state is not applied: no
    // navigation happened. The token is the compositor's for the start that asks (may be empty).
    void bringToFront(const QString& token);

signals:
    // A page's window is being closed (close button, system menu, another X client): the
    // program ends.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    bool filterPageInput(WizardPage* page, QWidget* target, QEvent* event);
    void showPage(WizardPage* page, const WizardPage* leaving);
    void applyCarriedState(WizardPage* page, bool leftMaximised = false) const;
    void noteExposure(const QObject* window);
    void rememberPlace(const WizardPage* page);

    bool& m_maximaal;
    InputGuard m_guard;
    QList<WizardPage*> m_pages; // they live as long as the wizard that owns this policy
    WizardPage* m_shown = nullptr;
    // The page whose next activation is that of a navigation: the only kind that applies the
    // carried state. A return from another program or a side window closing leaves the page as
    // the user set it.
    WizardPage* m_navigatedTo = nullptr;
    // That page was exposed in the carried state: a change of its state since is the user's (by
    // the window manager), which its activation, late on a loaded desktop, must not undo.
    bool m_carriedShown = false;
    QSet<const WizardPage*> m_placed;
    // Where each page left was in its normal state (side_window.h, normalPlace): mutter moves a
    // withdrawn window to where its frame was, and Qt mapped it there again, a title bar higher
    // on every return (through Xwayland too).
    QHash<const WizardPage*, QPoint> m_places;
    // The pages left maximised. A hidden page's state is not to be trusted to tell it: a
    // compositor may set it back to normal after the window went, at the maximised size, which
    // without the decoration a hidden Wayland window loses no longer fills the screen.
    QSet<const WizardPage*> m_leftMaximised;
    // The window of the program that had the focus last, when it was none of the pages.
    QPointer<QWindow> m_focusedSideWindow;
    bool m_sideWindowFocused = false;
    // A side window that closes with the focus: mutter on X11, loaded, may then focus no window
    // and tell the program nothing of it (no window is told it lost the focus), or take the
    // focus from the page once more while it finishes with the side window. A moment after the
    // side window went, and whenever within kFocusBackWithinMs the focus goes with no other
    // program's window made active (none is, or the window manager takes one of this program's
    // for the active one), a focus left nowhere goes back to the page on screen (a few times at
    // most).
    static constexpr int kFocusBackMs = 100;
    static constexpr int kFocusBackWithinMs = 2000;
    static constexpr int kFocusTakenBackAtMost = 3;
    void takeBackAFocusLeftNowhere();
    static bool anotherProgramActive();
    QMetaObject::Connection m_sideWindowHidden;
    QElapsedTimer m_sideWindowWent;
    int m_focusTakenBack = 0;
};

} // namespace preop
