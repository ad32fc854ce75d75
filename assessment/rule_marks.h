// What the two rule sets share so that a result and its explanation are one evaluation: marks
// that remember which rules set them, the two ways of reading the marks out, and the captions
// that both rule sets name in their reasons.
#pragma once

#include "answers.h"
#include "required_tests.h"
#include "rules.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace preop::detail {

// One bit set per mark: bit r is set when rule r asked for the mark's line. Rules are numbered in
// rule order, so reading the bits upwards gives the reasons in that order; a mark is set exactly
// while its bit set is not empty.
template <std::size_t MarkCount> class RuleMarks {
public:
    using RuleSet = std::uint32_t;

    // Sets the marks for the rule if it holds. Written without a branch: the conditions are
    // many and unpredictable, and a branch per rule adds half again to the evaluation time.
    template <typename... Marks> void setIf(bool holds, unsigned rule, Marks... marks)
    {
        const RuleSet bit = RuleSet{holds} << rule;
        ((m_rules[marks] |= bit), ...);
    }
    RuleSet rules(std::size_t mark) const { return m_rules[mark]; }
    bool isSet(std::size_t mark) const { return m_rules[mark] != 0; }

private:
    std::array<RuleSet, MarkCount> m_rules{};
};

// A line of the output step of a rule set: the mark that asks for it and its text.
struct OutputLine {
    std::size_t mark;
    std::string_view line;
};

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
    forEachLine([&](std::string_view line, std::uint32_t) { append(line); });
    if (size == 0)
        append(kLineGeenOnderzoeken);
    return std::string(text, size);
}

// The same lines with one reason per rule, in rule order; the fallback line has no reason.
template <typename ForEachLine, typename Reason>
std::vector<ExplainedLine> ExplainedLines(ForEachLine forEachLine, Reason reason)
{
    std::vector<ExplainedLine> lines;
    lines.reserve(12);
    forEachLine([&](std::string_view line, std::uint32_t rules) {
        ExplainedLine& explained = lines.emplace_back();
        explained.line = line;
        explained.reasons.reserve(std::size_t(std::popcount(rules)));
        for (; rules != 0; rules &= rules - 1)
            explained.reasons.push_back(reason(unsigned(std::countr_zero(rules))));
    });
    if (lines.empty())
        lines.push_back({std::string(kLineGeenOnderzoeken), {}});
    return lines;
}

// The captions of the option questions as the clinician saw them, indexed by code.
inline constexpr std::array<std::string_view, 6> kLeeftijdCaptions = {
    "", "< 16", "16 - 50", "51 - 60", "61 - 70", "> 70"};
inline constexpr std::array<std::string_view, 6> kHeelkundeCaptions = {
    "", "cardiothoracale", "mineure", "intermediaire", "majeure", "urogenitale, heupprothese"};

// The reasons both rule sets give in the same words.
inline constexpr std::string_view kReasonLeeftijd = "leeftijd "; // followed by the age caption
inline constexpr std::string_view kReasonObees = "obees";
inline constexpr std::string_view kReasonMajeure = "majeure heelkunde";

inline std::string AgeReason(const AssessmentAnswers& a)
{
    std::string reason(kReasonLeeftijd);
    reason += kLeeftijdCaptions[std::size_t(a.FrmLeeftijd.leeftijd)];
    return reason;
}

} // namespace preop::detail
