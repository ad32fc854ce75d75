// Every rule about the program's windows, in one place: which wizard page is shown and that no
// other takes input, the carried maximised state and when it applies, the click guard against the
// rest of a burst of clicks, closing a page ends the program, the first centring, windows that
// another X client destroys, and the message boxes (their lifetime, no minimising, only they
// answer while open). The pages themselves are content, check and route.
#pragma once

#include "ui/prompts.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <functional>

class QKeyEvent;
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

    // The one page on screen, the only one that takes input; null before the first.
    WizardPage* shown() const { return m_shown; }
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
    // navigation happened.
    void bringToFront();

signals:
    // A page's window is being closed (close button, system menu, another X client): the
    // program ends.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    bool filterPageInput(WizardPage* page, QWidget* target, QEvent* event);
    bool filterNavigationKey(WizardPage* page, QWidget* target, QKeyEvent* event);
    void showPage(WizardPage* page, const WizardPage* leaving);
    void applyCarriedState(WizardPage* page) const;

    bool& m_maximaal;
    QList<WizardPage*> m_pages; // they live as long as the wizard that owns this policy
    WizardPage* m_shown = nullptr;
    // The page whose next activation is that of a navigation: the only kind that applies the
    // carried state. A return from another program or a side window closing leaves the page as
    // the user set it.
    WizardPage* m_navigatedTo = nullptr;
    QSet<const WizardPage*> m_placed;
    // The click guard: a mouse click that navigates starts it, every press on a navigation
    // button before it runs out is the rest of that burst, ignored, and extends it.
    QDeadlineTimer m_clickGuard;
    bool m_navigationPressed = false; // a press on a navigation button was let through
    bool m_mouseClicking = false;     // a mouse click on a navigation button is being handled
    bool m_swallowRelease = false;    // the release of an ignored press
    // The window of the program that had the focus last, when it was none of the pages.
    QPointer<QWindow> m_focusedSideWindow;
    bool m_sideWindowFocused = false;
    // The key guard: a page change starts it; a key that would press a navigation button of the
    // new page before it runs out is dropped, with its release, and extends it.
    QDeadlineTimer m_keyGuard;
    QSet<int> m_keysTaken;
};

// Runs work, which runs an event loop of its own, with nothing of the program answering: besides
// mouse and keys, which work itself keeps away, the actions of the accessibility bus (a screen
// reader's Press or Toggle) are refused by every window, which keeps its look.
void withNothingAnswering(const std::function<void()>& work);

// Whether the widget is a navigation button of its page (Next, Previous, START).
bool isNavigationButton(const WizardPage* page, QWidget* widget);

// The real message boxes: heap objects that die with the window they belong to (their event loop
// then ends as if the box were closed), with no minimise button, shown again if minimised all
// the same, answered by their close button when another X client destroys them, and the only
// thing of the program that answers while open, accessibility actions and text included.
class QtPrompts final : public Prompts {
public:
    void message(QWidget* parent, const QString& text) override;
    bool askToQuit(QWidget* parent, const QString& title, const QString& reason) override;
    void quit() override;
};

} // namespace preop
