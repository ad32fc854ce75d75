// Required tests for ASA 2 and ASA 3 patients: a cardiac risk count and twelve marks, one per
// possible line. The steps only ever set marks, so their order cannot change the result; the
// output step then lists the marked lines in their fixed order.
#include "required_tests.h"
#include "rules.h"

#include <cstdint>

namespace preop {
namespace {

struct Marks {
    bool ekg = false;
    bool renal = false;
    bool glucose = false;
    bool chestXray = false;
    bool betaBlocker = false;
    bool extendedBetaBlocker = false;
    bool echo = false;
    bool lungFunction = false;
    bool bloodCount = false;
    bool haemostasis = false;
    bool anticoagulant = false;
    bool urine = false;
};

// The cardiac risk factors: age over 70, ischaemic heart disease, heart failure, TIA/CVA,
// insulin-dependent diabetes and a known creatinine above 2.
std::int16_t RiskCount(const AssessmentAnswers& a)
{
    const auto& c = a.FrmComorbiditeit;
    std::int16_t count = 0;
    count += a.FrmLeeftijd.leeftijd == 5;
    count += c.hartlijden;
    count += c.hartfalen;
    count += c.tia_cva;
    count += c.insulinedependent;
    count += c.creat_2;
    return count;
}

} // namespace

std::string ComputeTestsAsa23(const AssessmentAnswers& a)
{
    const auto leeftijd = a.FrmLeeftijd.leeftijd;
    const auto heelkunde = a.FrmHeelkunde.heelkunde;
    const auto asa = a.FrmAsa.asa;
    const auto anesthesie = a.FrmAnesthesie.anesthesie;
    const auto& c = a.FrmComorbiditeit;
    const auto& g = a.FrmGeneesmiddelen;

    // 1. Start from nothing.
    Marks m;

    // 2. Cardiac risk count.
    const std::int16_t riskCount = RiskCount(a);

    // 3. Age.
    if (leeftijd == 3)
        m.ekg = true;
    if (leeftijd == 4 || leeftijd == 5)
        m.ekg = m.renal = true;

    // 4. Obesity.
    if (a.FrmObees.obees == 1)
        m.glucose = true;

    // 5. Hypertension.
    if (c.hypertensie) {
        m.ekg = true;
        if (heelkunde == 4)
            m.renal = true;
    }

    // 6. Cardiac risk.
    if (riskCount >= 1) {
        m.ekg = m.chestXray = true;
        if (riskCount <= 2)
            m.betaBlocker = true;
        else
            m.extendedBetaBlocker = true;
        if (heelkunde == 4)
            m.renal = true;
        if (c.hartfalen)
            m.echo = true;
    }

    // 7. Lung disease.
    if (c.longlijden) {
        if (c.matig) {
            m.ekg = m.chestXray = true;
        } else if (c.ernstig) {
            m.ekg = m.chestXray = m.lungFunction = true;
            if (heelkunde == 4)
                m.renal = true;
        }
    }

    // 8. Renal disease.
    if (c.nierlijden) {
        m.glucose = m.ekg = m.chestXray = m.renal = m.bloodCount = true;
        if (anesthesie == 2 || anesthesie == 3)
            m.haemostasis = true;
        else if (asa == 3 && (heelkunde == 3 || heelkunde == 4))
            m.haemostasis = true;
    }

    // 9. Diabetes.
    if (c.diabetes) {
        m.glucose = true;
        if (heelkunde == 4)
            m.renal = true;
    }

    // 10. Anemia or major surgery.
    if (c.anemie || heelkunde == 4)
        m.bloodCount = true;

    // 11. Liver disease: only locoregional anesthesia counts here.
    if (c.leverziekte && anesthesie == 2)
        m.haemostasis = true;

    // 12. Medication.
    if (g.neuroleptica || g.antidepressiva || g.anti_aritmica || g.anthracyclines)
        m.ekg = true;
    if (g.diuretica || g.digitalis)
        m.ekg = m.renal = true;
    if (g.anticoagulantia)
        m.anticoagulant = true;
    if (g.corticoiden)
        m.glucose = true;
    if (g.laxativa)
        m.renal = true;

    // 13. Urogenital surgery.
    if (heelkunde == 5)
        m.urine = true;

    // 14. Output, in the fixed order of the lines.
    std::string onderzoeken;
    onderzoeken.reserve(160);
    const struct {
        bool set;
        std::string_view line;
    } output[] = {
        {m.ekg, kLineEkg},
        {m.renal, kLineNierfunctieK},
        {m.glucose, kLineGlycemie},
        {m.chestXray, kLineRxTx},
        {m.betaBlocker, kLineBBlokkers},
        {m.extendedBetaBlocker, kLineBBlokkersUitgebreid},
        {m.echo, kLineEchoCor},
        {m.lungFunction, kLineLongfunctie},
        {m.bloodCount, kLineCofo},
        {m.haemostasis, kLineHemostase},
        {m.anticoagulant && !m.haemostasis, kLineEventueelHemostase},
        {m.urine, kLineUrinesediment},
    };
    for (const auto& [set, line] : output)
        if (set)
            AppendLine(onderzoeken, line);

    // 15. Fallback.
    AppendFallbackIfEmpty(onderzoeken);
    return onderzoeken;
}

} // namespace preop
