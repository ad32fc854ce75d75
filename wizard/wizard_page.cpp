#include "wizard_page.h"

#include "activation_tracker.h"
#include "fonts.h"
#include "geometry.h"
#include "navigation_button.h"
#include "outside_destroy.h"
#include "picture_icon.h"
#include "side_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>
#include <algorithm>

namespace preop {

WizardPage::WizardPage(const QString& pageName, const QString& frameCaption,
                       const QString& question, const bool& maximaal)
    : QWidget(nullptr), m_maximaal(maximaal)
{
    setObjectName(pageName);
    setWindowTitle(tr("preoperatief onderzoek"));
    resize(twipsSize(8085, 6030));
    // A page destroyed by another program ends the program as closing it does.
    closeWhenDestroyedOutside(this);

    m_frame = new QGroupBox(frameCaption, this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFont(dialogFont());
    m_frame->setGeometry(twipsRect(120, 120, 7815, 5775));

    m_question = new QLabel(question, m_frame);
    m_question->setObjectName(QStringLiteral("Label1"));
    m_question->setFont(textFont(true));
    m_question->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_question->setWordWrap(true);
    m_question->setGeometry(twipsRect(120, 360, 7575, 615));
}

bool WizardPage::isMaximisedState() const
{
    const Qt::WindowStates state = windowState();
    return state.testFlag(Qt::WindowMaximized) && !state.testFlag(Qt::WindowMinimized);
}

void WizardPage::showAndActivate()
{
    if (!m_placed) {
        m_placed = true;
        centreOnScreen(this);
    }
    // A minimised window never becomes active, so its activation could not restore it: the
    // state is applied before the page shows.
    applyCarriedState();
    show();
    activateWindow();
}

void WizardPage::markShownByClick()
{
    m_shownByClick.start();
}

bool WizardPage::withinGestureThatShowedIt() const
{
    return m_shownByClick.isValid() &&
           m_shownByClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool WizardPage::handlingNavigationClick() const
{
    const QList<NavigationButton*> buttons = findChildren<NavigationButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const NavigationButton* b) { return b->handlingMouseClick(); });
}

bool WizardPage::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (!m_activation || !m_activation->isReturnFromOtherProgram(this))
            applyCarriedState();
        onActivate();
    }
    return QWidget::event(event);
}

Qt::WindowStates WizardPage::carriedState() const
{
    return m_maximaal ? Qt::WindowMaximized : Qt::WindowNoState;
}

void WizardPage::applyCarriedState()
{
    if (windowState() != carriedState())
        setWindowState(carriedState());
}

void WizardPage::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closeRequested();
}

QPushButton* makePictureButton(QWidget* parent, const QString& objectName,
                               const QString& accessibleName, const QString& picture,
                               QSize pictureSize, bool lightGrey)
{
    return setUpPictureButton(new QPushButton(parent), objectName, accessibleName, picture,
                              pictureSize, lightGrey);
}

QPushButton* setUpPictureButton(QPushButton* button, const QString& objectName,
                                const QString& accessibleName, const QString& picture,
                                QSize pictureSize, bool lightGrey)
{
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setIcon(pictureIcon(picture));
    button->setIconSize(pictureSize);
    button->setAutoDefault(false);
    if (lightGrey) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, kLightGrey);
        button->setPalette(palette);
    }
    return button;
}

QPushButton* makeQuestionMarkButton(QWidget* parent, const QString& objectName,
                                    const QString& accessibleName, int left, int top)
{
    auto* button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(objectName);
    button->setFont(franklinGothicMedium(21.75, true));
    button->setAccessibleName(accessibleName);
    button->setAutoDefault(false);
    button->setGeometry(twipsRect(left, top, 615, 615));
    return button;
}

} // namespace preop
