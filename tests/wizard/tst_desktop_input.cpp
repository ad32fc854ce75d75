// The wizard under the input of a real desktop: the rest of a burst of clicks on a navigation
// button, accessibility actions while a box is open or on a hidden page, a minimised page, and
// which activations apply the carried window state.
#include "sheet/printout.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"
#include "wizard/result_page.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTimer>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

using namespace preop;
using namespace preop::testing;

namespace {

// ms, the double-click interval of these tests: long, so that a gap of at most 60 % of it is
// within it however late a loaded machine runs the test's timers.
constexpr int kInterval = 1000;

void useDoubleClickInterval(int ms)
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
}

// What a screen reader does with a control: its first accessible action (Press or Toggle),
// whatever the mouse and keyboard may do. Returns false when the control offers none.
bool accessibleAction(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || actions->actionNames().isEmpty())
        return false;
    actions->doAction(actions->actionNames().constFirst());
    return true;
}

// A button pressed one of the three ways: a click (mouse), Space (key) or a screen reader's
// action (a11y).
void press(QPushButton* button, const QString& way)
{
    if (way == "mouse")
        QTest::mouseClick(button, Qt::LeftButton);
    else if (way == "key")
        QTest::keyClick(button, Qt::Key_Space);
    else
        QVERIFY(accessibleAction(button));
}

QList<QMessageBox*> openBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

} // namespace

class TestDesktopInput : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void restOfDoubleClickDoesNothing_data();
    void restOfDoubleClickDoesNothing();
    void burstMovesOnePage_data();
    void burstMovesOnePage();
    void restOfABurstHandledLate();
    void hiddenPagesAnswerNothing();
    void windowDestroyedUnderItsBox();
    void keyboardAndAccessibilityWithinTheInterval_data();
    void keyboardAndAccessibilityWithinTheInterval();
    void resultIsReadFirst_data();
    void resultIsReadFirst();
    void onlyTheBoxAnswers_data();
    void onlyTheBoxAnswers();
    void boxTakesNoKeyAtOnce();
    void minimisedPageComesBackInCarriedState_data();
    void minimisedPageComesBackInCarriedState();
    void activationKinds_data();
    void activationKinds();
    void lateActivationLeavesTheUsersState();
    void returnKeepsTheWindowStateAndRecomputes();
    void resultComposedBeforeTheWindowAppears();

private:
    // Answers up to the last question of a branch with deliberate clicks.
    void toLastQuestion(bool asa1);
    // With the tests' double-click interval, clicks the last question's Next once the interval
    // is over (the question was itself shown by a click, so its Next takes clicks only after it)
    // and returns the page then shown, at once: the rest of the gesture is the caller's.
    WizardPage* clickNextAfterTheInterval();
};

void TestDesktopInput::init()
{
    useDoubleClickInterval(0);
    setReadingTime(std::chrono::milliseconds{0});
    WizardTestCase::init();
}

void TestDesktopInput::cleanup()
{
    WizardTestCase::cleanup();
    useDoubleClickInterval(0);
}

void TestDesktopInput::toLastQuestion(bool asa1)
{
    // 51 - 60, majeure, ASA 1 or 2, nee.
    answerFirstFour(*m_wizard, 2, 3, asa1 ? 0 : 1, 0);
    if (!asa1) {
        clickNext(*m_wizard); // comorbidity
        clickNext(*m_wizard); // medication
    }
    // anemia "nee" (index 0) or anesthesia "algemene" (index 0)
    chooseOption(*m_wizard, asa1 ? QStringLiteral("OptAnemie") : QStringLiteral("OptAnesthesie"),
                 0);
}

WizardPage* TestDesktopInput::clickNextAfterTheInterval()
{
    useDoubleClickInterval(kInterval);
    QTest::qWait(kInterval + 50);
    QTest::mouseClick(child<QPushButton>(currentPage(*m_wizard), "CmdVolgende"), Qt::LeftButton);
    return currentPage(*m_wizard);
}

void TestDesktopInput::restOfDoubleClickDoesNothing_data()
{
    QTest::addColumn<bool>("asa1");
    QTest::addColumn<bool>("asDoubleClick"); // the second press as a double-click event
    QTest::newRow("ASA 1, click click") << true << false;
    QTest::newRow("ASA 1, double click") << true << true;
    QTest::newRow("ASA 2, click click") << false << false;
    QTest::newRow("ASA 2, double click") << false << true;
}

