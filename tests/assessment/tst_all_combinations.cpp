// Every valid patient against a second, independent formulation of the rules in the test's own
// words: for each line the conditions under which it is required, and for each rule when it
// holds, which lines it asks for and the reason it gives. The explanation must show exactly those
// reasons beside exactly the lines of the result text.
#include "assessment/assessment.h"
#include "assessment/rules_p.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

using preop::AssessmentAnswers;

namespace {

constexpr std::array<const char*, 12> kLines = {
    "- neem EKG",
    "- neem nierfunctie en K+",
    "- neem glycemie",
    "- neem RxTx",
    "- B-blokkers, zo geen CI",
    "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht",
    "- neem Echo cor",
    "- neem longfunctie",
    "- neem Cofo",
    "- neem hemostase",
    "- neem eventueel hemostase (individuele indicatiestelling)",
    "- neem urinesediment",
};

// Bit i set: line i of kLines is required.
unsigned expectedLines(const AssessmentAnswers& a)
{
    const auto& c = a.FrmComorbiditeit;
    const auto& g = a.FrmGeneesmiddelen;
    const int age = a.FrmLeeftijd.leeftijd;
    const int surgery = a.FrmHeelkunde.heelkunde;
    const int anesthesia = a.FrmAnesthesie.anesthesie;
    const int risk =
        (age == 5) + c.hartlijden + c.hartfalen + c.tia_cva + c.insulinedependent + c.creat_2;
    const bool lungTreated = c.longlijden && (c.matig || c.ernstig);
    const bool lungSevere = c.longlijden && c.ernstig && !c.matig;
    const bool major = surgery == 4;

    const bool haemostasis = (c.nierlijden && (anesthesia == 2 || anesthesia == 3)) ||
                             (c.nierlijden && anesthesia != 2 && anesthesia != 3 &&
                              a.FrmAsa.asa == 3 && (surgery == 3 || surgery == 4)) ||
                             (c.leverziekte && anesthesia == 2);

    const bool required[12] = {
        age >= 3 || c.hypertensie || risk >= 1 || lungTreated || c.nierlijden || g.neuroleptica ||
            g.antidepressiva || g.anti_aritmica || g.anthracyclines || g.diuretica || g.digitalis,
        age == 4 || age == 5 || c.nierlijden || g.diuretica || g.digitalis || g.laxativa ||
            (major && (c.hypertensie || risk >= 1 || c.diabetes || lungSevere)),
        a.FrmObees.obees == 1 || c.nierlijden || c.diabetes || g.corticoiden,
        risk >= 1 || lungTreated || c.nierlijden,
        risk == 1 || risk == 2,
        risk >= 3,
        c.hartfalen,
        lungSevere,
        c.nierlijden || c.anemie || major,
        haemostasis,
        g.anticoagulantia && !haemostasis,
        surgery == 5,
    };
    unsigned mask = 0;
    for (int i = 0; i < 12; ++i)
        mask |= unsigned(required[i]) << i;
    return mask;
}

std::string textFor(unsigned mask)
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        if (mask & (1u << i))
            text += std::string("\r\n") + kLines[i];
    return text.empty() ? std::string("\r\ngeen vereiste onderzoeken") : text;
}

// The lines of kLines as bits, for what each rule asks for.
enum : unsigned {
    Ekg = 1u << 0,
    Nier = 1u << 1,
    Glyc = 1u << 2,
    Rx = 1u << 3,
    Bb = 1u << 4,
    Bbx = 1u << 5,
    Echo = 1u << 6,
    Long = 1u << 7,
    Cofo = 1u << 8,
    Hemo = 1u << 9,
    EvHemo = 1u << 10,
    Urine = 1u << 11,
};

// The cardiac risk reasons for each set of counted factors, bit i standing for factor i: under
// the EKG and RxTx lines, under each beta-blocker line with the threshold that chose it, and
// under the renal line with major surgery.
struct RiskReasons {
    std::array<std::string, 64> plain, shortLine, extendedLine, withMajor;
};

RiskReasons riskReasons()
{
    const char* factors[] = {"leeftijd > 70",
                             "ischemisch hartlijden",
                             "cordecompensatie",
                             "voorgeschiedenis TIA/CVA",
                             "diabetes: insulinedependent",
                             "nierlijden: gekend creatinine > 2"};
    RiskReasons reasons;
    for (unsigned set = 1; set < 64; ++set) {
        std::string named;
        for (unsigned i = 0; i < 6; ++i)
            if (set & (1u << i))
                named += (named.empty() ? ": " : ", ") + std::string(factors[i]);
        const int count = std::popcount(set);
        const std::string counted =
            std::to_string(count) +
            (count == 1 ? " cardiale risicofactor" : " cardiale risicofactoren");
        reasons.plain[set] = counted + named;
        reasons.shortLine[set] = counted + " (1 of 2)" + named;
        reasons.extendedLine[set] = counted + " (3 of meer)" + named;
        reasons.withMajor[set] = "majeure heelkunde bij " + reasons.plain[set];
    }
    return reasons;
}

