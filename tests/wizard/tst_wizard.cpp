// The wizard through its real windows: start-up, the checks and exclusion prompts, the page
// graph, the carried-over window state, the ASA 1 results, START and the closing rule.
#include "assessment/answers.h"
#include "language/translations.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"
#include "ui/spoken_text.h"
#include "wizard/result_page.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

using namespace preop;
using namespace preop::testing;

// Drives a real wizard by clicking its windows, then checks the visible page, the shared answer
// record and the prompts that were raised. The fixture gives each test function, and each data
// row, a fresh wizard on question 1; tests walk on from there with the harness helpers, which fail
// the test unless exactly one wizard page is visible. A slot ending in _data supplies the rows for
// the slot it is named after. Prompts normally go to a recorder that answers for the user and
// counts quits; the last two tests open real message boxes instead.
class TestWizard : public WizardTestCase {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the fixture's first init(), so the font substitutions and the
    // click interval are in force before any wizard page is created.
    void initTestCase()
    {
        installFontSubstitutions();
        clicksNeverFormDoubleClicks();
    }

    void startsOnQuestionOne();
    void optionCodes_data();
    void optionCodes();
    void nextWithoutAnswer_data();
    void nextWithoutAnswer();
    void exclusionAnsweredNoAsksAgain_data();
    void exclusionAnsweredNoAsksAgain();
    void exclusionAnsweredYesEnds();
    void maximisedStateTravelsWithNavigation();
    void pageLeftMaximisedComesBackNormalAtItsDesignedSize();
    void sideWindowDoesNotStoreWindowState();
    void calculatorStaysOpenAcrossPages();
    void startEmptiesAnOpenCalculator();
    void infoButtonsOpenTheirPopup_data();
    void infoButtonsOpenTheirPopup();
    void previousKeepsAnswers();
    void branchFollowsAsaClass();
    void asa1Results_data();
    void asa1Results();
    void resultIsComputedAfresh();
    void startClearsEveryPageAndKeepsWindowState();
    void startGivesEveryPageItsFirstFocus();
    void closingAPageEnds();
    void realPromptsLookAsSpecified();
    void promptButtonsInTheUsersLanguage();

private:
    void toAnemie(int age, int surgery, int obese);
};

// Takes option indices, not stored codes. The ASA index is fixed at 0 because a higher class leads
// to FrmComorbiditeit instead. A failing QCOMPARE returns from this helper only; the calling test
// runs on, though it is already marked as failed.
void TestWizard::toAnemie(int age, int surgery, int obese)
{
    answerFirstFour(*m_wizard, age, surgery, 0, obese);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmAnemie"));
}

void TestWizard::startsOnQuestionOne()
{
    WizardPage* first = currentPage(*m_wizard);
    QCOMPARE(first->objectName(), QStringLiteral("FrmLeeftijd"));
    QCOMPARE(first->windowTitle(), QStringLiteral("preoperatief onderzoek"));
    QCOMPARE(first->windowState(), Qt::WindowNoState);
    QCOMPARE(first->size(), QSize(539, 402));
    // No option is preselected, which is what lets Next tell an unanswered question from an
    // answered one.
    QVERIFY(!child<QButtonGroup>(first, "OptLeeftijd")->checkedButton());
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(first, "CmdVolgende"));
    // Uses findChild directly, since the child() helper would fail the test for a button that is
    // expected to be absent.
    QVERIFY(!first->findChild<QPushButton*>("CmdVorige"));
    // The named fonts are drawn in Liberation Sans, whose widths the captions are laid out for.
    QCOMPARE(QFontInfo(child<QLabel>(first, "Label1")->font()).family(),
             QStringLiteral("Liberation Sans"));
    QVERIFY(QFontInfo(child<QLabel>(first, "Label1")->font()).bold());
    // The distance below is the horizontal plus the vertical offset, so 15 and 20 pixels off (35)
    // still pass while 25 and 20 (45) do not. The slack allows for window decoration and rounding.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((first->geometry().center() - screenCentre).manhattanLength() < 40,
             "question 1 opens centred");
    // Only the first page exists at start.
    QCOMPARE(m_wizard->pages(), QList<WizardPage*>{first});
}

// For the first three questions the stored code is the option index plus one. Obesity runs the
// other way: index 0 ("nee") is stored as 2 and index 1 ("ja") as 1. Code 0 is left for "not
// answered".
void TestWizard::optionCodes_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::newRow("> 70") << "OptLeeftijd" << 4 << 5;
    QTest::newRow("16 - 50") << "OptLeeftijd" << 1 << 2;
    QTest::newRow("majeure") << "OptHeelkunde" << 3 << 4;
    QTest::newRow("ASA 3") << "OptAsa" << 2 << 3;
    QTest::newRow("obees nee") << "OptObees" << 0 << 2;
    QTest::newRow("obees ja") << "OptObees" << 1 << 1;
}

