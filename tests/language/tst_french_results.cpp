// The French result list is the Dutch one rendered line for line, for every list a valid patient
// can get: every ASA 1 patient through the rule set itself, and for ASA 2 and 3 every combination
// of lines the rule set can print (tst_all_combinations ties every valid ASA 2 and 3 patient to
// exactly one of them). The French of each line is read from the translation file itself. The
// explanation in French is the same evaluation worded again: the same lines with as many reasons,
// in the table's words, and the answers entered shown back in French.
#include "assessment/entered_answers.h"
#include "assessment/question_catalogue.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
#include "assessment/rules_p.h"
#include "language/translations.h"
#include "tests/common/translation_file.h"

#include <QtTest>
#include <array>
#include <string>

using namespace preop;
using namespace preop::testing;

// Checks the French wording against the Dutch lists and explanations that the rule set computes or
// that the tests assemble. Two routes to the French meet here: the installed translation, reached
// through installedWording(), and the translation file, read straight into a table that serves as
// the expected value. The list tests feed a Dutch list to renderingFault, which compares both
// routes line by line. The explanation tests use ExplainTests instead, and look for fixed French
// sentences or compare the result with the Dutch run in structure. initTestCase must have
// succeeded first, since it installs the translation and fills the table.
Q_DECLARE_METATYPE(preop::AssessmentAnswers)

namespace {

// In the order of the output step of ASA 2 and 3, the two pairs that exclude each other among
// them.
constexpr std::array<std::string_view, 12> kAsa23Lines = {
    kLineEkg,       kLineNierfunctieK,       kLineGlycemie,
    kLineRxTx,      kLineBBlokkers,          kLineBBlokkersUitgebreid,
    kLineEchoCor,   kLineLongfunctie,        kLineCofo,
    kLineHemostase, kLineEventueelHemostase, kLineUrinesediment};
// Bits 4 and 5 stand for the fifth and sixth entries of kAsa23Lines, the two beta blocker lines.
// The shift is tied to the position in the array, so inserting or moving a line above them means
// changing this number too.
constexpr unsigned kBetaBlockers = 0b11u << 4;
// Bits 9 and 10, the two haemostasis lines, tied to the array order in the same way.
constexpr unsigned kHaemostasis = 0b11u << 9;

} // namespace

// Qt Test runs initTestCase before the other slots and skips them if it fails, so they may rely on
// the installed French and on a filled m_french. reasonsInFrench_data is not a test itself: Qt
// pairs it by name with reasonsInFrench, which runs once for each of its rows.
class TestFrenchResults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyAsa1Patient();
    void everyAsa23List();
    void emptyListStaysEmpty();
    void reasonsInFrench_data();
    void reasonsInFrench();
    void explanationsFollowTheDutch();
    void enteredAnswersInFrench();

private:
    // Empty when the French is the Dutch rendered line for line, else what differs.
    QString renderingFault(const std::string& dutch) const;

    // Filled once in initTestCase and only read after that.
    QHash<QString, QString> m_french; // Dutch line -> French line
};

void TestFrenchResults::initTestCase()
{
    // Has to come before any use of installedWording() that expects French.
    QVERIFY(installTranslation(Language::French));
    for (const TranslatedText& text : readTranslationFile(QStringLiteral(PREOP_FRENCH_TS)))
        if (text.context == QLatin1String(kLineContext))
            m_french.insert(text.dutch, text.french);
    // Every line and the fallback.
    QCOMPARE(m_french.size(), 14);
}

// Returns a description instead of asserting, because the QtTest macros only return from the
// function they stand in; the caller passes the text to QVERIFY2 and stops there.
QString TestFrenchResults::renderingFault(const std::string& dutch) const
{
    const QString french = QString::fromStdString(WordedResultText(dutch, installedWording()));
    // A list has a line break before each line, so splitting gives an empty first element:
    // "\r\nA\r\nB" becomes "", "A", "B". An empty list gives the single element "" and passes
    // without entering the loop below.
    const QStringList dutchLines = QString::fromStdString(dutch).split(QStringLiteral("\r\n"));
    const QStringList frenchLines = french.split(QStringLiteral("\r\n"));
    // Equal sizes are also what makes frenchLines[i] a valid index in the loop.
    if (dutchLines.size() != frenchLines.size() || !frenchLines.first().isEmpty())
        return QStringLiteral("%1 lines for %2").arg(frenchLines.size()).arg(dutchLines.size());
    // Starts at 1 to pass over the empty element before the first line break.
    for (qsizetype i = 1; i < dutchLines.size(); ++i) {
        const auto expected = m_french.constFind(dutchLines[i]);
        // Three ways to fail: the Dutch line has no entry in the file, its entry is still the
        // Dutch text, or the program shows something other than the entry. The end check must stay
        // first, as the iterator may not be dereferenced otherwise.
        if (expected == m_french.constEnd() || *expected == dutchLines[i] ||
            frenchLines[i] != *expected)
            return QStringLiteral("line %1: \"%2\" shown as \"%3\"")
                .arg(i)
                .arg(dutchLines[i], frenchLines[i]);
    }
    return {};
}

