// Question 6 for ASA 2 and 3 patients: ten kinds of medication, each box with its flag (the
// rule set reads nine of them).
#pragma once

#include "assessment/answers.h"
#include "wizard/check_controls.h"
#include "wizard/question_page.h"

namespace preop {

class MedicationPage : public QuestionPage {
    Q_OBJECT
public:
    MedicationPage(GeneesmiddelenAnswers& answers, bool hasPrevious);

    void clearControls() override;

private:
    QList<CheckBox*> m_boxes;
};

} // namespace preop
