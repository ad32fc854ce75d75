// Watching the X server for windows of the program that other clients destroy.
#include "platform/outside_destroy.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <xcb/xproto.h>

namespace preop {

namespace {

// The X server's DestroyNotify for the native window of any of the program's windows: pages, side
// windows and message boxes alike. Qt selects structure notifications on its top-level windows,
// so the event reaches the program, but Qt's X11 plugin does not act on it.
class OutsideDestroyWatch final : public QAbstractNativeEventFilter {
public:
    static OutsideDestroyWatch& instance()
    {
        static OutsideDestroyWatch watch;
        return watch;
    }

    void install()
    {
        if (!m_installed) {
            m_installed = true;
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The program's own destroying of a native window (on deletion, or when Qt recreates
            // it) leaves the widget with no id or a new one by the time the notification comes.
            const WId own = window->internalWinId();
            if (own != 0 && destroyed->window == own) {
                // Closed from the event loop, not in the middle of Qt's handling of X events.
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
                break;
            }
        }
        return false;
    }

private:
    OutsideDestroyWatch() = default;
    ~OutsideDestroyWatch() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool m_installed = false;
};

} // namespace

void closeWindowsDestroyedOutside()
{
    OutsideDestroyWatch::instance().install();
}

} // namespace preop
