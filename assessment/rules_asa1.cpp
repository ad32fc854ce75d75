// Required tests for ASA 1 patients: four marks, each remembering which rules set it, read out
// as the result text or as the lines with their reasons.
#include "assessment/rule_marks.h"

namespace preop {
namespace {

enum Mark : std::size_t { AgeLine, Glucose, BloodCount, Urine, kMarkCount };

// In the order of the steps: the order of the reasons of a line.
enum Rule : unsigned { Age, Obesity, Anemia, MajorSurgery, Urogenital, kRuleCount };

using Marks = detail::RuleMarks<kMarkCount>;

// The age rule asks for one of two lines, which exclude each other.
struct Evaluation {
    Marks marks;
    std::string_view ageLine;
};

Evaluation Evaluate(const AssessmentAnswers& a)
{
    const auto leeftijd = a.FrmLeeftijd.leeftijd;
    const auto heelkunde = a.FrmHeelkunde.heelkunde;
    Evaluation e;

    const bool age51To60 = leeftijd == Leeftijd::Van51Tot60;
    const bool age61On = leeftijd == Leeftijd::Van61Tot70 || leeftijd == Leeftijd::Boven70;
    e.marks.setIf(age51To60 || age61On, Age, AgeLine);
    e.ageLine = age61On ? kLineNierfunctieKEkg : kLineEkg;

    e.marks.setIf(a.FrmObees.obees == JaNee::Ja, Obesity, Glucose);

    // Blood count once, whether for anemia, for major surgery or for both.
    e.marks.setIf(a.FrmAnemie.anemie == JaNee::Ja, Anemia, BloodCount);
    e.marks.setIf(heelkunde == Heelkunde::Majeure, MajorSurgery, BloodCount);

    e.marks.setIf(heelkunde == Heelkunde::Urogenitale, Urogenital, Urine);

    return e;
}

auto MarkedLines(const Evaluation& e)
{
    return [&e](auto emit) {
        const detail::OutputLine output[] = {
            {AgeLine, e.ageLine},
            {Glucose, kLineGlycemie},
            {BloodCount, kLineCofo},
            {Urine, kLineUrinesediment},
        };
        for (const auto& [mark, line] : output)
            if (const auto rules = e.marks.rules(mark))
                emit(mark, line, rules);
    };
}

// The anemia question's "ja" says nothing by itself, so its reason names what was asked, in the
// words of the comorbidity page's box for the same history.
std::string Reason(unsigned rule, const AssessmentAnswers& a, const Wording& w)
{
    switch (rule) {
    case Age:
        return detail::AgeReason(a.FrmLeeftijd.leeftijd, w);
    case Obesity:
        return detail::ObeseReason(w);
    case Anemia:
        return detail::Worded(w, catalogue::kAnemieBox.caption);
    case MajorSurgery:
        return detail::SurgeryReason(Heelkunde::Majeure, w);
    default:
        return detail::UrogenitalReason(w);
    }
}

} // namespace

std::string ComputeTestsAsa1(const AssessmentAnswers& answers)
{
    const Evaluation e = Evaluate(answers);
    return detail::ResultText(MarkedLines(e));
}

std::vector<ExplainedLine> detail::ExplainAsa1(const AssessmentAnswers& answers, const Wording& w)
{
    const Evaluation e = Evaluate(answers);
    return detail::ExplainedLines(MarkedLines(e), [&answers, &w](unsigned rule, std::size_t) {
        return Reason(rule, answers, w);
    });
}

} // namespace preop
