// The window policy. Its parts, in the order of a page's life:
// - every window that another X client destroys closes as its own close button would
//   (outside_destroy.h: one native event filter for the whole program);
// - one event filter, installed on every widget of every page, drops the input of a page that is
//   not the shown one (a hidden page, or one being hidden while its input was still queued), runs
//   the click guard, the activation rule and the closing rule;
// - while accessibility is active (a screen reader, or anything else on the accessibility bus), a
//   hidden page is disabled as well: its actions (Press, Toggle) reach a control without any
//   event, and a disabled control refuses them. The page is off screen, so the state changes of
//   its controls are not reported: a screen reader processes each report before it can speak
//   the new page, which then comes no later than after a bare switch of two windows;
// - the message boxes and what answers while one is open.
#include "wizard/page_windows.h"

#include "platform/outside_destroy.h"
#include "platform/user_input.h"
#include "ui/side_window.h"
#include "wizard/wizard_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace preop {

namespace {

bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

// The message box open now, if any: while it is, it keeps the keyboard.
QPointer<QWidget> g_openBox;

// A window system may activate a page behind an open box (a click on the page on Wayland, where
// the compositor knows nothing of the box's modality) or hide the box without the program
// knowing (a compositor that minimises it whatever its hints say). The box then comes back in
// front with the keyboard: the page never holds the keyboard while it cannot answer, and the box
// can never be lost. On X11 it is raised and activated. A Wayland client can neither raise nor
// activate a window (Qt 6.4 asks for no activation), nor see that it is minimised: the box is
// mapped afresh, as a new window, which the compositor shows in front and gives the keyboard.
void bringTheBoxBack()
{
    QMetaObject::invokeMethod(
        g_openBox,
        [box = g_openBox] {
            if (!box || !box->isVisible())
                return;
            if (QGuiApplication::platformName() == QLatin1String("wayland")) {
                box->hide();
                box->show();
                return;
            }
            box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
            box->raise();
            box->activateWindow();
        },
        Qt::QueuedConnection);
}

// A page enabled or disabled reports the state of each of its controls to the screen reader,
// which processes every report in order: two dozen of them before the new page's arrival made the
// user wait three times as long as for a bare switch of two windows. The page concerned is not
// on screen (being hidden, or about to show, where it is enabled again as the reader last knew
// it), so its reports are left out; what a screen reader asks of the page is answered as it is
// (a disabled control refuses its actions).
struct QuietPage {
    const WizardPage* page = nullptr;
    QAccessible::UpdateHandler previous = nullptr;
};
QuietPage quiet;

void quietUpdate(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::StateChanged) {
        auto* widget = qobject_cast<QWidget*>(event->object());
        if (widget && (widget == quiet.page || quiet.page->isAncestorOf(widget)))
            return;
    }
    // Everything else goes on as without this handler.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(quiet.previous);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void setPageEnabledQuietly(WizardPage* page, bool enabled)
{
    if (page->isEnabled() == enabled)
        return;
    quiet.page = page;
    quiet.previous = QAccessible::installUpdateHandler(quietUpdate);
    page->setEnabled(enabled);
    QAccessible::installUpdateHandler(quiet.previous);
    quiet = {};
}

} // namespace

// --- the pages ------------------------------------------------------------------------------

PageWindows::PageWindows(bool& maximaal) : m_maximaal(maximaal)
{
    closeWindowsDestroyedOutside();
    QAccessible::installActivationObserver(this);
    // A side window that closes with the focus leaves it to the window manager, which may hand
    // it to no window at all (mutter): the page on screen takes it back, as it would from
    // openbox. A side window left for another program stays open, so that change is no close.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        const bool sideClosed =
            m_sideWindowFocused && (!m_focusedSideWindow || !m_focusedSideWindow->isVisible());
        const bool page = std::any_of(m_pages.cbegin(), m_pages.cend(), [now](const WizardPage* p) {
            return p->windowHandle() == now;
        });
        m_sideWindowFocused = now && !page;
        m_focusedSideWindow = m_sideWindowFocused ? now : nullptr;
        if (!now && sideClosed && m_shown && m_shown->isVisible() && !g_openBox)
            m_shown->activateWindow();
    });
}

PageWindows::~PageWindows()
{
    QAccessible::removeActivationObserver(this);
}

