// Question 5 for ASA 2 and 3 patients: ten comorbidities, three of them with a group of
// sub-options that refine them. Every flag follows its box at every moment.
#pragma once

#include "answers.h"
#include "check_controls.h"
#include "question_page.h"

#include <functional>

class QButtonGroup;

namespace preop {

class ComorbidityPage : public QuestionPage {
    Q_OBJECT
public:
    ComorbidityPage(ComorbiditeitAnswers& answers, bool hasPrevious, const bool& maximaal);

    void clearControls() override;

private:
    CheckBox* addBox(QStringView name, QStringView caption, QRect twips, bool* flag);
    // A group of sub-options under its parent box; setFlags receives the selected index, or -1
    // when the parent is cleared.
    QButtonGroup* addSubGroup(QStringView frameName, QStringView groupName, QRect frameTwips,
                              std::initializer_list<std::pair<QStringView, QRect>> options,
                              CheckBox* parent, std::function<void(int)> setFlags);

    ComorbiditeitAnswers& m_answers;
    QList<CheckBox*> m_boxes;
    QButtonGroup* m_insuline;
    QButtonGroup* m_nierlijden;
    QButtonGroup* m_longlijden;
};

} // namespace preop
