// Required tests for ASA 1 patients: one table of rules over five marks, read out as the result
// text or as the lines with their reasons.
#include "assessment/rule_marks_p.h"
#include "assessment/rules_p.h"

namespace preop {
namespace {

using detail::Lines;

// The age rule asks for one of the first two lines, which exclude each other.
enum Mark : std::size_t { AgeEkg, AgeRenalEkg, Glucose, BloodCount, Urine, kMarkCount };

// In the order of the steps: the order of the reasons of a line. Blood count once, whether for
// anemia, for major surgery or for both. The anemia question's "ja" says nothing by itself, so
// its reason names what was asked, in the words of the comorbidity page's box for the same
// history.
constexpr detail::Rule kRules[] = {
    {detail::AgeOver50, Lines(AgeEkg, AgeRenalEkg),
     [](const AssessmentAnswers& a) {
         return detail::Age51To60(a) ? Lines(AgeRenalEkg) : Lines(AgeEkg);
     },
     detail::StatedAge},
    {detail::Obese, Lines(Glucose), detail::ObeseReason},
    {[](const AssessmentAnswers& a) { return a.FrmAnemie.anemie == JaNee::Ja; }, Lines(BloodCount),
     catalogue::kAnemieBox.caption},
    {detail::MajorSurgery, Lines(BloodCount), detail::MajorSurgeryReason},
    {detail::UrogenitalSurgery, Lines(Urine), detail::UrogenitalReason},
};

constexpr detail::OutputLine kOutput[] = {
    {AgeEkg, kLineEkg},      {AgeRenalEkg, kLineNierfunctieKEkg}, {Glucose, kLineGlycemie},
    {BloodCount, kLineCofo}, {Urine, kLineUrinesediment},
};

using Asa1 = detail::RuleSet<kMarkCount, kRules, kOutput>;

} // namespace

std::string ComputeTestsAsa1(const AssessmentAnswers& answers)
{
    return Asa1::Text(answers);
}

std::vector<ExplainedLine> detail::ExplainAsa1(const AssessmentAnswers& answers, const Wording& w)
{
    return Asa1::Explain(answers, w);
}

} // namespace preop
