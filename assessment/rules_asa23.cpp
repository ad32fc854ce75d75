// Required tests for ASA 2 and ASA 3 patients: a cardiac risk count and twelve marks, one per
// possible line. The steps only ever set marks, so their order cannot change the result; the
// output step then lists the marked lines in their fixed order. Each mark also remembers which
// rules set it, and those rules are the reasons the explanation gives for its line.
#include "rule_marks.h"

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
static_assert(kRuleCount <= 8 * sizeof(Marks::RuleSet), "one bit per rule");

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

Marks Evaluate(const AssessmentAnswers& a)
{
    const auto leeftijd = a.FrmLeeftijd.leeftijd;
    const auto heelkunde = a.FrmHeelkunde.heelkunde;
    const auto asa = a.FrmAsa.asa;
    const auto anesthesie = a.FrmAnesthesie.anesthesie;
    const auto& c = a.FrmComorbiditeit;
    const auto& g = a.FrmGeneesmiddelen;
    const bool majeure = heelkunde == Heelkunde::Majeure;

    // 1. Start from nothing.
    Marks m;

    // 2. Cardiac risk count.
    const std::int16_t riskCount = RiskCount(a);

    // 3. Age.
    m.setIf(leeftijd == Leeftijd::Van51Tot60, Age, Ekg);
    m.setIf(leeftijd == Leeftijd::Van61Tot70 || leeftijd == Leeftijd::Boven70, Age, Ekg, Renal);

    // 4. Obesity.
    m.setIf(a.FrmObees.obees == JaNee::Ja, Obesity, Glucose);

    // 5. Hypertension.
    m.setIf(c.hypertensie, Hypertension, Ekg);
    m.setIf(c.hypertensie && majeure, HypertensionMajor, Renal);

    // 6. Cardiac risk.
    m.setIf(riskCount >= 1 && riskCount <= 2, CardiacRisk, Ekg, ChestXray, BetaBlocker);
    m.setIf(riskCount >= 3, CardiacRisk, Ekg, ChestXray, ExtendedBetaBlocker);
    m.setIf(riskCount >= 1 && majeure, CardiacRiskMajor, Renal);
    m.setIf(riskCount >= 1 && c.hartfalen, HeartFailure, Echo);

    // 7. Lung disease: the moderate option first; the severe one only without it.
    const bool lungModerate = c.longlijden && c.matig;
    const bool lungSevere = c.longlijden && !c.matig && c.ernstig;
    m.setIf(lungModerate, LungModerate, Ekg, ChestXray);
    m.setIf(lungSevere, LungSevere, Ekg, ChestXray, LungFunction);
    m.setIf(lungSevere && majeure, LungSevereMajor, Renal);

    // 8. Renal disease; haemostasis through the anesthesia or, failing that, through ASA 3 with
    // intermediate or major surgery.
    const bool regionalOrUnknown =
        anesthesie == Anesthesie::Locoregionale || anesthesie == Anesthesie::Onbekend;
    const bool asa3Surgery = asa == Asa::Asa3 && (heelkunde == Heelkunde::Intermediaire || majeure);
    m.setIf(c.nierlijden, RenalDisease, Glucose, Ekg, ChestXray, Renal, BloodCount);
    m.setIf(c.nierlijden && (regionalOrUnknown || asa3Surgery), RenalHaemostasis, Haemostasis);

    // 9. Diabetes.
    m.setIf(c.diabetes, Diabetes, Glucose);
    m.setIf(c.diabetes && majeure, DiabetesMajor, Renal);

    // 10. Anemia or major surgery.
    m.setIf(c.anemie, Anemia, BloodCount);
    m.setIf(majeure, MajorSurgery, BloodCount);

    // 11. Liver disease: only locoregional anesthesia counts here.
    m.setIf(c.leverziekte && anesthesie == Anesthesie::Locoregionale, LiverDisease, Haemostasis);

    // 12. Medication.
    m.setIf(g.neuroleptica, Neuroleptica, Ekg);
    m.setIf(g.antidepressiva, Antidepressiva, Ekg);
    m.setIf(g.anti_aritmica, AntiAritmica, Ekg);
    m.setIf(g.anthracyclines, Anthracyclines, Ekg);
    m.setIf(g.diuretica, Diuretica, Ekg, Renal);
    m.setIf(g.digitalis, Digitalis, Ekg, Renal);
    m.setIf(g.anticoagulantia, Anticoagulantia, Anticoagulant);
    m.setIf(g.corticoiden, Corticoiden, Glucose);
    m.setIf(g.laxativa, Laxativa, Renal);

    // 13. Urogenital surgery.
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

// 14. Output, in the fixed order of the lines; the anticoagulant line only while haemostasis is
// not asked for. The rules of a line not printed are none.
Marks::RuleSet PrintedRules(const Marks& m, std::size_t mark)
{
    return mark == Anticoagulant && m.isSet(Haemostasis) ? 0 : m.rules(mark);
}

auto MarkedLines(const Marks& m)
{
    return [&m](auto emit) {
        for (const auto& [mark, line] : kOutput)
            if (const auto rules = PrintedRules(m, mark))
                emit(line, rules);
    };
}

// The drugs' rules, in rule order, each named by its box.
constexpr const catalogue::MedicationBox* kDrugBoxes[] = {
    &catalogue::kNeuroleptica,    &catalogue::kAntidepressiva, &catalogue::kAntiAritmica,
    &catalogue::kAnthracyclines,  &catalogue::kDiuretica,      &catalogue::kDigitalis,
    &catalogue::kAnticoagulantia, &catalogue::kCorticoiden,    &catalogue::kLaxativa,
};
static_assert(std::size(kDrugBoxes) == Laxativa - Neuroleptica + 1);

// The captions of the risk factors, in the order of RiskFactors; the age is that of the answer.
std::string_view RiskFactorCaption(std::size_t factor)
{
    constexpr const char* captions[] = {
        nullptr,
        catalogue::kHartlijden.caption,
        catalogue::kHartfalen.caption,
        catalogue::kTiaCva.caption,
        catalogue::kInsulineOptions[1],
        catalogue::kNierlijdenOptions[1],
    };
    return factor == 0 ? catalogue::kLeeftijd.caption(Leeftijd::Boven70) : captions[factor];
}

// The count and every counted factor: "cardiaal risico 2: > 70, ischemisch hartlijden".
std::string RiskReason(std::string_view start, const AssessmentAnswers& a)
{
    std::string reason;
    reason.reserve(128);
    reason += start;
    reason += "cardiaal risico ";
    reason += std::to_string(RiskCount(a));
    std::string_view separator = ": ";
    const auto factors = RiskFactors(a);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (factors[i]) {
            reason += separator;
            reason += RiskFactorCaption(i);
            separator = ", ";
        }
    }
    return reason;
}

