// The print button of the result page: with the test spooler as default printer, a press is one
// one-page job of the list and a burst of presses still one; with no printer at all, a press
// shows nothing and changes nothing; behind a spooler that never answers, a burst of presses waits
// once, within the print's bound, with the busy cursor, starts one print, changes nothing, the
// page goes on working, and nothing comes out once that spooler passes its requests on. The sheet
// names the answers and the moment navigation showed the page, the same on every print of it.
#include "answers.h"
#include "cups_pdf_jobs.h"
#include "fonts.h"
#include "pdf_inspection.h"
#include "result_page.h"
#include "wizard_harness.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QStyleHints>
#include <QTimer>
#include <optional>

using namespace preop;
using namespace preop::testing;

namespace {

const QString kExpected = QStringLiteral("\r\n- neem EKG\r\n- neem glycemie\r\n- neem Cofo");
const QStringList kExpectedLines{"Vereiste onderzoeken:", "- neem EKG", "- neem glycemie",
                                 "- neem Cofo"};
// The double-click interval of the tests of bursts: long, so that presses meant to fall within it
// do so however late a loaded machine runs them.
constexpr int kDoubleClickMs = 1000;

} // namespace

class TestPrintButton : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pressPrintsTheListAndBurstPrintsOnce();
    void pressWithoutPrinterChangesNothing();
    void burstAgainstHungSpoolerWaitsOnce();
    void sheetNamesThePatientAndTheShowing();

private:
    // Presses the print button and checks that the page, its list, the answers and the windows
    // are as they were, with no prompt.
    void pressAndCheckUnchanged();

    ResultPage* m_result = nullptr;
    AssessmentAnswers m_answers;
    QList<QWidget*> m_windows;
    QDateTime m_beforeShowing;
    QDateTime m_afterShowing;
    QByteArray m_testSpooler;
};

void TestPrintButton::initTestCase()
{
    installFontSubstitutions();
    clicksNeverFormDoubleClicks();
    m_testSpooler = qgetenv("CUPS_SERVER");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void TestPrintButton::init()
{
    WizardTestCase::init();
    // 51 - 60, majeure, ASA 1, obese, anemia: three lines.
    answerFirstFour(*m_wizard, 2, 3, 0, 1);
    chooseOption(*m_wizard, "OptAnemie", 1);
    m_beforeShowing = QDateTime::currentDateTime();
    clickNext(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));
    m_afterShowing = QDateTime::currentDateTime();
    m_result = static_cast<ResultPage*>(currentPage(*m_wizard));
    QCOMPARE(m_result->onderzoeken(), kExpected);
    m_answers = WizardProbe::answers(*m_wizard);
    m_windows = QApplication::topLevelWidgets();
}

void TestPrintButton::cleanup()
{
    WizardTestCase::cleanup();
    qputenv("CUPS_SERVER", m_testSpooler);
    clicksNeverFormDoubleClicks();
}

void TestPrintButton::pressAndCheckUnchanged()
{
    QTest::mouseClick(printButton(m_result), Qt::LeftButton);
    QVERIFY(m_prompts->prompts.isEmpty());
    QCOMPARE(currentPage(*m_wizard), m_result);
    QCOMPARE(m_result->onderzoeken(), kExpected);
    QCOMPARE(resultText(*m_wizard), kExpected);
    QVERIFY(WizardProbe::answers(*m_wizard) == m_answers);
    QCOMPARE(QApplication::topLevelWidgets(), m_windows);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPrintButton::pressPrintsTheListAndBurstPrintsOnce()
{
    PREOP_REQUIRE_TEST_SPOOLER();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClickMs);
    const CupsPdfJobs jobs;
    // Five presses in a row, each within the double-click interval of the one before.
    for (int press = 0; press < 5; ++press)
        pressAndCheckUnchanged();
    // A press of its own, after a pause, prints again.
    QTest::qWait(kDoubleClickMs + 100);
    pressAndCheckUnchanged();

    const QStringList pdfs = jobs.waitForJobs(2);
    QVERIFY2(pdfs.size() == 2, qPrintable(pdfs.join(", ") + "\n" + testSpoolerLogTail()));
    for (const QString& pdf : pdfs) {
        QCOMPARE(pdfPageCount(pdf), 1);
        QCOMPARE(pdfLineTexts(pdfOnlyPageLines(pdf)).mid(0, kExpectedLines.size()), kExpectedLines);
    }
}

