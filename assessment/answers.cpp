/*
 * Resets answers by assigning a fresh record, so the in-class defaults decide.
 */
#include "assessment/answers.h"

namespace preop {

void ResetAnswers(AssessmentAnswers& answers)
{
    answers = AssessmentAnswers{};
}

} // namespace preop
