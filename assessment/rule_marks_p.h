// What the two rule sets share: a rule set is one table of rules, each with its condition, the
// lines it asks for and its reason, and one table of its lines in output order. The evaluation
// marks the lines and remembers which rules asked for each, so that a result and its
// explanation are one evaluation; the reasons are put together from the question catalogue.
// Private to the rule sets' sources.
#pragma once

#include "assessment/answer_basis.h"
#include "assessment/answers.h"
#include "assessment/question_catalogue.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
#include "assessment/wording.h"

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace preop::detail {

// One bit per rule of a rule set, in rule order, and one bit per mark (per line).
using RuleBits = std::uint32_t;
using MarkBits = std::uint16_t;

// The lines a rule asks for, one bit per mark: Lines(Ekg, Renal). The rule set checks them
// against its marks; a mark past the 32nd is no constant and does not compile.
struct Lines {
    std::uint32_t bits = 0;

    constexpr Lines() = default;
    template <typename... Marks>
    constexpr explicit Lines(Marks... marks) : bits(((std::uint32_t{1} << marks) | ...))
    {
    }
};

// A reason as the explanation gives it under a line: a caption of the catalogue, worded, where
// the answer says it all, or a function that composes it from the answers, the line's mark and
// the wording.
class RuleReason {
public:
    using Compose = std::string (*)(const AssessmentAnswers&, std::size_t mark, const Wording&);

    // A caption that says nothing is no reason; a null one does not compile in a table.
    constexpr RuleReason(const char* caption) : m_caption(caption), m_given(caption[0] != '\0') {}
    constexpr RuleReason(Compose compose) : m_compose(compose), m_given(true) {}
    // A lambda written in the table.
    template <std::convertible_to<Compose> F>
    constexpr RuleReason(F compose) : m_compose(compose), m_given(true)
    {
    }
    RuleReason(std::nullptr_t) = delete;

    // Told without comparing addresses: the sanitizer build lets no function's address be a
    // constant to compare with null.
    constexpr bool given() const { return m_given; }
    std::string operator()(const AssessmentAnswers& a, std::size_t mark, const Wording& w) const
    {
        return m_compose ? m_compose(a, mark, w) : w(catalogue::kContext, m_caption);
    }

private:
    const char* m_caption = nullptr;
    Compose m_compose = nullptr;
    bool m_given;
};

// A rule: when it holds, the lines it asks for, and its reason. A rule whose lines depend on the
// answers names every line it can ask for and, as except, the ones it does not ask for under
// the answers at hand.
struct Rule {
    using Condition = bool (*)(const AssessmentAnswers&);
    using Except = Lines (*)(const AssessmentAnswers&);

    constexpr Rule(Condition condition, Lines asks, RuleReason why)
        : holds(condition), lines(asks), reason(why)
    {
    }
    constexpr Rule(Condition condition, Lines asks, Except notAsked, RuleReason why)
        : holds(condition), lines(asks), except(notAsked), reason(why)
    {
    }
    // A rule without a condition.
    Rule(std::nullptr_t, Lines, RuleReason) = delete;
    Rule(std::nullptr_t, Lines, Except, RuleReason) = delete;

    Condition holds;
    Lines lines;
    Except except = [](const AssessmentAnswers&) { return Lines(); };
    RuleReason reason;
};

// A line of the output step of a rule set: the mark that asks for it and its text.
struct OutputLine {
    std::size_t mark;
    std::string_view line;
};

// One bit set per mark: bit r is set when rule r asked for the mark's line. Rules are numbered in
// rule order, so reading the bits upwards gives the reasons in that order; a mark is set exactly
// while its bit set is not empty. Which marks are set is also kept as one bit per mark: a caller
// that reads only that (the list, or the list asked again for the explanation's counterfactuals)
// leaves the bit sets unread, and the compiler drops them from its evaluation.
template <std::size_t MarkCount> class RuleMarks {
public:
    static_assert(MarkCount <= 8 * sizeof(MarkBits), "one bit per mark");

    // Adds the rule to the marks of the lines it asks for. Written without a branch: the
    // conditions are many and unpredictable, and a branch per rule adds half again to the
    // evaluation time.
    [[gnu::always_inline]] void add(unsigned rule, MarkBits asked)
    {
        addToEach(rule, asked, std::make_index_sequence<MarkCount>());
        m_marks |= asked;
    }
    RuleBits rules(std::size_t mark) const { return m_rules[mark]; }
    bool isSet(std::size_t mark) const { return (m_marks >> mark) & 1; }
    MarkBits marks() const { return m_marks; }

private:
    template <std::size_t... M>
    [[gnu::always_inline]] void addToEach(unsigned rule, MarkBits asked, std::index_sequence<M...>)
    {
        ((m_rules[M] |= RuleBits((asked >> M) & 1u) << rule), ...);
    }

    std::array<RuleBits, MarkCount> m_rules{};
    MarkBits m_marks = 0;
};

// The checks every rule set passes where it is defined: one bit per rule, a reason for every
// rule, and only lines the rule set has; its output lists each of its lines once, in mark order.
template <std::size_t N> constexpr bool EveryRuleHasAReason(const Rule (&rules)[N])
{
    for (const Rule& rule : rules)
        if (!rule.reason.given())
            return false;
    return true;
}
template <std::size_t N>
constexpr bool EveryRuleAsksForItsLines(const Rule (&rules)[N], std::size_t markCount)
{
    for (const Rule& rule : rules)
        if (rule.lines.bits == 0 || (rule.lines.bits >> markCount) != 0)
            return false;
    return true;
}
template <std::size_t N>
constexpr bool OutputInMarkOrder(const OutputLine (&output)[N], std::size_t markCount)
{
    for (std::size_t i = 0; i < N; ++i)
        if (output[i].mark != i || output[i].line.empty())
            return false;
    return N == markCount;
}

// The result text: every line whose rules are given, then the fallback if there was none. The
// text is put together in a buffer and copied out once: one allocation, no growing per line.
template <typename ForEachLine> std::string ResultText(ForEachLine forEachLine)
{
    char text[kMaxResultTextSize];
    std::size_t size = 0;
    const auto append = [&](std::string_view line) {
        kLineBreak.copy(text + size, kLineBreak.size());
        size += kLineBreak.size();
        line.copy(text + size, line.size());
        size += line.size();
    };
    forEachLine([&](std::size_t, std::string_view line, RuleBits) { append(line); });
    if (size == 0)
        append(kLineGeenOnderzoeken);
    return std::string(text, size);
}

// The same lines with one reason per rule, in rule order; the fallback line has no reason. A
// rule may say more under one line than under another: reason(rule, mark).
template <typename ForEachLine, typename Reason>
std::vector<ExplainedLine> ExplainedLines(ForEachLine forEachLine, Reason reason)
{
    std::vector<ExplainedLine> lines;
    lines.reserve(12);
    forEachLine([&](std::size_t mark, std::string_view line, RuleBits rules) {
        ExplainedLine& explained = lines.emplace_back();
        explained.line = line;
        explained.reasons.reserve(std::size_t(std::popcount(rules)));
        for (; rules != 0; rules &= rules - 1)
            explained.reasons.push_back(reason(unsigned(std::countr_zero(rules)), mark));
    });
    if (lines.empty())
        lines.push_back({std::string(kLineGeenOnderzoeken), {}});
    return lines;
}

// Every line a rule set's marks ask for is printed, unless the rule set says otherwise.
template <std::size_t MarkCount> MarkBits AllMarked(const RuleMarks<MarkCount>& m)
{
    return m.marks();
}

// A rule set: its rules in rule order (the order of the reasons of a line), its output lines in
// mark order, and which of the marked lines it prints. The rules only ever set marks, so their
// order cannot change the result; the output step lists the printed lines in their fixed order.
template <std::size_t MarkCount, const auto& kRules, const auto& kOutput,
          auto kPrinted = &AllMarked<MarkCount>>
class RuleSet {
    static_assert(std::size(kRules) <= 8 * sizeof(RuleBits),
                  "more rules than bits in RuleBits: one bit per rule");
    static_assert(EveryRuleHasAReason(kRules), "every rule has a reason");
    static_assert(EveryRuleAsksForItsLines(kRules, MarkCount),
                  "every rule asks for lines, and only for lines the rule set has");
    static_assert(OutputInMarkOrder(kOutput, MarkCount),
                  "the output has a line for every mark, in mark order");

public:
    using Marks = RuleMarks<MarkCount>;

    // Inlined into each reading of the marks, so that what a reading leaves unread is not
    // computed.
    [[gnu::always_inline]] static Marks Evaluate(const AssessmentAnswers& a)
    {
        Marks m;
        AddRules(m, a, std::make_index_sequence<std::size(kRules)>());
        return m;
    }

    // The lines the answers print, bit i for line i.
    static MarkBits Printed(const AssessmentAnswers& a) { return kPrinted(Evaluate(a)); }

    // The rules behind each line, in output order, as the result prints them: none for a line
    // not printed.
    static std::array<RuleBits, MarkCount> PrintedRules(const AssessmentAnswers& a)
    {
        std::array<RuleBits, MarkCount> rules{};
        MarkedLines(Evaluate(a))(
            [&rules](std::size_t mark, std::string_view, RuleBits r) { rules[mark] = r; });
        return rules;
    }

    static std::string Text(const AssessmentAnswers& a)
    {
        const Marks m = Evaluate(a);
        return ResultText(MarkedLines(m));
    }

    // The printed lines with one reason per rule that asked for each, named by the captions the
    // clinician answered with.
    static std::vector<ExplainedLine> Explain(const AssessmentAnswers& a, const Wording& w)
    {
        const Marks m = Evaluate(a);
        return ExplainedLines(MarkedLines(m), [&a, &w](unsigned rule, std::size_t mark) {
            return kRules[rule].reason(a, mark, w);
        });
    }

private:
    // The lines rule R asks for under the answers: its constants read at compile time, so that
    // its condition is called, and inlined, directly.
    template <std::size_t R>
    [[gnu::always_inline]] static MarkBits Asked(const AssessmentAnswers& a)
    {
        constexpr Rule::Condition holds = kRules[R].holds;
        constexpr Rule::Except except = kRules[R].except;
        constexpr std::uint32_t lines = kRules[R].lines.bits;
        return MarkBits(-MarkBits{holds(a)} & lines & ~except(a).bits);
    }
    template <std::size_t... R>
    [[gnu::always_inline]] static void AddRules(Marks& m, const AssessmentAnswers& a,
                                                std::index_sequence<R...>)
    {
        (m.add(R, Asked<R>(a)), ...);
    }

    // Each printed line with the rules that asked for it, in output order.
    static auto MarkedLines(const Marks& m)
    {
        return [&m](auto emit) {
            const MarkBits printed = kPrinted(m);
            for (const auto& [mark, line] : kOutput)
                if ((printed >> mark) & 1)
                    emit(mark, line, m.rules(mark));
        };
    }
};

// Conditions both rule sets read in the same way.
inline bool AgeOver50(const AssessmentAnswers& a)
{
    const auto leeftijd = a.FrmLeeftijd.leeftijd;
    return leeftijd == Leeftijd::Van51Tot60 || leeftijd == Leeftijd::Van61Tot70 ||
           leeftijd == Leeftijd::Boven70;
}
inline bool Age51To60(const AssessmentAnswers& a)
{
    return a.FrmLeeftijd.leeftijd == Leeftijd::Van51Tot60;
}
inline bool Obese(const AssessmentAnswers& a)
{
    return a.FrmObees.obees == JaNee::Ja;
}
inline bool MajorSurgery(const AssessmentAnswers& a)
{
    return a.FrmHeelkunde.heelkunde == Heelkunde::Majeure;
}
inline bool UrogenitalSurgery(const AssessmentAnswers& a)
{
    return a.FrmHeelkunde.heelkunde == Heelkunde::Urogenitale;
}
// A box of a box question ticked: Ticked<catalogue::kComorbiditeit, catalogue::kDiabetes>.
template <const auto& kQuestion, const auto& kBox> bool Ticked(const AssessmentAnswers& a)
{
    return (a.*kQuestion.group).*kBox.flag;
}

// Reasons are put together from the catalogue's captions, so that they name an answer as the
// clinician saw it: a caption changed on a page changes its reasons with it. The words around
// the captions are the catalogue's reason patterns, worded as the caller asks (Dutch, or a
// translation), as are the captions.

// A caption of the catalogue as worded.
inline std::string Worded(const Wording& w, const char* caption)
{
    return w(catalogue::kContext, caption);
}

// The caption of an option question's code, as worded; empty for a code it has not.
inline std::string Caption(const catalogue::OptionQuestion& question, std::int16_t code,
                           const Wording& w = {})
{
    const char* caption = question.caption(code);
    return caption ? Worded(w, caption) : std::string();
}

// A reason pattern, worded, with its %1, %2, ... filled in.
inline std::string Phrase(const Wording& w, const char* pattern,
                          std::initializer_list<std::string_view> parts)
{
    return Format(w(catalogue::reason::kContext, pattern), parts);
}

// Something named with its detail, as a box with its sub-option is: "2 cardiale
// risicofactoren: ...".
inline std::string WithDetail(const Wording& w, std::string_view what, std::string_view detail)
{
    return Format(Worded(w, catalogue::kSubOptionPattern), {what, detail});
}

// The answers both rule sets name in the same words, as the sheet names them: "longlijden:
// ernstig (ASA 3)", "leeftijd 51 - 60", "majeure heelkunde", "obees".
inline std::string WithSubOption(const catalogue::ComorbidityBox& box, std::size_t subOption,
                                 const Wording& w = {})
{
    return BasisText(NamedBox(box.caption, box.subOptions[subOption]), w);
}
inline std::string AgeReason(std::int16_t leeftijd, const Wording& w = {})
{
    return BasisText(NamedAnswer(catalogue::kLeeftijd, leeftijd), w);
}
inline std::string SurgeryReason(std::int16_t heelkunde, const Wording& w = {})
{
    return BasisText(NamedAnswer(catalogue::kHeelkunde, heelkunde), w);
}

// The reasons of the rules both rule sets have, as a rule's reason.
inline std::string StatedAge(const AssessmentAnswers& a, std::size_t, const Wording& w)
{
    return AgeReason(a.FrmLeeftijd.leeftijd, w);
}
inline std::string ObeseReason(const AssessmentAnswers&, std::size_t, const Wording& w)
{
    return BasisText(NamedAnswer(catalogue::kObees, JaNee::Ja), w);
}
inline std::string MajorSurgeryReason(const AssessmentAnswers&, std::size_t, const Wording& w)
{
    return SurgeryReason(Heelkunde::Majeure, w);
}
inline std::string UrogenitalReason(const AssessmentAnswers&, std::size_t, const Wording& w)
{
    return Phrase(w, catalogue::reason::kSurgeryNamed,
                  {Caption(catalogue::kHeelkunde, Heelkunde::Urogenitale, w)});
}

} // namespace preop::detail
