// What the check over every valid patient reads of the ASA 2/3 rule set beyond its interface,
// where a string per reason would cost too much: the rules behind each of the twelve lines, in
// output order, as the result prints them (none for a line not printed), bit r standing for
// rule r in rule order. ExplainTestsAsa23 gives one reason per bit, in the same order. Defined
// with the rule set; declared here only, for the tests.
#pragma once

#include "answers.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace preop::testing {

std::array<std::uint32_t, 12> LineRulesAsa23(const AssessmentAnswers& answers);

} // namespace preop::testing