// Answers the questions in page order until it reaches the row's own group, then checks the code
// there. The row "ASA 3" picks index 1 for age and for surgery, then index 2 for ASA and expects
// 3.
void TestWizard::optionCodes()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(int, code);
    // A reference, not a copy: the pointers in the list below must see the live record change with
    // each click.
    const auto& a = m_wizard->record.answers;
    // The order must match the order of the pages, because the loop presses Next after each entry
    // and looks for the following group on the page then shown.
    const QList<std::pair<QString, const std::int16_t*>> fields = {
        {"OptLeeftijd", &a.FrmLeeftijd.leeftijd},
        {"OptHeelkunde", &a.FrmHeelkunde.heelkunde},
        {"OptAsa", &a.FrmAsa.asa},
        {"OptObees", &a.FrmObees.obees}};
    // The filler answers avoid the excluded options: index 0 of age and of surgery would raise the
    // quit prompt and hold the wizard on that page.
    for (const auto& [name, field] : fields) {
        if (name == group) {
            chooseOption(*m_wizard, group, index);
            // Stored at once, before Next.
            QCOMPARE(int(*field), code);
            break;
        }
        // Earlier questions get a valid answer to reach the next page.
        chooseOption(*m_wizard, name, name == "OptAsa" ? 0 : 1);
        // Zero means unanswered, so any other value proves that the click was stored before Next
        // is pressed.
        QCOMPARE(int(*field) != 0, true);
        clickNext(*m_wizard);
    }
}

// answeredBefore is the number of questions to fill in first, so 0 tests question 1 and 4 tests
// question 5.
void TestWizard::nextWithoutAnswer_data()
{
    QTest::addColumn<int>("answeredBefore");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("leeftijd") << 0 << "FrmLeeftijd"
                              << "Selecteer eerst een leeftijd";
    QTest::newRow("heelkunde") << 1 << "FrmHeelkunde"
                               << "Selecteer eerst een heelkunde";
    QTest::newRow("asa") << 2 << "FrmAsa"
                         << "Selecteer eerst een ASA-classificatie";
    QTest::newRow("obees") << 3 << "FrmObees"
                           << "Selecteer eerst of de patiënt obees is";
    QTest::newRow("anemie")
        << 4 << "FrmAnemie"
        << "Selecteer eerst of er een voorgeschiedenis van anemie of recent bloedverlies is";
}

void TestWizard::nextWithoutAnswer()
{
    QFETCH(int, answeredBefore);
    QFETCH(QString, page);
    QFETCH(QString, message);
    const char* groups[] = {"OptLeeftijd", "OptHeelkunde", "OptAsa", "OptObees"};
    // Index 1 is an accepted answer for each question here, but ASA (i == 2) takes index 0: with
    // class 2 the fifth page would be FrmComorbiditeit and the "anemie" row would never reach
    // FrmAnemie.
    for (int i = 0; i < answeredBefore; ++i) {
        chooseOption(*m_wizard, groups[i], i == 2 ? 0 : 1);
        clickNext(*m_wizard);
    }
    QCOMPARE(currentName(*m_wizard), page);
    // A copy, so that the comparison at the end is with the answers as they stood before the
    // refused Next.
    const AssessmentAnswers before = m_wizard->record.answers;
    clickNext(*m_wizard);
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].kind, QStringLiteral("message"));
    QCOMPARE(m_prompts->prompts[0].text, message);
    // The message must belong to the page the user is on, so that the box is tied to that window.
    QCOMPARE(m_prompts->prompts[0].parent, currentPage(*m_wizard));
    QCOMPARE(currentName(*m_wizard), page);
    QVERIFY(before == m_wizard->record.answers);
}

// Each row names one excluded option: index 0 for age and surgery, index 3 for ASA. The title and
// reason are the texts the quit prompt must carry.
void TestWizard::exclusionAnsweredNoAsksAgain_data()
{
    QTest::addColumn<int>("answeredBefore");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");
    QTest::newRow("< 16") << 0 << "OptLeeftijd" << 0 << "leeftijd < 16"
                          << "Dit programma is niet van toepassing voor deze leeftijd.";
    QTest::newRow("cardiothoracale") << 1 << "OptHeelkunde" << 0 << "cardiothoracale heelkunde"
                                     << "Dit programma is niet van toepassing voor deze heelkunde.";
    QTest::newRow("ASA 4") << 2 << "OptAsa" << 3 << "ASA 4"
                           << "Dit programma is niet van toepassing voor deze ASA-classificatie.";
}

