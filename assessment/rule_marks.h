// What the two rule sets share so that a result and its explanation are one evaluation: marks
// that remember which rules set them, the two ways of reading the marks out, and the reasons
// that both rule sets put together from the question catalogue.
#pragma once

#include "assessment/answer_basis.h"
#include "assessment/answers.h"
#include "assessment/question_catalogue.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
#include "assessment/wording.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace preop::detail {

// One bit set per mark: bit r is set when rule r asked for the mark's line. Rules are numbered in
// rule order, so reading the bits upwards gives the reasons in that order; a mark is set exactly
// while its bit set is not empty. Which marks are set is also kept as one bit per mark: a caller
// that reads only that (the list, or the list asked again for the explanation's counterfactuals)
// leaves the bit sets unread, and the compiler drops them from its evaluation.
template <std::size_t MarkCount> class RuleMarks {
public:
    using RuleBits = std::uint32_t;
    using MarkBits = std::uint16_t;
    static_assert(MarkCount <= 8 * sizeof(MarkBits), "one bit per mark");

    // Sets the marks for the rule if it holds. Written without a branch: the conditions are
    // many and unpredictable, and a branch per rule adds half again to the evaluation time.
    template <typename... Marks> void setIf(bool holds, unsigned rule, Marks... marks)
    {
        const RuleBits bit = RuleBits{holds} << rule;
        ((m_rules[marks] |= bit), ...);
        m_marks |= MarkBits(-MarkBits{holds} & ((MarkBits{1} << marks) | ...));
    }
    RuleBits rules(std::size_t mark) const { return m_rules[mark]; }
    bool isSet(std::size_t mark) const { return (m_marks >> mark) & 1; }
    MarkBits marks() const { return m_marks; }

private:
    std::array<RuleBits, MarkCount> m_rules{};
    MarkBits m_marks = 0;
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
    forEachLine([&](std::size_t, std::string_view line, std::uint32_t) { append(line); });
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
    forEachLine([&](std::size_t mark, std::string_view line, std::uint32_t rules) {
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

// The ASA 2/3 result has twelve possible lines.
inline constexpr std::size_t kAsa23LineCount = 12;

// The lines an ASA 2/3 result prints, bit i for line i in output order: the evaluation alone,
// cheap enough to run again for every box the explanation asks about.
std::uint16_t PrintedLinesAsa23(const AssessmentAnswers& answers);

// The rules behind each of the twelve lines, in output order, as the result prints them (none
// for a line not printed), bit r standing for rule r in rule order: what the ASA 2/3 explanation
// gives one reason for each.
std::array<std::uint32_t, kAsa23LineCount> LineRulesAsa23(const AssessmentAnswers& answers);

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
inline std::string ObeseReason(const Wording& w = {})
{
    return BasisText(NamedAnswer(catalogue::kObees, JaNee::Ja), w);
}
inline std::string UrogenitalReason(const Wording& w = {})
{
    return Phrase(w, catalogue::reason::kSurgeryNamed,
                  {Caption(catalogue::kHeelkunde, Heelkunde::Urogenitale, w)});
}

// The explanations of the two rule sets, behind ExplainTests.
std::vector<ExplainedLine> ExplainAsa1(const AssessmentAnswers& answers, const Wording& w);
std::vector<ExplainedLine> ExplainAsa23(const AssessmentAnswers& answers, const Wording& w);

} // namespace preop::detail