// The rules of the table, numbered in rule order: the order of the reasons of a line.
enum TestRule : unsigned {
    RAge,
    RObese,
    RHypertension,
    RHypertensionMajor,
    RRisk,
    RRiskMajor,
    RHeartFailure,
    RLungModerate,
    RLungSevere,
    RLungSevereMajor,
    RRenal,
    RRenalHaemostasis,
    RDiabetes,
    RDiabetesMajor,
    RAnemia,
    RMajor,
    RLiver,
    RNeuroleptica,
    RAntidepressiva,
    RAntiAritmica,
    RAnthracyclines,
    RDiuretica,
    RDigitalis,
    RAnticoagulantia,
    RCorticoiden,
    RLaxativa,
    RUrogenital,
};

// For each line of kLines, the reasons it must show, in rule order.
struct ExpectedReasons {
    std::array<std::array<std::string_view, 12>, 12> reasons;
    std::array<unsigned, 12> count{};

    void add(unsigned, unsigned lines, std::string_view reason)
    {
        for (unsigned i = 0; i < 12; ++i)
            if (lines & (1u << i))
                reasons[i][count[i]++] = reason;
    }
    void dropLine(unsigned i) { count[i] = 0; }
    bool hasLine(unsigned i) const { return count[i] > 0; }
    unsigned lines() const
    {
        unsigned mask = 0;
        for (unsigned i = 0; i < 12; ++i)
            mask |= unsigned(count[i] > 0) << i;
        return mask;
    }
};

// For each line of kLines, the rules that ask for it as bits: cheap enough for every patient.
struct ExpectedRules {
    std::array<std::uint32_t, 12> rules{};

    void add(unsigned rule, unsigned lines, std::string_view)
    {
        for (; lines != 0; lines &= lines - 1)
            rules[unsigned(std::countr_zero(lines))] |= 1u << rule;
    }
    void dropLine(unsigned i) { rules[i] = 0; }
    bool hasLine(unsigned i) const { return rules[i] != 0; }
};

// The rules of the table in rule order: when each holds, what it asks for and why.
template <typename Expected>
Expected expectedFor(const AssessmentAnswers& a, const RiskReasons& risk)
{
    const auto& c = a.FrmComorbiditeit;
    const auto& g = a.FrmGeneesmiddelen;
    const int age = a.FrmLeeftijd.leeftijd;
    const int surgery = a.FrmHeelkunde.heelkunde;
    const int anesthesia = a.FrmAnesthesie.anesthesie;
    const bool major = surgery == 4;
    const unsigned factors = unsigned(age == 5) | unsigned(c.hartlijden) << 1 |
                             unsigned(c.hartfalen) << 2 | unsigned(c.tia_cva) << 3 |
                             unsigned(c.insulinedependent) << 4 | unsigned(c.creat_2) << 5;
    const bool atRisk = factors != 0;
    const bool severeLung = c.longlijden && c.ernstig && !c.matig;

    Expected e;
    const auto rule = [&e](unsigned number, bool holds, unsigned lines, std::string_view reason) {
        if (holds)
            e.add(number, lines, reason);
    };
    rule(RAge, age == 3, Ekg, "leeftijd 51 - 60");
    rule(RAge, age == 4, Ekg | Nier, "leeftijd 61 - 70");
    rule(RAge, age == 5, Ekg | Nier, "leeftijd > 70");
    rule(RObese, a.FrmObees.obees == 1, Glyc, "obees");
    rule(RHypertension, c.hypertensie, Ekg, "ernstige hypertensie");
    rule(RHypertensionMajor, c.hypertensie && major, Nier,
         "ernstige hypertensie met majeure heelkunde");
    rule(RRisk, atRisk, Ekg | Rx, risk.plain[factors]);
    rule(RRisk, atRisk && std::popcount(factors) <= 2, Bb, risk.shortLine[factors]);
    rule(RRisk, std::popcount(factors) >= 3, Bbx, risk.extendedLine[factors]);
    rule(RRiskMajor, atRisk && major, Nier, risk.withMajor[factors]);
    rule(RHeartFailure, atRisk && c.hartfalen, Echo, "cordecompensatie");
    rule(RLungModerate, c.longlijden && c.matig, Ekg | Rx,
         "longlijden: matige COPD, astma, restrictief longlijden");
    rule(RLungSevere, severeLung, Ekg | Rx | Long, "longlijden: ernstig (ASA 3)");
    rule(RLungSevereMajor, severeLung && major, Nier,
         "majeure heelkunde bij longlijden: ernstig (ASA 3)");
    rule(RRenal, c.nierlijden, Glyc | Ekg | Rx | Nier | Cofo, "nierlijden");
    if (anesthesia == 2)
        rule(RRenalHaemostasis, c.nierlijden, Hemo, "nierlijden met locoregionale anesthesie");
    else if (anesthesia == 3)
        rule(RRenalHaemostasis, c.nierlijden, Hemo, "nierlijden met anesthesie onbekend");
    else if (a.FrmAsa.asa == 3 && surgery == 3)
        rule(RRenalHaemostasis, c.nierlijden, Hemo,
             "nierlijden met ASA 3 en intermediaire heelkunde");
    else if (a.FrmAsa.asa == 3 && surgery == 4)
        rule(RRenalHaemostasis, c.nierlijden, Hemo, "nierlijden met ASA 3 en majeure heelkunde");
    rule(RDiabetes, c.diabetes, Glyc, "diabetes");
    rule(RDiabetesMajor, c.diabetes && major, Nier, "diabetes met majeure heelkunde");
    rule(RAnemia, c.anemie, Cofo, "voorgeschiedenis van anemie of recent bloedverlies");
    rule(RMajor, major, Cofo, "majeure heelkunde");
    rule(RLiver, c.leverziekte && anesthesia == 2, Hemo,
         "leverziekte of ethylabusus met locoregionale anesthesie");
    rule(RNeuroleptica, g.neuroleptica, Ekg, "neuroleptica");
    rule(RAntidepressiva, g.antidepressiva, Ekg, "tricyclische antidepressiva");
    rule(RAntiAritmica, g.anti_aritmica, Ekg, "anti-aritmica");
    rule(RAnthracyclines, g.anthracyclines, Ekg,
         "voorgeschiedenis van anthracyclines (adriamycine, bleomycine)");
    rule(RDiuretica, g.diuretica, Ekg | Nier, "diuretica");
    rule(RDigitalis, g.digitalis, Ekg | Nier, "digitalis");
    rule(RAnticoagulantia, g.anticoagulantia, EvHemo, "anticoagulantia");
    rule(RCorticoiden, g.corticoiden, Glyc, "corticoiden");
    rule(RLaxativa, g.laxativa, Nier, "laxativa");
    rule(RUrogenital, surgery == 5, Urine, "heelkunde: urogenitale, heupprothese");
    // The weaker haemostasis line is not printed beside the full one, so its rule gives no reason.
    if (e.hasLine(9))
        e.dropLine(10);
    return e;
}