void TestDesktopInput::restOfDoubleClickDoesNothing()
{
    QFETCH(bool, asa1);
    QFETCH(bool, asDoubleClick);
    toLastQuestion(asa1);
    const AssessmentAnswers before = m_wizard->record.answers;
    WizardPage* result = clickNextAfterTheInterval();
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    auto* start = child<QPushButton>(result, "CmdStart");
    // The second click lands where Next was: on START.
    if (asDoubleClick)
        QTest::mouseDClick(start, Qt::LeftButton);
    else
        QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));
    QVERIFY(m_wizard->record.answers == before);
    QTRY_VERIFY(!resultText(*m_wizard).isEmpty());

    // A deliberate click after the interval works as before.
    QTest::qWait(kInterval + 50);
    clickStart(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
    QVERIFY(m_wizard->record.answers == AssessmentAnswers{});
}

void TestDesktopInput::burstMovesOnePage_data()
{
    // Clicks where Next sat, each within the interval of the one before, the burst as a whole
    // longer than the interval.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("gap"); // ms between clicks
    QTest::newRow("three at 600 ms") << 3 << 600;
    QTest::newRow("four at 400 ms") << 4 << 400;
    QTest::newRow("six at 250 ms") << 6 << 250;
}

void TestDesktopInput::burstMovesOnePage()
{
    QFETCH(int, clicks);
    QFETCH(int, gap);
    toLastQuestion(true);
    const AssessmentAnswers before = m_wizard->record.answers;
    WizardPage* result = clickNextAfterTheInterval();
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    for (int i = 1; i < clicks; ++i) {
        QTest::qWait(gap);
        QTest::mouseClick(child<QPushButton>(result, "CmdStart"), Qt::LeftButton);
    }
    QCOMPARE(currentPage(*m_wizard), result);
    QVERIFY(m_wizard->record.answers == before);
    QTest::qWait(kInterval + 50);
    clickStart(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
}

namespace {

// A click as the desktop gives it, stamped with the desktop's time of the press (in ms).
void clickAt(QAbstractButton* button, quint64 time)
{
    const QPointF at(8, button->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        event.setTimestamp(type == QEvent::MouseButtonPress ? time : time + 50);
        QApplication::sendEvent(button, &event);
    }
}

} // namespace

void TestDesktopInput::restOfABurstHandledLate()
{
    // The desktop timed the two clicks within the interval; the program, held up, handles the
    // second only once the interval has passed on its own clock. It is still the rest of the
    // burst: the result page stays.
    toLastQuestion(true);
    useDoubleClickInterval(kInterval);
    QTest::qWait(kInterval + 50);
    const quint64 first = quint64(1) << 40; // beyond any time QTest stamps
    clickAt(child<QPushButton>(currentPage(*m_wizard), "CmdVolgende"), first);
    WizardPage* result = currentPage(*m_wizard);
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    const AssessmentAnswers before = m_wizard->record.answers;
    QTest::qWait(kInterval + 200);
    const quint64 second = first + kInterval * 6 / 10;
    clickAt(child<QPushButton>(result, "CmdStart"), second);
    QCOMPARE(currentPage(*m_wizard), result);
    QVERIFY(m_wizard->record.answers == before);
    // Past the interval on both clocks: a click of its own.
    QTest::qWait(kInterval + 50);
    clickAt(child<QPushButton>(result, "CmdStart"), second + kInterval + 100);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
}

void TestDesktopInput::resultIsReadFirst_data()
{
    // With an interval of 200 ms and a reading time of 1 s: how the result was reached, what the
    // user does there first, how START is pressed and when (ms after the result appeared), and
    // whether it starts the next patient.
    // clang-format off
    QTest::addColumn<QString>("first"); // mouse, key
    QTest::addColumn<QString>("between"); // "", tabs
    QTest::addColumn<QString>("second"); // mouse, key, a11y
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("starts");
    QTest::newRow("click, click at 500") << "mouse" << "" << "mouse" << 500 << false;
    QTest::newRow("Space, Space at 500") << "key" << "" << "key" << 500 << false;
    QTest::newRow("Space, click at 500") << "key" << "" << "mouse" << 500 << false;
    QTest::newRow("click, Tab and back, Space at 500") << "mouse" << "tabs" << "key" << 500 << false;
    QTest::newRow("Space, screen reader at 500") << "key" << "" << "a11y" << 500 << true;
    QTest::newRow("click, click at 1200") << "mouse" << "" << "mouse" << 1200 << true;
    QTest::newRow("Space, Space at 1200") << "key" << "" << "key" << 1200 << true;
    // clang-format on
}

void TestDesktopInput::resultIsReadFirst()
{
    QFETCH(QString, first);
    QFETCH(QString, between);
    QFETCH(QString, second);
    QFETCH(int, after);
    QFETCH(bool, starts);
    toLastQuestion(true);
    useDoubleClickInterval(200);
    setReadingTime(std::chrono::milliseconds{1000});
    QTest::qWait(250);
    press(child<QPushButton>(currentPage(*m_wizard), "CmdVolgende"), first);
    QElapsedTimer shown;
    shown.start();
    WizardPage* result = currentPage(*m_wizard);
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    auto* start = child<QPushButton>(result, "CmdStart");
    if (between == "tabs") {
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Tab);
        QTest::keyClick(result->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(result->focusWidget(), start);
    }
    QTest::qWait(int(after - shown.elapsed()));
    press(start, second);
    if (starts) {
        QTRY_COMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
        return;
    }
    QTest::qWait(100);
    QCOMPARE(currentPage(*m_wizard), result);
    QVERIFY(!resultText(*m_wizard).isEmpty());
    // What was dropped was no answer of the page: once the second is over START is pressed.
    QTest::qWait(int(std::max<qint64>(0, 1050 - shown.elapsed())));
    press(start, second);
    QTRY_COMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
}

void TestDesktopInput::hiddenPagesAnswerNothing()
{
    // What a screen reader can still reach: every button of every page not on screen. It starts
    // when the pages exist already.
    toLastQuestion(true);
    clickNext(*m_wizard);
    QAccessible::setActive(true);
    const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
    WizardPage* result = currentPage(*m_wizard);
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    const AssessmentAnswers before = m_wizard->record.answers;
    const QString list = resultText(*m_wizard);
    QStringList offered;
    for (WizardPage* page : m_wizard->pages()) {
        if (page == result)
            continue;
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
            if (accessibleAction(button))
                offered << page->objectName() + "." + button->objectName();
    }
    QTest::qWait(300); // longer than an accessible press takes to click
    QCOMPARE(offered, QStringList());
    QCOMPARE(visiblePages(*m_wizard), QList<WizardPage*>{result});
    QVERIFY(m_wizard->record.answers == before);
    QVERIFY(m_prompts->prompts.isEmpty());
    // What the page shows is what it would print and explain.
    result->activateWindow();
    QVERIFY(waitActive(result));
    QCOMPARE(resultText(*m_wizard), list);
}

void TestDesktopInput::windowDestroyedUnderItsBox()
{
    // The calculator goes (another X client can destroy any window) while its message is open:
    // the box goes with it and the program runs on.
    QtPrompts real;
    WizardUnderTest withBoxes(real);
    withBoxes.wizard.start();
    QVERIFY(waitActive(withBoxes.page("FrmLeeftijd")));
    for (const auto& [group, index] :
         {std::pair{"OptLeeftijd", 2}, {"OptHeelkunde", 3}, {"OptAsa", 0}}) {
        WizardPage* page = currentPage(withBoxes);
        QVERIFY(page);
        clickButton(child<QButtonGroup>(page, group)->button(index));
        QVERIFY(accessibleAction(child<QPushButton>(page, "CmdVolgende")));
        QTRY_VERIFY(!page->isVisible());
    }
    WizardPage* q4 = withBoxes.page("FrmObees");
    QVERIFY(q4 && q4->isVisible());
    QTest::mouseClick(child<QPushButton>(q4, "CmdCalc"), Qt::LeftButton);
    QPointer<BmiCalculatorWindow> calc = withBoxes.calculator();
    QVERIFY(calc);
    QVERIFY(waitActive(calc));

    bool boxWasOpen = false;
    QTimer::singleShot(200, [&] {
        boxWasOpen = !openBoxes().isEmpty();
        calc->close();
    });
    // The empty weight box: the message, whose event loop runs until the window has gone.
    QTest::mouseClick(child<QPushButton>(calc, "CmdBereken"), Qt::LeftButton);
    QVERIFY(boxWasOpen);
    QTRY_VERIFY(!calc);
    QVERIFY(openBoxes().isEmpty());
    QVERIFY(q4->isVisible());
    QTest::mouseClick(child<QPushButton>(q4, "CmdCalc"), Qt::LeftButton);
    QVERIFY(withBoxes.calculator());
    QCOMPARE(child<QLineEdit>(withBoxes.calculator(), "TxtGewicht")->text(), QString());
}

void TestDesktopInput::keyboardAndAccessibilityWithinTheInterval_data()
{
    QTest::addColumn<QString>("how"); // of the first step: mouse, key, a11y; of the second too
    // The gap between the two steps, as a fraction of the double-click interval.
    QTest::addColumn<double>("gap");
    QTest::addColumn<bool>("secondMoves");
    // What the user does on the new page before the second step, within the gap: keys that
    // move the focus there and back, or a click on an option.
    QTest::addColumn<QString>("between");
    QTest::newRow("mouse, then Space at once") << "mouse,key" << 0.0 << false << "";
    QTest::newRow("Space, then Space at 0.2") << "key,key" << 0.2 << false << "";
    QTest::newRow("Space, then Space at 0.5") << "key,key" << 0.5 << false << "";
    QTest::newRow("Space, then Space at 0.75") << "key,key" << 0.75 << false << "";
    QTest::newRow("Space, then Space past the interval") << "key,key" << 1.25 << true << "";
    QTest::newRow("a11y, then Space at 0.2") << "a11y,key" << 0.2 << false << "";
    QTest::newRow("mouse, then accessibility") << "mouse,a11y" << 0.0 << true << "";
    QTest::newRow("Space, then accessibility") << "key,a11y" << 0.0 << true << "";
    // Keys and clicks are one burst, in either order.
    QTest::newRow("Space, then mouse at once") << "key,mouse" << 0.0 << false << "";
    QTest::newRow("Space, then mouse at 0.5") << "key,mouse" << 0.5 << false << "";
    QTest::newRow("mouse, then Space at 0.5") << "mouse,key" << 0.5 << false << "";
    QTest::newRow("accessibility, then mouse") << "a11y,mouse" << 0.0 << true << "";
    QTest::newRow("Space, then mouse past the interval") << "key,mouse" << 1.25 << true << "";
    QTest::newRow("Space, Tab and back, Space at 0.5") << "key,key" << 0.5 << true << "tabs";
    QTest::newRow("a11y, Tab and back, Space at once") << "a11y,key" << 0.0 << true << "tabs";
    QTest::newRow("mouse, an option clicked, Space at 0.5")
        << "mouse,key" << 0.5 << true << "option";
}

void TestDesktopInput::keyboardAndAccessibilityWithinTheInterval()
{
    QFETCH(QString, how);
    QFETCH(double, gap);
    QFETCH(bool, secondMoves);
    QFETCH(QString, between);
    const QStringList steps = how.split(',');
    chooseOption(*m_wizard, "OptLeeftijd", 2);
    useDoubleClickInterval(kInterval);

    press(child<QPushButton>(currentPage(*m_wizard), "CmdVolgende"), steps[0]);
    QTRY_COMPARE(currentName(*m_wizard), QStringLiteral("FrmHeelkunde"));
    if (gap > 0)
        QTest::qWait(int(gap * kInterval));
    auto* previous = child<QPushButton>(currentPage(*m_wizard), "CmdVorige");
    if (between == "tabs") {
        previous->setFocus();
        QTest::keyClick(previous, Qt::Key_Tab);
        QTest::keyClick(currentPage(*m_wizard)->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(currentPage(*m_wizard)->focusWidget(), previous);
    } else if (between == "option") {
        QTest::mouseClick(child<QRadioButton>(currentPage(*m_wizard), "OptHeelkunde_1"),
                          Qt::LeftButton);
    }
    // Within the interval a click or a key on a navigation button is the rest of the burst and
    // dropped; a screen reader's action never is, and a press after other input is meant.
    press(previous, steps[1]);
    if (secondMoves)
        QTRY_COMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
    else {
        QTest::qWait(50);
        QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmHeelkunde"));
        // The key dropped was no answer of the page: once the interval is over it moves.
        QTest::qWait(kInterval + 50);
        press(child<QPushButton>(currentPage(*m_wizard), "CmdVorige"), "key");
        QTRY_COMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
    }
    QCOMPARE(m_wizard->record.answers.FrmLeeftijd.leeftijd, Leeftijd::Van51Tot60);
}

void TestDesktopInput::boxTakesNoKeyAtOnce()
{
    // A key repeating from the page at a third of the interval: the exclusion prompt takes none
    // of it, and the first key after the repeat has stopped for longer than the interval answers
    // with the focused, preselected No.
    QtPrompts real;
    useDoubleClickInterval(kInterval);
    const int repeat = kInterval / 3;
    QElapsedTimer since;
    QList<int> pressedAt;
    const auto space = [&] {
        pressedAt << int(since.elapsed());
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Space);
    };
    // Precise timers: a coarse one may fire 5 % early, within the interval it is meant to pass.
    since.start();
    for (int k = 0; k < 5; ++k)
        QTimer::singleShot(k * repeat, Qt::PreciseTimer, space);
    const int answerAt = 4 * repeat + kInterval * 5 / 4;
    QTimer::singleShot(answerAt, Qt::PreciseTimer, space);
    QVERIFY(!real.askToQuit(currentPage(*m_wizard), "ASA 4", "x"));
    QVERIFY2(since.elapsed() >= answerAt, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(pressedAt.size(), 6);
}

void TestDesktopInput::onlyTheBoxAnswers_data()
{
    QTest::addColumn<bool>("onQuestionTwo");
    QTest::newRow("question 1") << false;
    QTest::newRow("question 2") << true;
}

void TestDesktopInput::onlyTheBoxAnswers()
{
    QFETCH(bool, onQuestionTwo);
    // Real boxes, so that the wizard's Next blocks in one while the test acts behind it.
    QtPrompts real;
    WizardUnderTest withBoxes(real);
    withBoxes.wizard.start();
    WizardPage* page = withBoxes.page("FrmLeeftijd");
    QVERIFY(waitActive(page));
    if (onQuestionTwo) {
        clickButton(child<QButtonGroup>(page, "OptLeeftijd")->button(2));
        QVERIFY(accessibleAction(child<QPushButton>(page, "CmdVolgende")));
        QTRY_VERIFY((page = withBoxes.page("FrmHeelkunde")) && page->isActiveWindow());
    }
    const QString group = onQuestionTwo ? "OptHeelkunde" : "OptLeeftijd";
    auto* next = child<QPushButton>(page, "CmdVolgende");
    QPushButton* previous = page->findChild<QPushButton*>("CmdVorige");
    QAbstractButton* option = child<QButtonGroup>(page, group)->button(3);
    const AssessmentAnswers before = withBoxes.record.answers;
    const bool nextHadOwnPalette = next->testAttribute(Qt::WA_SetPalette);
    const QPalette nextPalette = next->palette();
    // The face of the button, without its border, which shows the focus the box has taken.
    const auto face = [next] { return next->grab(next->rect().adjusted(4, 4, -4, -4)).toImage(); };
    const QImage nextLook = face();

    struct Seen {
        int boxes = 0;
        int boxesAfter = 0;
        bool offeredActions = false;
        bool lookKept = false;
        bool done = false;
    } seen;
    QTimer::singleShot(300, [&] {
        // Runs inside the box's own event loop.
        seen.boxes = int(openBoxes().size());
        // Behind the box the page looks as it did: no greyed caption or picture.
        seen.lookKept = face() == nextLook;
        seen.offeredActions |= accessibleAction(next);
        seen.offeredActions |= accessibleAction(next);
        seen.offeredActions |= accessibleAction(option);
        if (previous)
            seen.offeredActions |= accessibleAction(previous);
        QTest::qWait(300); // longer than an accessible press takes to click
        seen.boxesAfter = int(openBoxes().size());
        if (QMessageBox* box = openBoxes().value(0))
            box->button(QMessageBox::Ok)->click();
        seen.done = true;
    });
    QVERIFY(accessibleAction(next)); // Next without an answer: the message
    QTRY_VERIFY(seen.done);
    QCOMPARE(seen.boxes, 1);
    QCOMPARE(seen.boxesAfter, 1);
    QVERIFY(!seen.offeredActions);
    QVERIFY(seen.lookKept);
    QVERIFY(!option->isChecked());
    QVERIFY(withBoxes.record.answers == before);
    QCOMPARE(visiblePages(withBoxes), QList<WizardPage*>{page});

    // Afterwards the page answers again, looks as before, and the focus is back on Next. (The
    // offscreen platform hands the activation back to no window when a box closes.)
    page->activateWindow();
    QVERIFY(waitActive(page));
    QVERIFY(next->isEnabled());
    QCOMPARE(next->testAttribute(Qt::WA_SetPalette), nextHadOwnPalette);
    QCOMPARE(next->palette(), nextPalette);
    QCOMPARE(page->focusWidget(), next);
    clickButton(option);
    QVERIFY(option->isChecked());
    QVERIFY(withBoxes.record.answers != before);
}

void TestDesktopInput::minimisedPageComesBackInCarriedState_data()
{
    QTest::addColumn<bool>("secondMaximised");
    QTest::newRow("carried normal") << false;
    QTest::newRow("carried maximised") << true;
}

void TestDesktopInput::minimisedPageComesBackInCarriedState()
{
    QFETCH(bool, secondMaximised);
    WizardPage* first = currentPage(*m_wizard);
    chooseOption(*m_wizard, "OptLeeftijd", 2);
    first->setWindowState(Qt::WindowMinimized);
    // Next through the accessibility bus: a minimised window takes no mouse click.
    QVERIFY(accessibleAction(child<QPushButton>(first, "CmdVolgende")));
    QTRY_COMPARE(currentName(*m_wizard), QStringLiteral("FrmHeelkunde"));
    WizardPage* second = currentPage(*m_wizard);
    QVERIFY(waitActive(second));
    if (secondMaximised) {
        second->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(second->isMaximized());
    }
    clickPrevious(*m_wizard);
    QCOMPARE(currentPage(*m_wizard), first);
    QVERIFY(!first->isMinimized());
    QCOMPARE(first->isMaximized(), secondMaximised);
}

void TestDesktopInput::activationKinds_data()
{
    // Only a navigation applies the carried state; any other activation leaves the page as the
    // user set it by hand.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("carriedMaximised");
    for (const bool carried : {false, true}) {
        const char* state = carried ? "carried maximised" : "carried normal";
        QTest::addRow("return from another program, %s", state) << "return" << carried;
        QTest::addRow("another window of the program closed, %s", state) << "side" << carried;
    }
}

void TestDesktopInput::activationKinds()
{
    QFETCH(QString, kind);
    QFETCH(bool, carriedMaximised);
    WizardPage* first = currentPage(*m_wizard);
    if (carriedMaximised) {
        first->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(first->isMaximized());
    }
    chooseOption(*m_wizard, "OptLeeftijd", 2);
    clickNext(*m_wizard);
    WizardPage* second = currentPage(*m_wizard);
    QTRY_COMPARE(second->isMaximized(), carriedMaximised);
    // Set by hand the other way.
    second->setWindowState(carriedMaximised ? Qt::WindowNoState : Qt::WindowMaximized);
    QTRY_COMPARE(second->isMaximized(), !carriedMaximised);

    if (kind == "return") {
        // Qt reports the program's return from another program as the window's activation.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(second, &activate);
    } else {
        QWidget side;
        side.show();
        side.activateWindow();
        QVERIFY(waitActive(&side));
        side.close();
        second->activateWindow();
        QVERIFY(waitActive(second));
    }
    QCOMPARE(second->isMaximized(), !carriedMaximised);
    QCOMPARE(m_wizard->record.maximaal, carriedMaximised);
}

namespace {

// Holds back the first activation of the named page, as a loaded desktop delivers it late.
class HeldActivation final : public QObject {
public:
    explicit HeldActivation(const QString& page) : m_page(page) { qApp->installEventFilter(this); }
    bool held() const { return m_held != nullptr; }
    void release()
    {
        qApp->removeEventFilter(this);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(m_held, &activate);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate || m_held || watched->objectName() != m_page ||
            !qobject_cast<WizardPage*>(watched))
            return false;
        m_held = static_cast<QWidget*>(watched);
        return true;
    }

private:
    QString m_page;
    QWidget* m_held = nullptr;
};

} // namespace

void TestDesktopInput::lateActivationLeavesTheUsersState()
{
    // Carried maximised onto question 2, which the desktop shows maximised; the user sets it back
    // to normal before the program hears of its activation.
    WizardPage* first = currentPage(*m_wizard);
    first->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(first->isMaximized());
    chooseOption(*m_wizard, "OptLeeftijd", 2);
    HeldActivation activation(QStringLiteral("FrmHeelkunde"));
    QTest::mouseClick(child<QPushButton>(first, "CmdVolgende"), Qt::LeftButton);
    WizardPage* second = currentPage(*m_wizard);
    QCOMPARE(second->objectName(), QStringLiteral("FrmHeelkunde"));
    QTRY_VERIFY(activation.held());
    QVERIFY(second->windowHandle()->isExposed());
    QVERIFY(second->isMaximized());
    // What the desktop reports, as the platform plug-in passes it on: the page set back to normal
    // by the user.
    using Desktop = QWindowSystemInterface;
    Desktop::handleWindowStateChanged<Desktop::SynchronousDelivery>(second->windowHandle(),
                                                                    Qt::WindowNoState);
    QVERIFY(!second->isMaximized());
    activation.release();
    QTest::qWait(50);
    QVERIFY(!second->isMaximized());
    // And the state stored on with the next step is the user's.
    chooseOption(*m_wizard, "OptHeelkunde", 0);
    clickNext(*m_wizard);
    QVERIFY(!m_wizard->record.maximaal);
    QVERIFY(!currentPage(*m_wizard)->isMaximized());
}

void TestDesktopInput::returnKeepsTheWindowStateAndRecomputes()
{
    const auto comeBack = [](WizardPage* page) {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(page, &activate);
    };
    // A page maximised by hand stays so when the program comes back to it.
    WizardPage* first = currentPage(*m_wizard);
    first->setWindowState(Qt::WindowMaximized);
    comeBack(first);
    QVERIFY(first->isMaximized());
    first->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!first->isMaximized());

    // The result page composes its list on a return too.
    answerFirstFour(*m_wizard, 2, 3, 0, 0);
    chooseOption(*m_wizard, "OptAnemie", 0);
    clickNext(*m_wizard);
    auto* result = static_cast<ResultPage*>(currentPage(*m_wizard));
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    const QString list = resultText(*m_wizard);
    QVERIFY(!list.isEmpty());
    resultLabel(result)->setText("stale");
    result->setWindowState(Qt::WindowMaximized);
    comeBack(result);
    QCOMPARE(resultText(*m_wizard), list);
    QVERIFY(result->isMaximized());
}

