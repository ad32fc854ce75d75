// The answers a printed list rests on: in page order, in the catalogue's words, for ASA 1 and for
// ASA 2 and 3, from the fewest items to every box of both pages ticked.
#include "assessment/answer_basis.h"
#include "assessment/question_catalogue.h"

#include <QTest>

using namespace preop;

// Lets the answers travel through QVariant, which is how QTest keeps a data column. It has to
// stand at global scope, outside the unnamed namespace, and before the first addColumn or QFETCH
// that names the type.
Q_DECLARE_METATYPE(AssessmentAnswers)

namespace {

// Flattens the basis into one string, so a row checks the wording and the order of its items at
// once. The separator comes from the catalogue while the expected strings spell it out as "; ", so
// changing it there fails every row with more than one item. An empty basis gives an empty string.
QString joined(const AssessmentAnswers& answers)
{
    QStringList items;
    for (const BasisItem& item : AnswerBasis(answers))
        items << QString::fromStdString(BasisText(item));
    return items.join(QString::fromLatin1(catalogue::kAnswerSeparator));
}

// Fills the questions that both paths share and leaves the rest as a new record has it. All
// parameters have the same type, so two swapped arguments would still compile.
AssessmentAnswers firstFour(std::int16_t leeftijd, std::int16_t heelkunde, std::int16_t asa,
                            std::int16_t obees)
{
    AssessmentAnswers a;
    a.FrmLeeftijd.leeftijd = leeftijd;
    a.FrmHeelkunde.heelkunde = heelkunde;
    a.FrmAsa.asa = asa;
    a.FrmObees.obees = obees;
    return a;
}

} // namespace

class TestAnswerBasis : public QObject {
    Q_OBJECT
private slots:
    void itemsInPageOrder_data();
    void itemsInPageOrder();
};

void TestAnswerBasis::itemsInPageOrder_data()
{
    QTest::addColumn<AssessmentAnswers>("answers");
    QTest::addColumn<QString>("basis");

    AssessmentAnswers asa1 =
        firstFour(Leeftijd::Van51Tot60, Heelkunde::Majeure, Asa::Asa1, JaNee::Ja);
    asa1.FrmAnemie.anemie = JaNee::Ja;
    QTest::newRow("ASA 1, obese, anemia")
        << asa1
        << "leeftijd 51 - 60; majeure heelkunde; ASA 1; obees; anemie of recent bloedverlies";

    AssessmentAnswers asa1None =
        firstFour(Leeftijd::Van16Tot50, Heelkunde::Mineure, Asa::Asa1, JaNee::Nee);
    asa1None.FrmAnemie.anemie = JaNee::Nee;
    // What the other path's pages hold does not belong to this patient's list.
    asa1None.FrmComorbiditeit.diabetes = true;
    asa1None.FrmAnesthesie.anesthesie = Anesthesie::Algemene;
    QTest::newRow("ASA 1, nothing")
        << asa1None
        << "leeftijd 16 - 50; mineure heelkunde; ASA 1; niet obees; geen anemie of recent "
           "bloedverlies";

    AssessmentAnswers asa2 =
        firstFour(Leeftijd::Boven70, Heelkunde::Urogenitale, Asa::Asa2, JaNee::Nee);
    auto& c = asa2.FrmComorbiditeit;
    // The insulin flag and its keuze value are set together, and the item reads "diabetes:
    // insulinedependent".
    c.hypertensie = c.diabetes = c.insulinedependent = c.nierlijden = true;
    c.keuze_insuline = 2;
    // A box whose sub-option is still open is named alone.
    c.keuze_nierlijden = 0;
    // B-blokkers is set first here but expected after diuretica: the order comes from the page,
    // not from the assignments.
    asa2.FrmGeneesmiddelen.b_blokkers = asa2.FrmGeneesmiddelen.diuretica = true;
    // Belongs to the ASA 1 path, so the expected text has no item for it.
    asa2.FrmAnemie.anemie = JaNee::Ja;
    asa2.FrmAnesthesie.anesthesie = Anesthesie::Onbekend;
    QTest::newRow("ASA 2, some boxes")
        << asa2
        << "leeftijd > 70; urogenitale, heupprothese heelkunde; ASA 2; niet obees; ernstige "
           "hypertensie; diabetes: insulinedependent; nierlijden; diuretica; B-blokkers; "
           "anesthesie onbekend";

    AssessmentAnswers all =
        firstFour(Leeftijd::Van61Tot70, Heelkunde::Intermediaire, Asa::Asa3, JaNee::Ja);
    auto& d = all.FrmComorbiditeit;
    d.hypertensie = d.hartlijden = d.revascularisatie = d.hartfalen = d.tia_cva = d.diabetes =
        d.nierlijden = d.longlijden = d.anemie = d.leverziekte = true;
    // Only the keuze values are set, not the flags for insulin or severity, yet the sub-options
    // are named: 1 gives "niet insulinedependent", and longlijden with 2 gives "ernstig (ASA 3)".
    d.keuze_insuline = 1;
    d.keuze_nierlijden = 3;
    d.keuze_longlijden = 2;
    auto& g = all.FrmGeneesmiddelen;
    g.diuretica = g.laxativa = g.anticoagulantia = g.digitalis = g.corticoiden = g.anti_aritmica =
        g.antidepressiva = g.neuroleptica = g.anthracyclines = g.b_blokkers = true;
    all.FrmAnesthesie.anesthesie = Anesthesie::Locoregionale;
    QTest::newRow("ASA 3, every box")
        << all
        << "leeftijd 61 - 70; intermediaire heelkunde; ASA 3; obees; ernstige hypertensie; "
           "ischemisch hartlijden; revascularisatie; cordecompensatie; voorgeschiedenis TIA/CVA; "
           "diabetes: niet insulinedependent; nierlijden: creatinine niet gekend; longlijden: "
           "ernstig (ASA 3); voorgeschiedenis van anemie of recent bloedverlies; leverziekte of "
           "ethylabusus; diuretica; laxativa; anticoagulantia; digitalis; corticoiden; "
           "anti-aritmica; tricyclische antidepressiva; neuroleptica; voorgeschiedenis van "
           "anthracyclines (adriamycine, bleomycine); B-blokkers; locoregionale anesthesie";

    // Pages without a ticked box add no item and no placeholder, so the anesthesia follows
    // directly on "niet obees".
    AssessmentAnswers general =
        firstFour(Leeftijd::Van51Tot60, Heelkunde::Majeure, Asa::Asa2, JaNee::Nee);
    general.FrmAnesthesie.anesthesie = Anesthesie::Algemene;
    QTest::newRow("ASA 2, no box")
        << general << "leeftijd 51 - 60; majeure heelkunde; ASA 2; niet obees; algemene anesthesie";
    // A question without an answer adds nothing, not even its name.
    QTest::newRow("nothing answered") << AssessmentAnswers{} << "";
}

void TestAnswerBasis::itemsInPageOrder()
{
    QFETCH(AssessmentAnswers, answers);
    QFETCH(QString, basis);
    QCOMPARE(joined(answers), basis);
}

// Runs on QCoreApplication, so no display is needed. The moc include below is required because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAnswerBasis)
#include "tst_answer_basis.moc"
