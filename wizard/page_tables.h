// The six option-question pages, as data, and the page of every question of the catalogue.
#pragma once

#include "assessment/answers.h"
#include "assessment/question_catalogue.h"
#include "wizard/option_page.h"

#include <memory>

namespace preop {

const OptionPageTable& leeftijdTable();
const OptionPageTable& heelkundeTable();
const OptionPageTable& asaTable();
const OptionPageTable& obeesTable();
const OptionPageTable& anemieTable();
const OptionPageTable& anesthesieTable();

// The question's page, hidden, its controls bound to the answers they set: an option page from its
// table above, or the comorbidity or the medication page.
std::unique_ptr<QuestionPage> createQuestionPage(catalogue::QuestionId id,
                                                 AssessmentAnswers& answers, bool hasPrevious);

} // namespace preop
