// The level of a tree item, told to a screen reader. A tree's items are all children of the tree
// on the accessibility bus, as a list's are; which item stands below which is said by their node
// relations (AT-SPI's NODE_CHILD_OF: the item above, or the tree for an item at the top; and
// NODE_PARENT_OF: the items below), from which a screen reader says an item's level. Qt 6.4's
// bridge to the accessibility bus cannot express these (its relations are only those of labels
// and controllers): its handler of the bus is wrapped so that the relation set of every tree item
// (QAccessible::TreeItem) holds them; every other message is the toolkit's as before.
#pragma once

#include <QList>

class QAccessibleInterface;

namespace preop {

// What a tree item's accessible interface tells of its place in the tree, besides being one of
// the tree's children.
class TreeNodeAccessible {
public:
    virtual ~TreeNodeAccessible() = default;
    // The item this one stands below; null for an item at the top of its tree.
    virtual QAccessibleInterface* nodeAbove() const = 0;
    // The items that stand below this one.
    virtual QList<QAccessibleInterface*> nodesBelow() const = 0;
};

// Wraps the toolkit's handler, once, where its bridge to a screen reader is up (accessibility
// active); does nothing otherwise or where the handler is not where Qt 6.4 registers it. Call it
// before a tree's items reach the bus, each time, since the bridge may come up later.
void tellTreeLevels();

} // namespace preop
