// Where the program's windows go, and the closing rule of the side windows. The rules kept here
// (the long form, with the rest of the window policy: docs/window-rules.md):
// - a window opens centred as a whole, frame included, on the monitor the user works on (that of
//   the program's window it is opened from, else the primary one); the explanation opens beside
//   its result page where the screen has room;
// - a window that would come back where no screen shows it whole is moved, at its size, inside
//   the screen it overlaps most; a page comes back at its normal place, by its client area;
// - a side window under the closing rule (closeWhenLeft) closes on Escape, and when another window
//   of the program becomes the focus window, but not for a focus handed on within 150 ms after
//   the window that opened it closed; a switch to another program leaves it open;
// - on Wayland the compositor places every window: nothing here moves one.
//
// The window manager's frame is known only once a window is mapped under it (QWindow's frame
// margins; the offscreen platform and a bare X server draw none). A window about to be shown is
// therefore placed with the frame that a mapped window of the same kind already has, and placed
// once more with its own frame when it is first exposed, before anything of it is painted.
#include "ui/side_window.h"

#include "platform/window_system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace preop {

Q_LOGGING_CATEGORY(lcPlace, "preop.place", QtWarningMsg)

namespace {

const QString kFrameCorrectionName = QStringLiteral("preopFrameCorrection");

// A Wayland compositor places every window itself and tells no client where: a place the
// program set would only be its own idea of the window, never where the window is.
bool compositorPlacesWindows()
{
    return onWayland();
}

bool isFrameless(const QWidget* window)
{
    return window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The frame a window will get: none when it asks for none, else that of a mapped window of the
// program of the same kind (the pages and the calculator are framed alike).
QMargins expectedFrame(const QWidget* window)
{
    if (isFrameless(window))
        return {};
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->windowHandle() &&
            other->windowType() == window->windowType() && !isFrameless(other))
            return other->windowHandle()->frameMargins();
    }
    return {};
}

// Geometry of the client area, so that the window reaches the same place whether or not its
// native window exists yet, and whether or not the window manager has framed it.
void placeCentred(QWidget* window, const QMargins& frame, const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect whole(QPoint(), window->size().grownBy(frame));
    whole.moveCenter(screen->availableGeometry().center());
    window->setGeometry(whole.marginsRemoved(frame));
}

// Places the window again with its real frame at its first exposure, when that frame differs
// from the one it was placed with; then removes itself. A window manager that tells its frame
// only after the window is exposed (KWin on X11) is waited for a moment.
class FrameCorrection final : public QObject {
public:
    FrameCorrection(QWidget* window, const QMargins& assumed, QScreen* screen)
        : QObject(window), m_window(window), m_assumed(assumed), m_screen(screen)
    {
        setObjectName(kFrameCorrectionName);
        window->installEventFilter(this);
        watchNativeWindow();
        m_frameLate.setInterval(kFramePollMs);
        connect(&m_frameLate, &QTimer::timeout, this, [this] {
            if (frameTold(m_native->frameMargins()) || m_waited.hasExpired(kFrameWaitMs))
                correct();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Show)
                watchNativeWindow();
            else if (event->type() == QEvent::Hide)
                deleteLater(); // hidden before it was ever seen: nothing left to correct
        } else if (event->type() == QEvent::Expose && m_native && m_native->isExposed() &&
                   !m_frameLate.isActive()) {
            m_native->removeEventFilter(this);
            if (!frameTold(m_native->frameMargins())) {
                m_waited.start();
                m_frameLate.start();
            } else {
                correct();
            }
        }
        return false;
    }

private:
    static constexpr int kFramePollMs = 20;

    // A frame the window manager has told: none yet reads as no margins, and one read while the
    // window manager is still framing the window (KWin, loaded) as margins below zero.
    static bool frameTold(const QMargins& frame)
    {
        return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
               frame.bottom() >= 0;
    }

    static constexpr int kFrameWaitMs = 1000;

