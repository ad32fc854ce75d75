// The comorbidity, medication and anesthesia pages through their real widgets: flags that follow
// their boxes, sub-options tied to their parent boxes, the reset, and whole ASA 2 and 3 patients.
#include "assessment/answers.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"
#include "wizard/check_controls.h"
#include "wizard/result_page.h"

#include <QRandomGenerator>
#include <span>

using namespace preop;
using namespace preop::testing;

namespace {

// Box name and the flag it sets, on the comorbidity page.
const QList<std::pair<const char*, bool ComorbiditeitAnswers::*>> kComorbidBoxes = {
    {"ChkHypertensie", &ComorbiditeitAnswers::hypertensie},
    {"ChkHartlijden", &ComorbiditeitAnswers::hartlijden},
    {"ChkRevascularisatie", &ComorbiditeitAnswers::revascularisatie},
    {"ChkHartfalen", &ComorbiditeitAnswers::hartfalen},
    {"ChkTia_cva", &ComorbiditeitAnswers::tia_cva},
    {"ChkDiabetes", &ComorbiditeitAnswers::diabetes},
    {"ChkNierlijden", &ComorbiditeitAnswers::nierlijden},
    {"ChkLonglijden", &ComorbiditeitAnswers::longlijden},
    {"ChkAnemie", &ComorbiditeitAnswers::anemie},
    {"ChkLeverziekte", &ComorbiditeitAnswers::leverziekte},
};

// The medication page's counterpart, walked both to click the boxes and to compare them with their
// flags. ChkB_Blokkers is left out and has its own steps in medicationFlags, so
// checkMedicationFlags says nothing about it.
const QList<std::pair<const char*, bool GeneesmiddelenAnswers::*>> kMedicationBoxes = {
    {"ChkDiuretica", &GeneesmiddelenAnswers::diuretica},
    {"ChkLaxativa", &GeneesmiddelenAnswers::laxativa},
    {"ChkAnticoagulantia", &GeneesmiddelenAnswers::anticoagulantia},
    {"ChkDigitalis", &GeneesmiddelenAnswers::digitalis},
    {"ChkCorticoiden", &GeneesmiddelenAnswers::corticoiden},
    {"ChkAnti_aritmica", &GeneesmiddelenAnswers::anti_aritmica},
    {"ChkAntidepressiva", &GeneesmiddelenAnswers::antidepressiva},
    {"ChkNeuroleptica", &GeneesmiddelenAnswers::neuroleptica},
    {"ChkAnthracyclines", &GeneesmiddelenAnswers::anthracyclines},
};

} // namespace

// The tests drive m_wizard through its pages by clicks and keys, then compare the widgets with
// m_wizard->record. The check helpers use QVERIFY and QCOMPARE, which on failure return from the
// helper alone: the calling test runs on unless it asks whether the test has failed.
class TestAnswerPages : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        // Several tests click one box twice in quick succession, to tick and clear it, and need
        // two separate clicks.
        clicksNeverFormDoubleClicks();
    }

    void comorbidityLayout();
    void subOptionTicksParent_data();
    void subOptionTicksParent();
    void clearingParentClearsGroup_data();
    void clearingParentClearsGroup();
    void revascularisationIsIndependent();
    void keyboardOnComorbidityPage();
    void medicationFlags();
    void anesthesiaNeedsAnAnswer();
    void randomClicksKeepFlagsAndInvariants();
    void wholePatients_data();
    void wholePatients();
    void startClearsTheBranchNotTaken();

private:
    // asaIndex is the option's index, not the ASA class: 1 and 2 are the values used here to reach
    // the comorbidity page. With index 0 the path goes to the OptAnemie question instead, as
    // startClearsTheBranchNotTaken shows.
    WizardPage* toComorbidity(int asaIndex = 1);
    void checkComorbidityInvariants(QWidget* page);
    void checkMedicationFlags(QWidget* page);
};

WizardPage* TestAnswerPages::toComorbidity(int asaIndex)
{
    // The numbers are option indices in the order age, surgery, ASA, obesity, the same order
    // wholePatients uses. The wizard has to stand at its first page, as it does in a new test or
    // after START.
    answerFirstFour(*m_wizard, 1, 1, asaIndex, 0);
    WizardPage* page = currentPage(*m_wizard);
    // QFAIL contains a bare return, which does not fit a function that returns a value; qFail
    // records the failure and lets the page be returned.
    if (page && page->objectName() != "FrmComorbiditeit")
        QTest::qFail("not on the comorbidity page", __FILE__, __LINE__);
    return page;
}

