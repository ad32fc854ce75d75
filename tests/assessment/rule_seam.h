// What the tests read of the rule sets beyond their interface, from the rule sets' own header:
// the rules behind each of the twelve ASA 2/3 lines, from which the explanation gives its
// reasons, for the check over every valid patient, where a string per reason would cost too
// much; and each rule set's explanation, to tell which one the choice by ASA class took.
#pragma once

#include "assessment/rule_marks.h"

namespace preop::testing {

using detail::ExplainAsa1;
using detail::ExplainAsa23;
using detail::LineRulesAsa23;

} // namespace preop::testing
