// The two rule sets on the patients that tell their rules apart, their explanations, the choice
// of rule set by ASA class, the answers shown back, and the reset of the record.
#include "assessment/assessment.h"
#include "assessment/rules_p.h"
#include "tests/assessment/case_tables.h"

#include <QTest>
#include <cstring>

using preop::AssessmentAnswers;
using namespace preop::testing;

// Runs the ASA 1 and the ASA 2 and 3 rule functions over shared patient tables and compares the
// resulting text exactly, line breaks included. The _data methods fill rows and the test of the
// same name fetches them by column name. The same kind of answers also goes through ComputeTests,
// ExplainTests and EnteredAnswers, and their outputs are checked against each other and against
// direct calls of a rule set. No state passes between tests, because they build their answers
// locally. Declaring AssessmentAnswers as a metatype lets QtTest hold it in a table column.
Q_DECLARE_METATYPE(AssessmentAnswers)

namespace {

// Turns explained lines into nested Qt lists, so that QCOMPARE can compare a whole explanation as
// one value. The line's text comes first and its reasons follow in their given order: a line with
// two reasons gives three strings, a line without reasons gives one. The order of lines and
// reasons is therefore part of what the tests check.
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

// QtTest finds the tests through the meta-object, so a test has to be a private slot to run at
// all. A slot whose name ends in _data fills the table for the slot without that ending, which
// then runs once per row.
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

// The column names and types must match the QFETCH lines in asa1(); a mismatch shows up only when
// the test runs, not when it is compiled.
void TestRules::asa1_data()
{
    QTest::addColumn<AssessmentAnswers>("answers");
    QTest::addColumn<QString>("expected");
    for (const ResultCase& c : asa1Cases())
        QTest::newRow(c.name) << c.answers << QString::fromStdString(c.expected);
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
    for (const ResultCase& c : asa23Cases())
        QTest::newRow(c.name) << c.answers << QString::fromStdString(c.expected);
}

// Checks a patient twice: with the class from the table against the expected text, then with the
// other class against that same text.
void TestRules::asa23()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(preop::ComputeTestsAsa23(answers)), expected);

    // ASA 2 and 3 differ only in the renal haemostasis rule; for every other patient the class
    // changes nothing.
    AssessmentAnswers other = answers;
    // A patient of class 2 becomes class 3 and a patient of class 3 becomes class 2, so a row
    // guards both classes whichever one the table gives.
    other.FrmAsa.asa = answers.FrmAsa.asa == 2 ? 3 : 2;
    // The one combination where the class may matter: nierlijden ticked, anesthesie 1 and
    // heelkunde 3 or 4. With nierlijden, anesthesie 1 and heelkunde 3 the second comparison is
    // skipped; with anesthesie 2 instead it is made. A new rule that separates the two classes has
    // to be added to this condition.
    const bool renalHaemostasis =
        answers.FrmComorbiditeit.nierlijden && answers.FrmAnesthesie.anesthesie == 1 &&
        (answers.FrmHeelkunde.heelkunde == 3 || answers.FrmHeelkunde.heelkunde == 4);
    if (!renalHaemostasis)
        QCOMPARE(QString::fromStdString(preop::ComputeTestsAsa23(other)), expected);
}

// The list of a plain patient serves as the baseline instead of a fixed text, so rewording a rule
// does not touch this test. Only a rule that starts to read one of the fields set below can break
// it.
void TestRules::asa1IgnoresTheOtherBranch()
{
    AssessmentAnswers a = asa1Patient(2, 2, 2, 2);
    const std::string plain = preop::ComputeTestsAsa1(a);
    auto& c = a.FrmComorbiditeit;
    // All fields are set before the single comparison, so a failure tells that one of them is
    // read, but not which one.
    c.hypertensie = c.hartlijden = c.hartfalen = c.nierlijden = c.creat_2 = c.anemie = true;
    a.FrmGeneesmiddelen.diuretica = a.FrmGeneesmiddelen.anticoagulantia = true;
    a.FrmAnesthesie.anesthesie = 2;
    QCOMPARE(preop::ComputeTestsAsa1(a), plain);
}