void TestWizard::exclusionAnsweredNoAsksAgain()
{
    QFETCH(int, answeredBefore);
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, reason);
    // Two groups are enough, since the latest excluded question is the third and so at most two
    // answers come before it.
    const char* groups[] = {"OptLeeftijd", "OptHeelkunde"};
    for (int i = 0; i < answeredBefore; ++i) {
        chooseOption(*m_wizard, groups[i], 1);
        clickNext(*m_wizard);
    }
    WizardPage* page = currentPage(*m_wizard);
    chooseOption(*m_wizard, group, index);
    // Two rounds show that answering No does not let the choice through the second time: the
    // prompt count goes to 1 and then 2, while the page and the checked option stay the same.
    for (int attempt = 0; attempt < 2; ++attempt) {
        clickNext(*m_wizard);
        QCOMPARE(m_prompts->prompts.size(), attempt + 1);
        const auto& prompt = m_prompts->prompts.last();
        QCOMPARE(prompt.kind, QStringLiteral("quit?"));
        QCOMPARE(prompt.title, title);
        QCOMPARE(prompt.text, reason + "\r\nWilt u het programma afsluiten?");
        QCOMPARE(currentPage(*m_wizard), page);
        QCOMPARE(child<QButtonGroup>(page, group)->checkedId(), index);
    }
    // The recorder answers No unless answerYes is set, so after two prompts nothing may have asked
    // the program to end.
    QCOMPARE(m_prompts->quits, 0);
    // Only for later questions, because question 1 has no Previous button and clickPrevious would
    // fail there.
    if (answeredBefore > 0) {
        // Back and forward again: the excluded choice is still there and still refused.
        clickPrevious(*m_wizard);
        clickNext(*m_wizard);
        QCOMPARE(currentPage(*m_wizard), page);
        QCOMPARE(child<QButtonGroup>(page, group)->checkedId(), index);
        clickNext(*m_wizard);
        QCOMPARE(m_prompts->prompts.last().kind, QStringLiteral("quit?"));
        QCOMPARE(currentPage(*m_wizard), page);
    }
    // Another choice goes on without a prompt.
    const int promptsSoFar = m_prompts->prompts.size();
    // Picks an accepted option that differs from the excluded one: index 1 when 0 was excluded,
    // index 0 when ASA index 3 was.
    chooseOption(*m_wizard, group, index == 0 ? 1 : 0);
    clickNext(*m_wizard);
    QCOMPARE(m_prompts->prompts.size(), promptsSoFar);
    QVERIFY(currentPage(*m_wizard) != page);
}

void TestWizard::exclusionAnsweredYesEnds()
{
    // Set before the clicks, because the recorder replies as soon as the prompt is raised.
    m_prompts->answerYes = true;
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptHeelkunde", 0);
    clickNext(*m_wizard);
    // The recorder counts the quit instead of ending the process, which is why the test can go on
    // and check it.
    QCOMPARE(m_prompts->quits, 1);
}

// The window state is stored in record.maximaal when a navigation button is pressed, and the page
// shown next takes it over. The test goes forward maximised and then back in normal state, so both
// values are seen to travel.
void TestWizard::maximisedStateTravelsWithNavigation()
{
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    clickNext(*m_wizard);
    WizardPage* q2 = currentPage(*m_wizard);
    q2->setWindowState(Qt::WindowMaximized);
    // The window system may apply a state change later, so the test polls; pressing Next too early
    // could store the old state.
    QTRY_VERIFY(q2->isMaximized());
    clickNext(*m_wizard); // no answer: the message, but the state is stored already
    QCOMPARE(m_prompts->prompts.size(), 1);
    QVERIFY(m_wizard->record.maximaal);
    QCOMPARE(currentPage(*m_wizard), q2);

    chooseOption(*m_wizard, "OptHeelkunde", 2);
    clickNext(*m_wizard);
    WizardPage* q3 = currentPage(*m_wizard);
    QCOMPARE(q3->objectName(), QStringLiteral("FrmAsa"));
    // Nobody maximised question 3 itself, so its state can only come from the stored one.
    QTRY_VERIFY(q3->isMaximized());

    q3->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!q3->isMaximized());
    clickPrevious(*m_wizard);
    QCOMPARE(currentPage(*m_wizard), q2);
    QVERIFY(!m_wizard->record.maximaal);
    // Question 2 was maximised when it was left. Coming back normal shows that the stored state
    // wins over the one the window last had.
    QTRY_COMPARE(q2->windowState(), Qt::WindowNoState);

    // A minimised window counts as not maximised.
    q2->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    // Both flags are set at once here; the minimised one has to prevail, or a minimised window
    // would make the next page open maximised.
    QVERIFY(!q2->isMaximisedState());
}