// Compares three accounts of the same answers: the widgets, the flags in the record, and the
// keuze_ numbers. It changes nothing, so it can run after any step, whichever boxes are ticked.
void TestAnswerPages::checkComorbidityInvariants(QWidget* page)
{
    const ComorbiditeitAnswers& a = m_wizard->record.answers.FrmComorbiditeit;
    for (const auto& [name, flag] : kComorbidBoxes)
        QVERIFY2(child<QCheckBox>(page, name)->isChecked() == a.*flag, name);
    // Written as "not the sub-flag, or the parent flag": a sub-flag needs its parent, while a
    // parent without any sub-flag is allowed.
    QVERIFY(!a.insulinedependent || a.diabetes);
    QVERIFY(!a.creat_2 || a.nierlijden);
    QVERIFY(!a.matig || a.longlijden);
    QVERIFY(!a.ernstig || a.longlijden);
    // Both flags come from one group, OptLonglijden, and exclude each other.
    QVERIFY(!(a.matig && a.ernstig));
    // The sub-flags are those of the selected sub-option, and false without one.
    QCOMPARE(a.insulinedependent, child<QButtonGroup>(page, "OptInsuline")->checkedId() == 1);
    // Options 0 and 2 of this group both leave creat_2 false, so the flag cannot tell them apart;
    // keuze_nierlijden, checked below, can.
    QCOMPARE(a.creat_2, child<QButtonGroup>(page, "OptNierlijden")->checkedId() == 1);
    // This group has a flag for each of its two options, so with the parent ticked and both flags
    // false, no option is selected.
    QCOMPARE(a.matig, child<QButtonGroup>(page, "OptLonglijden")->checkedId() == 0);
    QCOMPARE(a.ernstig, child<QButtonGroup>(page, "OptLonglijden")->checkedId() == 1);
    // A selected sub-option always has its parent ticked.
    const std::pair<const char*, const char*> parents[] = {{"OptInsuline", "ChkDiabetes"},
                                                           {"OptNierlijden", "ChkNierlijden"},
                                                           {"OptLonglijden", "ChkLonglijden"}};
    // checkedId() is -1 for a group without a selection, and such a group is passed over: its
    // parent may be ticked or not, since a ticked parent does not require a sub-option.
    for (const auto& [group, box] : parents)
        if (child<QButtonGroup>(page, group)->checkedId() >= 0)
            QVERIFY2(child<QCheckBox>(page, box)->isChecked(), box);
    // What the page shows chosen is recorded, to be shown back: index + 1, 0 for none.
    QCOMPARE(a.keuze_insuline, child<QButtonGroup>(page, "OptInsuline")->checkedId() + 1);
    // With "creatinine niet gekend" selected the id is 2 and the record holds 3; with nothing
    // selected the id is -1 and the record holds 0.
    QCOMPARE(a.keuze_nierlijden, child<QButtonGroup>(page, "OptNierlijden")->checkedId() + 1);
    QCOMPARE(a.keuze_longlijden, child<QButtonGroup>(page, "OptLonglijden")->checkedId() + 1);
}

// Reads the boxes of the page it is given but the flags of the current record, so it also holds
// for a page whose ticks were made on an earlier visit.
void TestAnswerPages::checkMedicationFlags(QWidget* page)
{
    const GeneesmiddelenAnswers& a = m_wizard->record.answers.FrmGeneesmiddelen;
    for (const auto& [name, flag] : kMedicationBoxes)
        QVERIFY2(child<QCheckBox>(page, name)->isChecked() == a.*flag, name);
}