// The renal haemostasis rule holds through the anesthesia or, failing that, through ASA 3 with
// intermediate or major surgery: the reason names the answers of the branch that holds.
std::string RenalHaemostasisReason(const AssessmentAnswers& a)
{
    const std::string start = detail::Joined({catalogue::kNierlijden.caption, " met "});
    switch (a.FrmAnesthesie.anesthesie) {
    case Anesthesie::Locoregionale:
        return detail::Joined({start,
                               detail::Caption(catalogue::kAnesthesie, Anesthesie::Locoregionale),
                               " anesthesie"});
    case Anesthesie::Onbekend:
        return detail::Joined(
            {start, "anesthesie ", detail::Caption(catalogue::kAnesthesie, Anesthesie::Onbekend)});
    default:
        return detail::Joined({start, detail::Caption(catalogue::kAsa, Asa::Asa3), " en ",
                               detail::SurgeryReason(a.FrmHeelkunde.heelkunde)});
    }
}

// The reason of a rule, named by the captions the clinician answered with.
std::string Reason(unsigned rule, const AssessmentAnswers& a)
{
    using detail::Joined;
    const std::string majeure = detail::SurgeryReason(Heelkunde::Majeure);
    switch (rule) {
    case Age:
        return detail::AgeReason(a);
    case Obesity:
        return std::string(detail::kReasonObees);
    case Hypertension:
        return catalogue::kHypertensie.caption;
    case HypertensionMajor:
        return Joined({catalogue::kHypertensie.caption, " met ", majeure});
    case CardiacRisk:
        return RiskReason("", a);
    case CardiacRiskMajor:
        return RiskReason(Joined({majeure, " bij "}), a);
    case HeartFailure:
        return catalogue::kHartfalen.caption;
    case LungModerate:
        return detail::WithSubOption(catalogue::kLonglijden, 0);
    case LungSevere:
        return detail::WithSubOption(catalogue::kLonglijden, 1);
    case LungSevereMajor:
        return Joined({majeure, " bij ", detail::WithSubOption(catalogue::kLonglijden, 1)});
    case RenalDisease:
        return catalogue::kNierlijden.caption;
    case RenalHaemostasis:
        return RenalHaemostasisReason(a);
    case Diabetes:
        return catalogue::kDiabetes.caption;
    case DiabetesMajor:
        return Joined({catalogue::kDiabetes.caption, " met ", majeure});
    case Anemia:
        return catalogue::kAnemieBox.caption;
    case MajorSurgery:
        return majeure;
    case LiverDisease:
        return Joined({catalogue::kLeverziekte.caption, " met ",
                       detail::Caption(catalogue::kAnesthesie, Anesthesie::Locoregionale),
                       " anesthesie"});
    case Urogenital:
        return std::string(detail::Caption(catalogue::kHeelkunde, Heelkunde::Urogenitale));
    default:
        return kDrugBoxes[rule - Neuroleptica]->caption;
    }
}

} // namespace

std::string ComputeTestsAsa23(const AssessmentAnswers& a)
{
    const Marks m = Evaluate(a);
    // 15. Fallback, when no mark asked for a line.
    return detail::ResultText(MarkedLines(m));
}

std::vector<ExplainedLine> ExplainTestsAsa23(const AssessmentAnswers& a)
{
    const Marks m = Evaluate(a);
    return detail::ExplainedLines(MarkedLines(m), [&a](unsigned rule) { return Reason(rule, a); });
}

namespace detail {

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
