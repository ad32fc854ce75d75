// The answers shown back: the catalogue's texts for what the record holds, and for each ticked
// box the same evaluation run again without it.
#include "entered_answers.h"

#include "question_catalogue.h"
#include "rule_marks.h"

namespace preop {

namespace {

// Calls visit(box, bit) for every box of the two box questions, in page order.
template <typename Visit> void ForEachBox(Visit visit)
{
    unsigned bit = 0;
    for (const auto& box : catalogue::kComorbiditeit.boxes)
        visit(catalogue::kComorbiditeit, box, bit++);
    bit = kMedicationBoxBit;
    for (const auto& box : catalogue::kGeneesmiddelen.boxes)
        visit(catalogue::kGeneesmiddelen, box, bit++);
}

std::string Dutch(const char* text)
{
    return text;
}

EnteredRow OptionRow(const catalogue::OptionQuestion& question, const AssessmentAnswers& a)
{
    EnteredRow row{question.question, false, {}, {}};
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
    EnteredRow row{question.question, true, {}, {}};
    const Group& group = a.*question.group;
    for (const auto& box : question.boxes) {
        const bool noInfluence = (withoutInfluence & 1) != 0;
        withoutInfluence >>= 1;
        if (group.*box.flag)
            row.answers.emplace_back(box.caption, box.chosenSubOption(group), noInfluence);
    }
    row.text = RowText(row, Dutch);
    return row;
}

} // namespace

std::uint32_t WithoutInfluence(const AssessmentAnswers& a)
{
    const std::uint16_t lines = detail::PrintedLinesAsa23(a);
    std::uint32_t without = 0;
    ForEachBox([&](const auto& question, const auto& box, unsigned bit) {
        if (!(a.*question.group.*box.flag))
            return;
        AssessmentAnswers unticked = a;
        box.untick(unticked.*question.group);
        if (detail::PrintedLinesAsa23(unticked) == lines)
            without |= std::uint32_t{1} << bit;
    });
    return without;
}

std::vector<EnteredRow> EnteredAnswers(const AssessmentAnswers& a)
{
    std::vector<EnteredRow> rows;
    switch (a.FrmAsa.asa) {
    case Asa::Asa1:
        for (const auto* question : {&catalogue::kLeeftijd, &catalogue::kHeelkunde,
                                     &catalogue::kAsa, &catalogue::kObees, &catalogue::kAnemie})
            rows.push_back(OptionRow(*question, a));
        break;
    case Asa::Asa2:
    case Asa::Asa3: {
        for (const auto* question :
             {&catalogue::kLeeftijd, &catalogue::kHeelkunde, &catalogue::kAsa, &catalogue::kObees})
            rows.push_back(OptionRow(*question, a));
        const std::uint32_t without = WithoutInfluence(a);
        rows.push_back(BoxRow(catalogue::kComorbiditeit, a, without));
        rows.push_back(BoxRow(catalogue::kGeneesmiddelen, a, without >> kMedicationBoxBit));
        rows.push_back(OptionRow(catalogue::kAnesthesie, a));
        break;
    }
    default:
        break;
    }
    return rows;
}

} // namespace preop