void TestPrintButton::pressWithoutPrinterChangesNothing()
{
    qputenv("CUPS_SERVER", "/nonexistent/preop-no-spooler.sock");
    for (int press = 0; press < 2; ++press)
        pressAndCheckUnchanged();
}

void TestPrintButton::burstAgainstHungSpoolerWaitsOnce()
{
    // It hands what it got to the test spooler, when that runs, only after the print was given
    // up.
    StallingSpooler hung({.stallAt = 1, .stallSeconds = 5.0},
                         testSpoolerMissing().isEmpty() ? QString::fromLocal8Bit(m_testSpooler)
                                                        : QString());
    PREOP_REQUIRE(hung.missing());
    std::optional<CupsPdfJobs> jobs;
    if (testSpoolerMissing().isEmpty())
        jobs.emplace();
    qputenv("CUPS_SERVER", QFile::encodeName(hung.socketPath()));
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClickMs);

    // Four more presses while the first one's print waits, and what the cursor shows meanwhile.
    QList<Qt::CursorShape> cursors;
    for (int press = 1; press <= 4; ++press)
        QTimer::singleShot(press * 300, m_result, [&] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            cursors << (cursor ? cursor->shape() : Qt::ArrowCursor);
            QTest::mouseClick(printButton(m_result), Qt::LeftButton);
        });
    QElapsedTimer clock;
    clock.start();
    pressAndCheckUnchanged();
    // and one right after it, within the double-click interval
    pressAndCheckUnchanged();
    const qint64 elapsed = clock.elapsed();
    qInfo("the burst was over after %lld ms", elapsed);
    QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
             qPrintable(QStringLiteral("the burst took %1 ms").arg(elapsed)));
    QCOMPARE(cursors, QList<Qt::CursorShape>(4, Qt::WaitCursor));
    QCOMPARE(hung.heldRequests(), QList<int>{1}); // one print reached the spooler

    // The page goes on working: START begins the next patient.
    clickStart(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));

    PREOP_REQUIRE_TEST_SPOOLER();
    qputenv("CUPS_SERVER", m_testSpooler); // for the CUPS tools that look at the queue
    QVERIFY2(hung.waitUntilIdle(30000), qPrintable(hung.events().join('\n')));
    QVERIFY2(jobs->waitForJobs(1, 5000).isEmpty(), qPrintable(testSpoolerLogTail()));
}

void TestPrintButton::sheetNamesThePatientAndTheShowing()
{
    // The list was composed when navigation showed the page; an activation without a new
    // showing, such as the program's return from another program, composes the list again but
    // keeps that time.
    const QDateTime composed = m_result->printSheet().composed;
    QVERIFY(composed >= m_beforeShowing && composed <= m_afterShowing);
    QTest::qWait(20);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_result, &activate);
    QCOMPARE(m_result->onderzoeken(), kExpected);
    QCOMPARE(m_result->printSheet().composed, composed);

    PREOP_REQUIRE_TEST_SPOOLER();
    const CupsPdfJobs jobs;
    pressAndCheckUnchanged();
    pressAndCheckUnchanged();
    const QStringList pdfs = jobs.waitForJobs(2);
    QVERIFY2(pdfs.size() == 2, qPrintable(pdfs.join(", ") + "\n" + testSpoolerLogTail()));
    const QStringList first = pdfLayoutLines(pdfs.at(0));
    // Two prints of one showing are the same, to the byte of their text.
    QCOMPARE(runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfs.at(1), "-"}),
             runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfs.at(0), "-"}));
    QCOMPARE(first.mid(0, kExpectedLines.size()), kExpectedLines);
    QVERIFY2(first.contains(QStringLiteral("Opgesteld op ") +
                            composed.toString(QStringLiteral("dd/MM/yyyy 'om' HH:mm"))),
             qPrintable(first.join('\n')));
    QVERIFY2(first.contains(QStringLiteral("Op basis van: leeftijd 51 - 60; majeure heelkunde; "
                                           "ASA 1; obees; anemie of recent bloedverlies")),
             qPrintable(first.join('\n')));

    // The next patient's showing has a time of its own.
    clickStart(*m_wizard);
    answerFirstFour(*m_wizard, 2, 3, 0, 1);
    chooseOption(*m_wizard, "OptAnemie", 1);
    clickNext(*m_wizard);
    QVERIFY(m_result->printSheet().composed > composed);
}

QTEST_MAIN(TestPrintButton)
#include "tst_print_button.moc"