// The patient with the drugs of the combination meds, bit i standing for drug i of the page.
AssessmentAnswers withDrugs(AssessmentAnswers a, unsigned meds)
{
    auto& g = a.FrmGeneesmiddelen;
    g.diuretica = meds & 1;
    g.laxativa = meds & 2;
    g.anticoagulantia = meds & 4;
    g.digitalis = meds & 8;
    g.corticoiden = meds & 16;
    g.anti_aritmica = meds & 32;
    g.antidepressiva = meds & 64;
    g.neuroleptica = meds & 128;
    g.anthracyclines = meds & 256;
    return a;
}

unsigned drugsOf(const AssessmentAnswers& a)
{
    const auto& g = a.FrmGeneesmiddelen;
    return unsigned(g.diuretica) | unsigned(g.laxativa) << 1 | unsigned(g.anticoagulantia) << 2 |
           unsigned(g.digitalis) << 3 | unsigned(g.corticoiden) << 4 |
           unsigned(g.anti_aritmica) << 5 | unsigned(g.antidepressiva) << 6 |
           unsigned(g.neuroleptica) << 7 | unsigned(g.anthracyclines) << 8;
}

// The answers shown back. A ticked box is marked when the list without it, its sub-options
// cleared with it, is the same: bit i for box i of the comorbidity page, bit 10 + i for drug i
// of the medication page, in page order; B-blokkers (bit 19) is read by no rule.
using Comorbidity = preop::ComorbiditeitAnswers;
struct ComorbidityBox {
    bool Comorbidity::*flag;
    void (*untick)(Comorbidity&);
};
constexpr ComorbidityBox kComorbidityBoxes[10] = {
    {&Comorbidity::hypertensie, [](Comorbidity& c) { c.hypertensie = false; }},
    {&Comorbidity::hartlijden, [](Comorbidity& c) { c.hartlijden = false; }},
    {&Comorbidity::revascularisatie, [](Comorbidity& c) { c.revascularisatie = false; }},
    {&Comorbidity::hartfalen, [](Comorbidity& c) { c.hartfalen = false; }},
    {&Comorbidity::tia_cva, [](Comorbidity& c) { c.tia_cva = false; }},
    {&Comorbidity::diabetes, [](Comorbidity& c) { c.diabetes = c.insulinedependent = false; }},
    {&Comorbidity::nierlijden, [](Comorbidity& c) { c.nierlijden = c.creat_2 = false; }},
    {&Comorbidity::longlijden, [](Comorbidity& c) { c.longlijden = c.matig = c.ernstig = false; }},
    {&Comorbidity::anemie, [](Comorbidity& c) { c.anemie = false; }},
    {&Comorbidity::leverziekte, [](Comorbidity& c) { c.leverziekte = false; }},
};
constexpr unsigned kDrugBit = 10, kBBlokkersBit = 19;