void TestWizard::pageLeftMaximisedComesBackNormalAtItsDesignedSize()
{
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    clickNext(*m_wizard);
    WizardPage* q2 = currentPage(*m_wizard);
    q2->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(q2->isMaximized());
    chooseOption(*m_wizard, "OptHeelkunde", 2);
    clickNext(*m_wizard);
    WizardPage* q3 = currentPage(*m_wizard);
    QTRY_VERIFY(q3->isMaximized());
    // What a Wayland compositor may leave of the page that went: the state set back to normal
    // after it was withdrawn, at the maximised size less the decoration it no longer has.
    const QSize area = q2->screen()->availableGeometry().size();
    // Imitates that leftover on the hidden page. With a 1920 by 1080 work area the window is left
    // at 1914 by 1047, in normal state but far from its designed size.
    q2->setWindowState(Qt::WindowNoState);
    q2->resize(area - QSize(6, 33));
    // Guards the set-up: if the size already equalled the designed one, the final comparison would
    // pass without the page having restored anything.
    QVERIFY(q2->size() != WizardPage::designedSize());

    q3->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!q3->isMaximized());
    clickPrevious(*m_wizard);
    QCOMPARE(currentPage(*m_wizard), q2);
    QCOMPARE(q2->windowState(), Qt::WindowNoState);
    // The state alone is not enough, since the hidden window was already in normal state; the size
    // has to be set again when the page returns.
    QCOMPARE(q2->size(), WizardPage::designedSize());
}

void TestWizard::sideWindowDoesNotStoreWindowState()
{
    // The -1 leaves question 4 unanswered, so the last Next is refused with a message and the
    // wizard stays on the page with the calculator button.
    answerFirstFour(*m_wizard, 1, 1, 0, -1);
    // Still on question 4 (no choice): stays in normal state, maximaal false.
    WizardPage* q4 = m_wizard->page("FrmObees");
    QCOMPARE(currentPage(*m_wizard), q4);
    QVERIFY(!m_wizard->record.maximaal);
    q4->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(q4->isMaximized());

    // Another window of the program takes the focus and gives it back.
    QPushButton* calc = child<QPushButton>(q4, "CmdCalc");
    QTest::mouseClick(calc, Qt::LeftButton);
    // Waits for some window other than the page to become active, without depending on which
    // window that is.
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != q4);
    QWidget* side = QApplication::activeWindow();
    // The page is maximised by now, yet the record still says normal: opening a side window is not
    // navigation and stores nothing.
    QVERIFY(!m_wizard->record.maximaal);
    QVERIFY(q4->isVisible());
    // Back on the page: no navigation, so the page stays as the user set it.
    if (side)
        side->close();
    q4->activateWindow();
    QVERIFY(waitActive(q4));
    // The check is that nothing changes, which cannot be polled for. The short wait gives a late,
    // unwanted state change time to arrive before the state is compared.
    QTest::qWait(50);
    QCOMPARE(q4->windowState(), Qt::WindowMaximized);
    QVERIFY(!m_wizard->record.maximaal);
}

void TestWizard::calculatorStaysOpenAcrossPages()
{
    answerFirstFour(*m_wizard, 1, 1, 0, -1);
    WizardPage* q4 = currentPage(*m_wizard);
    QVERIFY(!m_wizard->calculator());
    QTest::mouseClick(child<QPushButton>(q4, "CmdCalc"), Qt::LeftButton);
    // A QPointer turns null when the window is destroyed, which the later check after close()
    // relies on; a plain pointer would dangle.
    QPointer<BmiCalculatorWindow> calc = m_wizard->calculator();
    QVERIFY(calc && calc->isVisible());
    // Having no parent, the window belongs to no single page, and being non-modal it leaves the
    // wizard usable beside it.
    QVERIFY(!calc->parentWidget());
    QVERIFY(!calc->isModal());
    QVERIFY(QTest::qWaitForWindowActive(calc));
    QTest::keyClicks(child<QLineEdit>(calc, "TxtGewicht"), "80");
    // A second click shows the same window, texts intact; nothing is stored, the page stays.
    q4->activateWindow();
    QVERIFY(waitActive(q4));
    QTest::mouseClick(child<QPushButton>(q4, "CmdCalc"), Qt::LeftButton);
    // The same pointer proves that the second click reused the window instead of replacing it with
    // a new one.
    QCOMPARE(m_wizard->calculator(), calc.data());
    QCOMPARE(child<QLineEdit>(calc, "TxtGewicht")->text(), QStringLiteral("80"));
    QCOMPARE(currentPage(*m_wizard), q4);
    // Still 0, not answered: using the calculator does not fill in the obesity question.
    QCOMPARE(m_wizard->record.answers.FrmObees.obees, std::int16_t(0));

    // Page changes leave it open; the answers never change through it.
    chooseOption(*m_wizard, "OptObees", 0);
    clickNext(*m_wizard);
    QVERIFY(calc && calc->isVisible());
    clickPrevious(*m_wizard);
    QVERIFY(calc && calc->isVisible());
    // The 2 is the code for "nee", chosen on the page above; the open calculator has not altered
    // it.
    QCOMPARE(m_wizard->record.answers.FrmObees.obees, std::int16_t(2));

    // Closed, it is gone; the next click opens a fresh, empty one.
    calc->close();
    // Polls because the destruction may be deferred to the event loop rather than happen inside
    // close().
    QTRY_VERIFY(!calc);
    // Closing a side window must not count as closing the program, unlike closing a wizard page.
    QCOMPARE(m_prompts->quits, 0);
    QTest::mouseClick(child<QPushButton>(currentPage(*m_wizard), "CmdCalc"), Qt::LeftButton);
    QVERIFY(m_wizard->calculator());
    QCOMPARE(child<QLineEdit>(m_wizard->calculator(), "TxtGewicht")->text(), QString());
}