void PageWindows::accessibilityActiveChanged(bool active)
{
    for (WizardPage* page : std::as_const(m_pages))
        if (page != m_shown)
            setPageEnabledQuietly(page, !active);
}

bool isNavigationButton(const WizardPage* page, QWidget* widget)
{
    return widget && page->navigationButtons().contains(widget);
}

void PageWindows::adopt(WizardPage* page)
{
    page->installEventFilter(this);
    for (QWidget* widget : page->findChildren<QWidget*>())
        widget->installEventFilter(this);
    m_pages << page;
    setPageEnabledQuietly(page, !QAccessible::isActive());
}

void PageWindows::forgetPages()
{
    m_pages.clear();
    m_shown = nullptr;
    m_navigatedTo = nullptr;
}

void PageWindows::showFirst(WizardPage* page)
{
    m_shown = page;
    showPage(page, nullptr);
    // The window manager takes some milliseconds to map the first window, in which the program
    // would only wait. The page is painted in them once, into an image of one pixel: nothing of
    // it is drawn there, but every font it uses is opened and every picture decoded, so that the
    // paint the window waits for to appear (and to become active) has only to draw. The image
    // has the screen's scale, so that the pictures decoded are the ones the screen shows.
    QImage onePixel(1, 1, QImage::Format_RGB32);
    onePixel.setDevicePixelRatio(page->devicePixelRatio());
    page->render(&onePixel, QPoint(), QRegion(page->rect()));
}

void PageWindows::storeWindowState(const WizardPage* from)
{
    m_maximaal = from->isMaximisedState();
}

void PageWindows::changePage(WizardPage* from, WizardPage* to)
{
    const bool byMouse = m_mouseClicking;
    // From here on the page left takes no input: what is still queued for it was aimed at it.
    m_shown = to;
    // The target is shown before this page is hidden: a wizard page is visible at every moment.
    showPage(to, from);
    from->hide();
    if (QAccessible::isActive())
        setPageEnabledQuietly(from, false);
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (byMouse) {
        m_mouseClicking = false;
        m_clickGuard.setRemainingTime(interval);
    }
    // Whatever moved the wizard, a key that presses a navigation button of the new page within
    // the interval is the rest of the gesture (a key pressed twice, bouncing or repeating).
    m_keyGuard.setRemainingTime(interval);
}

void PageWindows::bringToFront()
{
    if (!m_shown)
        return;
    if (m_shown->isMinimized())
        m_shown->setWindowState(m_shown->windowState() & ~Qt::WindowMinimized);
    m_shown->show();
    m_shown->raise();
    m_shown->activateWindow();
    if (g_openBox && g_openBox->isVisible())
        bringTheBoxBack();
}

void PageWindows::showPage(WizardPage* page, const WizardPage* leaving)
{
    setPageEnabledQuietly(page, true);
    if (!m_placed.contains(page)) {
        m_placed.insert(page);
        // On the monitor the user works on: that of the page being left.
        centreOnScreen(page, leaving ? screenOf(leaving) : nullptr);
    } else if (!page->isMaximized()) {
        keepOnScreen(page);
    }
    // A minimised window never becomes active, so its activation could not restore it: the
    // state is applied before the page shows.
    applyCarriedState(page);
    m_navigatedTo = page;
    // The program's own activation: what it decides (the result list, when it was composed)
    // holds before the window appears, whether or not the window manager grants it the focus.
    page->activated(WizardPage::Activation::Shown);
    page->show();
    page->activateWindow();
}

void PageWindows::applyCarriedState(WizardPage* page) const
{
    const Qt::WindowStates carried = m_maximaal ? Qt::WindowMaximized : Qt::WindowNoState;
    const bool wasMaximised = page->windowState().testFlag(Qt::WindowMaximized);
    if (page->windowState() != carried)
        page->setWindowState(carried);
    // A page set back to normal has its designed size: a Wayland compositor leaves the size to
    // the client, which would keep the maximised one, and a window manager may have no size of
    // its own to restore (a page maximised before it was first mapped) or keep the state. A
    // hidden page that still fills its screen was maximised and then withdrawn, which leaves
    // Qt the state normal at the maximised size; KWin takes a window mapped at the size of the
    // screen's area for a maximised one and maximises it again.
    const bool fillsScreen = !page->isVisible() && [page] {
        const QScreen* screen = screenOf(page);
        const QSize area = screen ? screen->availableGeometry().size() : QSize();
        const QSize frame = page->frameGeometry().size();
        return screen && frame.width() >= area.width() && frame.height() >= area.height();
    }();
    if (!m_maximaal && (wasMaximised || fillsScreen))
        page->resize(WizardPage::designedSize());
}