// Straight from the line conditions: each ticked box taken away in turn.
std::uint32_t expectedWithoutInfluence(const AssessmentAnswers& a)
{
    const unsigned lines = expectedLines(a);
    std::uint32_t bits = 0;
    for (unsigned k = 0; k < 10; ++k) {
        if (!(a.FrmComorbiditeit.*kComorbidityBoxes[k].flag))
            continue;
        AssessmentAnswers without = a;
        kComorbidityBoxes[k].untick(without.FrmComorbiditeit);
        bits |= std::uint32_t(expectedLines(without) == lines) << k;
    }
    const unsigned meds = drugsOf(a);
    for (unsigned j = 0; j < 9; ++j)
        if (meds & (1u << j))
            bits |= std::uint32_t(expectedLines(withDrugs(a, meds & ~(1u << j))) == lines)
                    << (kDrugBit + j);
    return bits | std::uint32_t(a.FrmGeneesmiddelen.b_blokkers) << kBBlokkersBit;
}

// The same for every patient, too many to take each box away by the line conditions: a drug's
// lines add to those of the other answers (only the weaker haemostasis line depends on both),
// so each patient's marks come from the lines of the other answers with each comorbidity box
// taken away, once per state of them, and the lines of each drug combination.
struct LinesWithout {
    unsigned lines;               // of the other answers
    std::array<unsigned, 10> box; // of the other answers without comorbidity box k
};

unsigned linesOf(const std::array<std::uint32_t, 12>& rules)
{
    unsigned lines = 0;
    for (unsigned i = 0; i < 12; ++i)
        lines |= unsigned(rules[i] != 0) << i;
    return lines;
}

unsigned withDrugLines(unsigned lines, unsigned drugLines)
{
    lines |= drugLines;
    return lines & Hemo ? lines & ~EvHemo : lines;
}

std::uint32_t withoutInfluence(const AssessmentAnswers& a, const LinesWithout& other,
                               const std::vector<unsigned>& drugLines)
{
    const unsigned meds = drugsOf(a);
    const unsigned lines = withDrugLines(other.lines, drugLines[meds]);
    std::uint32_t bits = 0;
    for (unsigned k = 0; k < 10; ++k)
        if (a.FrmComorbiditeit.*kComorbidityBoxes[k].flag)
            bits |= std::uint32_t(withDrugLines(other.box[k], drugLines[meds]) == lines) << k;
    for (unsigned j = 0; j < 9; ++j)
        if (meds & (1u << j))
            bits |= std::uint32_t(withDrugLines(other.lines, drugLines[meds & ~(1u << j)]) == lines)
                    << (kDrugBit + j);
    return bits | std::uint32_t(a.FrmGeneesmiddelen.b_blokkers) << kBBlokkersBit;
}

