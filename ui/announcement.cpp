/*
 * Registers a factory that exposes each Announcement as a notification, then speaks by showing the
 * renamed widget.
 */
#include "ui/announcement.h"

#include <QAccessibleWidget>

namespace preop {

namespace {

QAccessibleInterface* announcementAccessible(const QString&, QObject* object)
{
    if (auto* announcement = dynamic_cast<Announcement*>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent)
{
    // A static initialiser runs once, so later instances do not install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(announcementAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Announcement"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcement::say(const QString& text)
{
    // Hidden first, because show() on a visible widget would make nothing appear.
    hide();
    if (text.isEmpty())
        return;
    setAccessibleName(text);
    show();
}

} // namespace preop
