#include "wizard_page.h"

#include "fonts.h"
#include "geometry.h"
#include "outside_destroy.h"
#include "side_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace preop {

namespace {
const QString kWindowCaption = QStringLiteral("preoperatief onderzoek");
}

WizardPage::WizardPage(const QString& pageName, const QString& frameCaption,
                       const QString& question, const bool& maximaal)
    : QWidget(nullptr), maximaal_(maximaal)
{
    setObjectName(pageName);
    setWindowTitle(kWindowCaption);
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
    show();
    activateWindow();
}

bool WizardPage::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        onActivate();
    return QWidget::event(event);
}

void WizardPage::onActivate()
{
    const Qt::WindowStates wanted = maximaal_ ? Qt::WindowMaximized : Qt::WindowNoState;
    if (windowState() != wanted)
        setWindowState(wanted);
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
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setIcon(QIcon(picture));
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