// The rows the explanation shows for what was entered, in the test's own words.
std::vector<std::string> expectedRows(const AssessmentAnswers& a, std::uint32_t without)
{
    const char* ages[] = {"", "< 16", "16 - 50", "51 - 60", "61 - 70", "> 70"};
    const char* surgeries[] = {"",        "cardiothoracale",          "mineure", "intermediaire",
                               "majeure", "urogenitale, heupprothese"};
    const char* yesNo[] = {"", "ja", "nee"};
    const char* anesthesias[] = {"", "algemene", "locoregionale", "onbekend"};
    std::vector<std::string> rows = {
        std::string("Leeftijd: ") + ages[a.FrmLeeftijd.leeftijd],
        std::string("Heelkunde: ") + surgeries[a.FrmHeelkunde.heelkunde],
        "ASA-classificatie: ASA " + std::to_string(a.FrmAsa.asa),
        std::string("Obesitas (BMI > 30): ") + yesNo[a.FrmObees.obees],
    };
    if (a.FrmAsa.asa == 1) {
        rows.push_back(std::string("Anemie of recent bloedverlies: ") + yesNo[a.FrmAnemie.anemie]);
        return rows;
    }
    const auto& c = a.FrmComorbiditeit;
    const auto& g = a.FrmGeneesmiddelen;
    const char* insulin[] = {"", "niet insulinedependent", "insulinedependent"};
    const char* kidney[] = {"", "gekend creatinine <= 2", "gekend creatinine > 2",
                            "creatinine niet gekend"};
    const char* lung[] = {"", "matige COPD, astma, restrictief longlijden", "ernstig (ASA 3)"};
    const std::pair<bool, std::string> boxes[] = {
        {c.hypertensie, "ernstige hypertensie"},
        {c.hartlijden, "ischemisch hartlijden"},
        {c.revascularisatie, "revascularisatie"},
        {c.hartfalen, "cordecompensatie"},
        {c.tia_cva, "voorgeschiedenis TIA/CVA"},
        {c.diabetes,
         std::string("diabetes") + (c.keuze_insuline ? ": " : "") + insulin[c.keuze_insuline]},
        {c.nierlijden,
         std::string("nierlijden") + (c.keuze_nierlijden ? ": " : "") + kidney[c.keuze_nierlijden]},
        {c.longlijden,
         std::string("longlijden") + (c.keuze_longlijden ? ": " : "") + lung[c.keuze_longlijden]},
        {c.anemie, "voorgeschiedenis van anemie of recent bloedverlies"},
        {c.leverziekte, "leverziekte of ethylabusus"},
        {}, // the medication page from bit 10
        {g.diuretica, "diuretica"},
        {g.laxativa, "laxativa"},
        {g.anticoagulantia, "anticoagulantia"},
        {g.digitalis, "digitalis"},
        {g.corticoiden, "corticoiden"},
        {g.anti_aritmica, "anti-aritmica"},
        {g.antidepressiva, "tricyclische antidepressiva"},
        {g.neuroleptica, "neuroleptica"},
        {g.anthracyclines, "voorgeschiedenis van anthracyclines (adriamycine, bleomycine)"},
        {g.b_blokkers, "B-blokkers"},
    };
    const auto boxRow = [&](std::string row, unsigned first, unsigned last) {
        std::string separator = ": ";
        for (unsigned i = first; i < last; ++i) {
            if (!boxes[i].first)
                continue;
            const unsigned bit = i < 10 ? i : i - 1;
            row += separator + boxes[i].second +
                   ((without >> bit) & 1 ? " (lijst ongewijzigd zonder dit antwoord)" : "");
            separator = "; ";
        }
        return separator == ": " ? row + ": geen" : row;
    };
    rows.push_back(boxRow("Comorbiditeit", 0, 10));
    rows.push_back(boxRow("Geneesmiddelen", 11, 21));
    rows.push_back(std::string("Anesthesie: ") + anesthesias[a.FrmAnesthesie.anesthesie]);
    return rows;
}

std::vector<std::string> enteredRows(const AssessmentAnswers& a)
{
    std::vector<std::string> rows;
    for (const auto& row : preop::EnteredAnswers(a))
        rows.push_back(preop::RowText(row));
    return rows;
}

// Empty when the explanation shows the expected lines with the expected reasons and its lines
// joined give the result text; otherwise what is wrong.
std::string explanationFault(const std::vector<preop::ExplainedLine>& explained,
                             const std::vector<std::string_view>& lineTexts,
                             const ExpectedReasons& expected, const std::string& resultText)
{
    std::size_t at = 0;
    for (const auto& line : explained) {
        if (resultText.compare(at, 2, "\r\n") != 0 ||
            resultText.compare(at + 2, line.line.size(), line.line) != 0)
            return "the lines do not join to the result text at line '" + line.line + "'";
        at += 2 + line.line.size();
    }
    if (at != resultText.size())
        return "the lines join to a shorter text than the result";

    if (expected.lines() == 0) {
        if (explained.size() != 1 || explained[0].line != "geen vereiste onderzoeken" ||
            !explained[0].reasons.empty())
            return "expected the fallback line alone, without reasons";
        return {};
    }
    std::size_t k = 0;
    for (unsigned i = 0; i < 12; ++i) {
        if (expected.count[i] == 0)
            continue;
        if (k >= explained.size() || explained[k].line != lineTexts[i])
            return "expected the line '" + std::string(lineTexts[i]) + "'";
        const auto& reasons = explained[k].reasons;
        bool same = reasons.size() == expected.count[i];
        for (unsigned r = 0; same && r < expected.count[i]; ++r)
            same = reasons[r] == expected.reasons[i][r];
        if (!same) {
            std::string fault = "line '" + std::string(lineTexts[i]) + "': expected";
            for (unsigned r = 0; r < expected.count[i]; ++r)
                fault += " [" + std::string(expected.reasons[i][r]) + "]";
            fault += ", got";
            for (const auto& reason : reasons)
                fault += " [" + reason + "]";
            return fault;
        }
        ++k;
    }
    if (k != explained.size())
        return "the explanation has lines beyond the expected ones";
    return {};
}

// The comorbidity flag states that the page can produce: seven independent boxes, and the
// three boxes with sub-options in each of their possible states.
struct DiseaseState {
    bool parent, first, second;
};
constexpr DiseaseState kDiabetes[] = {
    {false, false, false}, {true, false, false}, {true, true, false}};