void TestFrenchResults::everyAsa1Patient()
{
    int patients = 0;
    AssessmentAnswers a;
    a.FrmAsa.asa = Asa::Asa1;
    // Counting from the first to the last constant relies on their values being consecutive; the
    // total at the end would expose a gap or an added choice.
    for (std::int16_t age = Leeftijd::Van16Tot50; age <= Leeftijd::Boven70; ++age)
        for (std::int16_t surgery = Heelkunde::Mineure; surgery <= Heelkunde::Urogenitale;
             ++surgery)
            for (std::int16_t obese : {JaNee::Ja, JaNee::Nee})
                for (std::int16_t anemia : {JaNee::Ja, JaNee::Nee}) {
                    // One object serves all rounds, which is sound because each varying field is
                    // assigned anew in each round.
                    a.FrmLeeftijd.leeftijd = age;
                    a.FrmHeelkunde.heelkunde = surgery;
                    a.FrmObees.obees = obese;
                    a.FrmAnemie.anemie = anemia;
                    const std::string dutch = ComputeTestsAsa1(a);
                    const QString fault = renderingFault(dutch);
                    QVERIFY2(fault.isEmpty(), qPrintable(fault));
                    ++patients;
                }
    // 16 pairs of age and surgery, times 2 for obesity, times 2 for anemia. Without this count, a
    // loop that never ran would pass.
    QCOMPARE(patients, 64);
}

void TestFrenchResults::everyAsa23List()
{
    int lists = 0;
    // Each mask is one candidate list, bit i meaning that kAsa23Lines[i] is printed. Mask 0b10001,
    // for example, gives the ECG line followed by the first beta blocker line.
    for (unsigned mask = 0; mask < (1u << kAsa23Lines.size()); ++mask) {
        // Only both bits of a pair together are refused; neither or either one alone is a list to
        // test.
        if ((mask & kBetaBlockers) == kBetaBlockers || (mask & kHaemostasis) == kHaemostasis)
            continue;
        std::string dutch;
        // Going up through the bits keeps the lines in the array's order, whatever the mask.
        for (std::size_t i = 0; i < kAsa23Lines.size(); ++i)
            if (mask & (1u << i))
                (dutch += kLineBreak) += kAsa23Lines[i];
        // Happens for mask 0 alone: a list without tests is not empty but carries the line saying
        // that none are needed.
        if (dutch.empty())
            (dutch += kLineBreak) += kLineGeenOnderzoeken;
        const QString fault = renderingFault(dutch);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        ++lists;
    }
    QCOMPARE(lists, 256 * 3 * 3); // eight free lines, and three ways for each pair
}

void TestFrenchResults::emptyListStaysEmpty()
{
    // Without a list (ASA 4) nothing is shown.
    QCOMPARE(QString::fromStdString(WordedResultText(std::string(), installedWording())),
             QString());
}

