// The frame every question page and the result page share. The rules kept here (the long form:
// docs/window-rules.md): a page has its designed size (the size a page set back to normal gets
// again) and the program's title; its frame's caption names the window and the focused control
// to a screen reader, and the question is the window's description, heard whenever the page
// appears; its picture and "?" buttons carry their names in their spoken forms and never become
// the default button.
#include "wizard/wizard_page.h"

#include "resources/picture_icon.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/spoken_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace preop {

WizardPage::WizardPage(const QString& pageName, const QString& frameCaption,
                       const QString& question)
    : QWidget(nullptr)
{
    setObjectName(pageName);
    setWindowTitle(tr("preoperatief onderzoek"));
    resize(designedSize());

    // The caption after the font: a group box measures its caption as soon as it has one, and
    // would open the default font to measure it in.
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFont(dialogFont());
    m_frame->setTitle(frameCaption);
    setSpokenName(m_frame, frameCaption);
    m_frame->setGeometry(twipsRect(120, 120, 7815, 5775));

    m_question = new QLabel(question, m_frame);
    m_question->setObjectName(QStringLiteral("Label1"));
    m_question->setFont(textFont(true));
    m_question->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_question->setWordWrap(true);
    m_question->setGeometry(twipsRect(120, 360, 7575, 615));
    setSpokenName(m_question, question);
    // A screen reader names the window and the focused control with its frame's caption, and
    // reads a plain label only when something points to it: the window's description is read
    // whenever the page appears, so the question is heard with it.
    setAccessibleDescription(spokenText(question));
}

QSize WizardPage::designedSize()
{
    return twipsSize(8085, 6030);
}

bool WizardPage::isMaximisedState() const
{
    const Qt::WindowStates state = windowState();
    return state.testFlag(Qt::WindowMaximized) && !state.testFlag(Qt::WindowMinimized);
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
    button->setAccessibleName(spokenText(accessibleName));
    button->setToolTip(accessibleName);
    button->setIcon(pictureIcon(picture));
    button->setIconSize(pictureSize);
    button->setAutoDefault(false);
    if (lightGrey) {
        setLightGrey(button, QPalette::Button);
    }
    return button;
}

QPushButton* makeQuestionMarkButton(QWidget* parent, const QString& objectName,
                                    const QString& accessibleName, int left, int top)
{
    auto* button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(objectName);
    button->setFont(franklinGothicMedium(21.75, true));
    button->setAccessibleName(spokenText(accessibleName));
    button->setAutoDefault(false);
    button->setGeometry(twipsRect(left, top, 615, 615));
    return button;
}

} // namespace preop