constexpr DiseaseState kNier[] = {{false, false, false}, {true, false, false}, {true, true, false}};
constexpr DiseaseState kLong[] = {
    {false, false, false}, {true, false, false}, {true, true, false}, {true, false, true}};
constexpr unsigned kDiseaseStates = 3 * 3 * 4;

constexpr unsigned kAllMedications = (1u << 9) - 1;

// The medication combinations to go through. The sanitizer build, many times slower, checks the
// memory safety of the same code: there each drug alone, none and all nine suffice.
std::vector<unsigned> medicationCombinations()
{
    std::vector<unsigned> combinations;
#ifdef PREOP_SANITIZED
    combinations = {0u, kAllMedications};
    for (unsigned i = 0; i < 9; ++i)
        combinations.push_back(1u << i);
#else
    for (unsigned meds = 0; meds <= kAllMedications; ++meds)
        combinations.push_back(meds);
#endif
    return combinations;
}

// The explanation's texts. The rules behind every line are checked for every patient; a reason's
// text depends only on answers other than the medication (age, the counted risk factors, the
// anesthesia, ASA class and surgery), the drugs' reasons on nothing. So the whole explanation, with
// its strings, is checked once per state of the other answers, with a medication combination
// that runs through all 512 as the states go by. The sanitizer build explains all nine drugs, the
// patients with the most reasons.
bool explainedMedication(unsigned meds, unsigned rotating)
{
#ifdef PREOP_SANITIZED
    (void)rotating;
    return meds == kAllMedications;
#else
    return meds == rotating;
#endif
}

std::string describe(const AssessmentAnswers& a, unsigned boxes, unsigned meds)
{
    return "age " + std::to_string(a.FrmLeeftijd.leeftijd) + " surgery " +
           std::to_string(a.FrmHeelkunde.heelkunde) + " asa " + std::to_string(a.FrmAsa.asa) +
           " obees " + std::to_string(a.FrmObees.obees) + " anesthesia " +
           std::to_string(a.FrmAnesthesie.anesthesie) + " boxes " + std::to_string(boxes) +
           " diabetes/nier/long " + std::to_string(a.FrmComorbiditeit.diabetes) +
           std::to_string(a.FrmComorbiditeit.insulinedependent) +
           std::to_string(a.FrmComorbiditeit.nierlijden) +
           std::to_string(a.FrmComorbiditeit.creat_2) +
           std::to_string(a.FrmComorbiditeit.longlijden) +
           std::to_string(a.FrmComorbiditeit.matig) + std::to_string(a.FrmComorbiditeit.ernstig) +
           " shown options " + std::to_string(a.FrmComorbiditeit.keuze_insuline) +
           std::to_string(a.FrmComorbiditeit.keuze_nierlijden) +
           std::to_string(a.FrmComorbiditeit.keuze_longlijden) + " meds " + std::to_string(meds) +
           (a.FrmGeneesmiddelen.b_blokkers ? " with B-blokkers" : "");
}

} // namespace

class TestAllCombinations : public QObject {
    Q_OBJECT
private slots:
    void everyValidPatient();
    void everyAsa1State();
};

