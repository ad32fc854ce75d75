// The two rule sets on the patients that tell their rules apart, their explanations, the choice
// of rule set by ASA class, the answers shown back, and the reset of the record.
#include "assessment/assessment.h"
#include "tests/assessment/rule_seam.h"

#include <QTest>
#include <cstring>

using preop::AssessmentAnswers;

Q_DECLARE_METATYPE(AssessmentAnswers)

// An explanation as data: per line, the line followed by its reasons.
using Explanation = QList<QStringList>;

namespace {

// Joins lines as a result text: a CR LF before every line.
std::string lines(std::initializer_list<const char*> items)
{
    std::string text;
    for (const char* item : items)
        text += std::string("\r\n") + item;
    return text;
}

// The default patient of the ASA 2 and 3 cases: ASA 2, 16 - 50, mineure, not obese, algemene.
AssessmentAnswers asa2Patient()
{
    AssessmentAnswers a;
    a.FrmLeeftijd.leeftijd = 2;
    a.FrmHeelkunde.heelkunde = 2;
    a.FrmAsa.asa = 2;
    a.FrmObees.obees = 2;
    a.FrmAnesthesie.anesthesie = 1;
    return a;
}

AssessmentAnswers asa1Patient(int leeftijd, int heelkunde, int obees, int anemie)
{
    AssessmentAnswers a;
    a.FrmLeeftijd.leeftijd = static_cast<std::int16_t>(leeftijd);
    a.FrmHeelkunde.heelkunde = static_cast<std::int16_t>(heelkunde);
    a.FrmAsa.asa = 1;
    a.FrmObees.obees = static_cast<std::int16_t>(obees);
    a.FrmAnemie.anemie = static_cast<std::int16_t>(anemie);
    return a;
}

template <typename Change> AssessmentAnswers asa2With(Change change)
{
    AssessmentAnswers a = asa2Patient();
    change(a);
    return a;
}

Explanation asData(const std::vector<preop::ExplainedLine>& lines)
{
    Explanation explanation;
    for (const auto& line : lines) {
        QStringList texts{QString::fromStdString(line.line)};
        for (const auto& reason : line.reasons)
            texts << QString::fromStdString(reason);
        explanation << texts;
    }
    return explanation;
}

} // namespace

class TestRules : public QObject {
    Q_OBJECT
private slots:
    void asa1_data();
    void asa1();
    void asa23_data();
    void asa23();
    void asa1IgnoresTheOtherBranch();
    void asa23IgnoresTheOtherBranch();
    void explanation_data();
    void explanation();
    void dispatchByAsaClass_data();
    void dispatchByAsaClass();
    void enteredAnswers_data();
    void enteredAnswers();
    void resetClearsEveryAnswer();
};

void TestRules::asa1_data()
{
    QTest::addColumn<AssessmentAnswers>("answers");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* name, AssessmentAnswers a, std::string expected) {
        QTest::newRow(name) << a << QString::fromStdString(expected);
    };
    row("16-50 nothing", asa1Patient(2, 2, 2, 2), lines({"geen vereiste onderzoeken"}));
    row("16-50 intermediaire", asa1Patient(2, 3, 2, 2), lines({"geen vereiste onderzoeken"}));
    row("51-60", asa1Patient(3, 2, 2, 2), lines({"- neem EKG"}));
    row("61-70", asa1Patient(4, 2, 2, 2), lines({"- neem nierfunctie, K+ en EKG"}));
    row(">70", asa1Patient(5, 3, 2, 2), lines({"- neem nierfunctie, K+ en EKG"}));
    row(">70 everything", asa1Patient(5, 4, 1, 1),
        lines({"- neem nierfunctie, K+ en EKG", "- neem glycemie", "- neem Cofo"}));
    row("anemie and majeure once", asa1Patient(2, 4, 2, 1), lines({"- neem Cofo"}));
    row("anemie alone", asa1Patient(2, 2, 2, 1), lines({"- neem Cofo"}));
    row("majeure alone", asa1Patient(2, 4, 2, 2), lines({"- neem Cofo"}));
    row("51-60 urogenitaal", asa1Patient(3, 5, 2, 2),
        lines({"- neem EKG", "- neem urinesediment"}));
    row("obese 51-60", asa1Patient(3, 2, 1, 2), lines({"- neem EKG", "- neem glycemie"}));
    row("all four lines", asa1Patient(4, 5, 1, 1),
        lines({"- neem nierfunctie, K+ en EKG", "- neem glycemie", "- neem Cofo",
               "- neem urinesediment"}));
}

