// Watching the X server's DestroyNotify for a window's own native window. Qt selects structure
// notifications on its top-level windows, so the event reaches the program, but Qt's X11 plugin
// does not act on it; a native event filter sees it first.
#include "outside_destroy.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <xcb/xproto.h>

namespace preop {

namespace {

// One per watched window, its child, so that it goes with it.
class OutsideDestroyWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit OutsideDestroyWatch(QWidget* window) : QObject(window), m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~OutsideDestroyWatch() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
            return false;
        // The program's own destroying of a native window (on deletion, or when Qt recreates it)
        // leaves the widget with no id or a new one by the time the notification arrives.
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        const WId own = m_window->internalWinId();
        if (own != 0 && destroyed->window == own) {
            // Closed from the event loop, not in the middle of Qt's handling of X events.
            QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void closeWhenDestroyedOutside(QWidget* window)
{
    new OutsideDestroyWatch(window);
}

} // namespace preop