void TestAllCombinations::everyValidPatient()
{
    std::vector<std::string> texts(1u << 12);
    for (unsigned mask = 0; mask < texts.size(); ++mask)
        texts[mask] = textFor(mask);
    const std::vector<std::string_view> lineTexts(kLines.begin(), kLines.end());
    const RiskReasons risk = riskReasons();

    // One unit of work per (age, surgery, ASA, obesity, anesthesia) pair of values.
    struct Base {
        int age, surgery, asa, obees, anesthesia;
    };
    std::vector<Base> bases;
    for (int age = 2; age <= 5; ++age)
        for (int surgery = 2; surgery <= 5; ++surgery)
            for (int asa = 2; asa <= 3; ++asa)
                for (int obees = 1; obees <= 2; ++obees)
                    for (int anesthesia = 1; anesthesia <= 3; ++anesthesia)
                        bases.push_back({age, surgery, asa, obees, anesthesia});

    const std::vector<unsigned> medications = medicationCombinations();
    // A drug's rules hold by its flag alone: the rules of each combination, to be added to those
    // of the other answers. Only the weaker haemostasis line depends on both.
    std::vector<std::array<std::uint32_t, 12>> medicationRules(kAllMedications + 1);
    for (unsigned meds = 0; meds <= kAllMedications; ++meds)
        medicationRules[meds] =
            expectedFor<ExpectedRules>(withDrugs(AssessmentAnswers{}, meds), risk).rules;
    const auto withMedication = [&medicationRules](const std::array<std::uint32_t, 12>& base,
                                                   unsigned meds) {
        std::array<std::uint32_t, 12> rules;
        for (unsigned line = 0; line < 12; ++line)
            rules[line] = base[line] | medicationRules[meds][line];
        if (rules[9] != 0)
            rules[10] = 0;
        return rules;
    };
    std::vector<unsigned> drugLines(kAllMedications + 1);
    for (unsigned meds = 0; meds <= kAllMedications; ++meds)
        drugLines[meds] = linesOf(medicationRules[meds]);
    std::atomic<std::size_t> next{0};
    std::atomic<long long> checked{0}, explained{0};
    std::mutex failureLock;
    std::vector<std::string> failures;
    const auto fail = [&](std::string failure) {
        std::lock_guard lock(failureLock);
        if (failures.size() < 5)
            failures.push_back(std::move(failure));
    };

    const auto work = [&] {
        long long count = 0, explainedCount = 0;
        for (std::size_t i; (i = next++) < bases.size();) {
            const Base& b = bases[i];
            AssessmentAnswers a;
            a.FrmLeeftijd.leeftijd = std::int16_t(b.age);
            a.FrmHeelkunde.heelkunde = std::int16_t(b.surgery);
            a.FrmAsa.asa = std::int16_t(b.asa);
            a.FrmObees.obees = std::int16_t(b.obees);
            a.FrmAnesthesie.anesthesie = std::int16_t(b.anesthesia);
            auto& c = a.FrmComorbiditeit;
            auto& g = a.FrmGeneesmiddelen;
            for (unsigned simple = 0; simple < (1u << 7); ++simple) {
                c.hypertensie = simple & 1;
                c.hartlijden = simple & 2;
                c.revascularisatie = simple & 4;
                c.hartfalen = simple & 8;
                c.tia_cva = simple & 16;
                c.anemie = simple & 32;
                c.leverziekte = simple & 64;
                for (unsigned disease = 0; disease < kDiseaseStates; ++disease) {
                    const DiseaseState& d = kDiabetes[disease / 12];
                    const DiseaseState& n = kNier[disease / 4 % 3];
                    const DiseaseState& l = kLong[disease % 4];
                    c.diabetes = d.parent;
                    c.insulinedependent = d.first;
                    c.nierlijden = n.parent;
                    c.creat_2 = n.first;
                    c.longlijden = l.parent;
                    c.matig = l.first;
                    c.ernstig = l.second;
                    g = {};
                    const auto baseRules = expectedFor<ExpectedRules>(a, risk).rules;
                    LinesWithout other{linesOf(baseRules), {}};
                    for (unsigned k = 0; k < 10; ++k) {
                        if (!(c.*kComorbidityBoxes[k].flag))
                            continue;
                        AssessmentAnswers without = a;
                        kComorbidityBoxes[k].untick(without.FrmComorbiditeit);
                        other.box[k] = linesOf(expectedFor<ExpectedRules>(without, risk).rules);
                    }
                    const unsigned state = (unsigned(i) * 128 + simple) * kDiseaseStates + disease;
                    const unsigned rotating = (state * 37u) & kAllMedications;
                    // The sub-option the page shows: where two record the same flags, each in
                    // turn as the states go by.
                    c.keuze_insuline = std::int16_t(d.first ? 2 : d.parent ? state % 2 : 0);
                    c.keuze_nierlijden = std::int16_t(n.first    ? 2
                                                      : n.parent ? (state % 3 == 2 ? 3 : state % 3)
                                                                 : 0);
                    c.keuze_longlijden = std::int16_t(l.first ? 1 : l.second ? 2 : 0);
                    for (const unsigned meds : medications) {
                        g = withDrugs(a, meds).FrmGeneesmiddelen;
                        g.b_blokkers = ((state + meds) >> 2) & 1;
                        ++count;
                        const unsigned mask = expectedLines(a);
                        const std::string text = preop::ComputeTestsAsa23(a);
                        if (text != texts[mask])
                            fail(describe(a, simple, meds) + ": expected" + texts[mask]);
                        // The rules behind every line, for every patient: the explanation gives
                        // one reason per rule, and its texts are checked below.
                        if (preop::detail::LineRulesAsa23(a) != withMedication(baseRules, meds))
                            fail(describe(a, simple, meds) + ": the rules behind the lines differ");
                        // The boxes without influence, for every patient; their texts below.
                        const std::uint32_t without = withoutInfluence(a, other, drugLines);
                        if (preop::WithoutInfluence(a) != without)
                            fail(describe(a, simple, meds) +
                                 ": the boxes without influence differ");
                        if (!explainedMedication(meds, rotating))
                            continue;
                        ++explainedCount;
                        const auto reasons = expectedFor<ExpectedReasons>(a, risk);
                        if (reasons.lines() != mask)
                            fail(describe(a, simple, meds) +
                                 ": the test's rules and its line conditions disagree");
                        const std::string fault =
                            explanationFault(*preop::ExplainTests(a), lineTexts, reasons, text);
                        if (!fault.empty())
                            fail(describe(a, simple, meds) + ": " + fault);
                        if (expectedWithoutInfluence(a) != without)
                            fail(describe(a, simple, meds) +
                                 ": the test's marks and its line conditions disagree");
                        if (enteredRows(a) != expectedRows(a, without))
                            fail(describe(a, simple, meds) + ": the answers shown back differ");
                    }
                }
            }
        }
        checked += count;
        explained += explainedCount;
    };

    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (auto& t : pool)
        t.join();

    for (const auto& f : failures)
        qWarning("%s", f.c_str());
    QVERIFY2(failures.empty(), "the rule set and the test's formulation disagree");
    // 192 base answers x 128 simple boxes x 3 x 3 x 4 sub-option states x the medications.
    const long long states = 192LL * 128 * kDiseaseStates;
    QCOMPARE(checked.load(), states * (long long)medications.size());
    // Once per state of the other answers, in either build.
    QCOMPARE(explained.load(), states);
    qInfo("%lld patients checked, %lld of them explained", checked.load(), explained.load());
}