void TestRules::asa1()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(preop::ComputeTestsAsa1(answers)), expected);
    // A second run with the same answers gives the same text.
    QCOMPARE(QString::fromStdString(preop::ComputeTestsAsa1(answers)), expected);
}

void TestRules::asa23_data()
{
    QTest::addColumn<AssessmentAnswers>("answers");
    QTest::addColumn<QString>("expected");

    using A = AssessmentAnswers;
    const auto row = [](const char* name, A a, std::string expected) {
        QTest::newRow(name) << a << QString::fromStdString(expected);
    };
    const char* geen = "geen vereiste onderzoeken";
    const char* ekg = "- neem EKG";
    const char* nier = "- neem nierfunctie en K+";
    const char* glyc = "- neem glycemie";
    const char* rx = "- neem RxTx";
    const char* bb = "- B-blokkers, zo geen CI";
    const char* bbx = "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht";
    const char* echo = "- neem Echo cor";
    const char* long_ = "- neem longfunctie";
    const char* cofo = "- neem Cofo";
    const char* hemo = "- neem hemostase";
    const char* evhemo = "- neem eventueel hemostase (individuele indicatiestelling)";
    const char* urine = "- neem urinesediment";

    row("nothing", asa2Patient(), lines({geen}));
    row("revascularisatie only", asa2With([](A& a) { a.FrmComorbiditeit.revascularisatie = true; }),
        lines({geen}));
    // What the pages record only to show it back.
    row("B-blokkers only", asa2With([](A& a) { a.FrmGeneesmiddelen.b_blokkers = true; }),
        lines({geen}));
    row("sub-options shown without their boxes", asa2With([](A& a) {
            a.FrmComorbiditeit.keuze_insuline = 2;
            a.FrmComorbiditeit.keuze_nierlijden = 2;
            a.FrmComorbiditeit.keuze_longlijden = 2;
        }),
        lines({geen}));
    row("51-60", asa2With([](A& a) { a.FrmLeeftijd.leeftijd = 3; }), lines({ekg}));
    row("61-70", asa2With([](A& a) { a.FrmLeeftijd.leeftijd = 4; }), lines({ekg, nier}));
    row(">70 counts as risk", asa2With([](A& a) { a.FrmLeeftijd.leeftijd = 5; }),
        lines({ekg, nier, rx, bb}));
    row("risk 3", asa2With([](A& a) {
            a.FrmComorbiditeit.hartlijden = a.FrmComorbiditeit.hartfalen = true;
            a.FrmComorbiditeit.tia_cva = true;
        }),
        lines({ekg, rx, bbx, echo}));
    row("risk 2",
        asa2With([](A& a) { a.FrmComorbiditeit.hartlijden = a.FrmComorbiditeit.hartfalen = true; }),
        lines({ekg, rx, bb, echo}));
    row("risk 6", asa2With([](A& a) {
            auto& c = a.FrmComorbiditeit;
            a.FrmLeeftijd.leeftijd = 5;
            c.hartlijden = c.hartfalen = c.tia_cva = true;
            c.diabetes = c.insulinedependent = true;
            c.nierlijden = c.creat_2 = true;
        }),
        lines({ekg, nier, glyc, rx, bbx, echo, cofo}));
    row("risk with majeure adds renal", asa2With([](A& a) {
            a.FrmComorbiditeit.tia_cva = true;
            a.FrmHeelkunde.heelkunde = 4;
        }),
        lines({ekg, nier, rx, bb, cofo}));
    row("diabetes niet insulinedependent",
        asa2With([](A& a) { a.FrmComorbiditeit.diabetes = true; }), lines({glyc}));
    row("diabetes insulinedependent", asa2With([](A& a) {
            a.FrmComorbiditeit.diabetes = a.FrmComorbiditeit.insulinedependent = true;
        }),
        lines({ekg, glyc, rx, bb}));
    row("diabetes majeure", asa2With([](A& a) {
            a.FrmComorbiditeit.diabetes = true;
            a.FrmHeelkunde.heelkunde = 4;
        }),
        lines({nier, glyc, cofo}));
    row("anticoagulantia only", asa2With([](A& a) { a.FrmGeneesmiddelen.anticoagulantia = true; }),
        lines({evhemo}));
    row("anticoagulantia nierlijden locoregionaal", asa2With([](A& a) {
            a.FrmGeneesmiddelen.anticoagulantia = true;
            a.FrmComorbiditeit.nierlijden = true;
            a.FrmAnesthesie.anesthesie = 2;
        }),
        lines({ekg, nier, glyc, rx, cofo, hemo}));
    row("nierlijden algemene majeure asa2", asa2With([](A& a) {
            a.FrmComorbiditeit.nierlijden = true;
            a.FrmHeelkunde.heelkunde = 4;
        }),
        lines({ekg, nier, glyc, rx, cofo}));
    row("nierlijden algemene majeure asa3", asa2With([](A& a) {
            a.FrmComorbiditeit.nierlijden = true;
            a.FrmHeelkunde.heelkunde = 4;
            a.FrmAsa.asa = 3;
        }),
        lines({ekg, nier, glyc, rx, cofo, hemo}));
    row("nierlijden algemene intermediaire asa3", asa2With([](A& a) {
            a.FrmComorbiditeit.nierlijden = true;
            a.FrmHeelkunde.heelkunde = 3;
            a.FrmAsa.asa = 3;
        }),
        lines({ekg, nier, glyc, rx, cofo, hemo}));
    row("nierlijden algemene mineure asa3", asa2With([](A& a) {
            a.FrmComorbiditeit.nierlijden = true;
            a.FrmAsa.asa = 3;
        }),
        lines({ekg, nier, glyc, rx, cofo}));
    row("nierlijden onbekend asa2 mineure", asa2With([](A& a) {
            a.FrmComorbiditeit.nierlijden = true;
            a.FrmAnesthesie.anesthesie = 3;
        }),
        lines({ekg, nier, glyc, rx, cofo, hemo}));
    row("nierlijden creat>2",
        asa2With([](A& a) { a.FrmComorbiditeit.nierlijden = a.FrmComorbiditeit.creat_2 = true; }),
        lines({ekg, nier, glyc, rx, bb, cofo}));
    row("leverziekte locoregionaal", asa2With([](A& a) {
            a.FrmComorbiditeit.leverziekte = true;
            a.FrmAnesthesie.anesthesie = 2;
        }),
        lines({hemo}));
    row("leverziekte onbekend", asa2With([](A& a) {
            a.FrmComorbiditeit.leverziekte = true;
            a.FrmAnesthesie.anesthesie = 3;
        }),
        lines({geen}));
    row("leverziekte algemene", asa2With([](A& a) { a.FrmComorbiditeit.leverziekte = true; }),
        lines({geen}));
    row("leverziekte locoregionaal with anticoagulantia", asa2With([](A& a) {
            a.FrmComorbiditeit.leverziekte = true;
            a.FrmAnesthesie.anesthesie = 2;
            a.FrmGeneesmiddelen.anticoagulantia = true;
        }),
        lines({hemo}));
    row("longlijden without option", asa2With([](A& a) { a.FrmComorbiditeit.longlijden = true; }),
        lines({geen}));
    row("longlijden matig majeure", asa2With([](A& a) {
            a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.matig = true;
            a.FrmHeelkunde.heelkunde = 4;
        }),
        lines({ekg, rx, cofo}));
    row("longlijden ernstig majeure", asa2With([](A& a) {
            a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.ernstig = true;
            a.FrmHeelkunde.heelkunde = 4;
        }),
        lines({ekg, nier, rx, long_, cofo}));
    row("longlijden ernstig mineure",
        asa2With([](A& a) { a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.ernstig = true; }),
        lines({ekg, rx, long_}));
    row("hypertensie", asa2With([](A& a) { a.FrmComorbiditeit.hypertensie = true; }), lines({ekg}));
    row("hypertensie majeure", asa2With([](A& a) {
            a.FrmComorbiditeit.hypertensie = true;
            a.FrmHeelkunde.heelkunde = 4;
        }),
        lines({ekg, nier, cofo}));
    row("majeure only", asa2With([](A& a) { a.FrmHeelkunde.heelkunde = 4; }), lines({cofo}));
    row("urogenitaal only", asa2With([](A& a) { a.FrmHeelkunde.heelkunde = 5; }), lines({urine}));
    row("comorbid anemie", asa2With([](A& a) { a.FrmComorbiditeit.anemie = true; }), lines({cofo}));
    row("diuretica", asa2With([](A& a) { a.FrmGeneesmiddelen.diuretica = true; }),
        lines({ekg, nier}));
    row("digitalis", asa2With([](A& a) { a.FrmGeneesmiddelen.digitalis = true; }),
        lines({ekg, nier}));
    row("laxativa", asa2With([](A& a) { a.FrmGeneesmiddelen.laxativa = true; }), lines({nier}));
    row("corticoiden", asa2With([](A& a) { a.FrmGeneesmiddelen.corticoiden = true; }),
        lines({glyc}));
    row("neuroleptica", asa2With([](A& a) { a.FrmGeneesmiddelen.neuroleptica = true; }),
        lines({ekg}));
    row("antidepressiva", asa2With([](A& a) { a.FrmGeneesmiddelen.antidepressiva = true; }),
        lines({ekg}));
    row("anti_aritmica", asa2With([](A& a) { a.FrmGeneesmiddelen.anti_aritmica = true; }),
        lines({ekg}));
    row("anthracyclines", asa2With([](A& a) { a.FrmGeneesmiddelen.anthracyclines = true; }),
        lines({ekg}));
    row("obese", asa2With([](A& a) { a.FrmObees.obees = 1; }), lines({glyc}));
    row("nierlijden and diuretica once", asa2With([](A& a) {
            a.FrmComorbiditeit.nierlijden = true;
            a.FrmGeneesmiddelen.diuretica = true;
        }),
        lines({ekg, nier, glyc, rx, cofo}));
    row("every line but the exclusive ones", asa2With([](A& a) {
            auto& c = a.FrmComorbiditeit;
            c.hartfalen = c.longlijden = c.ernstig = true;
            a.FrmHeelkunde.heelkunde = 5;
            a.FrmObees.obees = 1;
            a.FrmAnesthesie.anesthesie = 2;
            c.leverziekte = c.anemie = true;
        }),
        lines({ekg, glyc, rx, bb, echo, long_, cofo, hemo, urine}));
}

