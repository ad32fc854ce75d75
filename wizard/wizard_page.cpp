#include "wizard_page.h"

#include "activation_tracker.h"
#include "fonts.h"
#include "geometry.h"
#include "outside_destroy.h"
#include "side_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>

namespace preop {

namespace {
constexpr QStringView kWindowCaption = u"preoperatief onderzoek";
}

WizardPage::WizardPage(const QString& pageName, const QString& frameCaption,
                       const QString& question, const bool& maximaal)
    : QWidget(nullptr), maximaal_(maximaal)
{
    setObjectName(pageName);
    setWindowTitle(kWindowCaption.toString());
    resize(twipsSize(8085, 6030));
    // A page destroyed by another program ends the program as closing it does.
    closeWhenDestroyedOutside(this);

    frame_ = new QGroupBox(frameCaption, this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFont(dialogFont());
    frame_->setGeometry(twipsRect(120, 120, 7815, 5775));

    question_ = new QLabel(question, frame_);
    question_->setObjectName(QStringLiteral("Label1"));
    question_->setFont(msSansSerif(9.75, true));
    question_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    question_->setWordWrap(true);
    question_->setGeometry(twipsRect(120, 360, 7575, 615));
}

bool WizardPage::isMaximisedState() const
{
    const Qt::WindowStates state = windowState();
    return state.testFlag(Qt::WindowMaximized) && !state.testFlag(Qt::WindowMinimized);
}

void WizardPage::showAndActivate()
{
    if (!placed_) {
        placed_ = true;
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
    shownByClick_.start();
}

bool WizardPage::withinGestureThatShowedIt() const
{
    return shownByClick_.isValid() &&
           shownByClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool WizardPage::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (!activation_ || !activation_->isReturnFromOtherProgram(this))
            applyCarriedState();
        onActivate();
    }
    return QWidget::event(event);
}

Qt::WindowStates WizardPage::carriedState() const
{
    return maximaal_ ? Qt::WindowMaximized : Qt::WindowNoState;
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
    // The same picture when disabled: controls are disabled only while a message box is open,
    // and the page behind the box keeps its look.
    QIcon icon(picture);
    icon.addFile(picture, QSize(), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(pictureSize);
    button->setAutoDefault(false);
    if (lightGrey) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, QColor(224, 224, 224));
        button->setPalette(palette);
    }
    return button;
}

} // namespace preop
