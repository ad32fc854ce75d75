// The page switching. The rules kept here (the long form: docs/window-rules.md):
// - exactly one page shows, and only it takes input: what is queued for a page being hidden is
//   dropped, and a page not on screen answers none of a screen reader's actions;
// - a page shows in the window state carried from page to page, never minimised, applied only by
//   a page change, and not over what the user set once the page was on the screen in it; set
//   back to normal from maximised it gets its designed size;
// - a page shown for the first time is centred on the monitor of the page left; a page comes
//   back where it was, and inside a screen;
// - closing a page, or another X client destroying it, ends the program;
// - the program's own activation (a page shown, the focus back from a side window) decides what
//   the page shows, without waiting for the window manager; a focus that a closing side window
//   leaves nowhere goes back to the page.
// Its parts, in the order of a page's life:
// - every window that another X client destroys closes as its own close button would
//   (outside_destroy.h: one native event filter for the whole program);
// - one event filter, installed on every widget of every page, drops the input of a page that is
//   not the shown one (a hidden page, or one being hidden while its input was still queued),
//   hands the shown page's input to the input guard, and runs the activation rule and the
//   closing rule;
// - while accessibility is active (a screen reader, or anything else on the accessibility bus), a
//   hidden page is disabled as well: its actions (Press, Toggle) reach a control without any
//   event, and a disabled control refuses them. The page is off screen, so the state changes of
//   its controls are not reported: a screen reader processes each report before it can speak
//   the new page, which then comes no later than after a bare switch of two windows;
// - a screen made smaller under the page shown moves the page inside, as its next showing would.
#include "wizard/page_windows.h"

#include "platform/active_window.h"
#include "platform/outside_destroy.h"
#include "platform/user_input.h"
#include "ui/message_boxes.h"
#include "ui/side_window.h"
#include "wizard/wizard_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace preop {

namespace {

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
        if (m_sideWindowFocused && now != m_focusedSideWindow) {
            disconnect(m_sideWindowHidden);
            m_sideWindowHidden = connect(now, &QWindow::visibleChanged, this, [this](bool visible) {
                if (visible)
                    return;
                m_sideWindowWent.start();
                m_focusTakenBack = 0;
                QTimer::singleShot(kFocusBackMs, this, &PageWindows::takeBackAFocusLeftNowhere);
            });
        }
        m_focusedSideWindow = m_sideWindowFocused ? now : nullptr;
        qCDebug(lcPlace) << "focus window" << (now ? now->objectName() : QStringLiteral("none"))
                         << "a side window closed" << sideClosed;
        if (!now && sideClosed && m_shown && m_shown->isVisible() && !openBox())
            m_shown->activateWindow();
        // The focus taken from the page again, by a window manager still busy with the side
        // window's going, and left with no window at all.
        else if (!now && m_sideWindowWent.isValid() &&
                 !m_sideWindowWent.hasExpired(kFocusBackWithinMs) && !anotherProgramActive())
            QTimer::singleShot(kFocusBackMs, this, &PageWindows::takeBackAFocusLeftNowhere);
    });

    // A screen made smaller under the page shown (another mode, a remote desktop resized, a
    // panel taking more room) would leave the page, and its Next button, where no screen shows
    // them until the next change of page: the page moves inside at once, by the rule of its next
    // showing. A maximised page is the window manager's to fit.
    const auto keepShownOnScreen = [this] {
        if (m_shown && m_shown->isVisible() && !m_shown->isMaximized())
            keepOnScreen(m_shown);
    };
    const auto watch = [this, keepShownOnScreen](QScreen* screen) {
        const auto changed = [this, screen, keepShownOnScreen] {
            if (m_shown && m_shown->screen() == screen)
                keepShownOnScreen();
        };
        connect(screen, &QScreen::geometryChanged, this, changed);
        connect(screen, &QScreen::availableGeometryChanged, this, changed);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
    // A monitor unplugged hands its windows to another screen. Of a page's changes of screen only
    // this one counts: a page dragged from one monitor to the next changes screens as well, and
    // must not be pulled onto one of them under the user's drag. Queued: Qt hands the screen's
    // windows on only after it has said that the screen is removed.
    connect(qApp, &QGuiApplication::screenRemoved, this, keepShownOnScreen, Qt::QueuedConnection);
}

bool PageWindows::anotherProgramActive()
{
    const std::optional<quintptr> active = desktopActiveWindow();
    if (!active)
        return true; // the window manager does not tell: the focus may be anywhere
    if (*active == 0)
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.cbegin(), windows.cend(),
                        [active](const QWidget* w) { return w->internalWinId() == *active; });
}

void PageWindows::takeBackAFocusLeftNowhere()
{
    const QWindow* focus = QGuiApplication::focusWindow();
    if ((focus && focus->isVisible()) || !m_shown || !m_shown->isVisible() || openBox() ||
        m_focusTakenBack >= kFocusTakenBackAtMost)
        return;
    // Another side window shown in its place (a pop-up's table) is the window manager's to
    // focus, and that window's to take the focus back (closeWhenLeft).
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool another = std::any_of(windows.cbegin(), windows.cend(), [this](const QWidget* w) {
        return w->isVisible() && w != m_shown && !m_pages.contains(w);
    });
    if (another)
        return;
    qCDebug(lcPlace) << "the focus left nowhere by a side window goes back to"
                     << m_shown->objectName();
    ++m_focusTakenBack;
    m_shown->activateWindow();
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
}