void TestRules::asa23()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(preop::ComputeTestsAsa23(answers)), expected);

    // ASA 2 and 3 differ only in the renal haemostasis rule; for every other patient the class
    // changes nothing.
    AssessmentAnswers other = answers;
    other.FrmAsa.asa = answers.FrmAsa.asa == 2 ? 3 : 2;
    const bool renalHaemostasis =
        answers.FrmComorbiditeit.nierlijden && answers.FrmAnesthesie.anesthesie == 1 &&
        (answers.FrmHeelkunde.heelkunde == 3 || answers.FrmHeelkunde.heelkunde == 4);
    if (!renalHaemostasis)
        QCOMPARE(QString::fromStdString(preop::ComputeTestsAsa23(other)), expected);
}

void TestRules::asa1IgnoresTheOtherBranch()
{
    AssessmentAnswers a = asa1Patient(2, 2, 2, 2);
    const std::string plain = preop::ComputeTestsAsa1(a);
    auto& c = a.FrmComorbiditeit;
    c.hypertensie = c.hartlijden = c.hartfalen = c.nierlijden = c.creat_2 = c.anemie = true;
    a.FrmGeneesmiddelen.diuretica = a.FrmGeneesmiddelen.anticoagulantia = true;
    a.FrmAnesthesie.anesthesie = 2;
    QCOMPARE(preop::ComputeTestsAsa1(a), plain);
}