// Checks relations between the widgets' rectangles instead of fixed coordinates, so other fonts or
// sizes pass as long as the arrangement holds. geometry() is relative to the parent widget, so
// boxes and frames must share one parent for these comparisons to mean anything.
void TestAnswerPages::comorbidityLayout()
{
    WizardPage* page = toComorbidity();
    QCOMPARE(child<QGroupBox>(page, "Frame1")->title(), QStringLiteral("Vraag 5"));
    QCOMPARE(child<QLabel>(page, "Label1")->text(),
             QStringLiteral("Welke comorbiditeit heeft de patiënt?"));
    // Two columns, each read from the top; a sub-option group, and the revascularisation box
    // under heart disease, one step to the right of their box and just below it.
    const auto at = [page](const char* name) { return child<QWidget>(page, name)->geometry(); };
    // Listed from top to bottom, since the loop below compares neighbours; a frame follows the box
    // it belongs to.
    const char* const leftColumn[] = {"ChkHypertensie", "ChkHartlijden", "ChkRevascularisatie",
                                      "ChkHartfalen",   "ChkTia_cva",    "ChkDiabetes",
                                      "Frame2"};
    const char* const rightColumn[] = {"ChkNierlijden", "Frame3",    "ChkLonglijden",
                                       "Frame4",        "ChkAnemie", "ChkLeverziekte"};
    // The arrays hold seven and six names and so differ in type; as spans they can go through one
    // loop.
    for (const auto& column :
         {std::span<const char* const>(leftColumn), std::span<const char* const>(rightColumn)}) {
        // Starts at the second entry, each compared with the one above. The strict comparison
        // rules out overlap as well as a wrong order.
        for (std::size_t i = 1; i < column.size(); ++i)
            QVERIFY2(at(column[i - 1]).bottom() < at(column[i]).top(), column[i]);
    }
    // The right edge of the widest left entry must lie before the right column begins, so that no
    // caption or frame runs into the other column.
    int widestLeft = 0;
    for (const char* name : leftColumn)
        widestLeft = std::max(widestLeft, at(name).right());
    QVERIFY(widestLeft < at("ChkNierlijden").left());
    // The indent is measured on the first pair, required to be positive, and then demanded exactly
    // of the other pairs, so a changed indent must change for all four together.
    const int step = at("ChkRevascularisatie").left() - at("ChkHartlijden").left();
    QVERIFY(step > 0);
    const std::pair<const char*, const char*> indented[] = {
        {"ChkHartlijden", "ChkRevascularisatie"},
        {"ChkDiabetes", "Frame2"},
        {"ChkNierlijden", "Frame3"},
        {"ChkLonglijden", "Frame4"}};
    for (const auto& [box, under] : indented) {
        QVERIFY2(at(under).left() - at(box).left() == step, under);
        // "Just below" means a gap of at most one height of the box above; that the two do not
        // overlap was settled by the column loop.
        QVERIFY2(at(under).top() - at(box).bottom() <= at(box).height(), under);
    }
    // Each box that is no refinement of another starts at the same left edge as a reference box in
    // its column, so the indent stands out.
    for (const char* name : {"ChkHypertensie", "ChkHartfalen", "ChkTia_cva", "ChkDiabetes"})
        QCOMPARE(at(name).left(), at("ChkHartlijden").left());
    for (const char* name : {"ChkLonglijden", "ChkAnemie", "ChkLeverziekte"})
        QCOMPARE(at(name).left(), at("ChkNierlijden").left());
    // The two-line captions wrap inside their box, and name the control as a whole.
    auto* anemie = static_cast<CheckBox*>(child<QCheckBox>(page, "ChkAnemie"));
    // The caption is in a separate label, so the control needs the full text as its accessible
    // name for a screen reader to announce it.
    QCOMPARE(anemie->accessibleName(),
             QStringLiteral("voorgeschiedenis van anemie of recent bloedverlies"));
    // A QCheckBox does not wrap its own text, hence the child label. Word wrap alone would not
    // prove room for two lines, so the height is checked too.
    const auto* caption = anemie->findChild<QLabel*>();
    QVERIFY(caption && caption->wordWrap());
    QVERIFY(anemie->height() >= 2 * QFontMetrics(anemie->font()).lineSpacing());
    // The accessible name is the spoken form, with COPD spelt out letter by letter.
    auto* matig = child<QButtonGroup>(page, "OptLonglijden")->button(0);
    QCOMPARE(matig->accessibleName(),
             QStringLiteral("matige C O P D, astma, restrictief longlijden"));
    // A click on the caption text, far right of the indicator, toggles the box.
    QTest::mouseClick(anemie, Qt::LeftButton, {}, QPoint(anemie->width() - 10, 25));
    QVERIFY(anemie->isChecked());
    QVERIFY(m_wizard->record.answers.FrmComorbiditeit.anemie);
    // The record has another field called anemie, for the separate FrmAnemie question; ticking
    // this box must leave it at 0. The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(m_wizard->record.answers.FrmAnemie.anemie, std::int16_t(0));

    // Focus order: Next, Previous, the left column, the right column, each box with a group of
    // sub-options followed by that group, so that a screen reader reaches an option right after
    // the box it refines.
    QStringList order;
    // The walk begins at Next and follows Qt's circular focus chain, so the order is read without
    // moving the focus.
    QWidget* w = child<QWidget>(page, "CmdVolgende");
    // 19 is the number of names in the list below; a control added to the page that takes Tab
    // needs both changed.
    for (int i = 0; i < 19; ++i, w = w->nextInFocusChain()) {
        // The chain also holds frames, labels and other widgets that Tab does not stop at; these
        // are skipped.
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order,
             QStringList({"CmdVolgende", "CmdVorige", "ChkHypertensie", "ChkHartlijden",
                          "ChkRevascularisatie", "ChkHartfalen", "ChkTia_cva", "ChkDiabetes",
                          "OptInsuline_0", "OptInsuline_1", "ChkNierlijden", "OptNierlijden_0",
                          "OptNierlijden_1", "OptNierlijden_2", "ChkLonglijden", "OptLonglijden_0",
                          "OptLonglijden_1", "ChkAnemie", "ChkLeverziekte"}));
}

