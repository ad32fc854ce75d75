// What the check over every valid patient reads of the ASA 2/3 rule set beyond its interface,
// where a string per reason would cost too much: the rules behind each of the twelve lines, from
// which the explanation gives its reasons (the rule sets' own header, not a caller's).
#pragma once

#include "rule_marks.h"

namespace preop::testing {

using detail::LineRulesAsa23;

} // namespace preop::testing
