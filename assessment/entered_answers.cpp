// The answers shown back: the catalogue's texts for what the record holds, and for each ticked
// box the same evaluation run again without it.
#include "entered_answers.h"

#include "question_catalogue.h"
#include "rule_marks.h"

#include <type_traits>

namespace preop {

namespace {

std::string Dutch(const char* text)
{
    return text;
}

EnteredRow OptionRow(const catalogue::OptionQuestion& question, const AssessmentAnswers& a)
{
    EnteredRow row{question.answerLabel, false, {}, {}};
    if (const char* caption = question.caption(question.answer(a)))
        row.answers.push_back({caption});
    row.text = RowText(row, Dutch);
    return row;
}

// Bit i of withoutInfluence marks box i of the question.
template <typename Group>
EnteredRow BoxRow(const catalogue::BoxQuestion<Group>& question, const AssessmentAnswers& a,
                  std::uint32_t withoutInfluence)
{
    EnteredRow row{question.answerLabel, true, {}, {}};
    catalogue::ForEachTickedBox(
        question, a, [&](const auto& box, std::size_t i, const char* subOption) {
            row.answers.emplace_back(box.caption, subOption, ((withoutInfluence >> i) & 1) != 0);
        });
    row.text = RowText(row, Dutch);
    return row;
}

// The first bit of the question's boxes in WithoutInfluence.
template <typename Group> constexpr unsigned FirstBit(const catalogue::BoxQuestion<Group>&)
{
    return std::is_same_v<Group, GeneesmiddelenAnswers> ? kMedicationBoxBit : 0;
}

} // namespace

std::uint32_t WithoutInfluence(const AssessmentAnswers& a)
{
    const std::uint16_t lines = detail::PrintedLinesAsa23(a);
    std::uint32_t without = 0;
    const auto test = [&](const auto& question) {
        catalogue::ForEachTickedBox(question, a, [&](const auto& box, std::size_t i, const char*) {
            AssessmentAnswers unticked = a;
            box.untick(unticked.*question.group);
            if (detail::PrintedLinesAsa23(unticked) == lines)
                without |= std::uint32_t{1} << (FirstBit(question) + i);
        });
    };
    test(catalogue::kComorbiditeit);
    test(catalogue::kGeneesmiddelen);
    return without;
}

std::vector<EnteredRow> EnteredAnswers(const AssessmentAnswers& a)
{
    const std::int16_t asa = a.FrmAsa.asa;
    if (asa != Asa::Asa1 && asa != Asa::Asa2 && asa != Asa::Asa3)
        return {};
    std::vector<EnteredRow> rows;
    const std::uint32_t without = asa == Asa::Asa1 ? 0 : WithoutInfluence(a);
    catalogue::ForEachQuestionOnPath(
        asa,
        [&](const catalogue::OptionQuestion& question) { rows.push_back(OptionRow(question, a)); },
        [&](const auto& question) {
            rows.push_back(BoxRow(question, a, without >> FirstBit(question)));
        });
    return rows;
}

} // namespace preop
