// A launcher on Wayland, as a dock or a menu is one: a window of its own which, once it has had a
// key, asks the compositor for an activation token (xdg-activation) and starts a program with it
// in XDG_ACTIVATION_TOKEN. A compositor lets a window come forward with a token only when the
// launcher that asked for it had the user's input last.
//
//   activation_launcher PROGRAM [ARGUMENT...]
//
// Prints "token TOKEN" once the compositor has given one, "started PID" and, when the program
// ends, "ended EXIT-CODE"; it stays open (in front of whatever it covers) until it is ended.
#include "xdg-activation-v1-client-protocol.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace {

void* nativeResource(const char* name, QWindow* window = nullptr)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return window ? native->nativeResourceForWindow(name, window)
                  : native->nativeResourceForIntegration(name);
}

struct Globals {
    xdg_activation_v1* activation = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version)
{
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        static_cast<Globals*>(data)->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, std::min(version, 1u)));
}

void globalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry{global, globalRemoved};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token)
{
    *static_cast<QByteArray*>(data) = token;
}

const xdg_activation_token_v1_listener kToken{tokenDone};

// The token for the window's last input, asked on a queue of its own beside Qt's.
QByteArray askForToken(QWindow* window)
{
    auto* display = static_cast<wl_display*>(nativeResource("wl_display"));
    auto* seat = static_cast<wl_seat*>(nativeResource("wl_seat"));
    auto* surface = static_cast<wl_surface*>(nativeResource("surface", window));
    const auto serial = uint32_t(quintptr(nativeResource("serial")));
    if (!display || !seat || !surface)
        return {};
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    Globals globals;
    wl_registry_add_listener(registry, &kRegistry, &globals);
    wl_display_roundtrip_queue(display, queue);
    QByteArray token;
    if (globals.activation) {
        xdg_activation_token_v1* asked = xdg_activation_v1_get_activation_token(globals.activation);
        xdg_activation_token_v1_add_listener(asked, &kToken, &token);
        xdg_activation_token_v1_set_serial(asked, serial, seat);
        xdg_activation_token_v1_set_surface(asked, surface);
        xdg_activation_token_v1_commit(asked);
        while (token.isEmpty() && wl_display_dispatch_queue(display, queue) >= 0) {
        }
        xdg_activation_token_v1_destroy(asked);
        xdg_activation_v1_destroy(globals.activation);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return token;
}

class Launcher final : public QWidget {
public:
    explicit Launcher(QStringList command) : m_command(std::move(command))
    {
        auto* label = new QLabel(QStringLiteral("A key starts %1").arg(m_command.first()), this);
        label->move(20, 20);
        setWindowTitle(QStringLiteral("launcher"));
        resize(360, 240);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_started || event->isAutoRepeat())
            return;
        m_started = true;
        const QByteArray token = askForToken(windowHandle());
        std::printf("token %s\n", token.constData());
        std::fflush(stdout);
        if (token.isEmpty()) {
            QCoreApplication::exit(2);
            return;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromUtf8(token));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(&m_process, &QProcess::finished, [](int code, QProcess::ExitStatus how) {
            std::printf("ended %d\n", how == QProcess::NormalExit ? code : -1);
            std::fflush(stdout);
        });
        m_process.start(m_command.first(), m_command.mid(1));
        if (!m_process.waitForStarted()) {
            QCoreApplication::exit(3);
            return;
        }
        std::printf("started %lld\n", static_cast<long long>(m_process.processId()));
        std::fflush(stdout);
    }

private:
    QStringList m_command;
    QProcess m_process;
    bool m_started = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList command = QCoreApplication::arguments().mid(1);
    if (command.isEmpty() || QGuiApplication::platformName() != QLatin1String("wayland")) {
        std::fprintf(stderr, "usage: activation_launcher PROGRAM [ARGUMENT...], on Wayland\n");
        return 64;
    }
    Launcher launcher(std::move(command));
    launcher.show();
    return app.exec();
}
