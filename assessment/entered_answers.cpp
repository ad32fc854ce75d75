// The answers shown back: the catalogue's texts for what the record holds, and for each ticked
// box the same evaluation run again without it.
#include "assessment/entered_answers.h"

#include "assessment/question_catalogue.h"
#include "assessment/rules_p.h"

#include <type_traits>

namespace preop {

namespace {

// An unanswered question keeps its row, with its label and no answers; the option pointer tells it
// from a box row with nothing ticked.
EnteredRow OptionRow(const catalogue::OptionQuestion& question, const AssessmentAnswers& a)
{
    EnteredRow row{question.answerLabel, &question, {}};
    if (const char* caption = question.caption(question.answer(a)))
        row.answers.push_back({caption});
    return row;
}

// Bit i of withoutInfluence marks box i of the question.
template <typename Group>
EnteredRow BoxRow(const catalogue::BoxQuestion<Group>& question, const AssessmentAnswers& a,
                  std::uint32_t withoutInfluence)
{
    EnteredRow row{question.answerLabel, nullptr, {}};
    catalogue::ForEachTickedBox(
        question, a, [&](const auto& box, std::size_t i, const char* subOption) {
            // The index i counts unticked boxes too, so it matches the bit: bit 2 marks the third
            // box on the page, whatever is ticked before it.
            row.answers.emplace_back(box.caption, subOption, ((withoutInfluence >> i) & 1) != 0);
        });
    return row;
}

// The first bit of the question's boxes in WithoutInfluence.
template <typename Group> constexpr unsigned FirstBit(const catalogue::BoxQuestion<Group>&)
{
    // The ten comorbidity boxes take bits 0 to 9, so the medication boxes start at bit 10.
    return std::is_same_v<Group, GeneesmiddelenAnswers> ? kMedicationBoxBit : 0;
}

} // namespace

// Compares the printed lines of the full record with those of a copy lacking one ticked box. Each
// box is tried alone, so unticking two marked boxes together may still change the list.
std::uint32_t WithoutInfluence(const AssessmentAnswers& a)
{
    const std::uint16_t lines = detail::PrintedLinesAsa23(a);
    std::uint32_t without = 0;
    const auto test = [&](const auto& question) {
        catalogue::ForEachTickedBox(question, a, [&](const auto& box, std::size_t i, const char*) {
            AssessmentAnswers unticked = a;
            // The sub-options go too: creat_2 would otherwise stay set in the copy after
            // nierlijden is cleared.
            box.untick(unticked.*question.group);
            if (detail::PrintedLinesAsa23(unticked) == lines)
                without |= std::uint32_t{1} << (FirstBit(question) + i);
        });
    };
    catalogue::ForEachQuestion([](const catalogue::OptionQuestion&) {}, test);
    return without;
}

std::vector<EnteredRow> RowsOnPath(const AssessmentAnswers& a, std::uint32_t without)
{
    std::vector<EnteredRow> rows;
    // The longest path, ASA 2 and 3, has the four common questions and three of its own.
    rows.reserve(7);
    catalogue::ForEachQuestionOnPath(
        a.FrmAsa.asa,
        [&](const catalogue::OptionQuestion& question) { rows.push_back(OptionRow(question, a)); },
        [&](const auto& question) {
            // Moves the question's first bit to bit 0, where BoxRow expects it: bit 12 becomes bit
            // 2, anticoagulantia. In the comorbidity row the medication bits stay above the last
            // box and go unread.
            rows.push_back(BoxRow(question, a, without >> FirstBit(question)));
        });
    return rows;
}

std::vector<EnteredRow> EnteredAnswers(const AssessmentAnswers& a)
{
    // ASA 1 asks no box question, so there is nothing to mark; without a branch, value_or turns
    // the missing result into no rows.
    return OnBranch(
               a.FrmAsa.asa, [&] { return RowsOnPath(a); },
               [&] { return RowsOnPath(a, WithoutInfluence(a)); })
        .value_or(std::vector<EnteredRow>{});
}

RowParts RowTextParts(const EnteredRow& row, const Wording& words)
{
    const auto word = [&words](const char* dutch) { return words(catalogue::kContext, dutch); };
    RowParts parts{word(row.label), {}};
    const bool boxes = row.option == nullptr;
    // An unanswered option question shows its bare label; a box row takes the separator even when
    // empty, since "geen" then follows it.
    if (boxes || !row.answers.empty())
        parts.head += word(catalogue::kLabelSeparator);
    for (const EnteredAnswer& answer : row.answers) {
        std::string text = answer.subOption ? Format(word(catalogue::kSubOptionPattern),
                                                     {word(answer.caption), word(answer.subOption)})
                                            : word(answer.caption);
        // The mark wraps the finished text, so in Dutch it comes after the sub-option.
        parts.answers.push_back(
            answer.noInfluence ? Format(word(catalogue::kNoInfluencePattern), {text}) : text);
    }
    if (boxes && row.answers.empty())
        parts.answers.push_back(word(catalogue::kNothingTicked));
    return parts;
}

namespace {

std::string Joined(const RowParts& parts, const Wording& words)
{
    std::string shown;
    const std::string separator = words(catalogue::kContext, catalogue::kAnswerSeparator);
    // The separator precedes every answer but the first; a row without answers gives an empty
    // string.
    for (std::size_t i = 0; i < parts.answers.size(); ++i)
        shown += (i ? separator : std::string()) + parts.answers[i];
    return shown;
}

} // namespace

std::string RowText(const EnteredRow& row, const Wording& words)
{
    const RowParts parts = RowTextParts(row, words);
    return parts.head + Joined(parts, words);
}

std::string RowAnswersText(const EnteredRow& row, const Wording& words)
{
    return Joined(RowTextParts(row, words), words);
}

} // namespace preop