// One row for every option of the three groups, those that set no sub-flag included, because the
// parent must be ticked for them too.
void TestAnswerPages::subOptionTicksParent_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("parent");
    QTest::newRow("insulinedependent") << "OptInsuline" << 1 << "ChkDiabetes";
    QTest::newRow("niet insulinedependent") << "OptInsuline" << 0 << "ChkDiabetes";
    QTest::newRow("creatinine > 2") << "OptNierlijden" << 1 << "ChkNierlijden";
    QTest::newRow("creatinine <= 2") << "OptNierlijden" << 0 << "ChkNierlijden";
    QTest::newRow("creatinine niet gekend") << "OptNierlijden" << 2 << "ChkNierlijden";
    QTest::newRow("matig") << "OptLonglijden" << 0 << "ChkLonglijden";
    QTest::newRow("ernstig") << "OptLonglijden" << 1 << "ChkLonglijden";
}

// Starts from a page with nothing ticked, so a ticked parent can come only from the click on the
// option.
void TestAnswerPages::subOptionTicksParent()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, parent);
    WizardPage* page = toComorbidity();
    clickButton(child<QButtonGroup>(page, group)->button(index));
    QVERIFY(child<QCheckBox>(page, parent)->isChecked());
    QCOMPARE(child<QButtonGroup>(page, group)->checkedId(), index);
    checkComorbidityInvariants(page);
    // The other groups are untouched.
    for (const char* other : {"OptInsuline", "OptNierlijden", "OptLonglijden"})
        if (group != other)
            QCOMPARE(child<QButtonGroup>(page, other)->checkedId(), -1);
    // The other option of the group takes over, the parent stays ticked.
    const int otherIndex = index == 0 ? 1 : 0;
    // Index 0 is followed by 1, and 1 or 2 by 0, so the second option exists in the groups of two
    // as well as in the group of three.
    clickButton(child<QButtonGroup>(page, group)->button(otherIndex));
    QVERIFY(child<QCheckBox>(page, parent)->isChecked());
    checkComorbidityInvariants(page);
}

// Option 1 in each row sets a sub-flag (insulinedependent, creat_2, ernstig), so clearing the
// parent must turn a true flag back to false, not just empty the group.
void TestAnswerPages::clearingParentClearsGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("parent");
    QTest::newRow("diabetes") << "OptInsuline" << 1 << "ChkDiabetes";
    QTest::newRow("nierlijden") << "OptNierlijden" << 1 << "ChkNierlijden";
    QTest::newRow("longlijden") << "OptLonglijden" << 1 << "ChkLonglijden";
}

