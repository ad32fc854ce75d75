/*
 * Swaps in a filtering accessibility update handler when the first guard is built and puts the
 * earlier handler back when the last one goes.
 */
#include "ui/quiet_build.h"

#include <QAccessible>

namespace preop {

namespace {

int g_depth = 0;
QAccessible::UpdateHandler g_previous = nullptr;

void quietNames(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged ||
        event->type() == QAccessible::DescriptionChanged)
        return;
    // Everything else goes on as without this handler.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(g_previous);
    // With quietNames still installed, this call would re-enter it without end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

} // namespace

BuiltQuietly::BuiltQuietly()
{
    // Installing again for a nested guard would save quietNames itself as the handler to restore.
    if (g_depth++ == 0)
        g_previous = QAccessible::installUpdateHandler(quietNames);
}

BuiltQuietly::~BuiltQuietly()
{
    if (--g_depth == 0)
        QAccessible::installUpdateHandler(g_previous);
}

} // namespace preop