// ASA 1: every state of its four answers, with the answers of the other branch left empty or all
// given, since the rule set must not read them.
void TestAllCombinations::everyAsa1State()
{
    const char* ageReasons[] = {
        "", "", "", "leeftijd 51 - 60", "leeftijd 61 - 70", "leeftijd > 70"};
    int states = 0;
    for (int age = 2; age <= 5; ++age)
        for (int surgery = 2; surgery <= 5; ++surgery)
            for (int obees = 1; obees <= 2; ++obees)
                for (int anemia = 1; anemia <= 2; ++anemia)
                    for (const bool otherBranch : {false, true}) {
                        AssessmentAnswers a;
                        a.FrmLeeftijd.leeftijd = std::int16_t(age);
                        a.FrmHeelkunde.heelkunde = std::int16_t(surgery);
                        a.FrmAsa.asa = 1;
                        a.FrmObees.obees = std::int16_t(obees);
                        a.FrmAnemie.anemie = std::int16_t(anemia);
                        if (otherBranch) {
                            auto& c = a.FrmComorbiditeit;
                            c.hypertensie = c.hartlijden = c.hartfalen = c.nierlijden = true;
                            c.creat_2 = c.anemie = c.leverziekte = true;
                            a.FrmGeneesmiddelen.diuretica = true;
                            a.FrmGeneesmiddelen.anticoagulantia = true;
                            a.FrmAnesthesie.anesthesie = 2;
                        }
                        ++states;

                        // The lines with their reasons, in output order.
                        std::vector<std::pair<std::string, std::vector<std::string>>> expected;
                        if (age == 3)
                            expected.push_back({"- neem EKG", {ageReasons[age]}});
                        if (age >= 4)
                            expected.push_back(
                                {"- neem nierfunctie, K+ en EKG", {ageReasons[age]}});
                        if (obees == 1)
                            expected.push_back({"- neem glycemie", {"obees"}});
                        std::vector<std::string> bloodCount;
                        if (anemia == 1)
                            bloodCount.push_back(
                                "voorgeschiedenis van anemie of recent bloedverlies");
                        if (surgery == 4)
                            bloodCount.push_back("majeure heelkunde");
                        if (!bloodCount.empty())
                            expected.push_back({"- neem Cofo", bloodCount});
                        if (surgery == 5)
                            expected.push_back(
                                {"- neem urinesediment", {"heelkunde: urogenitale, heupprothese"}});
                        if (expected.empty())
                            expected.push_back({"geen vereiste onderzoeken", {}});

                        std::string text;
                        for (const auto& line : expected)
                            text += "\r\n" + line.first;
                        const std::string patient =
                            "age " + std::to_string(age) + " surgery " + std::to_string(surgery) +
                            " obees " + std::to_string(obees) + " anemia " +
                            std::to_string(anemia) + (otherBranch ? " with" : " without") +
                            " the other branch";
                        QVERIFY2(preop::ComputeTestsAsa1(a) == text, patient.c_str());

                        // The dispatch by ASA class takes this rule set for ASA 1.
                        QVERIFY2(preop::ComputeTests(a) == text, patient.c_str());
                        const auto dispatched = preop::ExplainTests(a);
                        QVERIFY2(dispatched, patient.c_str());
                        const auto& explained = *dispatched;
                        QCOMPARE(explained.size(), expected.size());
                        for (std::size_t k = 0; k < expected.size(); ++k) {
                            QVERIFY2(explained[k].line == expected[k].first, patient.c_str());
                            QVERIFY2(explained[k].reasons == expected[k].second, patient.c_str());
                        }

                        // What was entered, without the other branch.
                        QVERIFY2(enteredRows(a) == expectedRows(a, 0), patient.c_str());
                    }
    QCOMPARE(states, 4 * 4 * 2 * 2 * 2);
}

QTEST_GUILESS_MAIN(TestAllCombinations)
#include "tst_all_combinations.moc"
