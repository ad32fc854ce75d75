#include "navigation_button.h"

#include "wizard_page.h"

#include <QMouseEvent>

namespace preop {

void NavigationButton::mousePressEvent(QMouseEvent* event)
{
    // A double click's second press arrives as a double-click event, which QWidget hands to
    // mousePressEvent as well.
    const auto* page = qobject_cast<const WizardPage*>(window());
    if (page && page->withinGestureThatShowedIt()) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void NavigationButton::mouseReleaseEvent(QMouseEvent* event)
{
    ++m_mouseClicksInProgress;
    QPushButton::mouseReleaseEvent(event);
    --m_mouseClicksInProgress;
}

} // namespace preop