    void correct()
    {
        m_frameLate.stop();
        // A maximised or minimised window is where the window manager puts it; a frame never
        // told is taken for none.
        const QMargins told = m_native->frameMargins();
        const QMargins real = frameTold(told) ? told : QMargins();
        qCDebug(lcPlace) << m_window->objectName() << "framed with" << real << "placed with"
                         << m_assumed;
        if (real != m_assumed && m_window->windowState() == Qt::WindowNoState)
            placeCentred(m_window, real, m_screen);
        m_window->removeEventFilter(this);
        deleteLater();
    }

    void watchNativeWindow()
    {
        QWindow* native = m_window->windowHandle();
        if (!native || native == m_native)
            return;
        m_native = native;
        native->installEventFilter(this);
    }

    QWidget* m_window;
    QMargins m_assumed;
    QPointer<QScreen> m_screen; // null: the primary screen, also once this one is gone
    QWindow* m_native = nullptr;
    QTimer m_frameLate;     // runs while a frame the window manager has not told is waited for
    QElapsedTimer m_waited; // since the window was exposed without one
};

// Closes a side window when another window of the program becomes the focus window; stays open
// when the focus goes to another program (a null focus window). A window that opened this one
// and closes once this one has the focus (a pop-up giving way to its table) makes some window
// managers hand the focus to the window left behind it (sway on X11 gives it to the page), at
// once. So a focus change that comes sooner after the opener went than any user reacts to a
// window appearing, with no click or key of the user's, is the opener's doing: this window
// takes the focus back.
class LeftByTheUser final : public QObject {
public:
    // Well under a person's reaction time to a window that appears (about 200 ms at least).
    static constexpr int kHandOnTime = 150;

