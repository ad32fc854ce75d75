// Question 5 for ASA 2 and 3 patients: ten comorbidities, three of them with a group of
// sub-options that refine them. Every flag follows its box at every moment.
#pragma once

#include "assessment/answers.h"
#include "assessment/question_catalogue.h"
#include "wizard/check_controls.h"
#include "wizard/question_page.h"

class QButtonGroup;

namespace preop {

class ComorbidityPage : public QuestionPage {
    Q_OBJECT
public:
    ComorbidityPage(ComorbiditeitAnswers& answers, bool hasPrevious);

    void clearControls() override;

private:
    CheckBox* boxOf(const catalogue::ComorbidityBox& box) const;
    // A group of sub-options under its parent box, one place per sub-option of the catalogue's
    // box, which says what each option records.
    QButtonGroup* addSubGroup(QStringView frameName, QStringView groupName, QRect frameTwips,
                              std::initializer_list<QRect> options,
                              const catalogue::ComorbidityBox& box, QList<QWidget*>& focusOrder);

    ComorbiditeitAnswers& m_answers;
    QList<CheckBox*> m_boxes;
    QButtonGroup* m_insuline;
    QButtonGroup* m_nierlijden;
    QButtonGroup* m_longlijden;
};

} // namespace preop