namespace {

// An ASA 2 patient aged 16 - 50, with minor surgery, not obese and general anesthesia, with
// nothing else; the tests add what they name.
AssessmentAnswers basePatient()
{
    // FrmAnemie is left at its default here; the ASA 1 row further down sets it itself.
    AssessmentAnswers a;
    a.FrmLeeftijd.leeftijd = Leeftijd::Van16Tot50;
    a.FrmHeelkunde.heelkunde = Heelkunde::Mineure;
    a.FrmAsa.asa = Asa::Asa2;
    a.FrmObees.obees = JaNee::Nee;
    a.FrmAnesthesie.anesthesie = Anesthesie::Algemene;
    return a;
}

// A patient of every reason's wording: the cardiac risk with its threshold and its factors, the
// major surgery with what it comes with, the renal disease with the anesthesia.
AssessmentAnswers manyReasons()
{
    AssessmentAnswers a = basePatient();
    a.FrmLeeftijd.leeftijd = Leeftijd::Boven70;
    a.FrmHeelkunde.heelkunde = Heelkunde::Majeure;
    a.FrmObees.obees = JaNee::Ja;
    a.FrmAnesthesie.anesthesie = Anesthesie::Locoregionale;
    // A reference into the patient being built, so the flags and the sub-options chosen through it
    // end up in the returned object.
    auto& c = a.FrmComorbiditeit;
    c.hypertensie = c.hartlijden = c.diabetes = c.nierlijden = c.longlijden = c.leverziekte = true;
    // The sub-options are given by index, and the expected French depends on them: index 1 is
    // creatinine known to be > 2 for renal disease and severe (ASA 3) for lung disease, index 0 is
    // not insulin dependent for diabetes. Reordering the catalogue's options changes what these
    // calls select.
    catalogue::kNierlijden.choose(c, 1);
    catalogue::kLonglijden.choose(c, 1);
    catalogue::kDiabetes.choose(c, 0);
    return a;
}

} // namespace

void TestFrenchResults::reasonsInFrench_data()
{
    // The column names must match the QFETCH names, and the types must match as well.
    // AssessmentAnswers can be a column because of the metatype declaration at the top; the plain
    // literals streamed into the QString columns are converted from UTF-8.
    QTest::addColumn<AssessmentAnswers>("answers");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    const AssessmentAnswers many = manyReasons();
    // The shared tail of the rows that name the cardiac risk. This patient counts three factors:
    // age, ischaemic heart disease and renal disease. The diabetes is not among them. French puts
    // a no-break space before the colon, and the comparison is exact, so an ordinary space would
    // fail.
    const QString factors = QStringLiteral("\u00a0: âge > 70, cardiopathie ischémique, "
                                           "néphropathie\u00a0: créatinine connue > 2");
    QTest::newRow("age") << many << "- ECG"
                         << "âge > 70";
    // The + binds tighter than <<, so the tail is joined to the reason before the row receives it.
    QTest::newRow("risk") << many << "- ECG"
                          << "3 facteurs de risque cardiaque" + factors;
    QTest::newRow("risk, three or more")
        << many
        << "- bêtabloquants, sauf CI / report de l'intervention / mise au point cardiologique"
        << "3 facteurs de risque cardiaque (3 ou plus)" + factors;
    QTest::newRow("major surgery with risk")
        << many << "- fonction rénale et K+"
        << "chirurgie majeure avec 3 facteurs de risque cardiaque" + factors;
    QTest::newRow("hypertension with major surgery")
        << many << "- fonction rénale et K+"
        << "hypertension sévère avec chirurgie majeure";
    QTest::newRow("major surgery with severe lung disease")
        << many << "- fonction rénale et K+"
        << "chirurgie majeure avec pneumopathie chronique\u00a0: sévère (ASA 3)";
    QTest::newRow("diabetes with major surgery") << many << "- fonction rénale et K+"
                                                 << "diabète avec chirurgie majeure";
    QTest::newRow("obese") << many << "- glycémie"
                           << "obèse";
    QTest::newRow("renal disease, locoregional") << many << "- bilan d'hémostase"
                                                 << "néphropathie avec anesthésie locorégionale";
    QTest::newRow("liver disease, locoregional")
        << many << "- bilan d'hémostase"
        << "hépatopathie ou éthylisme avec anesthésie locorégionale";
    QTest::newRow("major surgery") << many << "- hémogramme"
                                   << "chirurgie majeure";

    // Streaming a patient into a row stores a copy, so the same object can be altered for the next
    // row without touching the earlier one.
    AssessmentAnswers renal = basePatient();
    renal.FrmComorbiditeit.nierlijden = true;
    renal.FrmAnesthesie.anesthesie = Anesthesie::Onbekend;
    QTest::newRow("renal disease, anesthesia unknown")
        << renal << "- bilan d'hémostase"
        << "néphropathie avec anesthésie non déterminée";
    // Back to general anesthesia, so that the reason now comes from ASA 3 with intermediate
    // surgery and no longer from the anesthesia.
    renal.FrmAnesthesie.anesthesie = Anesthesie::Algemene;
    renal.FrmAsa.asa = Asa::Asa3;
    renal.FrmHeelkunde.heelkunde = Heelkunde::Intermediaire;
    QTest::newRow("renal disease, ASA 3, intermediate surgery")
        << renal << "- bilan d'hémostase"
        << "néphropathie avec ASA 3 et chirurgie intermédiaire";

    AssessmentAnswers one = basePatient();
    one.FrmComorbiditeit.tia_cva = true;
    QTest::newRow("one risk factor, one or two")
        << one << "- bêtabloquants, sauf CI"
        << "1 facteur de risque cardiaque (1 ou 2)\u00a0: antécédent d'AIT/AVC";
    AssessmentAnswers age = basePatient();
    age.FrmLeeftijd.leeftijd = Leeftijd::Van51Tot60;
    age.FrmHeelkunde.heelkunde = Heelkunde::Urogenitale;
    QTest::newRow("age 51 - 60") << age << "- ECG"
                                 << "âge 51 - 60";
    QTest::newRow("urogenital") << age << "- sédiment urinaire"
                                << "chirurgie\u00a0: urogénitale, prothèse de hanche";
    // Keeps the age and the surgery of the previous patient and switches to ASA 1, where the
    // anemia answer gives a reason of its own.
    AssessmentAnswers asa1 = age;
    asa1.FrmAsa.asa = Asa::Asa1;
    asa1.FrmAnemie.anemie = JaNee::Ja;
    QTest::newRow("ASA 1 anemia") << asa1 << "- hémogramme"
                                  << "antécédent d'anémie ou perte de sang récente";
}

