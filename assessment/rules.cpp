// The choice of rule set by ASA class, for every caller that needs the list or its explanation.
#include "rules.h"

namespace preop {

std::optional<std::string> ComputeTests(const AssessmentAnswers& answers)
{
    switch (answers.FrmAsa.asa) {
    case Asa::Asa1:
        return ComputeTestsAsa1(answers);
    case Asa::Asa2:
    case Asa::Asa3:
        return ComputeTestsAsa23(answers);
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<ExplainedLine>> ExplainTests(const AssessmentAnswers& answers)
{
    switch (answers.FrmAsa.asa) {
    case Asa::Asa1:
        return ExplainTestsAsa1(answers);
    case Asa::Asa2:
    case Asa::Asa3:
        return ExplainTestsAsa23(answers);
    default:
        return std::nullopt;
    }
}

} // namespace preop