    explicit LeftByTheUser(QWidget* window)
        : QObject(window), m_window(window), m_last(QGuiApplication::focusWindow())
    {
        m_afterOpener.setSingleShot(true);
        connect(&m_afterOpener, &QTimer::timeout, this, [this] {
            if (!m_waitForInput.isActive())
                watchInput(false);
        });
        // A click's press comes right after the focus change that the click made.
        m_waitForInput.setSingleShot(true);
        m_waitForInput.setInterval(kHandOnTime);
        connect(&m_waitForInput, &QTimer::timeout, this, [this] {
            watchInput(false);
            if (m_window->isVisible() && QGuiApplication::focusWindow() != m_window->windowHandle())
                m_window->activateWindow();
        });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &LeftByTheUser::focusChanged);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            m_userInput = true;
            if (m_waitForInput.isActive()) {
                // The focus change was the user's: the window goes once the press is through.
                m_waitForInput.stop();
                watchInput(false);
                QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void focusChanged(QWindow* now)
    {
        QWindow* own = m_window->windowHandle();
        if (now && now == own) {
            m_waitForInput.stop();
            if (!m_opener && m_last && m_last != own) {
                m_opener = m_last;
                connect(m_opener, &QWindow::visibleChanged, this, [this](bool visible) {
                    if (!visible)
                        openerGone();
                });
                connect(m_opener, &QObject::destroyed, this, &LeftByTheUser::openerGone);
            }
        } else if (now && m_window->isVisible() && !m_waitForInput.isActive()) {
            if (m_afterOpener.isActive() && !m_userInput)
                m_waitForInput.start();
            else
                m_window->close();
        }
        if (now)
            m_last = now;
    }

    void openerGone()
    {
        m_userInput = false;
        watchInput(true);
        m_afterOpener.start(kHandOnTime);
    }

    void watchInput(bool watch)
    {
        if (watch)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    QWidget* m_window;
    QPointer<QWindow> m_last;   // the focus window before the current one
    QPointer<QWindow> m_opener; // the one that had the focus as this one first got it
    QTimer m_afterOpener;       // runs for kHandOnTime after the opener went
    QTimer m_waitForInput;      // runs while a focus change waits for the user's press
    bool m_userInput = false;   // a press or key since the opener went
};

} // namespace

QScreen* screenWorkedOn(const QWidget* window)
{
    const QWidget* active = QApplication::activeWindow();
    if (active && active != window)
        return screenOf(active);
    return QGuiApplication::primaryScreen();
}

void centreOnScreen(QWidget* window, QScreen* screen)
{
    if (compositorPlacesWindows())
        return;
    if (!screen)
        screen = screenWorkedOn(window);
    delete window->findChild<QObject*>(kFrameCorrectionName, Qt::FindDirectChildrenOnly);
    // Shown and exposed, the window has its real frame; shown but not yet mapped, not yet.
    const QWindow* native = window->windowHandle();
    if (window->isVisible() && native && native->isExposed()) {
        placeCentred(window, native->frameMargins(), screen);
        return;
    }
    const QMargins assumed = expectedFrame(window);
    placeCentred(window, assumed, screen);
    if (!isFrameless(window))
        new FrameCorrection(window, assumed, screen);
}

QScreen* screenOf(const QWidget* window)
{
    if (QScreen* under = QGuiApplication::screenAt(window->frameGeometry().center()))
        return under;
    return window->screen();
}

void keepOnScreen(QWidget* window)
{
    if (compositorPlacesWindows())
        return;
    const QRect frame = window->frameGeometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : screens) {
        const QRect available = screen->availableGeometry();
        if (available.contains(frame))
            return;
        const QRect common = available.intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return;
    // Its top left corner inside first: a window larger than the area keeps its title bar on it.
    const QRect available = best->availableGeometry();
    QPoint place = frame.topLeft();
    place.setX(
        std::max(available.left(), std::min(place.x(), available.right() + 1 - frame.width())));
    place.setY(
        std::max(available.top(), std::min(place.y(), available.bottom() + 1 - frame.height())));
    window->move(place);
}

std::optional<QPoint> normalPlace(const QWidget* window)
{
    const QWindow* native = window->windowHandle();
    if (compositorPlacesWindows() || !native || !native->isExposed())
        return std::nullopt;
    const bool normal = !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const QRect client = normal ? window->geometry() : window->normalGeometry();
    if (!client.isValid())
        return std::nullopt;
    qCDebug(lcPlace) << window->objectName() << "left at" << client.topLeft();
    return client.topLeft();
}

void returnToPlace(QWidget* window, QPoint place)
{
    if (compositorPlacesWindows() || window->isVisible())
        return;
    // Set as the client area's geometry, Qt asks for static gravity.
    qCDebug(lcPlace) << window->objectName() << "returns to" << place << "from"
                     << window->geometry().topLeft();
    window->setGeometry(QRect(place, window->size()));
}

void showBesideAndActive(QWidget* window, const QWidget* beside)
{
    constexpr int kGap = 12;
    const QScreen* screen = beside ? screenOf(beside) : nullptr;
    if (compositorPlacesWindows() || !screen || !beside->isVisible()) {
        showCentredAndActive(window);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect other = beside->frameGeometry();
    const QSize size = window->size();
    int x;
    if (area.right() - other.right() >= size.width() + kGap)
        x = other.right() + 1 + kGap;
    else if (other.left() - area.left() >= size.width() + kGap)
        x = other.left() - kGap - size.width();
    else {
        showCentredAndActive(window);
        return;
    }
    const int y = std::max(area.top(), std::min(other.top(), area.bottom() + 1 - size.height()));
    window->move(x, y);
    window->show();
    window->activateWindow();
}

void activateWithToken(QWidget* window, const QString& token)
{
    const bool handOver = !token.isEmpty() && compositorPlacesWindows();
    // Qt's Wayland platform activates with the token of XDG_ACTIVATION_TOKEN, a launcher's way
    // of handing one to a program, and no other.
    if (handOver)
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    window->activateWindow();
    if (handOver)
        qunsetenv("XDG_ACTIVATION_TOKEN");
}

void showCentredAndActive(QWidget* window)
{
    centreOnScreen(window);
    window->show();
    window->activateWindow();
}

namespace {

// Escape as a key of the window itself, not a shortcut: a shortcut of the window counts only
// once the toolkit has made the window active, which on Wayland follows the compositor's handing
// it the keyboard by a round trip, so an Escape pressed in between would be lost. A key press
// reaches the window whenever it has the keyboard: from its focused control, which passes on
// the Escape it has no use for, or directly.
class EscapeCloses final : public QObject {
public:
    explicit EscapeCloses(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        static_cast<QWidget*>(watched)->close();
        return true;
    }
};

} // namespace

void closeWhenLeft(QWidget* window)
{
    new EscapeCloses(window);
    new LeftByTheUser(window);
}

} // namespace preop
