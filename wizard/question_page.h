// A question page: the shared window with the Previous and Next buttons, and the check that Next
// runs before the wizard moves on.
#pragma once

#include "wizard/wizard_page.h"

#include <QList>

class QAbstractButton;
class QButtonGroup;

namespace preop {

class Prompts;

class QuestionPage : public WizardPage {
    Q_OBJECT
public:
    QuestionPage(const QString& pageName, const QString& frameCaption, const QString& question,
                 bool hasPrevious);

    // Next's check: shows the page's message or exclusion prompt and returns false when the
    // wizard must stay on this page.
    virtual bool checkBeforeNext(Prompts& prompts);

    QList<QWidget*> guardedButtons(Guarded kind) const override;
    QWidget* firstFocus() const override;

signals:
    void nextClicked();
    void previousClicked();

protected:
    // The focus order: Next, Previous, then these controls in the order given.
    void setFocusOrder(const QList<QWidget*>& answerControls);

private:
    QPushButton* m_next;
    QPushButton* m_previous = nullptr;
};

// Unselects every button of an exclusive group: an exclusive group refuses to uncheck its
// checked button, so exclusivity is lifted for the moment. Handlers that listen for a button
// becoming selected do not run.
void clearGroup(QButtonGroup* group);

} // namespace preop