void TestAnswerPages::clearingParentClearsGroup()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, parent);
    WizardPage* page = toComorbidity();
    // The option has already ticked its parent, so the next click on the box clears it. Clicking
    // the parent before the option would reverse the test.
    clickButton(child<QButtonGroup>(page, group)->button(index));
    auto* box = child<QCheckBox>(page, parent);
    clickButton(box);
    QVERIFY(!box->isChecked()); // clearing did not tick it again
    // The tie works both ways, and the two directions must not feed each other: emptying the group
    // must not count as a choice that ticks the parent again.
    QCOMPARE(child<QButtonGroup>(page, group)->checkedId(), -1);
    checkComorbidityInvariants(page);
    // Ticking the parent directly selects no sub-option.
    clickButton(box);
    QVERIFY(box->isChecked());
    QCOMPARE(child<QButtonGroup>(page, group)->checkedId(), -1);
    checkComorbidityInvariants(page);
}

// The revascularisation box is indented under heart disease like a sub-option, but is a flag of
// its own: clearing ChkHartlijden leaves it ticked, where a real sub-option would be cleared.
void TestAnswerPages::revascularisationIsIndependent()
{
    WizardPage* page = toComorbidity();
    clickButton(child<QCheckBox>(page, "ChkHartlijden"));
    clickButton(child<QCheckBox>(page, "ChkRevascularisatie"));
    clickButton(child<QCheckBox>(page, "ChkHartlijden"));
    const auto& a = m_wizard->record.answers.FrmComorbiditeit;
    QVERIFY(a.revascularisatie);
    QVERIFY(!a.hartlijden);
    QVERIFY(child<QCheckBox>(page, "ChkRevascularisatie")->isChecked());
    checkComorbidityInvariants(page);
}

void TestAnswerPages::keyboardOnComorbidityPage()
{
    WizardPage* page = toComorbidity();
    auto* diabetes = child<QCheckBox>(page, "ChkDiabetes");
    diabetes->setFocus();
    // Space is sent twice, so that both ticking and clearing by keyboard are seen to reach the
    // record.
    QTest::keyClick(diabetes, Qt::Key_Space);
    QVERIFY(m_wizard->record.answers.FrmComorbiditeit.diabetes);
    QTest::keyClick(diabetes, Qt::Key_Space);
    QVERIFY(!m_wizard->record.answers.FrmComorbiditeit.diabetes);

    // Space on a sub-option selects it; an arrow key moves the selection within its group only.
    auto* group = child<QButtonGroup>(page, "OptNierlijden");
    QAbstractButton* first = group->button(0);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    QCOMPARE(group->checkedId(), 0);
    // An arrow key moves the focus along with the selection, so this and the later keys go to
    // whichever button has the focus now, not to the first one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(group->checkedId(), 1);
    QVERIFY(m_wizard->record.answers.FrmComorbiditeit.creat_2);
    // From option 1, two more steps go past the last option. Where the selection lands is left
    // open; it must stay within this group and leave the other two empty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(group->checkedId() >= 0);
    QCOMPARE(child<QButtonGroup>(page, "OptLonglijden")->checkedId(), -1);
    QCOMPARE(child<QButtonGroup>(page, "OptInsuline")->checkedId(), -1);
    checkComorbidityInvariants(page);
}

