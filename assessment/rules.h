// The two rule sets that turn the answers into the list of required investigations.
#pragma once

#include "assessment/answers.h"
#include "assessment/wording.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace preop {

// One line of a result with the reasons for it: one reason per rule that holds for these answers
// and asks for the line, in rule order. The fallback line has none.
struct ExplainedLine {
    std::string line;                 // one line of the result text, without its CR LF
    std::vector<std::string> reasons; // one per rule that asks for the line, in rule order
};

// The rule set of the answers' ASA class: ASA 1, or ASA 2 and 3. Any other class has no list.
std::optional<std::string> ComputeTests(const AssessmentAnswers& answers);
// A result text as shown in a wording of the caller's (a translation): every line through its
// wording, the line breaks as they are.
std::string WordedResultText(std::string_view resultText, const Wording& wording);
// The same computation, line by line with the reasons: joining CR LF and each line gives exactly
// the result text of the same answers. The reasons in a wording of the caller's (a
// translation); Dutch without one.
std::optional<std::vector<ExplainedLine>> ExplainTests(const AssessmentAnswers& answers,
                                                       const Wording& wording = Wording());

} // namespace preop