void PageWindows::storeWindowState(const WizardPage* from)
{
    m_maximaal = from->isMaximisedState();
}

void PageWindows::changePage(WizardPage* from, WizardPage* to)
{
    const std::optional<quint64> press = m_guard.pressBeingHandled();
    // From here on the page left takes no input: what is still queued for it was aimed at it.
    m_shown = to;
    // The target is shown before this page is hidden: a wizard page is visible at every moment.
    rememberPlace(from);
    if (from->isMaximisedState())
        m_leftMaximised.insert(from);
    else
        m_leftMaximised.remove(from);
    showPage(to, from);
    from->hide();
    if (QAccessible::isActive())
        setPageEnabledQuietly(from, false);
    // The rest of the gesture that moved the wizard lands on the new page's navigation buttons.
    m_guard.acted(Guarded::Navigation, press,
                  to->readBeforeLeaving() ? readingTime() : std::chrono::milliseconds{});
}

void PageWindows::bringToFront(const QString& token)
{
    if (!m_shown)
        return;
    if (m_shown->isMinimized())
        m_shown->setWindowState(m_shown->windowState() & ~Qt::WindowMinimized);
    m_shown->show();
    m_shown->raise();
    activateWithToken(m_shown, token);
    if (openBox() && openBox()->isVisible())
        bringTheBoxBack();
}

void PageWindows::showPage(WizardPage* page, const WizardPage* leaving)
{
    setPageEnabledQuietly(page, true);
    const bool first = !m_placed.contains(page);
    if (first) {
        m_placed.insert(page);
        // On the monitor the user works on: that of the page being left.
        centreOnScreen(page, leaving ? screenOf(leaving) : nullptr);
    }
    // A minimised window never becomes active, so its activation could not restore it: the
    // state is applied before the page shows.
    applyCarriedState(page, m_leftMaximised.remove(page));
    // A page that comes back normal, also one left maximised, comes back at its normal place.
    if (!first && !page->isMaximized()) {
        if (const auto place = m_places.constFind(page); place != m_places.cend())
            returnToPlace(page, *place);
        keepOnScreen(page);
    }
    m_navigatedTo = page;
    m_carriedShown = false;
    // The program's own activation: what it decides (the result list, when it was composed)
    // holds before the window appears, whether or not the window manager grants it the focus.
    page->activated(WizardPage::Activation::Shown);
    page->show();
    // Its exposures tell when the user has it on the screen in the carried state.
    if (QWindow* window = page->windowHandle())
        window->installEventFilter(this);
    page->activateWindow();
}

void PageWindows::rememberPlace(const WizardPage* page)
{
    if (const std::optional<QPoint> place = normalPlace(page))
        m_places.insert(page, *place);
}

void PageWindows::applyCarriedState(WizardPage* page, bool leftMaximised) const
{
    const Qt::WindowStates carried = m_maximaal ? Qt::WindowMaximized : Qt::WindowNoState;
    const bool wasMaximised = leftMaximised || page->windowState().testFlag(Qt::WindowMaximized);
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
    qCDebug(lcPlace) << page->objectName() << "carried" << carried << "left maximised"
                     << leftMaximised << "was maximised" << wasMaximised << "fills the screen"
                     << fillsScreen << "at" << page->frameGeometry();
    if (!m_maximaal && (wasMaximised || fillsScreen))
        page->resize(WizardPage::designedSize());
}

void PageWindows::noteExposure(const QObject* window)
{
    const WizardPage* page = m_navigatedTo;
    if (!page || window != page->windowHandle() || !page->windowHandle()->isExposed())
        return;
    // On the screen in the carried state: what the user changes from here on is theirs.
    if (!page->isMinimized() && page->isMaximisedState() == m_maximaal)
        m_carriedShown = true;
}

bool PageWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Paints, layouts and hovers, the bulk of every widget's events, concern no rule here.
    const QEvent::Type type = event->type();
    // A page's window (QWindow) is watched for its exposures only.
    if (watched->isWindowType()) {
        if (type == QEvent::Expose)
            noteExposure(watched);
        return false;
    }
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
            if (openBox() && openBox()->isVisible()) {
                bringTheBoxBack();
                return false;
            }
            if (page == m_navigatedTo) {
                m_navigatedTo = nullptr;
                if (m_carriedShown)
                    qCDebug(lcPlace)
                        << page->objectName() << "activated after it was shown in"
                        << "the carried state: its state left as it is now" << page->windowState();
                else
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
    if (page != m_shown) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            qCDebug(lcInput) << "input" << event->type() << "for the page left"
                             << page->objectName() << "dropped";
        return true;
    }
    std::optional<Guarded> guarded;
    for (const Guarded kind : {Guarded::Navigation, Guarded::Print})
        if (target && page->guardedButtons(kind).contains(target))
            guarded = kind;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        qCDebug(lcInput) << event->type() << "for" << page->objectName() << "at"
                         << (target ? target->objectName() : QString());
    return m_guard.drops(guarded, event);
}

} // namespace preop
