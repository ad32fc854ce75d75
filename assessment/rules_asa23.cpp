// Required tests for ASA 2 and ASA 3 patients: a cardiac risk count and one table of rules over
// twelve marks, one per possible line. Each mark remembers which rules set it, and those rules
// are the reasons the explanation gives for its line.
#include "assessment/rule_marks_p.h"
#include "assessment/rules_p.h"

#include <cstdint>

namespace preop {
namespace {

using detail::Lines;
using detail::Ticked;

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

// A comorbidity or a drug ticked.
template <const auto& kBox> constexpr auto Comorbidity = &Ticked<catalogue::kComorbiditeit, kBox>;
template <const auto& kBox> constexpr auto Drug = &Ticked<catalogue::kGeneesmiddelen, kBox>;

// The cardiac risk factors, in the order in which a reason names them: age over 70, ischaemic
// heart disease, heart failure, TIA/CVA, insulin-dependent diabetes and a known creatinine
// above 2, each with its name.
struct RiskFactor {
    detail::Rule::Condition counts;
    detail::RuleReason name;
};
constexpr RiskFactor kRiskFactors[] = {
    {[](const AssessmentAnswers& a) { return a.FrmLeeftijd.leeftijd == Leeftijd::Boven70; },
     [](const AssessmentAnswers&, std::size_t, const Wording& w) {
         return detail::AgeReason(Leeftijd::Boven70, w);
     }},
    {Comorbidity<catalogue::kHartlijden>, catalogue::kHartlijden.caption},
    {Comorbidity<catalogue::kHartfalen>, catalogue::kHartfalen.caption},
    {Comorbidity<catalogue::kTiaCva>, catalogue::kTiaCva.caption},
    {[](const AssessmentAnswers& a) { return a.FrmComorbiditeit.insulinedependent; },
     [](const AssessmentAnswers&, std::size_t, const Wording& w) {
         return detail::WithSubOption(catalogue::kDiabetes, 1, w);
     }},
    {[](const AssessmentAnswers& a) { return a.FrmComorbiditeit.creat_2; },
     [](const AssessmentAnswers&, std::size_t, const Wording& w) {
         return detail::WithSubOption(catalogue::kNierlijden, 1, w);
     }},
};

template <std::size_t... F>
std::int16_t CountOf(const AssessmentAnswers& a, std::index_sequence<F...>)
{
    return std::int16_t((0 + ... + int(kRiskFactors[F].counts(a))));
}
std::int16_t RiskCount(const AssessmentAnswers& a)
{
    return CountOf(a, std::make_index_sequence<std::size(kRiskFactors)>());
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
    for (const RiskFactor& factor : kRiskFactors) {
        if (factor.counts(a)) {
            if (!factors.empty())
                factors += separator;
            factors += factor.name(a, mark, w);
        }
    }
    return detail::WithDetail(w, reason, factors);
}

// Named with what it comes with: "ernstige hypertensie met majeure heelkunde".
std::string With(const Wording& w, const char* caption, std::string_view other)
{
    return detail::Phrase(w, catalogue::reason::kTogetherWith, {detail::Worded(w, caption), other});
}
// Major surgery named first, with what it comes with: "majeure heelkunde bij ...".
std::string MajorWith(const Wording& w, std::string_view other)
{
    return detail::Phrase(w, catalogue::reason::kMajorWith,
                          {detail::SurgeryReason(Heelkunde::Majeure, w), other});
}

// A comorbidity with major surgery: "diabetes met majeure heelkunde".
template <const auto& kBox> bool WithMajor(const AssessmentAnswers& a)
{
    return Comorbidity<kBox>(a) && detail::MajorSurgery(a);
}
template <const auto& kBox>
std::string WithMajorReason(const AssessmentAnswers& a, std::size_t mark, const Wording& w)
{
    return With(w, kBox.caption, detail::MajorSurgeryReason(a, mark, w));
}

// Lung disease: the moderate option first; the severe one only without it. Its reason names the
// option: "longlijden: ernstig (ASA 3)".
bool LungModerate(const AssessmentAnswers& a)
{
    return a.FrmComorbiditeit.longlijden && a.FrmComorbiditeit.matig;
}
bool LungSevere(const AssessmentAnswers& a)
{
    const auto& c = a.FrmComorbiditeit;
    return c.longlijden && !c.matig && c.ernstig;
}
template <std::size_t kOption>
std::string LungReason(const AssessmentAnswers&, std::size_t, const Wording& w)
{
    return detail::WithSubOption(catalogue::kLonglijden, kOption, w);
}

// Renal disease asks for haemostasis tests through the anesthesia or, failing that, through
// ASA 3 with intermediate or major surgery: the reason names the answers of the branch that
// holds.
bool RenalHaemostasis(const AssessmentAnswers& a)
{
    const auto anesthesie = a.FrmAnesthesie.anesthesie;
    const auto heelkunde = a.FrmHeelkunde.heelkunde;
    const bool regionalOrUnknown =
        anesthesie == Anesthesie::Locoregionale || anesthesie == Anesthesie::Onbekend;
    const bool asa3Surgery = a.FrmAsa.asa == Asa::Asa3 && (heelkunde == Heelkunde::Intermediaire ||
                                                           heelkunde == Heelkunde::Majeure);
    return a.FrmComorbiditeit.nierlijden && (regionalOrUnknown || asa3Surgery);
}
std::string RenalHaemostasisReason(const AssessmentAnswers& a, std::size_t, const Wording& w)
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
    return With(w, catalogue::kNierlijden.caption, with);
}

// The rules in the order of the steps that apply them: the order of the reasons of a line.
// Each asks for its lines while its condition holds; the age and cardiac risk rules leave out
// the lines the answers do not call for.
constexpr detail::Rule kRules[] = {
    {detail::AgeOver50, Lines(Ekg, Renal),
     [](const AssessmentAnswers& a) { return detail::Age51To60(a) ? Lines(Renal) : Lines(); },
     detail::StatedAge},
    {detail::Obese, Lines(Glucose), detail::ObeseReason},
    {Comorbidity<catalogue::kHypertensie>, Lines(Ekg), catalogue::kHypertensie.caption},
    {WithMajor<catalogue::kHypertensie>, Lines(Renal), WithMajorReason<catalogue::kHypertensie>},
    // The count of one or two asks for the beta-blocker line, of three or more for the extended
    // one.
    {[](const AssessmentAnswers& a) { return RiskCount(a) >= 1; },
     Lines(Ekg, ChestXray, BetaBlocker, ExtendedBetaBlocker),
     [](const AssessmentAnswers& a) {
         return RiskCount(a) >= 3 ? Lines(BetaBlocker) : Lines(ExtendedBetaBlocker);
     },
     RiskReason},
    {[](const AssessmentAnswers& a) { return RiskCount(a) >= 1 && detail::MajorSurgery(a); },
     Lines(Renal),
     [](const AssessmentAnswers& a, std::size_t mark, const Wording& w) {
         return MajorWith(w, RiskReason(a, mark, w));
     }},
    {[](const AssessmentAnswers& a) { return RiskCount(a) >= 1 && a.FrmComorbiditeit.hartfalen; },
     Lines(Echo), catalogue::kHartfalen.caption},
    {LungModerate, Lines(Ekg, ChestXray), LungReason<0>},
    {LungSevere, Lines(Ekg, ChestXray, LungFunction), LungReason<1>},
    {[](const AssessmentAnswers& a) { return LungSevere(a) && detail::MajorSurgery(a); },
     Lines(Renal),
     [](const AssessmentAnswers& a, std::size_t mark, const Wording& w) {
         return MajorWith(w, LungReason<1>(a, mark, w));
     }},
    {Comorbidity<catalogue::kNierlijden>, Lines(Glucose, Ekg, ChestXray, Renal, BloodCount),
     catalogue::kNierlijden.caption},
    {RenalHaemostasis, Lines(Haemostasis), RenalHaemostasisReason},
    {Comorbidity<catalogue::kDiabetes>, Lines(Glucose), catalogue::kDiabetes.caption},
    {WithMajor<catalogue::kDiabetes>, Lines(Renal), WithMajorReason<catalogue::kDiabetes>},
    {Comorbidity<catalogue::kAnemieBox>, Lines(BloodCount), catalogue::kAnemieBox.caption},
    {detail::MajorSurgery, Lines(BloodCount), detail::MajorSurgeryReason},
    // Only locoregional anesthesia counts here, named as the sheet names it.
    {[](const AssessmentAnswers& a) {
         return a.FrmComorbiditeit.leverziekte &&
                a.FrmAnesthesie.anesthesie == Anesthesie::Locoregionale;
     },
     Lines(Haemostasis),
     [](const AssessmentAnswers&, std::size_t, const Wording& w) {
         return With(w, catalogue::kLeverziekte.caption,
                     BasisText(NamedAnswer(catalogue::kAnesthesie, Anesthesie::Locoregionale), w));
     }},
    {Drug<catalogue::kNeuroleptica>, Lines(Ekg), catalogue::kNeuroleptica.caption},
    {Drug<catalogue::kAntidepressiva>, Lines(Ekg), catalogue::kAntidepressiva.caption},
    {Drug<catalogue::kAntiAritmica>, Lines(Ekg), catalogue::kAntiAritmica.caption},
    {Drug<catalogue::kAnthracyclines>, Lines(Ekg), catalogue::kAnthracyclines.caption},
    {Drug<catalogue::kDiuretica>, Lines(Ekg, Renal), catalogue::kDiuretica.caption},
    {Drug<catalogue::kDigitalis>, Lines(Ekg, Renal), catalogue::kDigitalis.caption},
    {Drug<catalogue::kAnticoagulantia>, Lines(Anticoagulant), catalogue::kAnticoagulantia.caption},
    {Drug<catalogue::kCorticoiden>, Lines(Glucose), catalogue::kCorticoiden.caption},
    {Drug<catalogue::kLaxativa>, Lines(Renal), catalogue::kLaxativa.caption},
    {detail::UrogenitalSurgery, Lines(Urine), detail::UrogenitalReason},
};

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

// The anticoagulant line only while haemostasis is not asked for.
detail::MarkBits PrintedMarks(const detail::RuleMarks<kMarkCount>& m)
{
    return m.marks() & ~detail::MarkBits(m.isSet(Haemostasis) << Anticoagulant);
}

using Asa23 = detail::RuleSet<kMarkCount, kRules, kOutput, &PrintedMarks>;

} // namespace

std::string ComputeTestsAsa23(const AssessmentAnswers& a)
{
    return Asa23::Text(a);
}

std::vector<ExplainedLine> detail::ExplainAsa23(const AssessmentAnswers& a, const Wording& w)
{
    return Asa23::Explain(a, w);
}

namespace detail {

std::uint16_t PrintedLinesAsa23(const AssessmentAnswers& a)
{
    return Asa23::Printed(a);
}

std::array<std::uint32_t, kAsa23LineCount> LineRulesAsa23(const AssessmentAnswers& a)
{
    static_assert(kMarkCount == kAsa23LineCount);
    return Asa23::PrintedRules(a);
}

} // namespace detail

} // namespace preop