void TestRules::asa23IgnoresTheOtherBranch()
{
    AssessmentAnswers a = asa2Patient();
    a.FrmAnemie.anemie = 1;
    QCOMPARE(QString::fromStdString(preop::ComputeTestsAsa23(a)),
             QStringLiteral("\r\ngeen vereiste onderzoeken"));
}

void TestRules::explanation_data()
{
    QTest::addColumn<AssessmentAnswers>("answers");
    QTest::addColumn<Explanation>("expected");

    using A = AssessmentAnswers;
    const QString factors2 = ": leeftijd > 70, ischemisch hartlijden";
    const QString risk2 = "2 cardiale risicofactoren" + factors2;
    const QString factors3 =
        ": cordecompensatie, voorgeschiedenis TIA/CVA, diabetes: insulinedependent";
    const QString risk3 = "3 cardiale risicofactoren" + factors3;
    const QString severeLung = "longlijden: ernstig (ASA 3)";
    const QString moderateLung = "longlijden: matige COPD, astma, restrictief longlijden";

    QTest::newRow("typical run: 51 - 60, majeure, ernstige hypertensie")
        << asa2With([](A& a) {
               a.FrmLeeftijd.leeftijd = 3;
               a.FrmHeelkunde.heelkunde = 4;
               a.FrmComorbiditeit.hypertensie = true;
           })
        << Explanation{{"- neem EKG", "leeftijd 51 - 60", "ernstige hypertensie"},
                       {"- neem nierfunctie en K+", "ernstige hypertensie met majeure heelkunde"},
                       {"- neem Cofo", "majeure heelkunde"}};
    QTest::newRow("nothing: the fallback without reasons")
        << asa2Patient() << Explanation{{"geen vereiste onderzoeken"}};
    QTest::newRow("> 70 with ischemisch hartlijden")
        << asa2With([](A& a) {
               a.FrmLeeftijd.leeftijd = 5;
               a.FrmComorbiditeit.hartlijden = true;
           })
        << Explanation{
               {"- neem EKG", "leeftijd > 70", risk2},
               {"- neem nierfunctie en K+", "leeftijd > 70"},
               {"- neem RxTx", risk2},
               {"- B-blokkers, zo geen CI", "2 cardiale risicofactoren (1 of 2)" + factors2}};
    QTest::newRow("one factor: a known creatinine above 2, with majeure")
        << asa2With([](A& a) {
               a.FrmComorbiditeit.nierlijden = a.FrmComorbiditeit.creat_2 = true;
               a.FrmHeelkunde.heelkunde = 4;
           })
        << Explanation{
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
               {"- neem Cofo", "nierlijden", "majeure heelkunde"}};
    QTest::newRow("risk 3 with majeure")
        << asa2With([](A& a) {
               auto& c = a.FrmComorbiditeit;
               c.hartfalen = c.tia_cva = c.diabetes = c.insulinedependent = true;
               a.FrmHeelkunde.heelkunde = 4;
           })
        << Explanation{{"- neem EKG", risk3},
                       {"- neem nierfunctie en K+", "majeure heelkunde bij " + risk3,
                        "diabetes met majeure heelkunde"},
                       {"- neem glycemie", "diabetes"},
                       {"- neem RxTx", risk3},
                       {"- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht",
                        "3 cardiale risicofactoren (3 of meer)" + factors3},
                       {"- neem Echo cor", "cordecompensatie"},
                       {"- neem Cofo", "majeure heelkunde"}};
    QTest::newRow("anticoagulantia gives way to hemostase") << asa2With([](A& a) {
        a.FrmComorbiditeit.nierlijden = true;
        a.FrmAnesthesie.anesthesie = 2;
        a.FrmGeneesmiddelen.anticoagulantia = true;
    }) << Explanation{{"- neem EKG", "nierlijden"},
                      {"- neem nierfunctie en K+", "nierlijden"},
                      {"- neem glycemie", "nierlijden"},
                      {"- neem RxTx", "nierlijden"},
                      {"- neem Cofo", "nierlijden"},
                      {"- neem hemostase", "nierlijden met locoregionale anesthesie"}};
    QTest::newRow("anticoagulantia alone")
        << asa2With([](A& a) { a.FrmGeneesmiddelen.anticoagulantia = true; })
        << Explanation{
               {"- neem eventueel hemostase (individuele indicatiestelling)", "anticoagulantia"}};
    QTest::newRow("hemostase through ASA 3 and intermediaire")
        << asa2With([](A& a) {
               a.FrmComorbiditeit.nierlijden = true;
               a.FrmAsa.asa = 3;
               a.FrmHeelkunde.heelkunde = 3;
           })
        << Explanation{{"- neem EKG", "nierlijden"},
                       {"- neem nierfunctie en K+", "nierlijden"},
                       {"- neem glycemie", "nierlijden"},
                       {"- neem RxTx", "nierlijden"},
                       {"- neem Cofo", "nierlijden"},
                       {"- neem hemostase", "nierlijden met ASA 3 en intermediaire heelkunde"}};
    QTest::newRow("hemostase for the kidneys and the liver")
        << asa2With([](A& a) {
               a.FrmComorbiditeit.nierlijden = a.FrmComorbiditeit.leverziekte = true;
               a.FrmAnesthesie.anesthesie = 2;
           })
        << Explanation{{"- neem EKG", "nierlijden"},
                       {"- neem nierfunctie en K+", "nierlijden"},
                       {"- neem glycemie", "nierlijden"},
                       {"- neem RxTx", "nierlijden"},
                       {"- neem Cofo", "nierlijden"},
                       {"- neem hemostase", "nierlijden met locoregionale anesthesie",
                        "leverziekte of ethylabusus met locoregionale anesthesie"}};
    QTest::newRow("hemostase with anesthesie onbekend") << asa2With([](A& a) {
        a.FrmComorbiditeit.nierlijden = true;
        a.FrmAnesthesie.anesthesie = 3;
    }) << Explanation{{"- neem EKG", "nierlijden"},
                      {"- neem nierfunctie en K+", "nierlijden"},
                      {"- neem glycemie", "nierlijden"},
                      {"- neem RxTx", "nierlijden"},
                      {"- neem Cofo", "nierlijden"},
                      {"- neem hemostase", "nierlijden met anesthesie onbekend"}};
    QTest::newRow("ernstig longlijden, majeure, medication in rule order")
        << asa2With([](A& a) {
               a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.ernstig = true;
               a.FrmHeelkunde.heelkunde = 4;
               auto& g = a.FrmGeneesmiddelen;
               g.antidepressiva = g.neuroleptica = g.laxativa = g.corticoiden = true;
           })
        << Explanation{
               {"- neem EKG", severeLung, "neuroleptica", "tricyclische antidepressiva"},
               {"- neem nierfunctie en K+", "majeure heelkunde bij " + severeLung, "laxativa"},
               {"- neem glycemie", "corticoiden"},
               {"- neem RxTx", severeLung},
               {"- neem longfunctie", severeLung},
               {"- neem Cofo", "majeure heelkunde"}};
    QTest::newRow("obees, matig longlijden, urogenitale")
        << asa2With([](A& a) {
               a.FrmObees.obees = 1;
               a.FrmComorbiditeit.longlijden = a.FrmComorbiditeit.matig = true;
               a.FrmHeelkunde.heelkunde = 5;
           })
        << Explanation{{"- neem EKG", moderateLung},
                       {"- neem glycemie", "obees"},
                       {"- neem RxTx", moderateLung},
                       {"- neem urinesediment", "heelkunde: urogenitale, heupprothese"}};
    QTest::newRow("comorbid anemie, diuretica and digitalis")
        << asa2With([](A& a) {
               a.FrmComorbiditeit.anemie = true;
               a.FrmGeneesmiddelen.diuretica = a.FrmGeneesmiddelen.digitalis = true;
           })
        << Explanation{{"- neem EKG", "diuretica", "digitalis"},
                       {"- neem nierfunctie en K+", "diuretica", "digitalis"},
                       {"- neem Cofo", "voorgeschiedenis van anemie of recent bloedverlies"}};
    QTest::newRow("ASA 1: > 70, obese, anemie and majeure")
        << asa1Patient(5, 4, 1, 1)
        << Explanation{{"- neem nierfunctie, K+ en EKG", "leeftijd > 70"},
                       {"- neem glycemie", "obees"},
                       {"- neem Cofo", "voorgeschiedenis van anemie of recent bloedverlies",
                        "majeure heelkunde"}};
    QTest::newRow("ASA 1: 51 - 60, urogenitale")
        << asa1Patient(3, 5, 2, 2)
        << Explanation{{"- neem EKG", "leeftijd 51 - 60"},
                       {"- neem urinesediment", "heelkunde: urogenitale, heupprothese"}};
    QTest::newRow("ASA 1: nothing")
        << asa1Patient(2, 3, 2, 2) << Explanation{{"geen vereiste onderzoeken"}};
}