// Ticks every box, then clears every box, looking at the record in between, and last checks that a
// tick survives leaving the page.
void TestAnswerPages::medicationFlags()
{
    toComorbidity();
    clickNext(*m_wizard);
    WizardPage* page = currentPage(*m_wizard);
    QCOMPARE(page->objectName(), QStringLiteral("FrmGeneesmiddelen"));
    // Nothing may be set by merely opening the page; the closing comparison with the same default
    // value relies on this starting point.
    QCOMPARE(m_wizard->record.answers.FrmGeneesmiddelen, GeneesmiddelenAnswers{});
    // Every box, the low B-blokkers one included, has room for its whole indicator.
    for (QCheckBox* box : page->findChildren<QCheckBox*>())
        QVERIFY2(box->height() >= box->style()->pixelMetric(QStyle::PM_IndicatorHeight),
                 qPrintable(box->objectName()));
    // The ticks add up: each flag is read right after its own click, and the check after the loop
    // shows that no later click undid an earlier one.
    for (const auto& [name, flag] : kMedicationBoxes) {
        clickButton(child<QCheckBox>(page, name));
        QVERIFY2(m_wizard->record.answers.FrmGeneesmiddelen.*flag, name);
    }
    checkMedicationFlags(page);
    // B-blokkers records its own tick, to be shown back, and nothing else; no list changes.
    AssessmentAnswers expected = m_wizard->record.answers;
    // The copy was taken with the nine other flags set. Changing this one field and comparing the
    // whole record shows that the click touched no other answer on any page.
    expected.FrmGeneesmiddelen.b_blokkers = true;
    auto* bBlokkers = child<QCheckBox>(page, "ChkB_Blokkers");
    clickButton(bBlokkers);
    QVERIFY(bBlokkers->isChecked());
    QVERIFY(expected == m_wizard->record.answers);
    clickButton(bBlokkers);
    QVERIFY(!m_wizard->record.answers.FrmGeneesmiddelen.b_blokkers);
    // A second click on each box clears it. The comparison after it covers b_blokkers as well,
    // which is why that box was cleared first.
    for (const auto& [name, flag] : kMedicationBoxes)
        clickButton(child<QCheckBox>(page, name));
    QCOMPARE(m_wizard->record.answers.FrmGeneesmiddelen, GeneesmiddelenAnswers{});
    auto* anthracyclines = static_cast<CheckBox*>(child<QCheckBox>(page, "ChkAnthracyclines"));
    QCOMPARE(anthracyclines->accessibleName(),
             QStringLiteral("voorgeschiedenis van anthracyclines (adriamycine, bleomycine)"));
    // Back and forth keeps the ticks.
    clickButton(anthracyclines);
    // The same pointer is read again after leaving and returning, so this also relies on the page
    // and its widgets being kept, not built anew.
    clickPrevious(*m_wizard);
    clickNext(*m_wizard);
    QVERIFY(anthracyclines->isChecked());
    QVERIFY(m_wizard->record.answers.FrmGeneesmiddelen.anthracyclines);
}

void TestAnswerPages::anesthesiaNeedsAnAnswer()
{
    toComorbidity();
    // Comorbidity and medication can both be left without a tick; the anesthesia page is the one
    // that demands an answer.
    clickNext(*m_wizard);
    clickNext(*m_wizard);
    WizardPage* page = currentPage(*m_wizard);
    QCOMPARE(page->objectName(), QStringLiteral("FrmAnesthesie"));
    // The window is maximized before Next is pressed, so that the refused attempt has a state to
    // record. The window system may apply it later, hence the waiting check.
    page->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(page->isMaximized());
    clickNext(*m_wizard);
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].text, QStringLiteral("Selecteer eerst een anesthesie"));
    QCOMPARE(currentPage(*m_wizard), page);
    QVERIFY(m_wizard->record.maximaal); // stored also when the page stays
    chooseOption(*m_wizard, "OptAnesthesie", 0);
    chooseOption(*m_wizard, "OptAnesthesie", 1);
    // The record holds the option's index plus one, leaving 0 for no answer: index 1 is stored as
    // 2, and index 2 further down as 3.
    QCOMPARE(m_wizard->record.answers.FrmAnesthesie.anesthesie, std::int16_t(2));
    clickPrevious(*m_wizard);
    clickNext(*m_wizard);
    // Coming back, the stored 2 must show as option 1 again; the button group is looked up afresh
    // on the current page.
    QCOMPARE(child<QButtonGroup>(currentPage(*m_wizard), "OptAnesthesie")->checkedId(), 1);
    chooseOption(*m_wizard, "OptAnesthesie", 2);
    clickNext(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));
    QCOMPARE(m_wizard->record.answers.FrmAnesthesie.anesthesie, std::int16_t(3));
    // Still the one prompt from the first attempt: neither going back nor moving on with an answer
    // asked again.
    QCOMPARE(m_prompts->prompts.size(), 1);
}