void TestFrenchResults::reasonsInFrench()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(QString, line);
    QFETCH(QString, reason);
    const auto explained = ExplainTests(answers, installedWording());
    // The result can be without a value, so this guards the dereference below.
    QVERIFY(explained);
    QStringList reasons;
    // The explanation keeps its lines in Dutch, so each is worded first and then compared with the
    // French of the row. If the line is absent, the reasons stay empty and the check fails with an
    // empty message.
    for (const ExplainedLine& shown : *explained)
        if (QString::fromStdString(WordedResultText(shown.line, installedWording())) == line)
            for (const std::string& r : shown.reasons)
                reasons << QString::fromStdString(r);
    // Looks for one reason among possibly several: manyReasons() has several rows for the same
    // line, each naming a different reason.
    QVERIFY2(reasons.contains(reason), qPrintable(reasons.join(" | ")));
}

// The same lines with as many reasons, each worded in French, for every ASA 1 patient and for
// every ASA 2 and 3 patient with at most one comorbidity or drug (its sub-option included).
void TestFrenchResults::explanationsFollowTheDutch()
{
    std::vector<AssessmentAnswers> patients;
    for (std::int16_t age = Leeftijd::Van16Tot50; age <= Leeftijd::Boven70; ++age)
        for (std::int16_t surgery = Heelkunde::Mineure; surgery <= Heelkunde::Urogenitale;
             ++surgery)
            for (std::int16_t obese : {JaNee::Ja, JaNee::Nee}) {
                // A new object per round, so that the ASA 1 patients are stored before any
                // anesthesia is filled in.
                AssessmentAnswers a;
                a.FrmLeeftijd.leeftijd = age;
                a.FrmHeelkunde.heelkunde = surgery;
                a.FrmObees.obees = obese;
                a.FrmAsa.asa = Asa::Asa1;
                for (std::int16_t anemia : {JaNee::Ja, JaNee::Nee}) {
                    a.FrmAnemie.anemie = anemia;
                    patients.push_back(a);
                }
                // The anemia loop has just ended on Nee, so the ASA 2 and 3 patients all carry
                // that answer.
                for (std::int16_t asa : {Asa::Asa2, Asa::Asa3})
                    for (std::int16_t anesthesia = Anesthesie::Algemene;
                         anesthesia <= Anesthesie::Onbekend; ++anesthesia) {
                        a.FrmAsa.asa = asa;
                        a.FrmAnesthesie.anesthesie = anesthesia;
                        patients.push_back(a);
                        for (const auto& box : catalogue::kComorbiditeit.boxes) {
                            // Works on a copy, so that one box's flag does not stay set for the
                            // next box.
                            AssessmentAnswers with = a;
                            with.FrmComorbiditeit.*box.flag = true;
                            patients.push_back(with);
                            // The patient with the box ticked but no sub-option chosen is already
                            // stored; each round then adds one with sub-option k.
                            for (std::size_t k = 0; k < box.subOptions.size(); ++k) {
                                box.choose(with.FrmComorbiditeit, k);
                                patients.push_back(with);
                            }
                        }
                        for (const auto& box : catalogue::kGeneesmiddelen.boxes) {
                            AssessmentAnswers with = a;
                            with.FrmGeneesmiddelen.*box.flag = true;
                            patients.push_back(with);
                        }
                    }
            }
    for (const AssessmentAnswers& a : patients) {
        const auto dutch = ExplainTests(a);
        const auto french = ExplainTests(a, installedWording());
        // Both must have a value before the sizes are compared, and the sizes must agree before
        // the French is indexed with the Dutch positions.
        QVERIFY(dutch && french);
        QCOMPARE(french->size(), dutch->size());
        for (std::size_t i = 0; i < dutch->size(); ++i) {
            const ExplainedLine& d = (*dutch)[i];
            const ExplainedLine& f = (*french)[i];
            QCOMPARE(f.line, d.line); // the line's identity; it is shown by its translation
            QCOMPARE(f.reasons.size(), d.reasons.size());
            // A reason equal to its Dutch counterpart counts as untranslated, so a wording that is
            // rightly the same in both languages would fail here too.
            for (std::size_t r = 0; r < d.reasons.size(); ++r)
                QVERIFY2(f.reasons[r] != d.reasons[r], d.reasons[r].c_str());
        }
    }
    // Guards against a shrunken sample: if the catalogue's boxes were empty, only the patients
    // without comorbidity or drug would remain and the comparisons above would still pass.
    QVERIFY(patients.size() > 4000);
}

