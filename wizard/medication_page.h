// Question 6 for ASA 2 and 3 patients: ten kinds of medication, each box with its flag (the
// rule set reads nine of them).
#pragma once

#include "answers.h"
#include "check_controls.h"
#include "question_page.h"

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