void TestAnswerPages::randomClicksKeepFlagsAndInvariants()
{
    // Seeded random sequences of clicks and keys on the comorbidity and medication pages, with
    // START now and then; after every step each flag equals its box and the ties hold.
    constexpr int kSequences = 40;
    constexpr int kSteps = 60;
    int steps = 0;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        // Each sequence has its own fixed seed, 1007 for sequence 7 for example, so its random
        // draws do not depend on how many the sequences before it made.
        QRandomGenerator random(quint32(1000 + sequence));
        // Gives ASA index 1 or 2, the two that lead to this page.
        WizardPage* comorbid = toComorbidity(1 + int(random.bounded(2)));
        // Takes boxes and options by the start of their names, which leaves out Next and Previous:
        // a random click on those would leave the page behind the test's back. The list is made
        // once per sequence and is used on after a START within it, so the page must keep its
        // widgets.
        QList<QAbstractButton*> controls =
            comorbid->findChildren<QAbstractButton*>(QRegularExpression("^(Chk|Opt)"));
        for (int step = 0; step < kSteps; ++step, ++steps) {
            // Of the 20 values, 0 to 11 click, 12 to 15 press Space, 16 to 18 press an arrow key
            // and 19 goes to the medication page. Of the arrows, 17 is Up, and 16 and 18 are Down.
            const quint32 action = random.bounded(20);
            QAbstractButton* target = controls[int(random.bounded(quint32(controls.size())))];
            if (action < 12) {
                clickButton(target);
            } else if (action < 16) {
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Space);
            } else if (action < 19) {
                target->setFocus();
                QTest::keyClick(target, action == 17 ? Qt::Key_Up : Qt::Key_Down);
            } else {
                // Over to the medication page for a few ticks and back.
                clickNext(*m_wizard);
                WizardPage* meds = currentPage(*m_wizard);
                const auto boxes = meds->findChildren<QCheckBox*>();
                // The same box may be drawn twice and so end up unticked again; the comparison
                // holds either way. The B-blokkers box can be drawn too.
                for (int i = 0; i < 3; ++i)
                    clickButton(boxes[int(random.bounded(quint32(boxes.size())))]);
                checkMedicationFlags(meds);
                // Half of these trips go straight back, with both pages' answers kept; the other
                // half finish the patient and press START. Both end on the comorbidity page, where
                // the next step needs to be.
                if (random.bounded(2)) {
                    clickPrevious(*m_wizard);
                } else {
                    clickNext(*m_wizard);
                    // Without an anesthesia chosen, Next would prompt and stay, and START would
                    // not be reached.
                    chooseOption(*m_wizard, "OptAnesthesie", int(random.bounded(3)));
                    clickNext(*m_wizard);
                    clickStart(*m_wizard);
                    // Both sides are checked: no control on any page may still show a choice, and
                    // the record must equal a new one.
                    QCOMPARE(selectedControls(*m_wizard), QStringList());
                    QVERIFY(m_wizard->record.answers == AssessmentAnswers{});
                    comorbid = toComorbidity(1 + int(random.bounded(2)));
                }
            }
            checkComorbidityInvariants(comorbid);
            // A failure inside a helper ends only that helper, so it is looked for here; otherwise
            // thousands of further steps would bury it. Sequence and step are printed because the
            // seed follows from the sequence.
            if (QTest::currentTestFailed()) {
                qWarning("sequence %d, step %d", sequence, step);
                return;
            }
        }
        // On to the result page and START, for the next sequence.
        clickNext(*m_wizard);
        // The two Nexts lead over medication to anesthesia, which works because every step above
        // ends on the comorbidity page.
        clickNext(*m_wizard);
        chooseOption(*m_wizard, "OptAnesthesie", 0);
        clickNext(*m_wizard);
        clickStart(*m_wizard);
        QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
    }
    // A full run reports 40 x 60 = 2400 steps; a trip to the medication page counts as one.
    qInfo("%d sequences, %d steps", kSequences, steps);
}