void TestRules::explanation()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(Explanation, expected);

    const auto explained = preop::ExplainTests(answers);
    QVERIFY(explained.has_value());
    QCOMPARE(asData(*explained), expected);
    // The lines joined are the result text.
    std::string joined;
    for (const auto& line : *explained)
        joined += "\r\n" + line.line;
    QCOMPARE(preop::ComputeTests(answers), std::optional<std::string>(joined));
}

void TestRules::dispatchByAsaClass_data()
{
    QTest::addColumn<int>("asa");
    QTest::addColumn<QString>("ruleSet");

    QTest::newRow("not answered") << 0 << "none";
    QTest::newRow("ASA 1") << 1 << "ASA 1";
    QTest::newRow("ASA 2") << 2 << "ASA 2 and 3";
    QTest::newRow("ASA 3") << 3 << "ASA 2 and 3";
    QTest::newRow("ASA 4") << 4 << "none";
    QTest::newRow("beyond the classes") << 5 << "none";
    QTest::newRow("negative") << -1 << "none";
}

void TestRules::dispatchByAsaClass()
{
    QFETCH(int, asa);
    QFETCH(QString, ruleSet);

    // Answers on both branches, so that the two rule sets give different lists.
    AssessmentAnswers a = asa1Patient(4, 4, 1, 1);
    a.FrmAsa.asa = std::int16_t(asa);
    a.FrmComorbiditeit.nierlijden = true;
    a.FrmAnesthesie.anesthesie = 2;
    QVERIFY(preop::ComputeTestsAsa1(a) != preop::ComputeTestsAsa23(a));

    const auto text = preop::ComputeTests(a);
    const auto explained = preop::ExplainTests(a);
    if (ruleSet == "none") {
        QVERIFY(!text.has_value());
        QVERIFY(!explained.has_value());
        return;
    }
    QVERIFY(text.has_value() && explained.has_value());
    const bool asa1 = ruleSet == "ASA 1";
    QCOMPARE(*text, asa1 ? preop::ComputeTestsAsa1(a) : preop::ComputeTestsAsa23(a));
    QCOMPARE(asData(*explained), asData(asa1 ? preop::testing::ExplainAsa1(a, {})
                                             : preop::testing::ExplainAsa23(a, {})));
}

