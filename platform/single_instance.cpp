#include "platform/single_instance.h"

#include "platform/session_bus.h"
#include "platform/window_system.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>

namespace preop {

namespace {

constexpr auto kPath = "/be/preop/Preop";
constexpr auto kInterface = "be.preop.Preop";

} // namespace

QString singleInstanceName()
{
    // The display the program's windows go to: Wayland's socket on Wayland (where DISPLAY may
    // name Xwayland as well), the X display otherwise.
    const QByteArray display = onWayland() ? qgetenv("WAYLAND_DISPLAY") : qgetenv("DISPLAY");
    // A bus name element holds letters, digits, "_" and "-", and begins with no digit.
    QString element = QStringLiteral("on_");
    for (const char c : display)
        element += (QChar::isLetterOrNumber(c) || c == '-') ? QChar(c) : QChar('_');
    return QStringLiteral("be.preop.Preop.") + element;
}

SingleInstance::SingleInstance()
{
    if (!hasSessionBus())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QString name = singleInstanceName();
    const QString path = QString::fromLatin1(kPath);
    bus.registerObject(path, this, QDBusConnection::ExportScriptableSlots);
    QDBusConnectionInterface* names = bus.interface();
    // A holder that ends between the claim and the call leaves the name free: claimed then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto claimed =
            names->registerService(name, QDBusConnectionInterface::DontQueueService,
                                   QDBusConnectionInterface::DontAllowReplacement);
        if (claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered)
            return;
        // The compositor's token for this start, from the launcher that made it, goes to the
        // running program, whose window it lets come forward; a program of an earlier version
        // takes the call without it.
        QDBusMessage call = QDBusMessage::createMethodCall(
            name, path, QString::fromLatin1(kInterface), QStringLiteral("activate"));
        call << qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
        QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
        // Qt answers a call of another signature as an unknown method, other bindings as one
        // with invalid arguments.
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs")) {
            call.setArguments({});
            reply = bus.call(call, QDBus::Block, kAnswerMs);
        }
        if (reply.type() == QDBusMessage::ReplyMessage) {
            m_outcome = Outcome::HandedOver;
            break;
        }
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
            reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            m_outcome = Outcome::HolderSilent;
            break;
        }
    }
    if (m_outcome != Outcome::Alone)
        bus.unregisterObject(path);
}

void SingleInstance::activate(const QString& token)
{
    if (m_activate)
        m_activate(token);
}

void SingleInstance::activate()
{
    activate(QString());
}

} // namespace preop