// FrmAnemie.anemie is the answer on the ASA 1 path and a different field from
// FrmComorbiditeit.anemie. The expected text starts with a line break because the result puts one
// before a line, even when there is just one line.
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
    for (const ExplanationCase& c : explanationCases())
        QTest::newRow(c.name) << c.answers << c.expected;
}

void TestRules::explanation()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(Explanation, expected);

    const auto explained = preop::ExplainTests(answers);
    // QVERIFY leaves the test when it fails, so the dereferences below are reached only with a
    // value present.
    QVERIFY(explained.has_value());
    QCOMPARE(asData(*explained), expected);
    // The lines joined are the result text.
    std::string joined;
    // The line break goes before a line, not between lines: lines A and B give "\r\nA\r\nB".
    for (const auto& line : *explained)
        joined += "\r\n" + line.line;
    // Wrapping the joined text in an optional makes an absent result a plain mismatch instead of a
    // dereference of nothing.
    QCOMPARE(preop::ComputeTests(answers), std::optional<std::string>(joined));
}

// The ruleSet column is a label that the test itself interprets, not a text from the program. The
// values 0, 4, 5 and -1 cover both sides of the range 1 to 3 that has rules.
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
    // The field is narrower than the int in the table; the values used, -1 to 5, fit in 16 bits.
    a.FrmAsa.asa = std::int16_t(asa);
    a.FrmComorbiditeit.nierlijden = true;
    a.FrmAnesthesie.anesthesie = 2;
    // A precondition of the test: if both rule sets gave the same list for these answers, the
    // comparison below could not tell which of them was chosen.
    QVERIFY(preop::ComputeTestsAsa1(a) != preop::ComputeTestsAsa23(a));

    const auto text = preop::ComputeTests(a);
    const auto explained = preop::ExplainTests(a);
    // Without a rule set both functions must return an empty optional, not an empty text or an
    // empty list.
    if (ruleSet == "none") {
        QVERIFY(!text.has_value());
        QVERIFY(!explained.has_value());
        return;
    }
    QVERIFY(text.has_value() && explained.has_value());
    // Whatever is neither "none" nor "ASA 1" counts as the shared set, so classes 2 and 3 are both
    // compared with the Asa23 functions.
    const bool asa1 = ruleSet == "ASA 1";
    QCOMPARE(*text, asa1 ? preop::ComputeTestsAsa1(a) : preop::ComputeTestsAsa23(a));
    QCOMPARE(asData(*explained),
             asData(asa1 ? preop::detail::ExplainAsa1(a, {}) : preop::detail::ExplainAsa23(a, {})));
}

// The lambdas change only the answers a row is about; the rest comes from the patient that
// asa2With supplies. The first row, for example, expects "nee" for obesity without setting it.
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
               // Expected texts follow a fixed order, not the order of ticking: diuretica comes
               // before anticoagulantia, although it is named after it here. Only hartlijden and
               // nierlijden are expected without the mark.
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
               // A sub-option is shown after the caption of its box and a colon: keuze_insuline 2
               // reads "insulinedependent", while 1 in the next row reads "niet
               // insulinedependent".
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
               // The mark for an answer without influence comes after the sub-option, not directly
               // after the box. The class is raised to 3 within the lambda, since the patient
               // starts in class 2.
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
            // Five rows are expected instead of seven: the anaemia answer stands in place of
            // comorbidity, drugs and anaesthesia.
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
        // The captions are searched for, not compared, because the text of a row also holds
        // separators and can hold the mark for an answer without influence.
        for (const auto& answer : row.answers)
            QVERIFY(text.find(answer.caption) != std::string::npos);
    }
    QCOMPARE(rows, expected);
}

void TestRules::resetClearsEveryAnswer()
{
    // The fill below works on bytes, so a field added to the type later is filled as well. A bool
    // becomes true and a 16-bit number becomes 0x0101, which is 257.
    AssessmentAnswers a;
    // Every field set, as after a long patient on both branches.
    std::memset(static_cast<void*>(&a), 1, sizeof a);
    // Shows that the fill really left something to clear; otherwise a reset that does nothing
    // could pass.
    QVERIFY(!(a.FrmGeneesmiddelen == preop::GeneesmiddelenAnswers{}));
    preop::ResetAnswers(a);

    QVERIFY(a == AssessmentAnswers{});
}

// This main creates a QCoreApplication, so the tests run without a display. The moc output is
// included because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