namespace {

// Every text the list label paints, in order.
class PaintedTexts final : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            texts << m_label->text();
        return false;
    }

private:
    QLabel* m_label;
};

} // namespace

void TestDesktopInput::resultComposedBeforeTheWindowAppears()
{
    // Two patients with different lists, an ASA 2 patient aged 51 - 60 for major surgery and
    // then an ASA 1 patient aged 16 - 50 for minor surgery: the list and the printout are there
    // when the navigation has shown the page, before any event of the window system (its first
    // paint, its activation, which on some desktops never comes).
    QString previous;
    std::unique_ptr<PaintedTexts> painted;
    for (const bool asa1 : {false, true}) {
        if (asa1) {
            answerFirstFour(*m_wizard, 1, 1, 0, 0);
            chooseOption(*m_wizard, QStringLiteral("OptAnemie"), 0);
        } else {
            toLastQuestion(false);
        }
        QTest::mouseClick(child<QPushButton>(currentPage(*m_wizard), "CmdVolgende"),
                          Qt::LeftButton);
        auto* result = static_cast<ResultPage*>(currentPage(*m_wizard));
        QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
        const QString atShow = resultLabel(result)->text();
        const PrintSheet sheetAtShow = result->printSheet();
        if (!painted)
            painted = std::make_unique<PaintedTexts>(resultLabel(result));
        painted->texts.clear();

        QVERIFY(waitActive(result));
        QTRY_VERIFY(!painted->texts.isEmpty());
        const QString list = resultLabel(result)->text();
        QVERIFY(!list.isEmpty());
        QVERIFY(list != previous);
        QCOMPARE(atShow, list);
        QCOMPARE(sheetAtShow.text, printText(list));
        QVERIFY(sheetAtShow.composed.isValid());
        QCOMPARE(painted->texts, QStringList(painted->texts.size(), list));
        previous = list;
        clickStart(*m_wizard);
    }
}

QTEST_MAIN(TestDesktopInput)
#include "tst_desktop_input.moc"