// START clears the calculator's boxes but leaves the window open. The test fills all three boxes,
// walks to the result page where START is, and then looks at the same window again.
void TestWizard::startEmptiesAnOpenCalculator()
{
    answerFirstFour(*m_wizard, 1, 1, 0, -1);
    QTest::mouseClick(child<QPushButton>(currentPage(*m_wizard), "CmdCalc"), Qt::LeftButton);
    QPointer<BmiCalculatorWindow> calc = m_wizard->calculator();
    QVERIFY(calc);
    QTest::keyClicks(child<QLineEdit>(calc, "TxtGewicht"), "120");
    QTest::keyClicks(child<QLineEdit>(calc, "TxtLengte"), "1.70");
    QTest::mouseClick(child<QPushButton>(calc, "CmdBereken"), Qt::LeftButton);
    // Makes sure there is a computed value to clear; otherwise an empty box after START would
    // prove nothing.
    QVERIFY(!child<QLineEdit>(calc, "TxtBMI")->text().isEmpty());

    chooseOption(*m_wizard, "OptObees", 1);
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptAnemie", 0);
    clickNext(*m_wizard);
    clickStart(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
    // Nothing of one patient is shown for the next.
    QVERIFY(calc);
    for (const char* box : {"TxtGewicht", "TxtLengte", "TxtBMI"})
        QCOMPARE(child<QLineEdit>(calc, box)->text(), QString());
}

// answeredBefore also tells the test which page it is on: 1 is the surgery question, 2 the ASA
// question.
void TestWizard::infoButtonsOpenTheirPopup_data()
{
    QTest::addColumn<int>("answeredBefore");
    QTest::addColumn<QString>("popup");
    QTest::newRow("heelkunde") << 1 << "FrmHeelkundeInfo";
    QTest::newRow("asa") << 2 << "FrmAsaInfo";
}

void TestWizard::infoButtonsOpenTheirPopup()
{
    QFETCH(int, answeredBefore);
    QFETCH(QString, popup);
    const char* groups[] = {"OptLeeftijd", "OptHeelkunde"};
    for (int i = 0; i < answeredBefore; ++i) {
        chooseOption(*m_wizard, groups[i], 1);
        clickNext(*m_wizard);
    }
    WizardPage* page = currentPage(*m_wizard);
    // An answer is given before the pop-up opens, so the later comparisons would notice if opening
    // or closing it cleared or changed the choice.
    chooseOption(*m_wizard, answeredBefore == 1 ? "OptHeelkunde" : "OptAsa", 2);
    page->setWindowState(Qt::WindowMaximized); // by hand: not stored
    QTRY_VERIFY(page->isMaximized());
    const AssessmentAnswers answers = m_wizard->record.answers;

    QTest::mouseClick(child<QPushButton>(page, "CmdInfo"), Qt::LeftButton);
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != page);
    // Held in a QPointer so that the wait further down can see the pop-up destroyed, not merely
    // hidden.
    QPointer<QWidget> shown = QApplication::activeWindow();
    QCOMPARE(shown->objectName(), popup);
    QVERIFY(page->isVisible());
    QVERIFY(m_wizard->record.answers == answers);
    QVERIFY(!m_wizard->record.maximaal);

    // Back on the page: the pop-up is gone, and the page keeps the state the user gave it.
    page->activateWindow();
    QVERIFY(waitActive(page));
    // Nothing here closes the pop-up: returning to the page is enough to make it go away.
    QTRY_VERIFY(!shown);
    QCOMPARE(page->windowState(), Qt::WindowMaximized);
    QCOMPARE(currentPage(*m_wizard), page);
    QVERIFY(m_wizard->record.answers == answers);
}