bool PageWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Paints, layouts and hovers, the bulk of every widget's events, concern no rule here.
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::Close && !isUserInput(type))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A page being destroyed is a page no more (its window's events while it goes, at the end
    // of the program, find a plain QWidget): nothing of it answers.
    auto* page = qobject_cast<WizardPage*>(widget->window());
    if (!page)
        return false;
    if (widget == page) {
        switch (type) {
        case QEvent::WindowActivate:
            if (g_openBox && g_openBox->isVisible()) {
                bringTheBoxBack();
                return false;
            }
            if (page == m_navigatedTo) {
                m_navigatedTo = nullptr;
                applyCarriedState(page);
            }
            page->activated(WizardPage::Activation::Returned);
            return false;
        case QEvent::Close:
            emit closeRequested();
            return false;
        default:
            break;
        }
    }
    if (!isUserInput(type))
        return false;
    return filterPageInput(page, widget, event);
}

bool PageWindows::filterPageInput(WizardPage* page, QWidget* target, QEvent* event)
{
    if (page != m_shown)
        return true;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        return filterNavigationKey(page, target, static_cast<QKeyEvent*>(event));
    if (isPress(type)) {
        m_navigationPressed = false;
        if (!isNavigationButton(page, target))
            return false;
        if (m_clickGuard.isForever() || m_clickGuard.hasExpired()) {
            m_swallowRelease = false;
            m_navigationPressed = true;
            return false;
        }
        // The rest of the burst of clicks that moved the wizard: ignored, and the burst lasts.
        m_clickGuard.setRemainingTime(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // A double click's second press comes as a press and a double-click event: one release.
        if (type == QEvent::MouseButtonPress)
            m_swallowRelease = true;
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        if (m_navigationPressed && isNavigationButton(page, target)) {
            m_navigationPressed = false;
            // The click is handled right after this filter, within this event; whatever it
            // leads to (a page change, a message box) has happened when the queue runs again.
            m_mouseClicking = true;
            QMetaObject::invokeMethod(
                this, [this] { m_mouseClicking = false; }, Qt::QueuedConnection);
        }
    }
    return false;
}

// The keys with which a focused button presses itself.
static bool pressesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
           key == Qt::Key_Enter;
}

bool PageWindows::filterNavigationKey(WizardPage* page, QWidget* target, QKeyEvent* event)
{
    const int key = event->key();
    if (event->type() == QEvent::KeyRelease) {
        if (!m_keysTaken.contains(key))
            return false;
        if (!event->isAutoRepeat())
            m_keysTaken.remove(key);
        return true;
    }
    if (!pressesButton(key) || !isNavigationButton(page, target))
        return false;
    if (m_keyGuard.isForever() || m_keyGuard.hasExpired())
        return false;
    m_keyGuard.setRemainingTime(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    m_keysTaken.insert(key);
    return true;
}

// --- message boxes ----------------------------------------------------------------------------

namespace {

// While a box is open it is the only thing of the program that answers. A modal box blocks mouse
// and keyboard by itself, but not what reaches a control without them: the actions of the
// accessibility bus (what a screen reader uses) press buttons, toggle options and set texts
// directly. A disabled control refuses actions, so everything outside the box is disabled while it
// is open, with the look of an enabled control kept, and given back afterwards as it was; a text
// box keeps its text.
class OnlyTheBoxAnswers {
public:
    // With no box, nothing answers.
    explicit OnlyTheBoxAnswers(const QWidget* box)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == box || !window->isEnabled())
                continue;
            m_focus.push_back({window, window->focusWidget()});
            // Qt's accessible text box sets any text it is given, disabled or read-only: what
            // it sets is put back at once.
            for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
                if (edit->window() != window)
                    continue;
                QObject::connect(edit, &QLineEdit::textChanged, &m_whileOpen,
                                 [edit, text = edit->text()] {
                                     if (edit->text() != text)
                                         edit->setText(text);
                                 });
            }
            // A window's content, never the window itself: disabling a window would disable the
            // windows it parents, the box among them.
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

    ~OnlyTheBoxAnswers()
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

    OnlyTheBoxAnswers(const OnlyTheBoxAnswers&) = delete;
    OnlyTheBoxAnswers& operator=(const OnlyTheBoxAnswers&) = delete;

private:
    struct Disabled {
        QPointer<QWidget> widget;
        bool hadOwnPalette;
        QPalette palette;
    };
    std::vector<Disabled> m_disabled;
    QObject m_whileOpen; // the connections that keep the texts, ended with it
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_focus;
};