void TestRules::enteredAnswers_data()
{
    QTest::addColumn<AssessmentAnswers>("answers");
    QTest::addColumn<QStringList>("expected");

    using A = AssessmentAnswers;
    const QString age = "Leeftijd: ", surgery = "Heelkunde: ", asa = "ASA-classificatie: ",
                  obese = "Obesitas (BMI > 30): ", comorbid = "Comorbiditeit: ",
                  drugs = "Geneesmiddelen: ", anesthesia = "Anesthesie: ";

    QTest::newRow("typical run") << asa2With([](A& a) {
        a.FrmLeeftijd.leeftijd = 3;
        a.FrmHeelkunde.heelkunde = 4;
        a.FrmComorbiditeit.hypertensie = true;
    })
                                 << QStringList{age + "51 - 60",
                                                surgery + "majeure",
                                                asa + "ASA 2",
                                                obese + "nee",
                                                comorbid + "ernstige hypertensie",
                                                drugs + "geen",
                                                anesthesia + "algemene"};
    // The answers that leave no trace in the list are marked, the others are not.
    QTest::newRow("boxes without influence")
        << asa2With([](A& a) {
               auto& c = a.FrmComorbiditeit;
               c.hartlijden = c.revascularisatie = c.longlijden = c.nierlijden = true;
               auto& g = a.FrmGeneesmiddelen;
               g.anticoagulantia = g.b_blokkers = g.diuretica = true;
               a.FrmAnesthesie.anesthesie = 2;
           })
        << QStringList{age + "16 - 50",
                       surgery + "mineure",
                       asa + "ASA 2",
                       obese + "nee",
                       comorbid + "ischemisch hartlijden; revascularisatie (lijst ongewijzigd "
                                  "zonder dit antwoord); nierlijden; "
                                  "longlijden (lijst ongewijzigd zonder dit antwoord)",
                       drugs + "diuretica (lijst ongewijzigd zonder dit antwoord); anticoagulantia "
                               "(lijst ongewijzigd zonder dit antwoord); "
                               "B-blokkers (lijst ongewijzigd zonder dit antwoord)",
                       anesthesia + "locoregionale"};
    // Unticking a box clears its sub-options as the page does: without diabetes the insulin
    // no longer counts, so three factors become two and the beta-blocker line changes.
    QTest::newRow("a sub-option's influence through its box")
        << asa2With([](A& a) {
               a.FrmObees.obees = 1;
               auto& c = a.FrmComorbiditeit;
               c.hartlijden = c.tia_cva = c.diabetes = c.insulinedependent = true;
               c.keuze_insuline = 2;
           })
        << QStringList{age + "16 - 50",
                       surgery + "mineure",
                       asa + "ASA 2",
                       obese + "ja",
                       comorbid + "ischemisch hartlijden; voorgeschiedenis TIA/CVA; diabetes: "
                                  "insulinedependent",
                       drugs + "geen",
                       anesthesia + "algemene"};
    QTest::newRow("the chosen sub-options as the page shows them")
        << asa2With([](A& a) {
               auto& c = a.FrmComorbiditeit;
               c.diabetes = c.nierlijden = c.longlijden = c.ernstig = true;
               c.keuze_insuline = 1;
               c.keuze_nierlijden = 3;
               c.keuze_longlijden = 2;
               a.FrmAsa.asa = 3;
               a.FrmAnesthesie.anesthesie = 3;
           })
        << QStringList{age + "16 - 50",
                       surgery + "mineure",
                       asa + "ASA 3",
                       obese + "nee",
                       comorbid + "diabetes: niet insulinedependent (lijst ongewijzigd zonder dit "
                                  "antwoord); nierlijden: "
                                  "creatinine niet gekend; longlijden: ernstig (ASA 3)",
                       drugs + "geen",
                       anesthesia + "onbekend"};
    // The path of ASA 1 has no boxes; what was ticked on the other path is not shown.
    QTest::newRow("ASA 1") <<
        [] {
            A a = asa1Patient(5, 5, 1, 1);
            a.FrmComorbiditeit.hypertensie = a.FrmGeneesmiddelen.diuretica = true;
            a.FrmAnesthesie.anesthesie = 2;
            return a;
        }()
                           << QStringList{age + "> 70", surgery + "urogenitale, heupprothese",
                                          asa + "ASA 1", obese + "ja",
                                          "Anemie of recent bloedverlies: ja"};
    QTest::newRow("outside the classes with a rule set") << A{} << QStringList{};
}

void TestRules::enteredAnswers()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(QStringList, expected);

    QStringList rows;
    for (const auto& row : preop::EnteredAnswers(answers)) {
        const std::string text = preop::RowText(row);
        rows << QString::fromStdString(text);
        // The row's text is its answer label and its answers.
        QVERIFY(text.starts_with(std::string(row.label) + ": "));
        for (const auto& answer : row.answers)
            QVERIFY(text.find(answer.caption) != std::string::npos);
    }
    QCOMPARE(rows, expected);
}

void TestRules::resetClearsEveryAnswer()
{
    AssessmentAnswers a;
    // Every field set, as after a long patient on both branches.
    std::memset(static_cast<void*>(&a), 1, sizeof a);
    QVERIFY(!(a.FrmGeneesmiddelen == preop::GeneesmiddelenAnswers{}));
    preop::ResetAnswers(a);

    QVERIFY(a == AssessmentAnswers{});
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
