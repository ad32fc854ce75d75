// The choice of rule set by ASA class, for every caller that needs the list or its explanation.
#include "assessment/rules.h"

#include "assessment/required_tests.h"
#include "assessment/rules_p.h"

#include <algorithm>

namespace preop {

namespace {

// The rule set of the answers' ASA class, asked for the list or for its explanation: ASA 1, or
// ASA 2 and 3; any other class has none.
template <typename Asa1, typename Asa23>
auto OfAsaClass(const AssessmentAnswers& answers, Asa1 asa1, Asa23 asa23)
    -> std::optional<decltype(asa1(answers))>
{
    switch (answers.FrmAsa.asa) {
    case Asa::Asa1:
        return asa1(answers);
    case Asa::Asa2:
    case Asa::Asa3:
        return asa23(answers);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> ComputeTests(const AssessmentAnswers& answers)
{
    return OfAsaClass(answers, ComputeTestsAsa1, ComputeTestsAsa23);
}

std::string WordedResultText(std::string_view resultText, const Wording& wording)
{
    std::string worded;
    worded.reserve(2 * resultText.size());
    std::string line;
    std::size_t start = 0;
    while (start < resultText.size()) {
        const std::size_t end = std::min(resultText.find(kLineBreak, start), resultText.size());
        line.assign(resultText.substr(start, end - start));
        if (!line.empty())
            worded += wording(kLineContext, line.c_str());
        if (end < resultText.size())
            worded += kLineBreak;
        start = end + kLineBreak.size();
    }
    return worded;
}

std::optional<std::vector<ExplainedLine>> ExplainTests(const AssessmentAnswers& answers,
                                                       const Wording& wording)
{
    return OfAsaClass(
        answers, [&wording](const auto& a) { return detail::ExplainAsa1(a, wording); },
        [&wording](const auto& a) { return detail::ExplainAsa23(a, wording); });
}

} // namespace preop
