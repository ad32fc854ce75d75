/*
 * Finds the sockets the session bus would be reached by, speaks the first line of the D-Bus
 * handshake on them itself and remembers the verdict for the rest of the process.
 * leaveASilentSessionBus belongs before the first use of QDBusConnection::sessionBus(), which
 * would wait on a silent bus. Its finding reaches hasSessionBus through a flag and Qt's own
 * connection through the environment; screenReaderExpected asks hasSessionBus before it connects.
 */
#include "platform/session_bus.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace preop {

namespace {

// Needed beside the environment variable: the "disabled:" written there is not empty, so
// hasSessionBus would take it for a bus. Nothing here sets it back to false.
bool g_silent = false;

// The bus's local sockets, in the order the bus library tries them: the unix: entries of the
// address (path= or abstract=), or the user's runtime folder's bus without one. Other transports
// (tcp:, unixexec:) are the library's alone to judge.
struct Socket {
    QByteArray name;
    bool abstract = false;
};

QList<Socket> busSockets()
{
    QList<Socket> sockets;
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty())
            sockets.append({QFile::encodeName(runtime + QStringLiteral("/bus")), false});
        return sockets;
    }
    // "unix:path=/run/user/1000/bus,guid=ab;tcp:host=x" gives one socket, /run/user/1000/bus: the
    // guid pair and the tcp entry are passed over. Values are percent-decoded, as D-Bus addresses
    // escape them.
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            continue;
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            if (equals > 0 && (key == "path" || key == "abstract"))
                sockets.append(
                    {QByteArray::fromPercentEncoding(pair.mid(equals + 1)), key == "abstract"});
        }
    }
    return sockets;
}

enum class Probe { Refused, Answered, Silent };

// Connects to the socket and asks to authenticate: any line back is a bus that speaks.
Probe probe(const Socket& socket, const QDeadlineTimer& deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = socket.abstract ? 1 : 0;
    // Room is kept for one null byte, after a path or before an abstract name: of Linux's 108
    // bytes a path may use 107, an abstract name 106.
    if (socket.name.size() + offset >= qsizetype(sizeof address.sun_path))
        return Probe::Refused;
    std::memcpy(address.sun_path + offset, socket.name.constData(), socket.name.size());
    // A path counts its closing null, an abstract name its leading one: 18 characters give 2 + 18
    // + 1 = 21 either way. A null counted after an abstract name would become part of the name.
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + socket.name.size() + (offset ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Probe::Refused;
    const auto closed = qScopeGuard([fd] { ::close(fd); });
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 &&
        errno != EINPROGRESS && errno != EAGAIN)
        return Probe::Refused;
    // The EXTERNAL mechanism takes the user id as the hex of its decimal digits: 1000 is sent as
    // 31303030. The protocol wants a single null byte ahead of the first command.
    const QByteArray uid = QByteArray::number(::getuid()).toHex();
    const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
    qsizetype sent = 0;
    while (!deadline.hasExpired()) {
        pollfd wait{fd, short(sent < hello.size() ? POLLOUT : POLLIN), 0};
        const int ready = ::poll(&wait, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        // Time running out ends in Silent, not Refused: the socket took the connection but said
        // nothing.
        if (ready <= 0)
            break;
        // A hang-up with data still to read goes on to recv, so an answer sent just before closing
        // counts.
        if (wait.revents & (POLLERR | POLLHUP | POLLNVAL) && !(wait.revents & POLLIN))
            return Probe::Refused;
        if (sent < hello.size()) {
            const ssize_t n =
                ::send(fd, hello.constData() + sent, hello.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return Probe::Refused;
            sent += std::max<ssize_t>(n, 0);
            continue;
        }
        char answer[64];
        const ssize_t n = ::recv(fd, answer, sizeof answer, 0);
        // One byte is enough and its content is not looked at: a rejection also shows that the bus
        // speaks.
        if (n > 0)
            return Probe::Answered;
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return Probe::Refused;
    }
    return Probe::Silent;
}

} // namespace

bool hasSessionBus()
{
    if (g_silent)
        return false;
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

std::optional<QString> leaveASilentSessionBus(int ms)
{
    if (!hasSessionBus())
        return std::nullopt;
    // One deadline for all sockets together, so several of them cannot add up to more than ms.
    const QDeadlineTimer deadline(ms);
    // The library keeps to the first socket that takes the connection; one refused everywhere
    // it finds out at once itself.
    Probe found = Probe::Refused;
    for (const Socket& socket : busSockets())
        if ((found = probe(socket, deadline)) != Probe::Refused)
            break;
    if (found != Probe::Silent)
        return std::nullopt;
    g_silent = true;
    // The toolkit's own connection then fails at once as well: an address of no transport.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return QStringLiteral("preop: the session bus (%1) did not answer within %2 s: the program "
                          "runs without it")
        .arg(address.isEmpty() ? QStringLiteral("$XDG_RUNTIME_DIR/bus") : address)
        .arg(ms / 1000.0);
}

bool screenReaderExpected()
{
    if (qEnvironmentVariableIntValue("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != 0)
        return true;
    if (!hasSessionBus())
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // Properties.Get wraps the value in a D-Bus variant, which has to be unpacked before the
    // boolean can be read.
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

} // namespace preop
