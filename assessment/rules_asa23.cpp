// Required tests for ASA 2 and ASA 3 patients: a cardiac risk count and twelve marks, one per
// possible line. The steps only ever set marks, so their order cannot change the result; the
// output step then lists the marked lines in their fixed order. Each mark also remembers which
// rules set it, and those rules are the reasons the explanation gives for its line.
#include "assessment/rule_marks.h"

#include <array>
#include <cstdint>

namespace preop {
namespace {

enum Mark : std::size_t {
    Ekg,
    Renal,
    Glucose,
    ChestXray,
    BetaBlocker,
    ExtendedBetaBlocker,
    Echo,
    LungFunction,
    BloodCount,
    Haemostasis,
    Anticoagulant,
    Urine,
    kMarkCount
};

// The rules in the order of the steps that apply them: the order of the reasons of a line.
enum Rule : unsigned {
    Age,
    Obesity,
    Hypertension,
    HypertensionMajor,
    CardiacRisk,
    CardiacRiskMajor,
    HeartFailure,
    LungModerate,
    LungSevere,
    LungSevereMajor,
    RenalDisease,
    RenalHaemostasis,
    Diabetes,
    DiabetesMajor,
    Anemia,
    MajorSurgery,
    LiverDisease,
    Neuroleptica,
    Antidepressiva,
    AntiAritmica,
    Anthracyclines,
    Diuretica,
    Digitalis,
    Anticoagulantia,
    Corticoiden,
    Laxativa,
    Urogenital,
    kRuleCount
};

using Marks = detail::RuleMarks<kMarkCount>;
static_assert(kRuleCount <= 8 * sizeof(Marks::RuleBits), "one bit per rule");

// The cardiac risk factors, in the order in which a reason names them: age over 70, ischaemic
// heart disease, heart failure, TIA/CVA, insulin-dependent diabetes and a known creatinine
// above 2.
std::array<bool, 6> RiskFactors(const AssessmentAnswers& a)
{
    const auto& c = a.FrmComorbiditeit;
    return {a.FrmLeeftijd.leeftijd == Leeftijd::Boven70,
            c.hartlijden,
            c.hartfalen,
            c.tia_cva,
            c.insulinedependent,
            c.creat_2};
}

std::int16_t RiskCount(const AssessmentAnswers& a)
{
    std::int16_t count = 0;
    for (const bool factor : RiskFactors(a))
        count += factor;
    return count;
}

// Inlined into each reading of the marks, so that what a reading leaves unread is not computed.
[[gnu::always_inline]] inline Marks Evaluate(const AssessmentAnswers& a)
{
    const auto leeftijd = a.FrmLeeftijd.leeftijd;
    const auto heelkunde = a.FrmHeelkunde.heelkunde;
    const auto asa = a.FrmAsa.asa;
    const auto anesthesie = a.FrmAnesthesie.anesthesie;
    const auto& c = a.FrmComorbiditeit;
    const auto& g = a.FrmGeneesmiddelen;
    const bool majeure = heelkunde == Heelkunde::Majeure;

    Marks m;

    // Cardiac risk count.
    const std::int16_t riskCount = RiskCount(a);

    // Age.
    m.setIf(leeftijd == Leeftijd::Van51Tot60, Age, Ekg);
    m.setIf(leeftijd == Leeftijd::Van61Tot70 || leeftijd == Leeftijd::Boven70, Age, Ekg, Renal);

    // Obesity.
    m.setIf(a.FrmObees.obees == JaNee::Ja, Obesity, Glucose);

    // Hypertension.
    m.setIf(c.hypertensie, Hypertension, Ekg);
    m.setIf(c.hypertensie && majeure, HypertensionMajor, Renal);

    // Cardiac risk.
    m.setIf(riskCount >= 1 && riskCount <= 2, CardiacRisk, Ekg, ChestXray, BetaBlocker);
    m.setIf(riskCount >= 3, CardiacRisk, Ekg, ChestXray, ExtendedBetaBlocker);
    m.setIf(riskCount >= 1 && majeure, CardiacRiskMajor, Renal);
    m.setIf(riskCount >= 1 && c.hartfalen, HeartFailure, Echo);

    // Lung disease: the moderate option first; the severe one only without it.
    const bool lungModerate = c.longlijden && c.matig;
    const bool lungSevere = c.longlijden && !c.matig && c.ernstig;
    m.setIf(lungModerate, LungModerate, Ekg, ChestXray);
    m.setIf(lungSevere, LungSevere, Ekg, ChestXray, LungFunction);
    m.setIf(lungSevere && majeure, LungSevereMajor, Renal);

    // Renal disease; haemostasis through the anesthesia or, failing that, through ASA 3 with
    // intermediate or major surgery.
    const bool regionalOrUnknown =
        anesthesie == Anesthesie::Locoregionale || anesthesie == Anesthesie::Onbekend;
    const bool asa3Surgery = asa == Asa::Asa3 && (heelkunde == Heelkunde::Intermediaire || majeure);
    m.setIf(c.nierlijden, RenalDisease, Glucose, Ekg, ChestXray, Renal, BloodCount);
    m.setIf(c.nierlijden && (regionalOrUnknown || asa3Surgery), RenalHaemostasis, Haemostasis);

    // Diabetes.
    m.setIf(c.diabetes, Diabetes, Glucose);
    m.setIf(c.diabetes && majeure, DiabetesMajor, Renal);

    // Anemia or major surgery.
    m.setIf(c.anemie, Anemia, BloodCount);
    m.setIf(majeure, MajorSurgery, BloodCount);

    // Liver disease: only locoregional anesthesia counts here.
    m.setIf(c.leverziekte && anesthesie == Anesthesie::Locoregionale, LiverDisease, Haemostasis);

    // Medication.
    m.setIf(g.neuroleptica, Neuroleptica, Ekg);
    m.setIf(g.antidepressiva, Antidepressiva, Ekg);
    m.setIf(g.anti_aritmica, AntiAritmica, Ekg);
    m.setIf(g.anthracyclines, Anthracyclines, Ekg);
    m.setIf(g.diuretica, Diuretica, Ekg, Renal);
    m.setIf(g.digitalis, Digitalis, Ekg, Renal);
    m.setIf(g.anticoagulantia, Anticoagulantia, Anticoagulant);
    m.setIf(g.corticoiden, Corticoiden, Glucose);
    m.setIf(g.laxativa, Laxativa, Renal);

    // Urogenital surgery.
    m.setIf(heelkunde == Heelkunde::Urogenitale, Urogenital, Urine);

    return m;
}

constexpr detail::OutputLine kOutput[] = {
    {Ekg, kLineEkg},
    {Renal, kLineNierfunctieK},
    {Glucose, kLineGlycemie},
    {ChestXray, kLineRxTx},
    {BetaBlocker, kLineBBlokkers},
    {ExtendedBetaBlocker, kLineBBlokkersUitgebreid},
    {Echo, kLineEchoCor},
    {LungFunction, kLineLongfunctie},
    {BloodCount, kLineCofo},
    {Haemostasis, kLineHemostase},
    {Anticoagulant, kLineEventueelHemostase},
    {Urine, kLineUrinesediment},
};

// The lines are in the order of their marks, so that a line's bit is its mark's.
constexpr bool OutputInMarkOrder()
{
    for (std::size_t i = 0; i < std::size(kOutput); ++i)
        if (kOutput[i].mark != i)
            return false;
    return std::size(kOutput) == kMarkCount;
}
static_assert(OutputInMarkOrder());

// Output, in the fixed order of the lines (that of the marks); the anticoagulant line only
// while haemostasis is not asked for.
Marks::MarkBits PrintedMarks(const Marks& m)
{
    return m.marks() & ~Marks::MarkBits(m.isSet(Haemostasis) << Anticoagulant);
}

// The rules of a line not printed are none.
Marks::RuleBits PrintedRules(const Marks& m, std::size_t mark)
{
    return (PrintedMarks(m) >> mark) & 1 ? m.rules(mark) : 0;
}

auto MarkedLines(const Marks& m)
{
    return [&m](auto emit) {
        const Marks::MarkBits printed = PrintedMarks(m);
        for (const auto& [mark, line] : kOutput)
            if ((printed >> mark) & 1)
                emit(mark, line, m.rules(mark));
    };
}

// The drugs' rules, in rule order, each named by its box.
constexpr const catalogue::MedicationBox* kDrugBoxes[] = {
    &catalogue::kNeuroleptica,    &catalogue::kAntidepressiva, &catalogue::kAntiAritmica,
    &catalogue::kAnthracyclines,  &catalogue::kDiuretica,      &catalogue::kDigitalis,
    &catalogue::kAnticoagulantia, &catalogue::kCorticoiden,    &catalogue::kLaxativa,
};
static_assert(std::size(kDrugBoxes) == Laxativa - Neuroleptica + 1);

// The risk factors as a clinician reads them, in the order of RiskFactors.
std::string RiskFactorReason(std::size_t factor, const Wording& w)
{
    switch (factor) {
    case 0:
        return detail::AgeReason(Leeftijd::Boven70, w);
    case 1:
        return detail::Worded(w, catalogue::kHartlijden.caption);
    case 2:
        return detail::Worded(w, catalogue::kHartfalen.caption);
    case 3:
        return detail::Worded(w, catalogue::kTiaCva.caption);
    case 4:
        return detail::WithSubOption(catalogue::kDiabetes, 1, w);
    default:
        return detail::WithSubOption(catalogue::kNierlijden, 1, w);
    }
}

// The count, what it means, and every counted factor: "2 cardiale risicofactoren: leeftijd > 70,
// ischemisch hartlijden". Under a beta-blocker line the count's threshold follows it, since the
// count chose between the two lines.
std::string RiskReason(const AssessmentAnswers& a, std::size_t mark, const Wording& w)
{
    const std::int16_t count = RiskCount(a);
    std::string reason = detail::Phrase(
        w, count == 1 ? catalogue::reason::kRiskFactor : catalogue::reason::kRiskFactors,
        {std::to_string(count)});
    if (mark == BetaBlocker)
        reason = detail::Phrase(w, catalogue::reason::kOneOrTwo, {reason});
    else if (mark == ExtendedBetaBlocker)
        reason = detail::Phrase(w, catalogue::reason::kThreeOrMore, {reason});
    const std::string separator =
        w(catalogue::reason::kContext, catalogue::reason::kFactorSeparator);
    std::string factors;
    factors.reserve(128);
    const auto counted = RiskFactors(a);
    for (std::size_t i = 0; i < counted.size(); ++i) {
        if (counted[i]) {
            if (!factors.empty())
                factors += separator;
            factors += RiskFactorReason(i, w);
        }
    }
    return detail::WithDetail(w, reason, factors);
}

// "locoregionale anesthesie": the anesthesia through which renal and liver disease ask for
// haemostasis tests, named as the sheet names it.
std::string LocoregionalReason(const Wording& w)
{
    return BasisText(NamedAnswer(catalogue::kAnesthesie, Anesthesie::Locoregionale), w);
}

// The renal haemostasis rule holds through the anesthesia or, failing that, through ASA 3 with
// intermediate or major surgery: the reason names the answers of the branch that holds.
std::string RenalHaemostasisReason(const AssessmentAnswers& a, const Wording& w)
{
    std::string with;
    switch (a.FrmAnesthesie.anesthesie) {
    case Anesthesie::Locoregionale:
    case Anesthesie::Onbekend:
        with = BasisText(NamedAnswer(catalogue::kAnesthesie, a.FrmAnesthesie.anesthesie), w);
        break;
    default:
        with = detail::Phrase(w, catalogue::reason::kBoth,
                              {detail::Caption(catalogue::kAsa, Asa::Asa3, w),
                               detail::SurgeryReason(a.FrmHeelkunde.heelkunde, w)});
        break;
    }
    return detail::Phrase(w, catalogue::reason::kTogetherWith,
                          {detail::Worded(w, catalogue::kNierlijden.caption), with});
}

// The reason of a rule under the line of the mark, named by the captions the clinician
// answered with.
std::string Reason(unsigned rule, std::size_t mark, const AssessmentAnswers& a, const Wording& w)
{
    const auto with = [&w](const char* caption, std::string_view other) {
        return detail::Phrase(w, catalogue::reason::kTogetherWith,
                              {detail::Worded(w, caption), other});
    };
    // Major surgery named first, with what it comes with: "majeure heelkunde bij ...".
    const auto majorWith = [&w](std::string_view other) {
        return detail::Phrase(w, catalogue::reason::kMajorWith,
                              {detail::SurgeryReason(Heelkunde::Majeure, w), other});
    };
    switch (rule) {
    case Age:
        return detail::AgeReason(a.FrmLeeftijd.leeftijd, w);
    case Obesity:
        return detail::ObeseReason(w);
    case Hypertension:
        return detail::Worded(w, catalogue::kHypertensie.caption);
    case HypertensionMajor:
        return with(catalogue::kHypertensie.caption, detail::SurgeryReason(Heelkunde::Majeure, w));
    case CardiacRisk:
        return RiskReason(a, mark, w);
    case CardiacRiskMajor:
        return majorWith(RiskReason(a, mark, w));
    case HeartFailure:
        return detail::Worded(w, catalogue::kHartfalen.caption);
    case LungModerate:
        return detail::WithSubOption(catalogue::kLonglijden, 0, w);
    case LungSevere:
        return detail::WithSubOption(catalogue::kLonglijden, 1, w);
    case LungSevereMajor:
        return majorWith(detail::WithSubOption(catalogue::kLonglijden, 1, w));
    case RenalDisease:
        return detail::Worded(w, catalogue::kNierlijden.caption);
    case RenalHaemostasis:
        return RenalHaemostasisReason(a, w);
    case Diabetes:
        return detail::Worded(w, catalogue::kDiabetes.caption);
    case DiabetesMajor:
        return with(catalogue::kDiabetes.caption, detail::SurgeryReason(Heelkunde::Majeure, w));
    case Anemia:
        return detail::Worded(w, catalogue::kAnemieBox.caption);
    case MajorSurgery:
        return detail::SurgeryReason(Heelkunde::Majeure, w);
    case LiverDisease:
        return with(catalogue::kLeverziekte.caption, LocoregionalReason(w));
    case Urogenital:
        return detail::UrogenitalReason(w);
    default:
        return detail::Worded(w, kDrugBoxes[rule - Neuroleptica]->caption);
    }
}

} // namespace

std::string ComputeTestsAsa23(const AssessmentAnswers& a)
{
    const Marks m = Evaluate(a);
    // The fallback, when no mark asked for a line, is the result text's own.
    return detail::ResultText(MarkedLines(m));
}

std::vector<ExplainedLine> detail::ExplainAsa23(const AssessmentAnswers& a, const Wording& w)
{
    // Read from the rules behind each line, so that the reasons given are exactly those rules.
    const auto rules = LineRulesAsa23(a);
    const auto lines = [&rules](auto emit) {
        for (const auto& [mark, line] : kOutput)
            if (rules[mark] != 0)
                emit(mark, line, rules[mark]);
    };
    return detail::ExplainedLines(
        lines, [&a, &w](unsigned rule, std::size_t mark) { return Reason(rule, mark, a, w); });
}

namespace detail {

std::uint16_t PrintedLinesAsa23(const AssessmentAnswers& a)
{
    return PrintedMarks(Evaluate(a));
}

std::array<std::uint32_t, kAsa23LineCount> LineRulesAsa23(const AssessmentAnswers& a)
{
    static_assert(std::size(kOutput) == kAsa23LineCount);
    const Marks m = Evaluate(a);
    std::array<std::uint32_t, kAsa23LineCount> rules{};
    for (std::size_t i = 0; i < kAsa23LineCount; ++i)
        rules[i] = PrintedRules(m, kOutput[i].mark);
    return rules;
}

} // namespace detail

} // namespace preop