void TestFrenchResults::enteredAnswersInFrench()
{
    AssessmentAnswers a = manyReasons();
    // Beta blockers are set before diuretics here, yet the expected row names diuretics first: the
    // order shown does not follow the order of assignment.
    a.FrmGeneesmiddelen.b_blokkers = true;
    a.FrmGeneesmiddelen.diuretica = true;
    QStringList rows;
    // Remarks such as "liste inchangée sans cette réponse" mark an answer whose removal leaves the
    // list the same. Hypertension gets it here: the renal function line it supports also has major
    // surgery with three risk factors as a reason.
    for (const EnteredRow& row : EnteredAnswers(a))
        rows << QString::fromStdString(RowText(row, installedWording()));
    // Kept as a named string because the character cannot be told from an ordinary space in the
    // source. It stands before each colon that follows a label and before each semicolon between
    // answers.
    const QString nbsp(u'\u00a0');
    // Each row reads as a form: the answer label, a no-break space and a colon, the answers.
    QCOMPARE(rows, QStringList({
                       "Âge" + nbsp + ": > 70",
                       "Chirurgie" + nbsp + ": majeure",
                       "Classe ASA" + nbsp + ": ASA 2",
                       "Obésité (IMC > 30)" + nbsp + ": oui",
                       "Comorbidités" + nbsp +
                           ": hypertension sévère (liste inchangée sans cette réponse)" + nbsp +
                           "; cardiopathie ischémique" + nbsp + "; diabète" + nbsp +
                           ": non insulinodépendant (liste inchangée sans cette réponse)" + nbsp +
                           "; néphropathie" + nbsp + ": créatinine connue > 2" + nbsp +
                           "; pneumopathie chronique" + nbsp + ": sévère (ASA 3)" + nbsp +
                           "; hépatopathie ou éthylisme (liste inchangée sans cette réponse)",
                       "Médicaments" + nbsp + ": diurétiques (liste inchangée sans cette réponse)" +
                           nbsp + "; bêtabloquants (liste inchangée sans cette réponse)",
                       "Anesthésie" + nbsp + ": locorégionale",
                   }));
    // Clears all drug flags at once. The row stays in place, at index 5, and says that there are
    // none.
    a.FrmGeneesmiddelen = {};
    QCOMPARE(QString::fromStdString(RowText(EnteredAnswers(a)[5], installedWording())),
             "Médicaments" + nbsp + ": néant");
    // For ASA 1 the row at index 4 is the anemia question, where ASA 2 showed the comorbidities.
    // The comorbidity flags are still set in this object, but that row no longer shows them.
    a.FrmAsa.asa = Asa::Asa1;
    a.FrmAnemie.anemie = JaNee::Nee;
    QCOMPARE(QString::fromStdString(RowText(EnteredAnswers(a)[4], installedWording())),
             "Antécédent d'anémie ou perte de sang récente" + nbsp + ": non");
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFrenchResults)
#include "tst_french_results.moc"