void TestWizard::previousKeepsAnswers()
{
    chooseOption(*m_wizard, "OptLeeftijd", 2);
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptHeelkunde", 3);
    clickNext(*m_wizard);
    // Next is not pressed after this choice. It is kept all the same, since options are stored on
    // the click itself, and is checked as code 2 below.
    chooseOption(*m_wizard, "OptAsa", 1);
    clickPrevious(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmHeelkunde"));
    QCOMPARE(child<QButtonGroup>(currentPage(*m_wizard), "OptHeelkunde")->checkedId(), 3);
    clickPrevious(*m_wizard);
    chooseOption(*m_wizard, "OptLeeftijd", 4);
    // Changing question 1 from index 2 to index 4 turns its code from 3 into 5, while the later
    // answers, codes 4 and 2, stay untouched.
    QCOMPARE(m_wizard->record.answers.FrmLeeftijd.leeftijd, std::int16_t(5));
    QCOMPARE(m_wizard->record.answers.FrmHeelkunde.heelkunde, std::int16_t(4));
    QCOMPARE(m_wizard->record.answers.FrmAsa.asa, std::int16_t(2));
    clickNext(*m_wizard);
    clickNext(*m_wizard); // question 2 goes on without asking again
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmAsa"));
    QVERIFY(m_prompts->prompts.isEmpty());
}

// The ASA answer decides which page follows question 4: index 0 leads to FrmAnemie, indices 1 and
// 2 to FrmComorbiditeit. The test changes the class by going back and checks the route again each
// time.
void TestWizard::branchFollowsAsaClass()
{
    toAnemie(1, 1, 1);
    chooseOption(*m_wizard, "OptAnemie", 1);
    clickPrevious(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmObees"));
    QCOMPARE(child<QButtonGroup>(currentPage(*m_wizard), "OptObees")->checkedId(), 1);
    clickPrevious(*m_wizard);
    chooseOption(*m_wizard, "OptAsa", 2);
    // Two steps: from ASA to the obesity question, which keeps its answer, and from there to the
    // page chosen by the new class.
    clickNext(*m_wizard);
    clickNext(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmComorbiditeit"));
    // The other branch's answer and its control stay until START.
    QCOMPARE(m_wizard->record.answers.FrmAnemie.anemie, std::int16_t(1));
    // Looks up the page by name because it is hidden now; currentPage would return the other
    // branch's page.
    QCOMPARE(child<QButtonGroup>(m_wizard->page("FrmAnemie"), "OptAnemie")->checkedId(), 1);
    clickPrevious(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmObees"));
    clickPrevious(*m_wizard);
    chooseOption(*m_wizard, "OptAsa", 1);
    clickNext(*m_wizard);
    clickNext(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmComorbiditeit"));
}

// Every expected text starts with a line break, and only real examinations carry a dash. In "51-60
// obese", age index 2 gives the EKG line and the obesity answer adds the glycemie line.
void TestWizard::asa1Results_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("surgery");
    QTest::addColumn<int>("obese");
    QTest::addColumn<int>("anemia");
    QTest::addColumn<QString>("expected");
    // Option indices: obesity and anemia 0 "nee", 1 "ja".
    QTest::newRow("nothing") << 1 << 1 << 0 << 0 << "\r\ngeen vereiste onderzoeken";
    QTest::newRow("51-60 obese") << 2 << 1 << 1 << 0 << "\r\n- neem EKG\r\n- neem glycemie";
    QTest::newRow("> 70 all")
        << 4 << 3 << 1 << 1
        << "\r\n- neem nierfunctie, K+ en EKG\r\n- neem glycemie\r\n- neem Cofo";
    QTest::newRow("urogenitaal") << 3 << 4 << 0 << 0
                                 << "\r\n- neem nierfunctie, K+ en EKG\r\n- neem urinesediment";
}

void TestWizard::asa1Results()
{
    QFETCH(int, age);
    QFETCH(int, surgery);
    QFETCH(int, obese);
    QFETCH(int, anemia);
    QFETCH(QString, expected);
    toAnemie(age, surgery, obese);
    chooseOption(*m_wizard, "OptAnemie", anemia);
    clickNext(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));
    // The cast is unchecked; it relies on the name comparison above, which ends the test if
    // another page is shown.
    auto* result = static_cast<ResultPage*>(m_wizard->page("FrmOnderzoeken"));
    QCOMPARE(composedList(*result), expected);
    QCOMPARE(resultText(*m_wizard), expected);
    // What a screen reader reads: the lines' spoken forms, without the dashes of the screen, one
    // a line.
    QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(resultLabel(result));
    QVERIFY(readOut);
    // Skipping empty parts drops the piece before the leading line break, so "\r\n- neem EKG\r\n-
    // neem glycemie" yields two items and not three.
    QStringList items = expected.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& item : items)
        item = spokenText(item);
    // The label's accessible name joins the lines with a bare newline, whereas the page's
    // description below uses a carriage return and a newline.
    QCOMPARE(readOut->text(QAccessible::Name), items.join(u'\n'));
    // Read with the window as the page appears, and again, after the heading it is labelled by,
    // when the Tab key reaches it.
    QCOMPARE(result->accessibleDescription(),
             QStringLiteral("Vereiste onderzoeken:\r\n") + items.join(QStringLiteral("\r\n")));
    QVERIFY(!result->accessibleDescription().contains(QLatin1String("\n- ")));
    // A label takes no keyboard focus by default, so without this policy the Tab key would pass
    // the list by.
    QVERIFY(resultLabel(result)->focusPolicy() & Qt::TabFocus);
    // Exactly one relation is expected, pointing to the heading, so a screen reader announces what
    // the list is about.
    const auto labelledBy = readOut->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.first().first->text(QAccessible::Name),
             QStringLiteral("Vereiste onderzoeken:"));
    QVERIFY(resultLabel(result)->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(QApplication::focusWidget(), startButton(result));
    QVERIFY(m_prompts->prompts.isEmpty());
}

void TestWizard::resultIsComputedAfresh()
{
    // Each activation recomputes: a stale list never survives a return to the page.
    toAnemie(1, 1, 0);
    chooseOption(*m_wizard, "OptAnemie", 1);
    clickNext(*m_wizard);
    // The two patients share no line: the first yields only "neem Cofo", the second only "neem
    // EKG". A list left over or merely added to would therefore show.
    QCOMPARE(resultText(*m_wizard), QStringLiteral("\r\n- neem Cofo"));
    clickStart(*m_wizard);
    toAnemie(2, 1, 0);
    chooseOption(*m_wizard, "OptAnemie", 0);
    clickNext(*m_wizard);
    QCOMPARE(resultText(*m_wizard), QStringLiteral("\r\n- neem EKG"));
    // The description has to be renewed along with the visible text. It carries the spoken form,
    // in which the dash is gone and "EKG" is spelled out as separate letters.
    QCOMPARE(m_wizard->page("FrmOnderzoeken")->accessibleDescription(),
             QStringLiteral("Vereiste onderzoeken:\r\nneem E K G"));
}

// Ticks boxes and options on the branch for higher ASA classes, presses START on a maximised
// result page, and checks that the answers are gone while the window state is carried to question
// 1. A second patient then takes the other branch.
void TestWizard::startClearsEveryPageAndKeepsWindowState()
{
    // An ASA 2 patient with boxes ticked, then back to ASA 1 for the result.
    answerFirstFour(*m_wizard, 3, 3, 1, 1);
    WizardPage* comorbid = currentPage(*m_wizard);
    clickButton(child<QCheckBox>(comorbid, "ChkHypertensie"));
    clickButton(child<QButtonGroup>(comorbid, "OptLonglijden")->button(1));
    clickNext(*m_wizard);
    clickButton(child<QCheckBox>(currentPage(*m_wizard), "ChkB_Blokkers"));
    clickButton(child<QCheckBox>(currentPage(*m_wizard), "ChkDigitalis"));
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptAnesthesie", 2);
    clickNext(*m_wizard);
    WizardPage* result = currentPage(*m_wizard);
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    // Guards the later check: an empty list after START means something only if controls were
    // selected before it.
    QVERIFY(!selectedControls(*m_wizard).isEmpty());

    result->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(result->isMaximized());
    clickStart(*m_wizard);
    WizardPage* first = currentPage(*m_wizard);
    QCOMPARE(first->objectName(), QStringLiteral("FrmLeeftijd"));
    QVERIFY(m_wizard->record.maximaal);
    QTRY_VERIFY(first->isMaximized());
    // The helper looks at hidden pages too, so a tick left on any page already created would be
    // listed here.
    QCOMPARE(selectedControls(*m_wizard), QStringList());
    // A default-constructed record is the reference for "nothing answered", which covers each
    // compared field without naming them.
    const AssessmentAnswers fresh;
    QVERIFY(fresh == m_wizard->record.answers);

    // The anemia page, never created for this patient, starts clear too.
    toAnemie(1, 1, 0);
    // Only the four answers just given may appear. FrmAnemie exists by now but has nothing
    // selected, so it adds no entry. The order is that of the page ids the helper walks, not that
    // of the questions.
    QCOMPARE(selectedControls(*m_wizard),
             QStringList({"FrmAsa.OptAsa_0", "FrmHeelkunde.OptHeelkunde_1",
                          "FrmLeeftijd.OptLeeftijd_1", "FrmObees.OptObees_0"}));
    chooseOption(*m_wizard, "OptAnemie", 0);
    clickNext(*m_wizard);
    QCOMPARE(resultText(*m_wizard), QStringLiteral("\r\ngeen vereiste onderzoeken"));
}

// Gives the options keyboard focus while answering, presses START, and walks the same pages again
// to see that no page remembers where the previous patient's focus was.
void TestWizard::startGivesEveryPageItsFirstFocus()
{
    // An ASA 1 patient answered from the keyboard's place: each chosen option had the focus.
    const QList<std::pair<QString, int>> answers = {
        {"OptLeeftijd", 2}, {"OptHeelkunde", 3}, {"OptAsa", 0}, {"OptObees", 0}, {"OptAnemie", 1}};
    for (const auto& [group, index] : answers) {
        WizardPage* page = currentPage(*m_wizard);
        QVERIFY(waitActive(page));
        QAbstractButton* option = child<QButtonGroup>(page, group)->button(index);
        // The space key acts on the focused button, so the option must hold the focus first; this
        // also leaves the trace that START has to remove.
        option->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), option);
        QTest::keyClick(option, Qt::Key_Space);
        QVERIFY(option->isChecked());
        clickNext(*m_wizard);
    }
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));
    clickStart(*m_wizard);

    // Every page as at its first showing: the focus on Next, and Tab from it to the first
    // option, not to the last patient's.
    for (const auto& [group, index] : answers) {
        WizardPage* page = currentPage(*m_wizard);
        QVERIFY(waitActive(page));
        // Asks the page for its own focus widget, which a window remembers even while hidden; a
        // stale one would be the option chosen last time.
        QCOMPARE(page->focusWidget(), child<QPushButton>(page, "CmdVolgende"));
        // Where a Previous button exists it comes between Next and the options in the Tab order.
        // Question 1 has none, so there one Tab goes straight to the options.
        if (auto* previous = page->findChild<QPushButton*>("CmdVorige")) {
            QTest::keyClick(page->focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), previous);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Expects option 0 although another may have been chosen before: for age the earlier
        // choice was index 2.
        QCOMPARE(QApplication::focusWidget(), child<QButtonGroup>(page, group)->button(0));
        chooseOption(*m_wizard, group, index);
        child<QPushButton>(page, "CmdVolgende")->setFocus();
        clickNext(*m_wizard);
    }
}

