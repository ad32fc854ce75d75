// Question 5 for ASA 2 and 3 patients: ten comorbidities, three of them with a group of
// sub-options that refine them. Every flag follows its box at every moment.
#pragma once

#include "answers.h"
#include "check_controls.h"
#include "question_page.h"

#include <array>

class QButtonGroup;

namespace preop {

class ComorbidityPage : public QuestionPage {
    Q_OBJECT
public:
    ComorbidityPage(ComorbiditeitAnswers& answers, const bool& maximaal);

    void clearControls() override;

private:
    struct SubGroup {
        QButtonGroup* group;
        CheckBox* parent;
    };
    CheckBox* addBox(const char* name, const char* caption, QRect twips, bool wrap, bool* flag);
    SubGroup addSubGroup(const char* frameName, const char* groupName, QRect frameTwips,
                         std::initializer_list<std::pair<const char*, QRect>> options,
                         CheckBox* parent, QList<QWidget*>& focusOrder);

    ComorbiditeitAnswers& answers_;
    QList<CheckBox*> boxes_;
    SubGroup insuline_, nierlijden_, longlijden_;
};

} // namespace preop
