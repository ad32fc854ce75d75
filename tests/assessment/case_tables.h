// The case tables the rule sets are verified against: patients that tell the rules apart, each
// with the result text its rule set must give, and patients with the explanation of every line.
// Shared by the tests of the rules and of everything made from a patient's answers.
#pragma once

#include "assessment/answers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <vector>

namespace preop::testing {

using preop::AssessmentAnswers;

// An explanation as data: per line, the line followed by its reasons.
using Explanation = QList<QStringList>;

// Joins lines as a result text: a CR LF before every line.
inline std::string lines(std::initializer_list<const char*> items)
{
    // With "- neem EKG" and "- neem glycemie" this gives "\r\n- neem EKG\r\n- neem glycemie". No
    // items give an empty string, so a patient who needs no tests must be written with the
    // fallback line "geen vereiste onderzoeken", never with an empty list.
    std::string text;
    for (const char* item : items)
        text += std::string("\r\n") + item;
    return text;
}

// The default patient of the ASA 2 and 3 cases: ASA 2, 16 - 50, mineure, not obese, algemene.
inline AssessmentAnswers asa2Patient()
{
    // None of these answers asks for a line by itself, so every line a case expects comes from
    // what its change sets. Keep it that way: a default of leeftijd 3, for instance, would add EKG
    // to almost every list below.
    AssessmentAnswers a;
    a.FrmLeeftijd.leeftijd = 2;
    a.FrmHeelkunde.heelkunde = 2;
    a.FrmAsa.asa = 2;
    a.FrmObees.obees = 2;
    a.FrmAnesthesie.anesthesie = 1;
    return a;
}

// The codes follow the order of the choices: leeftijd 2 is 16 - 50 up to 5 for > 70, heelkunde 2
// mineure, 3 intermediaire, 4 majeure, 5 urogenitale, and obees and anemie 1 for ja, 2 for nee.
// All four parameters are int, so swapped arguments still compile. The comorbidity, medication and
// anesthesia answers keep their defaults.
inline AssessmentAnswers asa1Patient(int leeftijd, int heelkunde, int obees, int anemie)
{
    AssessmentAnswers a;
    // The parameters are int so that cases can pass plain literals; the cast spells out the
    // narrowing to 16 bits, which loses nothing for codes from 1 to 5.
    a.FrmLeeftijd.leeftijd = static_cast<std::int16_t>(leeftijd);
    a.FrmHeelkunde.heelkunde = static_cast<std::int16_t>(heelkunde);
    a.FrmAsa.asa = 1;
    a.FrmObees.obees = static_cast<std::int16_t>(obees);
    a.FrmAnemie.anemie = static_cast<std::int16_t>(anemie);
    return a;
}

// Each call edits a fresh default patient, so no case can leak into the next. The change must take
// its argument by reference: a lambda with a value parameter would compile, edit its own copy and
// leave the default patient unchanged.
template <typename Change> AssessmentAnswers asa2With(Change change)
{
    AssessmentAnswers a = asa2Patient();
    change(a);
    return a;
}

// The name is a bare pointer. The tables give it string literals, which outlive the vector
// returned by value; the characters of a temporary std::string would be gone by the time a test
// printed them.
struct ResultCase {
    const char* name;
    AssessmentAnswers answers;
    std::string expected; // the result text
};

// In expected, the first string of each inner list is the line and the rest are its reasons in
// rule order. Order counts, since QList compares element by element. A line without reasons is a
// list of one string.
struct ExplanationCase {
    const char* name;
    AssessmentAnswers answers;
    Explanation expected;
};

// ASA 1 patients and their lists.
inline std::vector<ResultCase> asa1Cases()
{
    std::vector<ResultCase> cases;

    // The first two patients differ in heelkunde alone, 2 against 3: for ASA 1 intermediaire
    // surgery asks for nothing, and surgery starts to matter at 4.
    cases.push_back(
        {"16-50 nothing", asa1Patient(2, 2, 2, 2), lines({"geen vereiste onderzoeken"})});
    cases.push_back(
        {"16-50 intermediaire", asa1Patient(2, 3, 2, 2), lines({"geen vereiste onderzoeken"})});
    // The three age steps. Leeftijd 3 asks for EKG alone; 4 and 5 ask for the combined line that
    // already names EKG, so "- neem EKG" must not stand beside it.
    cases.push_back({"51-60", asa1Patient(3, 2, 2, 2), lines({"- neem EKG"})});
    cases.push_back({"61-70", asa1Patient(4, 2, 2, 2), lines({"- neem nierfunctie, K+ en EKG"})});
    cases.push_back({">70", asa1Patient(5, 3, 2, 2), lines({"- neem nierfunctie, K+ en EKG"})});
    cases.push_back({">70 everything", asa1Patient(5, 4, 1, 1),
                     lines({"- neem nierfunctie, K+ en EKG", "- neem glycemie", "- neem Cofo"})});
    // Anemie and majeure surgery both ask for Cofo, which may be printed once. The two cases after
    // this one set each cause alone, because the combined case would still pass if one of the two
    // rules were lost.
    cases.push_back({"anemie and majeure once", asa1Patient(2, 4, 2, 1), lines({"- neem Cofo"})});
    cases.push_back({"anemie alone", asa1Patient(2, 2, 2, 1), lines({"- neem Cofo"})});
    cases.push_back({"majeure alone", asa1Patient(2, 4, 2, 2), lines({"- neem Cofo"})});
    // Heelkunde 5 is not a heavier form of 4: it asks for urinesediment and does not bring the
    // Cofo of majeure surgery.
    cases.push_back({"51-60 urogenitaal", asa1Patient(3, 5, 2, 2),
                     lines({"- neem EKG", "- neem urinesediment"})});
    cases.push_back(
        {"obese 51-60", asa1Patient(3, 2, 1, 2), lines({"- neem EKG", "- neem glycemie"})});
    // The longest list ASA 1 can give, and so the case that fixes the order of its lines. As
    // heelkunde is 5 and not 4, Cofo comes from anemie here.
    cases.push_back({"all four lines", asa1Patient(4, 5, 1, 1),
                     lines({"- neem nierfunctie, K+ en EKG", "- neem glycemie", "- neem Cofo",
                            "- neem urinesediment"})});
    return cases;
}

// ASA 2 and 3 patients and their lists.
inline std::vector<ResultCase> asa23Cases()
{
    std::vector<ResultCase> cases;

    using A = AssessmentAnswers;
    // The texts are written out here instead of being taken from the program's catalogue, so a
    // changed wording there makes the cases fail. They are const char* because lines() takes a
    // list of those.
    const char* geen = "geen vereiste onderzoeken";
    const char* ekg = "- neem EKG";
    const char* nier = "- neem nierfunctie en K+";
    const char* glyc = "- neem glycemie";
    const char* rx = "- neem RxTx";
    // The two B-blokkers lines exclude each other: this one is for 1 or 2 cardiac risk factors,
    // the longer one for 3 or more. The longer text begins with the shorter, so a search for the
    // short one would find both; compare whole texts.
    const char* bb = "- B-blokkers, zo geen CI";
    const char* bbx = "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht";
    const char* echo = "- neem Echo cor";
    const char* long_ = "- neem longfunctie";
    const char* cofo = "- neem Cofo";
    const char* hemo = "- neem hemostase";
    // Printed for anticoagulantia, but only when the full hemostase line is not required by
    // another rule.
    const char* evhemo = "- neem eventueel hemostase (individuele indicatiestelling)";
    const char* urine = "- neem urinesediment";

    cases.push_back({"nothing", asa2Patient(), lines({geen})});
    // Revascularisatie is not one of the six counted risk factors. If it were counted, this
    // patient would get EKG, RxTx and B-blokkers.
    cases.push_back({"revascularisatie only",
                     asa2With([](A& a) { a.FrmComorbiditeit.revascularisatie = true; }),
                     lines({geen})});
    // What the pages record only to show it back.
    cases.push_back({"B-blokkers only",
                     asa2With([](A& a) { a.FrmGeneesmiddelen.b_blokkers = true; }), lines({geen})});
    // The keuze_ fields record which sub-option the page shows, while the rules read the flags
    // insulinedependent, creat_2, matig and ernstig. A rule that read keuze_insuline by mistake
    // would count a risk factor here and lose the fallback line.
    cases.push_back({"sub-options shown without their boxes", asa2With([](A& a) {
                         a.FrmComorbiditeit.keuze_insuline = 2;
                         a.FrmComorbiditeit.keuze_nierlijden = 2;
                         a.FrmComorbiditeit.keuze_longlijden = 2;
                     }),
                     lines({geen})});
    // Age builds up in steps: 3 asks for EKG, 4 adds nierfunctie en K+, and 5 is also a cardiac
    // risk factor, which by itself adds RxTx and the short B-blokkers line.
    cases.push_back({"51-60", asa2With([](A& a) { a.FrmLeeftijd.leeftijd = 3; }), lines({ekg})});
    cases.push_back(
        {"61-70", asa2With([](A& a) { a.FrmLeeftijd.leeftijd = 4; }), lines({ekg, nier})});
    cases.push_back({">70 counts as risk", asa2With([](A& a) { a.FrmLeeftijd.leeftijd = 5; }),
                     lines({ekg, nier, rx, bb})});
    // Hartlijden, hartfalen and tia_cva make three factors, the lowest count that gives the long
    // B-blokkers line. The next case drops tia_cva and so falls back to the short one, which pins
    // the boundary between 2 and 3. Echo cor stays in both, as it hangs on hartfalen and not on
    // the count.
    cases.push_back({"risk 3", asa2With([](A& a) {
                         a.FrmComorbiditeit.hartlijden = a.FrmComorbiditeit.hartfalen = true;
                         a.FrmComorbiditeit.tia_cva = true;
                     }),
                     lines({ekg, rx, bbx, echo})});
    cases.push_back({"risk 2", asa2With([](A& a) {
                         a.FrmComorbiditeit.hartlijden = a.FrmComorbiditeit.hartfalen = true;
                     }),
                     lines({ekg, rx, bb, echo})});
    // All six factors: age above 70, hartlijden, hartfalen, tia_cva, insulinedependent and
    // creat_2. Diabetes and nierlijden are set because their sub-options belong to them, and do
    // not count themselves. Hemostase stays out even with nierlijden, since the patient is ASA 2
    // under algemene anesthesia.
    cases.push_back({"risk 6", asa2With([](A& a) {
                         auto& c = a.FrmComorbiditeit;
                         a.FrmLeeftijd.leeftijd = 5;
                         c.hartlijden = c.hartfalen = c.tia_cva = true;
                         c.diabetes = c.insulinedependent = true;
                         c.nierlijden = c.creat_2 = true;
                     }),
                     lines({ekg, nier, glyc, rx, bbx, echo, cofo})});
    // Neither one risk factor nor majeure surgery asks for nierfunctie en K+ alone; together they
    // do. Cofo comes from the surgery.
    cases.push_back({"risk with majeure adds renal", asa2With([](A& a) {
                         a.FrmComorbiditeit.tia_cva = true;
                         a.FrmHeelkunde.heelkunde = 4;
                     }),
                     lines({ekg, nier, rx, bb, cofo})});
    // Diabetes alone gives glycemie. Insulinedependent makes it a risk factor, hence EKG, RxTx and
    // B-blokkers in the next case; majeure surgery instead adds nierfunctie en K+ and Cofo, still
    // without EKG, in the one after.
    cases.push_back({"diabetes niet insulinedependent",
                     asa2With([](A& a) { a.FrmComorbiditeit.diabetes = true; }), lines({glyc})});
    cases.push_back({"diabetes insulinedependent", asa2With([](A& a) {
                         a.FrmComorbiditeit.diabetes = a.FrmComorbiditeit.insulinedependent = true;
                     }),
                     lines({ekg, glyc, rx, bb})});
    cases.push_back({"diabetes majeure", asa2With([](A& a) {
                         a.FrmComorbiditeit.diabetes = true;
                         a.FrmHeelkunde.heelkunde = 4;
                     }),
                     lines({nier, glyc, cofo})});
    cases.push_back({"anticoagulantia only",
                     asa2With([](A& a) { a.FrmGeneesmiddelen.anticoagulantia = true; }),
                     lines({evhemo})});
    // Nierlijden with locoregionale anesthesia requires the full hemostase line, so the weaker one
    // that anticoagulantia asks for is left out.
    cases.push_back({"anticoagulantia nierlijden locoregionaal", asa2With([](A& a) {
                         a.FrmGeneesmiddelen.anticoagulantia = true;
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmAnesthesie.anesthesie = 2;
                     }),
                     lines({ekg, nier, glyc, rx, cofo, hemo})});
    // Four cases mark out when nierlijden needs hemostase under algemene anesthesia: ASA 3
    // together with heelkunde 3 or 4. This one fails on the ASA class, the next two meet both
    // conditions, and the fourth fails on mineure surgery.
    cases.push_back({"nierlijden algemene majeure asa2", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmHeelkunde.heelkunde = 4;
                     }),
                     lines({ekg, nier, glyc, rx, cofo})});
    cases.push_back({"nierlijden algemene majeure asa3", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmHeelkunde.heelkunde = 4;
                         a.FrmAsa.asa = 3;
                     }),
                     lines({ekg, nier, glyc, rx, cofo, hemo})});
    cases.push_back({"nierlijden algemene intermediaire asa3", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmHeelkunde.heelkunde = 3;
                         a.FrmAsa.asa = 3;
                     }),
                     lines({ekg, nier, glyc, rx, cofo, hemo})});
    cases.push_back({"nierlijden algemene mineure asa3", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmAsa.asa = 3;
                     }),
                     lines({ekg, nier, glyc, rx, cofo})});
    // With anesthesie 3, onbekend, nierlijden asks for hemostase whatever the ASA class or
    // surgery, as it does for locoregionale.
    cases.push_back({"nierlijden onbekend asa2 mineure", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmAnesthesie.anesthesie = 3;
                     }),
                     lines({ekg, nier, glyc, rx, cofo, hemo})});
    // Compared with nierlijden alone, creat_2 adds just the B-blokkers line: EKG and RxTx, which a
    // risk factor also asks for, are already there.
    cases.push_back({"nierlijden creat>2", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = a.FrmComorbiditeit.creat_2 = true;
                     }),
                     lines({ekg, nier, glyc, rx, bb, cofo})});
    // Leverziekte asks for hemostase with locoregionale anesthesia alone. Unlike nierlijden, it
    // does not treat onbekend as a reason, which the next case checks.
    cases.push_back({"leverziekte locoregionaal", asa2With([](A& a) {
                         a.FrmComorbiditeit.leverziekte = true;
                         a.FrmAnesthesie.anesthesie = 2;
                     }),
                     lines({hemo})});
    cases.push_back({"leverziekte onbekend", asa2With([](A& a) {
                         a.FrmComorbiditeit.leverziekte = true;
                         a.FrmAnesthesie.anesthesie = 3;
                     }),
                     lines({geen})});
    cases.push_back({"leverziekte algemene",
                     asa2With([](A& a) { a.FrmComorbiditeit.leverziekte = true; }), lines({geen})});
    cases.push_back({"leverziekte locoregionaal with anticoagulantia", asa2With([](A& a) {
                         a.FrmComorbiditeit.leverziekte = true;
                         a.FrmAnesthesie.anesthesie = 2;
                         a.FrmGeneesmiddelen.anticoagulantia = true;
                     }),
                     lines({hemo})});
    // The box without matig or ernstig asks for nothing. Matig brings EKG and RxTx; ernstig adds
    // longfunctie and, with majeure surgery, nierfunctie en K+, so the three cases below separate
    // what comes from the severity and what from the surgery.
    cases.push_back({"longlijden without option",
                     asa2With([](A& a) { a.FrmComorbiditeit.longlijden = true; }), lines({geen})});
    cases.push_back({"longlijden matig majeure", asa2With([](A& a) {
                         a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.matig = true;
                         a.FrmHeelkunde.heelkunde = 4;
                     }),
                     lines({ekg, rx, cofo})});
    cases.push_back({"longlijden ernstig majeure", asa2With([](A& a) {
                         a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.ernstig = true;
                         a.FrmHeelkunde.heelkunde = 4;
                     }),
                     lines({ekg, nier, rx, long_, cofo})});
    cases.push_back({"longlijden ernstig mineure", asa2With([](A& a) {
                         a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.ernstig = true;
                     }),
                     lines({ekg, rx, long_})});
    // Hypertensie is no risk factor, so RxTx and B-blokkers stay out. With majeure surgery it adds
    // nierfunctie en K+, which neither asks for alone.
    cases.push_back({"hypertensie", asa2With([](A& a) { a.FrmComorbiditeit.hypertensie = true; }),
                     lines({ekg})});
    cases.push_back({"hypertensie majeure", asa2With([](A& a) {
                         a.FrmComorbiditeit.hypertensie = true;
                         a.FrmHeelkunde.heelkunde = 4;
                     }),
                     lines({ekg, nier, cofo})});
    cases.push_back(
        {"majeure only", asa2With([](A& a) { a.FrmHeelkunde.heelkunde = 4; }), lines({cofo})});
    cases.push_back(
        {"urogenitaal only", asa2With([](A& a) { a.FrmHeelkunde.heelkunde = 5; }), lines({urine})});
    // This is the anemie of the comorbidity page. The ASA 1 patients use FrmAnemie.anemie, a
    // separate answer that the ASA 2 and 3 patients leave at its default.
    cases.push_back({"comorbid anemie", asa2With([](A& a) { a.FrmComorbiditeit.anemie = true; }),
                     lines({cofo})});
    // One drug per case, so a rule that asks for a line too many or too few shows up under its own
    // name. Diuretica and digitalis ask for EKG and nierfunctie en K+, laxativa and corticoiden
    // for one other line, and the remaining four for EKG alone.
    cases.push_back({"diuretica", asa2With([](A& a) { a.FrmGeneesmiddelen.diuretica = true; }),
                     lines({ekg, nier})});
    cases.push_back({"digitalis", asa2With([](A& a) { a.FrmGeneesmiddelen.digitalis = true; }),
                     lines({ekg, nier})});
    cases.push_back(
        {"laxativa", asa2With([](A& a) { a.FrmGeneesmiddelen.laxativa = true; }), lines({nier})});
    cases.push_back({"corticoiden", asa2With([](A& a) { a.FrmGeneesmiddelen.corticoiden = true; }),
                     lines({glyc})});
    cases.push_back({"neuroleptica",
                     asa2With([](A& a) { a.FrmGeneesmiddelen.neuroleptica = true; }),
                     lines({ekg})});
    cases.push_back({"antidepressiva",
                     asa2With([](A& a) { a.FrmGeneesmiddelen.antidepressiva = true; }),
                     lines({ekg})});
    cases.push_back({"anti_aritmica",
                     asa2With([](A& a) { a.FrmGeneesmiddelen.anti_aritmica = true; }),
                     lines({ekg})});
    cases.push_back({"anthracyclines",
                     asa2With([](A& a) { a.FrmGeneesmiddelen.anthracyclines = true; }),
                     lines({ekg})});
    cases.push_back({"obese", asa2With([](A& a) { a.FrmObees.obees = 1; }), lines({glyc})});
    // Both causes ask for EKG and for nierfunctie en K+; each line must still appear once.
    cases.push_back({"nierlijden and diuretica once", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmGeneesmiddelen.diuretica = true;
                     }),
                     lines({ekg, nier, glyc, rx, cofo})});
    // Fixes the order of nine lines in one patient. Hartfalen is one factor, so the short
    // B-blokkers line applies; heelkunde is 5, so Cofo comes from anemie and nothing asks for
    // nierfunctie en K+.
    cases.push_back({"every line but the exclusive ones", asa2With([](A& a) {
                         auto& c = a.FrmComorbiditeit;
                         c.hartfalen = c.longlijden = c.ernstig = true;
                         a.FrmHeelkunde.heelkunde = 5;
                         a.FrmObees.obees = 1;
                         a.FrmAnesthesie.anesthesie = 2;
                         c.leverziekte = c.anemie = true;
                     }),
                     lines({ekg, glyc, rx, bb, echo, long_, cofo, hemo, urine})});
    return cases;
}

