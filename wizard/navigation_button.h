// The navigation buttons of the pages (Next, Previous, START). Every page opens in the same place
// and START sits where Next sits, so the second click of a double click on Next would land on the
// next page's button; a mouse press that arrives there within the desktop's double-click
// interval of the page being shown by a click is the rest of that gesture and is ignored.
// Keyboard and accessibility activations never go through the mouse and are not affected.
#pragma once

#include <QPushButton>

namespace preop {

class NavigationButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // Whether a mouse click on this button is being handled right now: a page shown from within
    // it was shown by a click.
    bool handlingMouseClick() const { return m_mouseClicksInProgress > 0; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Nested when the click's handling opens a message box whose own event loop runs inside it.
    int m_mouseClicksInProgress = 0;
};

} // namespace preop