// Each row is one patient from the first question to the exact text of the list, so the order of
// the lines and their line breaks count too.
void TestAnswerPages::wholePatients_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("surgery");
    QTest::addColumn<int>("asa");
    QTest::addColumn<int>("obese");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<int>("anesthesia");
    QTest::addColumn<QString>("expected");
    // Option indices throughout.
    QTest::newRow("51-60 hypertension major")
        << 2 << 3 << 1 << 0 << QStringList{"ChkHypertensie"} << 0
        << "\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem Cofo";
    // This row and the next differ only in the ASA index, 2 against 1, and their lists only in the
    // last line: "neem hemostase" here, "neem eventueel hemostase" with the individual indication
    // there.
    QTest::newRow("renal asa3 intermediate general")
        << 1 << 2 << 2 << 0 << QStringList{"OptNierlijden_2", "ChkAnticoagulantia"} << 0
        << "\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem glycemie\r\n- neem RxTx\r\n"
           "- neem Cofo\r\n- neem hemostase";
    QTest::newRow("renal asa2 intermediate general")
        << 1 << 2 << 1 << 0 << QStringList{"OptNierlijden_2", "ChkAnticoagulantia"} << 0
        << "\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem glycemie\r\n- neem RxTx\r\n"
           "- neem Cofo\r\n- neem eventueel hemostase (individuele indicatiestelling)";
    // ChkDiabetes is not listed, because OptInsuline_1 ticks it. The first two names are on the
    // comorbidity page, the last two on the medication page.
    QTest::newRow("three risks, b-blokkers box")
        << 4 << 1 << 2 << 1
        << QStringList{"OptInsuline_1", "ChkTia_cva", "ChkB_Blokkers", "ChkCorticoiden"} << 1
        << "\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem glycemie\r\n- neem RxTx\r\n"
           "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht";
    // Revascularisation ticked without heart disease adds nothing: the list is the sentence that
    // no tests are required, not an empty text.
    QTest::newRow("nothing") << 1 << 1 << 1 << 0 << QStringList{"ChkRevascularisatie"} << 2
                             << "\r\ngeen vereiste onderzoeken";
}

void TestAnswerPages::wholePatients()
{
    QFETCH(int, age);
    QFETCH(int, surgery);
    QFETCH(int, asa);
    QFETCH(int, obese);
    QFETCH(QStringList, ticks);
    QFETCH(int, anesthesia);
    QFETCH(QString, expected);
    answerFirstFour(*m_wizard, age, surgery, asa, obese);
    // The ticks name controls of the comorbidity and the medication page; each must be on one.
    const QStringList unresolved = clickOnThePagesThatHaveThem(*m_wizard, ticks, 2);
    // A misspelt name would otherwise be passed over, and the row would test a healthier patient
    // than it describes.
    QVERIFY2(unresolved.isEmpty(), qPrintable("no such control: " + unresolved.join(", ")));
    chooseOption(*m_wizard, "OptAnesthesie", anesthesia);
    clickNext(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));
    QCOMPARE(resultText(*m_wizard), expected);
    // A prompt would mean that some page refused to go on, so a complete set of answers must pass
    // without one.
    QVERIFY(m_prompts->prompts.isEmpty());
}

void TestAnswerPages::startClearsTheBranchNotTaken()
{
    // A change of ASA class after question 5: the comorbidities, on a page the last patient's
    // path no longer passes, stay recorded without effect on the ASA 1 list until START clears
    // them and their page.
    WizardPage* comorbid = toComorbidity(2);
    clickButton(child<QCheckBox>(comorbid, "ChkHartfalen"));
    // Ticks ChkDiabetes as well, so START later has a flag, a sub-flag and a recorded choice to
    // clear on this page.
    clickButton(child<QButtonGroup>(comorbid, "OptInsuline")->button(1));
    // Two steps back, over the obesity question to the ASA question. The two Nexts after the
    // change pass obesity again, its answer kept, and arrive at the anemia question in place of
    // the comorbidities.
    clickPrevious(*m_wizard);
    clickPrevious(*m_wizard);
    chooseOption(*m_wizard, "OptAsa", 0);
    clickNext(*m_wizard);
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptAnemie", 0);
    clickNext(*m_wizard);
    QCOMPARE(resultText(*m_wizard), QStringLiteral("\r\ngeen vereiste onderzoeken"));
    // Together with the list just compared, this shows that the result follows the path taken and
    // not whatever is still recorded.
    QVERIFY(m_wizard->record.answers.FrmComorbiditeit.hartfalen);
    clickStart(*m_wizard);
    QVERIFY(m_wizard->record.answers == AssessmentAnswers{});
    QCOMPARE(selectedControls(*m_wizard), QStringList());
    comorbid = toComorbidity(1);
    // The first four questions have just been answered again and so have selected controls of
    // their own; the filter keeps those of the comorbidity page, where nothing may be left.
    QCOMPARE(selectedControls(*m_wizard).filter("FrmComorbiditeit"), QStringList());
    checkComorbidityInvariants(comorbid);
}

QTEST_MAIN(TestAnswerPages)
#include "tst_answer_pages.moc"
