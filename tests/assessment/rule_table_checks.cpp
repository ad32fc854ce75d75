// The checks every rule table passes where it is defined, on small tables that each break one of
// them: compiled into tst_rules, a check that lets a broken table through fails the build.
#include "assessment/rule_marks_p.h"

#include <cstddef>
#include <type_traits>

namespace {

using preop::AssessmentAnswers;
using preop::detail::Lines;
using preop::detail::OutputLine;
using preop::detail::Rule;

// Marks count from 0, so kMarkCount is 2 here: the number of lines and also the first value that
// is no valid mark.
enum Mark : std::size_t { First, Second, kMarkCount };

constexpr bool Holds(const AssessmentAnswers&)
{
    return true;
}
std::string Composed(const AssessmentAnswers&, std::size_t, const preop::Wording&)
{
    return "reden";
}

// The two accepted forms of a reason, a fixed caption and a function that composes one. An empty
// caption compiles as a rule and must be refused by the check; a null reason is already refused by
// the type.
constexpr Rule kWithReasons[] = {{Holds, Lines(First), "reden"}, {Holds, Lines(Second), Composed}};
constexpr Rule kEmptyCaption[] = {{Holds, Lines(First), ""}};
static_assert(preop::detail::EveryRuleHasAReason(kWithReasons));
static_assert(!std::is_constructible_v<preop::detail::RuleReason, std::nullptr_t>);
static_assert(!preop::detail::EveryRuleHasAReason(kEmptyCaption));

constexpr Rule kLastMark[] = {{Holds, Lines(First, Second), "reden"}};
// Second is valid and kMarkCount is not, so a check that looked at the first line alone would miss
// the fault.
constexpr Rule kPastLastMark[] = {{Holds, Lines(Second, kMarkCount), "reden"}};
constexpr Rule kNoLines[] = {{Holds, Lines(), "reden"}};
static_assert(preop::detail::EveryRuleAsksForItsLines(kLastMark, kMarkCount));
static_assert(!preop::detail::EveryRuleAsksForItsLines(kPastLastMark, kMarkCount));
static_assert(!preop::detail::EveryRuleAsksForItsLines(kNoLines, kMarkCount));
static_assert(!std::is_constructible_v<Rule, std::nullptr_t, Lines, const char*>);

// Each broken table differs from this one in a single point: order, number of rows or an empty
// text. In kMissing the one row present is in its right place, so the count must be compared too.
constexpr OutputLine kInOrder[] = {{First, "EKG"}, {Second, "Glycemie"}};
constexpr OutputLine kSwapped[] = {{Second, "Glycemie"}, {First, "EKG"}};
constexpr OutputLine kMissing[] = {{First, "EKG"}};
constexpr OutputLine kEmptyLine[] = {{First, "EKG"}, {Second, ""}};
static_assert(preop::detail::OutputInMarkOrder(kInOrder, kMarkCount));
static_assert(!preop::detail::OutputInMarkOrder(kSwapped, kMarkCount));
static_assert(!preop::detail::OutputInMarkOrder(kMissing, kMarkCount));
static_assert(!preop::detail::OutputInMarkOrder(kEmptyLine, kMarkCount));

} // namespace