// A minimised box would leave the program visible but dead: the box comes straight back.
class NeverMinimised final : public QObject {
public:
    explicit NeverMinimised(QWidget* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && m_box->isMinimized())
            QMetaObject::invokeMethod(
                m_box,
                [box = m_box] {
                    box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                    box->show();
                    box->activateWindow();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_box;
};

// A box takes no key within the double-click interval after it appears: a key still repeating
// from the page (a held key, a remote desktop's repeat) or pressed twice would answer it unread.
// Every key pressed within the interval is the rest of that burst and extends it; the release of
// a key taken so goes too. A screen reader's actions reach the buttons without key events and are
// never held back.
class NoKeyAtOnce final : public QObject {
public:
    explicit NoKeyAtOnce(QWidget* box) : QObject(box)
    {
        box->installEventFilter(this);
        for (QWidget* widget : box->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == parent())
                m_guard.setRemainingTime(interval());
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (m_guard.isForever() || m_guard.hasExpired())
                return false;
            if (event->type() == QEvent::ShortcutOverride) {
                // Taken as a key press of the button, which is dropped next: a button's
                // mnemonic (Alt+J) answers no more than its Space.
                event->accept();
                return true;
            }
            m_guard.setRemainingTime(interval());
            m_taken.insert(key);
            return true;
        }
        case QEvent::KeyRelease: {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (!m_taken.contains(keyEvent->key()))
                return false;
            if (!keyEvent->isAutoRepeat())
                m_taken.remove(keyEvent->key());
            return true;
        }
        default:
            return false;
        }
    }

private:
    static int interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    QDeadlineTimer m_guard{QDeadlineTimer::Forever};
    QSet<int> m_taken;
};

// The box lives on the heap as a child of the window it belongs to: if that window is destroyed
// while the box is open (another X client can destroy any window), the box goes with it and its
// event loop ends as if it were closed. Returns the button pressed, or the escape button's when
// the box went without an answer.
QMessageBox::StandardButton runBox(QWidget* parent, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton preselected,
                                   QMessageBox::StandardButton whenGone)
{
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, title, text, buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    // No minimise button; the title bar keeps its close button, which answers as Escape does.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    if (preselected != QMessageBox::NoButton)
        box->setDefaultButton(preselected);
    // What a screen reader reads when the box appears: its text, whether or not its label is
    // already on the accessibility bus at that moment.
    box->setAccessibleDescription(text);
    new NeverMinimised(box);
    new NoKeyAtOnce(box);
    int answer;
    {
        OnlyTheBoxAnswers alone(box);
        const QPointer<QWidget> outer = g_openBox;
        g_openBox = box.data();
        // The box's own loop rather than exec(): hiding a dialog ends exec()'s loop, and the box
        // is hidden and shown again to bring it back.
        box->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
        box->show();
        loop.exec(QEventLoop::DialogExec);
        answer = box ? box->result() : 0;
        g_openBox = outer;
    }
    if (!box)
        return whenGone;
    delete box;
    // A box destroyed by another X client hands the activation to no window: the window it
    // belongs to takes it back, as it does when the box is answered.
    if (parent && parent->isVisible())
        parent->window()->activateWindow();
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace

void withNothingAnswering(const std::function<void()>& work)
{
    const OnlyTheBoxAnswers quiet(nullptr);
    work();
}

void QtPrompts::message(QWidget* parent, const QString& text)
{
    runBox(parent, kMessageTitle.toString(), text, QMessageBox::Ok, QMessageBox::NoButton,
           QMessageBox::Ok);
}

bool QtPrompts::askToQuit(QWidget* parent, const QString& title, const QString& reason)
{
    // No is preselected: a key pressed by mistake, or one still repeating from the page, keeps
    // the patient.
    return runBox(parent, title, exclusionText(reason), QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void QtPrompts::quit()
{
    // Hide everything now, so that no window lingers while the event loop winds down; main()
    // returns as soon as control is back in the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace preop
