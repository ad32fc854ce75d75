#include "platform/tree_levels.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QList>

namespace preop {

namespace {

// Where Qt 6.4's bridge puts things: its connection to the accessibility bus goes by this name,
// and its handler serves every accessible object under this path, each at its unique id.
constexpr char kConnection[] = "a11y";
constexpr char kObjects[] = "/org/a11y/atspi/accessible";
constexpr char kRoot[] = "/org/a11y/atspi/accessible/root";
constexpr char kAccessibleInterface[] = "org.a11y.atspi.Accessible";

// AT-SPI's relation types (AtspiRelationType).
enum AtspiRelation : uint {
    LabelFor = 1,
    LabelledBy = 2,
    ControllerFor = 3,
    ControlledBy = 4,
    NodeChildOf = 7,
    NodeParentOf = 8,
};

// The relation set as AT-SPI sends it, a(ua(so)): each relation's type and the objects it
// relates to, each by the bus name and path that serve it.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};
struct Relation {
    uint type = 0;
    QList<ObjectReference> targets;
};
using RelationSet = QList<Relation>;

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const Relation& relation)
{
    argument.beginStructure();
    argument << relation.type << relation.targets;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, Relation& relation)
{
    argument.beginStructure();
    argument >> relation.type >> relation.targets;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace preop

Q_DECLARE_METATYPE(preop::ObjectReference)
Q_DECLARE_METATYPE(preop::Relation)

namespace preop {

namespace {

QString pathOf(QAccessibleInterface* accessible)
{
    if (accessible->role() == QAccessible::Application)
        return QString::fromLatin1(kRoot);
    return QStringLiteral("%1/%2")
        .arg(QLatin1String(kObjects))
        .arg(QAccessible::uniqueId(accessible));
}

// The tree item that a path of the bridge's serves, if it is one.
QAccessibleInterface* treeItemAt(const QString& path)
{
    const QString prefix = QLatin1String(kObjects) + u'/';
    if (!path.startsWith(prefix))
        return nullptr;
    bool number = false;
    const QAccessible::Id id = path.mid(prefix.size()).toUInt(&number);
    QAccessibleInterface* accessible = number ? QAccessible::accessibleInterface(id) : nullptr;
    return accessible && accessible->isValid() && accessible->role() == QAccessible::TreeItem
               ? accessible
               : nullptr;
}

// What the bridge itself answers (the relations of labels and controllers), and the item's
// place in its tree: below the item it names, else at the top, below the tree itself.
RelationSet relationsOf(QAccessibleInterface* item, const QDBusConnection& connection)
{
    const auto reference = [&connection](QAccessibleInterface* accessible) {
        return ObjectReference{connection.baseService(), QDBusObjectPath(pathOf(accessible))};
    };
    RelationSet relations;
    for (const auto& [other, kind] : item->relations()) {
        uint type = 0;
        if (kind == QAccessible::Label)
            type = LabelledBy;
        else if (kind == QAccessible::Labelled)
            type = LabelFor;
        else if (kind == QAccessible::Controller)
            type = ControlledBy;
        else if (kind == QAccessible::Controlled)
            type = ControllerFor;
        if (type != 0 && other)
            relations.append({type, {reference(other)}});
    }
    const auto* node = dynamic_cast<const TreeNodeAccessible*>(item);
    QAccessibleInterface* above = node ? node->nodeAbove() : nullptr;
    if (!above)
        above = item->parent();
    if (above)
        relations.append({NodeChildOf, {reference(above)}});
    if (node) {
        Relation below{NodeParentOf, {}};
        for (QAccessibleInterface* child : node->nodesBelow())
            if (child)
                below.targets << reference(child);
        if (!below.targets.isEmpty())
            relations.append(below);
    }
    return relations;
}

// The bridge's own handler, with the relation sets of tree items answered here.
class TreeLevels final : public QDBusVirtualObject {
public:
    explicit TreeLevels(QDBusVirtualObject* toolkit)
        : QDBusVirtualObject(toolkit), m_toolkit(toolkit)
    {
    }

    QString introspect(const QString& path) const override { return m_toolkit->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() == QDBusMessage::MethodCallMessage &&
            message.member() == QLatin1String("GetRelationSet") &&
            message.interface() == QLatin1String(kAccessibleInterface)) {
            if (QAccessibleInterface* item = treeItemAt(message.path()))
                return connection.send(
                    message.createReply(QVariant::fromValue(relationsOf(item, connection))));
        }
        return m_toolkit->handleMessage(message, connection);
    }

private:
    QDBusVirtualObject* m_toolkit; // the wrapper's parent
};

} // namespace

void tellTreeLevels()
{
    if (!QAccessible::isActive())
        return;
    QDBusConnection bus(QString::fromLatin1(kConnection));
    if (!bus.isConnected())
        return;
    const QString path = QString::fromLatin1(kObjects);
    QObject* registered = bus.objectRegisteredAt(path);
    if (!registered || dynamic_cast<TreeLevels*>(registered))
        return;
    auto* toolkit = qobject_cast<QDBusVirtualObject*>(registered);
    if (!toolkit)
        return;
    static const bool typesRegistered = [] {
        qDBusRegisterMetaType<ObjectReference>();
        qDBusRegisterMetaType<Relation>();
        qDBusRegisterMetaType<RelationSet>();
        return true;
    }();
    Q_UNUSED(typesRegistered);
    auto* levels = new TreeLevels(toolkit);
    bus.unregisterObject(path, QDBusConnection::UnregisterTree);
    if (!bus.registerVirtualObject(path, levels, QDBusConnection::SubPath)) {
        // Back as it was: the bridge's handler alone.
        bus.registerVirtualObject(path, toolkit, QDBusConnection::SubPath);
        delete levels;
    }
}

} // namespace preop