// Patients of both rule sets and the reasons for each line.
inline std::vector<ExplanationCase> explanationCases()
{
    std::vector<ExplanationCase> cases;

    using A = AssessmentAnswers;
    // The count and the named factors are kept apart because the B-blokkers reasons put their
    // threshold between them: "2 cardiale risicofactoren", then " (1 of 2)", then ": leeftijd >
    // 70, ischemisch hartlijden".
    const QString factors2 = ": leeftijd > 70, ischemisch hartlijden";
    const QString risk2 = "2 cardiale risicofactoren" + factors2;
    const QString factors3 =
        ": cordecompensatie, voorgeschiedenis TIA/CVA, diabetes: insulinedependent";
    const QString risk3 = "3 cardiale risicofactoren" + factors3;
    const QString severeLung = "longlijden: ernstig (ASA 3)";
    const QString moderateLung = "longlijden: matige COPD, astma, restrictief longlijden";

    cases.push_back(
        {"typical run: 51 - 60, majeure, ernstige hypertensie", asa2With([](A& a) {
             a.FrmLeeftijd.leeftijd = 3;
             a.FrmHeelkunde.heelkunde = 4;
             a.FrmComorbiditeit.hypertensie = true;
         }),
         Explanation{{"- neem EKG", "leeftijd 51 - 60", "ernstige hypertensie"},
                     {"- neem nierfunctie en K+", "ernstige hypertensie met majeure heelkunde"},
                     {"- neem Cofo", "majeure heelkunde"}}});
    cases.push_back({"nothing: the fallback without reasons", asa2Patient(),
                     Explanation{{"geen vereiste onderzoeken"}}});
    // Age above 70 appears twice under EKG, once as a reason of its own and once inside the risk
    // count, because two rules ask for that line. Under RxTx the risk rule stands alone.
    cases.push_back({"> 70 with ischemisch hartlijden", asa2With([](A& a) {
                         a.FrmLeeftijd.leeftijd = 5;
                         a.FrmComorbiditeit.hartlijden = true;
                     }),
                     Explanation{{"- neem EKG", "leeftijd > 70", risk2},
                                 {"- neem nierfunctie en K+", "leeftijd > 70"},
                                 {"- neem RxTx", risk2},
                                 {"- B-blokkers, zo geen CI",
                                  "2 cardiale risicofactoren (1 of 2)" + factors2}}});
    // A single factor takes the singular "risicofactor". Creat_2 gives the risk reasons and
    // nierlijden its own, so most lines show both, risk first; B-blokkers rests on the factor
    // alone.
    cases.push_back(
        {"one factor: a known creatinine above 2, with majeure", asa2With([](A& a) {
             a.FrmComorbiditeit.nierlijden = a.FrmComorbiditeit.creat_2 = true;
             a.FrmHeelkunde.heelkunde = 4;
         }),
         Explanation{
             {"- neem EKG", "1 cardiale risicofactor: nierlijden: gekend creatinine > 2",
              "nierlijden"},
             {"- neem nierfunctie en K+",
              "majeure heelkunde bij 1 cardiale risicofactor: nierlijden: gekend creatinine > 2",
              "nierlijden"},
             {"- neem glycemie", "nierlijden"},
             {"- neem RxTx", "1 cardiale risicofactor: nierlijden: gekend creatinine > 2",
              "nierlijden"},
             {"- B-blokkers, zo geen CI",
              "1 cardiale risicofactor (1 of 2): nierlijden: gekend creatinine > 2"},
             {"- neem Cofo", "nierlijden", "majeure heelkunde"}}});
    // Insulinedependent is counted and named among the three factors, while glycemie shows plain
    // "diabetes". Under nierfunctie en K+ two rules for majeure surgery hold, and each gives its
    // reason.
    cases.push_back({"risk 3 with majeure", asa2With([](A& a) {
                         auto& c = a.FrmComorbiditeit;
                         c.hartfalen = c.tia_cva = c.diabetes = c.insulinedependent = true;
                         a.FrmHeelkunde.heelkunde = 4;
                     }),
                     Explanation{{"- neem EKG", risk3},
                                 {"- neem nierfunctie en K+", "majeure heelkunde bij " + risk3,
                                  "diabetes met majeure heelkunde"},
                                 {"- neem glycemie", "diabetes"},
                                 {"- neem RxTx", risk3},
                                 {"- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht",
                                  "3 cardiale risicofactoren (3 of meer)" + factors3},
                                 {"- neem Echo cor", "cordecompensatie"},
                                 {"- neem Cofo", "majeure heelkunde"}}});
    // The dropped line takes its reason with it: anticoagulantia must not turn up among the
    // reasons for the full hemostase line.
    cases.push_back({"anticoagulantia gives way to hemostase", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmAnesthesie.anesthesie = 2;
                         a.FrmGeneesmiddelen.anticoagulantia = true;
                     }),
                     Explanation{{"- neem EKG", "nierlijden"},
                                 {"- neem nierfunctie en K+", "nierlijden"},
                                 {"- neem glycemie", "nierlijden"},
                                 {"- neem RxTx", "nierlijden"},
                                 {"- neem Cofo", "nierlijden"},
                                 {"- neem hemostase", "nierlijden met locoregionale anesthesie"}}});
    cases.push_back({"anticoagulantia alone",
                     asa2With([](A& a) { a.FrmGeneesmiddelen.anticoagulantia = true; }),
                     Explanation{{"- neem eventueel hemostase (individuele indicatiestelling)",
                                  "anticoagulantia"}}});
    cases.push_back(
        {"hemostase through ASA 3 and intermediaire", asa2With([](A& a) {
             a.FrmComorbiditeit.nierlijden = true;
             a.FrmAsa.asa = 3;
             a.FrmHeelkunde.heelkunde = 3;
         }),
         Explanation{{"- neem EKG", "nierlijden"},
                     {"- neem nierfunctie en K+", "nierlijden"},
                     {"- neem glycemie", "nierlijden"},
                     {"- neem RxTx", "nierlijden"},
                     {"- neem Cofo", "nierlijden"},
                     {"- neem hemostase", "nierlijden met ASA 3 en intermediaire heelkunde"}}});
    cases.push_back({"hemostase for the kidneys and the liver", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = a.FrmComorbiditeit.leverziekte = true;
                         a.FrmAnesthesie.anesthesie = 2;
                     }),
                     Explanation{{"- neem EKG", "nierlijden"},
                                 {"- neem nierfunctie en K+", "nierlijden"},
                                 {"- neem glycemie", "nierlijden"},
                                 {"- neem RxTx", "nierlijden"},
                                 {"- neem Cofo", "nierlijden"},
                                 {"- neem hemostase", "nierlijden met locoregionale anesthesie",
                                  "leverziekte of ethylabusus met locoregionale anesthesie"}}});
    cases.push_back({"hemostase with anesthesie onbekend", asa2With([](A& a) {
                         a.FrmComorbiditeit.nierlijden = true;
                         a.FrmAnesthesie.anesthesie = 3;
                     }),
                     Explanation{{"- neem EKG", "nierlijden"},
                                 {"- neem nierfunctie en K+", "nierlijden"},
                                 {"- neem glycemie", "nierlijden"},
                                 {"- neem RxTx", "nierlijden"},
                                 {"- neem Cofo", "nierlijden"},
                                 {"- neem hemostase", "nierlijden met anesthesie onbekend"}}});
    // The flags are set in another order than the reasons are expected in: antidepressiva is
    // assigned before neuroleptica, yet neuroleptica is shown first. Reasons follow the rule
    // order.
    cases.push_back(
        {"ernstig longlijden, majeure, medication in rule order", asa2With([](A& a) {
             a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.ernstig = true;
             a.FrmHeelkunde.heelkunde = 4;
             auto& g = a.FrmGeneesmiddelen;
             g.antidepressiva = g.neuroleptica = g.laxativa = g.corticoiden = true;
         }),
         Explanation{
             {"- neem EKG", severeLung, "neuroleptica", "tricyclische antidepressiva"},
             {"- neem nierfunctie en K+", "majeure heelkunde bij " + severeLung, "laxativa"},
             {"- neem glycemie", "corticoiden"},
             {"- neem RxTx", severeLung},
             {"- neem longfunctie", severeLung},
             {"- neem Cofo", "majeure heelkunde"}}});
    cases.push_back(
        {"obees, matig longlijden, urogenitale", asa2With([](A& a) {
             a.FrmObees.obees = 1;
             a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.matig = true;
             a.FrmHeelkunde.heelkunde = 5;
         }),
         Explanation{{"- neem EKG", moderateLung},
                     {"- neem glycemie", "obees"},
                     {"- neem RxTx", moderateLung},
                     {"- neem urinesediment", "heelkunde: urogenitale, heupprothese"}}});
    cases.push_back(
        {"comorbid anemie, diuretica and digitalis", asa2With([](A& a) {
             a.FrmComorbiditeit.anemie = true;
             a.FrmGeneesmiddelen.diuretica = a.FrmGeneesmiddelen.digitalis = true;
         }),
         Explanation{{"- neem EKG", "diuretica", "digitalis"},
                     {"- neem nierfunctie en K+", "diuretica", "digitalis"},
                     {"- neem Cofo", "voorgeschiedenis van anemie of recent bloedverlies"}}});
    // The ASA 1 cases show that the same wording serves both rule sets. Here the anemie reason
    // comes from FrmAnemie and precedes majeure heelkunde under Cofo.
    cases.push_back(
        {"ASA 1: > 70, obese, anemie and majeure", asa1Patient(5, 4, 1, 1),
         Explanation{{"- neem nierfunctie, K+ en EKG", "leeftijd > 70"},
                     {"- neem glycemie", "obees"},
                     {"- neem Cofo", "voorgeschiedenis van anemie of recent bloedverlies",
                      "majeure heelkunde"}}});
    cases.push_back(
        {"ASA 1: 51 - 60, urogenitale", asa1Patient(3, 5, 2, 2),
         Explanation{{"- neem EKG", "leeftijd 51 - 60"},
                     {"- neem urinesediment", "heelkunde: urogenitale, heupprothese"}}});
    cases.push_back(
        {"ASA 1: nothing", asa1Patient(2, 3, 2, 2), Explanation{{"geen vereiste onderzoeken"}}});
    return cases;
}

} // namespace preop::testing
