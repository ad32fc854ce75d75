// The choice of rule set by ASA class, for every caller that needs the list or its explanation.
#include "assessment/rules.h"

#include "assessment/required_tests.h"
#include "assessment/rules_p.h"

#include <algorithm>

namespace preop {

std::optional<std::string> ComputeTests(const AssessmentAnswers& answers)
{
    // Both calls are wrapped in lambdas and handed over with the ASA answer; ExplainTests passes
    // the same answer, so a list and its explanation follow one choice.
    return OnBranch(
        answers.FrmAsa.asa, [&] { return ComputeTestsAsa1(answers); },
        [&] { return ComputeTestsAsa23(answers); });
}

std::string WordedResultText(std::string_view resultText, const Wording& wording)
{
    std::string worded;
    worded.reserve(2 * resultText.size());
    // Owns a copy of each line, because a piece of a string_view has no terminating null for
    // c_str().
    std::string line;
    std::size_t start = 0;
    while (start < resultText.size()) {
        // Without a further break find gives npos, which min cuts to the text's end.
        const std::size_t end = std::min(resultText.find(kLineBreak, start), resultText.size());
        line.assign(resultText.substr(start, end - start));
        // ResultText puts a break before every line, so the first piece is empty and is not looked
        // up.
        if (!line.empty())
            worded += wording(kLineContext, line.c_str());
        if (end < resultText.size())
            worded += kLineBreak;
        // After an unterminated last line this passes the end, which stops the loop before substr
        // could throw.
        start = end + kLineBreak.size();
    }
    return worded;
}

std::optional<std::vector<ExplainedLine>> ExplainTests(const AssessmentAnswers& answers,
                                                       const Wording& wording)
{
    return OnBranch(
        answers.FrmAsa.asa, [&] { return detail::ExplainAsa1(answers, wording); },
        [&] { return detail::ExplainAsa23(answers, wording); });
}

} // namespace preop