// Closing a pop-up and closing a page are compared in one run, so the quit count goes from 0 to 1
// only at the second.
void TestWizard::closingAPageEnds()
{
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptHeelkunde", 1);
    // A side window closed: the program goes on.
    QTest::mouseClick(child<QPushButton>(currentPage(*m_wizard), "CmdInfo"), Qt::LeftButton);
    QTRY_VERIFY(QApplication::activeWindow() &&
                QApplication::activeWindow() != currentPage(*m_wizard));
    QWidget* popup = QApplication::activeWindow();
    popup->close();
    QCOMPARE(m_prompts->quits, 0);
    // A wizard page closed: the program ends.
    currentPage(*m_wizard)->close();
    QCOMPARE(m_prompts->quits, 1);
}

void TestWizard::realPromptsLookAsSpecified()
{
    // Real message boxes, used directly in place of the wizard's recorder; each call blocks until
    // its box is answered.
    QtPrompts real;
    QWidget* page = currentPage(*m_wizard);
    struct Seen {
        QString title, text;
        // Starts as an icon that no box here should have, so the comparison with NoIcon fails if
        // no box was ever inspected.
        QMessageBox::Icon icon = QMessageBox::Question;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    } seen;
    // Must be called before the prompt, since the prompt blocks the test. It starts a timer that
    // runs inside the box's own event loop, notes what the box looks like and presses the given
    // button.
    const auto inspectAndAnswer = [&seen](QMessageBox::StandardButton answer) {
        // Clears the previous box's details, so that a box that fails to appear cannot pass on old
        // values.
        seen = {};
        answerNextBox(answer, [&seen](QMessageBox* box) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            // The default button may be null, so it is tested before being translated to its
            // standard value.
            seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                      : QMessageBox::NoButton;
        });
    };

    inspectAndAnswer(QMessageBox::Ok);
    real.message(page, "Selecteer eerst een leeftijd");
    // The title is a single space, not an empty string.
    QCOMPARE(seen.title, QStringLiteral(" "));
    QCOMPARE(seen.text, QStringLiteral("Selecteer eerst een leeftijd"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    inspectAndAnswer(QMessageBox::No);
    QVERIFY(!real.askToQuit(page, "ASA 4", "Dit programma is niet van toepassing."));
    QCOMPARE(seen.title, QStringLiteral("ASA 4"));
    QCOMPARE(seen.text, QStringLiteral("Dit programma is niet van toepassing.\r\nWilt u het "
                                       "programma afsluiten?"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    // With No as the default, pressing Enter by reflex keeps the program open.
    QCOMPARE(seen.defaultButton, QMessageBox::No);

    inspectAndAnswer(QMessageBox::Yes);
    // Only the return value matters here; the look of the prompt was checked above.
    QVERIFY(real.askToQuit(page, "ASA 4", "x"));
}

void TestWizard::promptButtonsInTheUsersLanguage()
{
    // Installed after the wizard was created, which is soon enough because the message box takes
    // its captions when it is built, in the next line.
    QVERIFY(installQtTranslations(QLocale(QLocale::Dutch, QLocale::Belgium)));
    // The helper strips the mnemonic ampersands and sorts the captions, so the platform's button
    // order has no effect on the comparison.
    QCOMPARE(exclusionPromptButtons(currentPage(*m_wizard)), QStringList({"Ja", "Nee"}));
}

// Supplies main() and runs the test slots. The generated moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
