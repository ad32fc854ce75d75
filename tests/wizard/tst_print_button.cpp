// The print button of the result page: with the test spooler as default printer, one press is
// one one-page job; with no printer at all, a press shows nothing and changes nothing; behind a
// spooler that never answers, every press is given up within seconds, shows and changes nothing,
// the page goes on working, and nothing comes out once that spooler passes its requests on.
#include "answers.h"
#include "cups_pdf_jobs.h"
#include "fonts.h"
#include "pdf_inspection.h"
#include "result_page.h"
#include "wizard_harness.h"

#include <QElapsedTimer>
#include <QProcess>
#include <memory>
#include <optional>

using namespace preop;
using namespace preop::testing;

class TestPrintButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void printButtonPrints();

private:
    RecordingPrompts* prompts = nullptr;
    Wizard* wizard = nullptr;
    std::unique_ptr<StallingSpooler> m_stalling; // the hung variant's spooler
    QByteArray m_testSpooler;                    // the real one behind it
};

void TestPrintButton::initTestCase()
{
    installFontSubstitutions();
    clicksNeverFormDoubleClicks();
    // Before the first printer query: the spooler address is read once. PREOP_NO_PRINTER
    // points it at a socket nobody listens on.
    if (qEnvironmentVariableIsSet("PREOP_NO_PRINTER")) {
        qputenv("CUPS_SERVER", "/nonexistent/preop-no-spooler.sock");
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }
    // PREOP_HUNG_SPOOLER: a spooler that answers nothing, which hands what it got to the test
    // spooler, when that runs, only after the print was given up.
    if (qEnvironmentVariableIsSet("PREOP_HUNG_SPOOLER")) {
        m_testSpooler = qgetenv("CUPS_SERVER");
        m_stalling = std::make_unique<StallingSpooler>(
            0, 5.0,
            testSpoolerMissing().isEmpty() ? QString::fromLocal8Bit(m_testSpooler) : QString());
        PREOP_REQUIRE(m_stalling->missing());
        qputenv("CUPS_SERVER", QFile::encodeName(m_stalling->socketPath()));
    }
}

void TestPrintButton::init()
{
    prompts = new RecordingPrompts;
    wizard = new Wizard(*prompts);
    wizard->start();
    QVERIFY(waitActive(WizardProbe::existingPage(*wizard, PageId::Leeftijd)));
    // 51 - 60, majeure, ASA 1, obese, anemia: three lines.
    answerFirstFour(*wizard, 2, 3, 0, 1);
    chooseOption(*wizard, "OptAnemie", 1);
    clickNext(*wizard);
    QCOMPARE(currentName(*wizard), QStringLiteral("FrmOnderzoeken"));
}

void TestPrintButton::cleanup()
{
    delete wizard;
    delete prompts;
}

void TestPrintButton::printButtonPrints()
{
    auto* result = static_cast<ResultPage*>(currentPage(*wizard));
    const QString expected = QStringLiteral("\r\n- neem EKG\r\n- neem glycemie\r\n- neem Cofo");
    QCOMPARE(result->onderzoeken(), expected);
    const AssessmentAnswers answers = WizardProbe::answers(*wizard);
    const QList<QWidget*> windowsBefore = QApplication::topLevelWidgets();
    const auto unchanged = [&] {
        QVERIFY(prompts->prompts.isEmpty());
        QCOMPARE(currentPage(*wizard), result);
        QCOMPARE(result->onderzoeken(), expected);
        QCOMPARE(resultText(*wizard), expected);
        QVERIFY(WizardProbe::answers(*wizard) == answers);
        QCOMPARE(QApplication::topLevelWidgets(), windowsBefore);
        QVERIFY(!QApplication::activeModalWidget());
    };

    if (qEnvironmentVariableIsSet("PREOP_NO_PRINTER")) {
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(result->printButton(), Qt::LeftButton);
            unchanged();
        }
        return;
    }

    if (m_stalling) {
        std::optional<CupsPdfJobs> jobs;
        if (testSpoolerMissing().isEmpty())
            jobs.emplace();
        for (int press = 1; press <= 2; ++press) {
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(result->printButton(), Qt::LeftButton);
            const qint64 elapsed = clock.elapsed();
            qInfo("press %d: the page answers again after %lld ms", press, elapsed);
            QVERIFY2(elapsed < 5000,
                     qPrintable(QStringLiteral("press %1 took %2 ms").arg(press).arg(elapsed)));
            unchanged();
            QCOMPARE(m_stalling->heldOperations().size(), press); // the press did reach it
        }
        // The page goes on working: START begins the next patient.
        clickStart(*wizard);
        QCOMPARE(currentName(*wizard), QStringLiteral("FrmLeeftijd"));

        PREOP_REQUIRE_TEST_SPOOLER();
        qputenv("CUPS_SERVER", m_testSpooler); // for the CUPS tools that look at the queue
        QVERIFY2(m_stalling->waitUntilIdle(30000), qPrintable(m_stalling->events().join('\n')));
        QVERIFY2(jobs->waitForJobs(1, 5000).isEmpty(), qPrintable(testSpoolerLogTail()));
        return;
    }

    PREOP_REQUIRE_TEST_SPOOLER();
    const CupsPdfJobs jobs;
    QTest::mouseClick(result->printButton(), Qt::LeftButton);
    unchanged();
    const QStringList pdfs = jobs.waitForJobs(1);
    QVERIFY2(pdfs.size() == 1, qPrintable(pdfs.join(", ") + "\n" + testSpoolerLogTail()));
    QCOMPARE(pdfPageCount(pdfs.first()), 1);
    const QList<PdfPage> pages = pdfWords(pdfs.first());
    QCOMPARE(pages.size(), 1);
    QStringList lines;
    for (const PdfLine& line : pdfLines(pages.first()))
        lines << line.text;
    QCOMPARE(lines, QStringList(
                        {"Vereiste onderzoeken:", "- neem EKG", "- neem glycemie", "- neem Cofo"}));
}

QTEST_MAIN(TestPrintButton)
#include "tst_print_button.moc"
