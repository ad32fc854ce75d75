/*
 * Gives question pages their Next button and optional Previous button, and turns clicks on them
 * into signals. The wizard answers nextClicked by running checkBeforeNext, and moves on only if
 * that returns true. The constructor sets a focus order with the two buttons alone; setFocusOrder
 * extends it with answer controls.
 */
#include "wizard/question_page.h"

#include "ui/geometry.h"

#include <QButtonGroup>
#include <QPushButton>

namespace preop {

QuestionPage::QuestionPage(const QString& pageName, const QString& frameCaption,
                           const QString& question, bool hasPrevious)
    : WizardPage(pageName, frameCaption, question)
{
    const QSize arrow(80, 40);
    if (hasPrevious) {
        m_previous =
            setUpPictureButton(new QPushButton(frame()), QStringLiteral("CmdVorige"), tr("Vorige"),
                               QStringLiteral(":/pictures/arrow-left.png"), arrow, true);
        m_previous->setGeometry(twipsRect(120, 5040, 1215, 615));
        connect(m_previous, &QPushButton::clicked, this, &QuestionPage::previousClicked);
    }
    m_next =
        setUpPictureButton(new QPushButton(frame()), QStringLiteral("CmdVolgende"), tr("Volgende"),
                           QStringLiteral(":/pictures/arrow-right.png"), arrow, true);
    // The same rectangle as START on the result page.
    m_next->setGeometry(twipsRect(6480, 5040, 1215, 615));
    connect(m_next, &QPushButton::clicked, this, &QuestionPage::nextClicked);
    // Needs m_next to exist already, since the chain starts there and it receives the focus.
    setFocusOrder({});
}

bool QuestionPage::checkBeforeNext(Prompts&)
{
    // A page that doesn't override this never holds Next back.
    return true;
}

QList<QWidget*> QuestionPage::guardedButtons(Guarded kind) const
{
    if (kind != Guarded::Navigation)
        return {};
    if (m_previous)
        return {m_next, m_previous};
    return {m_next};
}

QWidget* QuestionPage::firstFocus() const
{
    return m_next;
}

void QuestionPage::setFocusOrder(const QList<QWidget*>& answerControls)
{
    QList<QWidget*> chain{m_next};
    if (m_previous)
        chain << m_previous;
    chain << answerControls;
    // Links neighbours pairwise: Next, Previous, A gives Next-Previous, then Previous-A. With Next
    // alone the loop does nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    m_next->setFocus();
}

void clearGroup(QButtonGroup* group)
{
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        button->setChecked(false);
        // An exclusive group leaves Tab only to the button that last had the focus; cleared, the
        // group is as at first: Tab enters it at its first option, not at an earlier choice.
        button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus));
    }
    // Restored only after the loop; left off, several options could be checked together.
    group->setExclusive(true);
}

} // namespace preop
