// The two rule sets behind rules.h, each by itself, and what the rest of the assessment core and
// the tests read of them beyond the list: private to the assessment core and its tests.
#pragma once

#include "assessment/answers.h"
#include "assessment/rules.h"
#include "assessment/wording.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace preop {

// ASA 1: reads leeftijd, obees, heelkunde and the anemia question (FrmAnemie.anemie).
std::string ComputeTestsAsa1(const AssessmentAnswers& answers);

// ASA 2 and 3: reads leeftijd, heelkunde, asa, obees, the comorbidities (all but
// revascularisatie), the nine medication fields and anesthesie.
std::string ComputeTestsAsa23(const AssessmentAnswers& answers);

namespace detail {

// The ASA 2/3 result has twelve possible lines.
inline constexpr std::size_t kAsa23LineCount = 12;

// The lines an ASA 2/3 result prints, bit i for line i in output order: the evaluation alone,
// cheap enough to run again for every box the explanation asks about.
std::uint16_t PrintedLinesAsa23(const AssessmentAnswers& answers);

// The rules behind each of the twelve lines, in output order, as the result prints them (none
// for a line not printed), bit r standing for rule r in rule order: what the ASA 2/3 explanation
// gives one reason for each.
std::array<std::uint32_t, kAsa23LineCount> LineRulesAsa23(const AssessmentAnswers& answers);

// The explanations of the two rule sets, behind ExplainTests.
std::vector<ExplainedLine> ExplainAsa1(const AssessmentAnswers& answers, const Wording& w);
std::vector<ExplainedLine> ExplainAsa23(const AssessmentAnswers& answers, const Wording& w);

} // namespace detail

} // namespace preop
