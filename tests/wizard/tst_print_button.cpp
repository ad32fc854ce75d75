// The print button of the result page: with the test spooler as default printer, a press is one
// one-page job of the list and a burst of presses still one, silent on screen and heard by a
// screen reader; every print that did not reach the spooler says why in a message box, in the
// user's language, and in one line on standard error, and changes nothing else; on queues of
// their own (stopped, rejecting, a printer that fails, one that is slow, one that holds its jobs),
// what became of the job, in a box or on a line of the page, and in the line on standard error;
// a job still waiting or printing at the end of the wait is followed on: once printed its line
// says so, if the page still shows that showing; once failed, or stopped with its queue, it is
// canceled and a box over the page then shown names the sheet's time and the queue (after a
// print's wait, never inside it); the program's end ends a follow-up at once;
// behind a spooler
// that never answers, a burst of presses waits once, within the print's bound, with the busy
// cursor, starts one print, the page goes on working, and nothing comes out once that spooler
// passes its requests on; during the wait nothing answers, a screen reader's actions included.
// After a print, the rest of a burst of clicks and a key pressed again within the double-click
// interval print nothing; a screen reader's press prints again.
// The sheet names the answers and the moment navigation showed the page, the same on every print.
#include "assessment/answers.h"
#include "tests/common/cups_pdf_jobs.h"
#include "tests/common/pdf_inspection.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"
#include "wizard/result_page.h"

#include <QAccessible>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTemporaryFile>
#include <QTimer>
#include <csignal>
#include <cups/cups.h>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace preop;
using namespace preop::testing;

namespace {

const QString kExpected = QStringLiteral("\r\n- neem EKG\r\n- neem glycemie\r\n- neem Cofo");
const QStringList kExpectedLines{"Vereiste onderzoeken:", "- neem EKG", "- neem glycemie",
                                 "- neem Cofo"};
// The double-click interval of the tests of bursts: long, so that presses meant to fall within it
// do so however late a loaded machine runs them.
constexpr int kDoubleClickMs = 1000;

// The message of a print server that does not answer.
const QString kNoAnswer = QStringLiteral("Afdrukken mislukt: de afdrukserver antwoordt niet.");
const QString kNoAnswerFrench =
    QStringLiteral("Échec de l'impression\u00a0: le serveur d'impression ne répond pas.");

// What the process writes to standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (!m_file.open())
            return;
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture; the lines written meanwhile.
    QStringList lines()
    {
        restore();
        return linesSoFar();
    }

    // The lines written up to now; the capture goes on.
    QStringList linesSoFar()
    {
        std::fflush(stderr);
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// Runs one of the CUPS tools against the test spooler; "%q" in its arguments stands for the queue.
bool runCupsTool(QStringList command, const QString& queue)
{
    const QString program = command.takeFirst();
    command.replaceInStrings(QStringLiteral("%q"), queue);
    return QProcess::execute(program, command) == 0;
}

// The states of the test spooler's jobs after the one of that id, finished ones too, of one
// queue or of all.
QList<int> jobStates(int after, const QString& queue = {})
{
    // The test's own libcups reads the variable only once; the tests change it.
    cupsSetServer(qgetenv("CUPS_SERVER").constData());
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.isEmpty() ? nullptr : qPrintable(queue), 0,
                     CUPS_WHICHJOBS_ALL);
    QList<int> states;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > after)
            states << jobs[i].state;
    cupsFreeJobs(count, jobs);
    return states;
}

// The id of the test spooler's last job, 0 before the first.
int lastJobId()
{
    cupsSetServer(qgetenv("CUPS_SERVER").constData());
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = qMax(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

// The print helpers that this process started and that still run.
QList<pid_t> printHelpers()
{
    QList<pid_t> helpers;
    const QString self = QString::number(::getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...
        const QString line = QString::fromLocal8Bit(stat.readAll());
        const QStringList after = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        if (line.contains(QLatin1String("(preop-print)")) && after.size() > 1 &&
            after.at(1) == self && after.at(0) != QLatin1String("Z"))
            helpers << entry.toInt();
    }
    return helpers;
}

// What a screen reader does with a button: its Press action, with no event.
void pressAccessibly(QWidget* button)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class TestPrintButton : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pressPrintsTheListAndBurstPrintsOnce();
    void failedPrintSaysWhy_data();
    void failedPrintSaysWhy();
    void printThatWentIsHeard();
    void queueSaysWhatBecameOfThePrint_data();
    void queueSaysWhatBecameOfThePrint();
    void programEndEndsTheFollowUp();
    void followUpWaitsForAPrintsWait();
    void nothingAnswersDuringThePrint();
    void burstAgainstHungSpoolerWaitsOnce();
    void pressesAfterAPrint_data();
    void pressesAfterAPrint();
    void sheetNamesThePatientAndTheShowing();

private:
    // Presses the print button and checks that the page, its list, the answers and the windows
    // are as they were, with no prompt, or with exactly one message of that text.
    void pressAndCheckUnchanged(const QString& message = {});

    ResultPage* m_result = nullptr;
    AssessmentAnswers m_answers;
    QList<QWidget*> m_windows;
    QDateTime m_beforeShowing;
    QDateTime m_afterShowing;
    QByteArray m_testSpooler;
    Language m_language = Language::Dutch;
    QString m_list; // the list as the page shows it
};

void TestPrintButton::initTestCase()
{
    installFontSubstitutions();
    clicksNeverFormDoubleClicks();
    m_testSpooler = qgetenv("CUPS_SERVER");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // Dutch, or French when the test runs under a French locale.
    m_language = installTranslations();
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
    if (m_language == Language::Dutch)
        QCOMPARE(composedList(*m_result), kExpected);
    m_list = composedList(*m_result);
    m_answers = m_wizard->record.answers;
    m_windows = QApplication::topLevelWidgets();
}

void TestPrintButton::cleanup()
{
    WizardTestCase::cleanup();
    qputenv("CUPS_SERVER", m_testSpooler);
    qunsetenv("LPDEST");
    clicksNeverFormDoubleClicks();
}

void TestPrintButton::pressAndCheckUnchanged(const QString& message)
{
    m_prompts->prompts.clear();
    QTest::mouseClick(printButton(m_result), Qt::LeftButton);
    if (message.isEmpty()) {
        QVERIFY(m_prompts->prompts.isEmpty());
    } else {
        QCOMPARE(m_prompts->prompts.size(), 1);
        const RecordingPrompts::Prompt& box = m_prompts->prompts.first();
        QCOMPARE(box.kind, QStringLiteral("message"));
        QCOMPARE(box.title, QStringLiteral(" "));
        QCOMPARE(box.text, message);
        QCOMPARE(box.parent, m_result);
    }
    QCOMPARE(currentPage(*m_wizard), m_result);
    QCOMPARE(composedList(*m_result), m_list);
    QCOMPARE(resultText(*m_wizard), m_list);
    QVERIFY(m_wizard->record.answers == m_answers);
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

void TestPrintButton::failedPrintSaysWhy_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("dutch");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("logged"); // what the line on standard error names

    const QString nbsp(QChar(0xa0));
    QTest::newRow("no default printer")
        << "no default"
        << "Afdrukken mislukt: er is geen standaardprinter ingesteld."
        << "Échec de l'impression" + nbsp + ": aucune imprimante par défaut n'est définie."
        << "job -, cause: no default printer, printer-state-reasons: -, helper: exit 3";
    QTest::newRow("missing queue")
        << "missing queue"
        << "Afdrukken mislukt: de printer 'ward2' bestaat niet."
        << "Échec de l'impression" + nbsp + ": l'imprimante «" + nbsp + "ward2" + nbsp +
               "» n'existe pas."
        << "queue \"ward2\", server \"" + qEnvironmentVariable("CUPS_SERVER") +
               "\", job -, cause: no such queue, printer-state-reasons: -, helper: exit 4";
    QTest::newRow("refused socket") << "refused" << kNoAnswer << kNoAnswerFrench
                                    << "queue -, server \"/nonexistent/preop-no-spooler.sock\", "
                                       "job -, cause: no answer from the server, "
                                       "printer-state-reasons: -, helper: exit 2";
    // The queue is named though the server was never reached, and the server with its port.
    QTest::newRow("refused port, queue set")
        << "refused port" << kNoAnswer << kNoAnswerFrench
        << "queue \"ward2\", server \"127.0.0.1:1\", job -, cause: no answer from the server, "
           "printer-state-reasons: -, helper: exit 2";
    QTest::newRow("hung server") << "hung" << kNoAnswer << kNoAnswerFrench
                                 << "cause: no answer from the server, printer-state-reasons: -, "
                                    "helper: ended at the deadline";
    QTest::newRow("document sent, then no answer")
        << "not confirmed"
        << "Afdrukken niet bevestigd: het blad kan later nog uit de printer komen."
        << "Impression non confirmée" + nbsp +
               ": la feuille peut encore sortir de l'imprimante plus tard."
        << "print not confirmed: queue \"preop-test-pdf\"";
}

void TestPrintButton::failedPrintSaysWhy()
{
    QFETCH(QString, cause);
    QFETCH(QString, dutch);
    QFETCH(QString, french);
    QFETCH(QString, logged);

    std::optional<StallingSpooler> spooler;
    std::optional<CupsPdfJobs> jobs;
    if (cause == QLatin1String("no default")) {
        spooler.emplace(SpoolerFault{.notFound = true}, QString());
    } else if (cause == QLatin1String("missing queue")) {
        PREOP_REQUIRE_TEST_SPOOLER();
        qputenv("LPDEST", "ward2");
    } else if (cause == QLatin1String("refused")) {
        qputenv("CUPS_SERVER", "/nonexistent/preop-no-spooler.sock");
    } else if (cause == QLatin1String("refused port")) {
        qputenv("CUPS_SERVER", "127.0.0.1:1");
        qputenv("LPDEST", "ward2");
    } else if (cause == QLatin1String("hung")) {
        spooler.emplace(SpoolerFault{.stallAt = 1}, QString());
    } else {
        // The spooler takes the job's document, then hangs, and wakes up again after the print
        // was given up.
        PREOP_REQUIRE_TEST_SPOOLER();
        jobs.emplace();
        spooler.emplace(SpoolerFault{.stallAt = 2, .stallSeconds = 5.0, .continueFirst = true},
                        QString::fromLocal8Bit(m_testSpooler));
    }
    if (spooler) {
        PREOP_REQUIRE(spooler->missing());
        qputenv("CUPS_SERVER", QFile::encodeName(spooler->socketPath()));
    }

    StandardErrorCapture standardError;
    QElapsedTimer clock;
    clock.start();
    pressAndCheckUnchanged(m_language == Language::French ? french : dutch);
    const qint64 elapsed = clock.elapsed();
    const QStringList lines = standardError.lines();
    QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
             qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("preop: print ")) &&
                 lines.first().contains(logged),
             qPrintable(lines.first()));
    QVERIFY(printButton(m_result)->accessibleDescription().isEmpty());

    if (jobs) {
        // Not confirmed, and rightly so: the sheet comes out once the spooler wakes up.
        qputenv("CUPS_SERVER", m_testSpooler);
        QVERIFY2(spooler->waitUntilIdle(30000), qPrintable(spooler->events().join('\n')));
        QCOMPARE(jobs->waitForJobs(1).size(), 1);
        return;
    }
    // The page prints again, and says so again.
    pressAndCheckUnchanged(m_language == Language::French ? french : dutch);
}

void TestPrintButton::printThatWentIsHeard()
{
    PREOP_REQUIRE_TEST_SPOOLER();
    const CupsPdfJobs jobs;
    StandardErrorCapture standardError;
    pressAndCheckUnchanged();
    const QStringList lines = standardError.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("preop: print done: ")),
             qPrintable(lines.first()));
    const QString queue = qEnvironmentVariable("PREOP_CUPS_PRINTER");
    const QString printed = (m_language == Language::French ? QStringLiteral("Imprimé sur ")
                                                            : QStringLiteral("Afgedrukt op ")) +
                            queue;
    QLabel* line = m_result->findChild<QLabel*>("LblAfgedrukt");
    QCOMPARE(printButton(m_result)->accessibleDescription(), printed);
    QCOMPARE(line->text(), printed);
    QVERIFY(line->isVisible());
    QCOMPARE(jobs.waitForJobs(1).size(), 1);
    // START takes it away, and the next patient's page does not say it again.
    clickStart(*m_wizard);
    QVERIFY(line->text().isEmpty());
    answerFirstFour(*m_wizard, 2, 3, 0, 1);
    chooseOption(*m_wizard, "OptAnemie", 1);
    clickNext(*m_wizard);
    QVERIFY(printButton(m_result)->accessibleDescription().isEmpty());
    QVERIFY(line->text().isEmpty());
}

void TestPrintButton::queueSaysWhatBecameOfThePrint_data()
{
    QTest::addColumn<QStringList>("device");       // how lpadmin makes the queue
    QTest::addColumn<QList<QStringList>>("setUp"); // then what is done to it
    QTest::addColumn<bool>("box");                 // a message box, or a line on the page
    QTest::addColumn<QString>("dutch");            // %1: the queue
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("logged");  // the line on standard error, a pattern: %1 the queue
    QTest::addColumn<QList<int>>("jobs"); // the states of the queue's jobs after the print
    QTest::addColumn<bool>("resumed");    // the queue is started again after the print
    // Then, while the job is followed: what is done to the queue, and whether START begins the
    // next patient.
    QTest::addColumn<QList<QStringList>>("after");
    QTest::addColumn<bool>("start");
    // What the follow-up shows: a box or the page's line, %q the queue and %t the sheet's time;
    // nothing when empty.
    QTest::addColumn<bool>("laterBox");
    QTest::addColumn<QString>("laterDutch");
    QTest::addColumn<QString>("laterFrench");
    // The follow-up's line on standard error, a pattern as above; empty: no follow-up.
    QTest::addColumn<QString>("laterLogged");
    QTest::addColumn<QList<int>>("laterJobs"); // the states of the queue's jobs after it

    const QString nbsp(QChar(0xa0));
    const QString failed =
        "Échec de l'impression" + nbsp + ": l'imprimante «" + nbsp + "%1" + nbsp + "» ";
    const QStringList pdfQueue{"-v", "cups-pdf:/",
                               "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd",
                               "-o", "pdftops-renderer-default=pdftocairo"};
    const QString sent = R"(preop: print %2: queue "%1", server "[^"]+", job \d+, )";
    const QString unsent = R"(preop: print failed: queue "%1", server "[^"]+", job -, )";
    QTest::newRow("printed")
        << pdfQueue << QList<QStringList>{} << false << "Afgedrukt op %1"
        << "Imprimé sur %1"
        << sent.arg("%1", "done") +
               R"(cause: printed \(job completed\), printer-state-reasons: none, helper: exit 0)"
        << QList<int>{IPP_JSTATE_COMPLETED} << false << QList<QStringList>{} << false << false
        << QString() << QString() << QString() << QList<int>{};
    // Nothing is sent to a stopped queue: started again, it has nothing to print.
    QTest::newRow("stopped, then started again")
        << pdfQueue << QList<QStringList>{{"cupsdisable", "%q"}} << true
        << "Afdrukken mislukt: de printer '%1' staat stil." << failed + "est arrêtée."
        << unsent + "cause: queue stopped, printer-state-reasons: paused, helper: exit 7"
        << QList<int>{} << true << QList<QStringList>{} << false << false << QString() << QString()
        << QString() << QList<int>{};
    QTest::newRow("rejecting jobs")
        << pdfQueue << QList<QStringList>{{"cupsreject", "%q"}} << true
        << "Afdrukken mislukt: de printer '%1' neemt geen opdrachten aan."
        << failed + "n'accepte pas de travaux."
        << unsent + "cause: queue not accepting jobs, printer-state-reasons: none, helper: exit 8"
        << QList<int>{} << false << QList<QStringList>{} << false << false << QString() << QString()
        << QString() << QList<int>{};
    QTest::newRow("printer fails the job")
        << QStringList{"-v", "preop-failing:/"} << QList<QStringList>{} << true
        << "Afdrukken mislukt: de printer '%1' meldt een fout." << failed + "signale une erreur."
        << sent.arg("%1", "failed") + R"(cause: the printer reports an error \(job aborted\), )"
                                      "printer-state-reasons: none, helper: exit 9"
        << QList<int>{IPP_JSTATE_ABORTED} << false << QList<QStringList>{} << false << false
        << QString() << QString() << QString() << QList<int>{};
    // The job takes 5 s: it still prints when the wait is over, and the line says when it is
    // printed.
    const QString queued = sent.arg("%1", "queued") +
                           R"(cause: still in the queue at the deadline \(job processing\), )"
                           "printer-state-reasons: none, helper: ended at the deadline";
    const QString followed = R"(preop: print follow-up %2: queue "%1", server "[^"]+", job \d+, )";
    const QString printedLater =
        followed.arg("%1", "done") +
        R"(cause: printed \(job completed\), printer-state-reasons: none, helper: exit 0)";
    const QString failedLater = followed.arg("%1", "failed") +
                                R"(cause: the printer reports an error \(job aborted\), )"
                                "printer-state-reasons: none, helper: exit 9";
    const QString notPrinted = QStringLiteral("Het blad van %t is niet afgedrukt: de printer '%q' "
                                              "meldt een fout.");
    const QString notPrintedFrench = "La feuille de %t n'a pas été imprimée" + nbsp +
                                     ": l'imprimante «" + nbsp + "%q" + nbsp +
                                     "» signale une erreur.";
    const QStringList slow{"-v", "preop-slow:/"};
    const QStringList slowFailing{"-v", "preop-slow-failing:/"};
    QTest::newRow("slow printer") << slow << QList<QStringList>{} << false
                                  << "In de wachtrij van %1"
                                  << "Dans la file d'attente de %1" << queued
                                  << QList<int>{IPP_JSTATE_PROCESSING} << false
                                  << QList<QStringList>{} << false << false << "Afgedrukt op %q"
                                  << "Imprimé sur %q" << printedLater
                                  << QList<int>{IPP_JSTATE_COMPLETED};
    // Printed once the next patient's work-up has begun: the result page, hidden, says nothing.
    QTest::newRow("slow printer, next patient begun")
        << slow << QList<QStringList>{} << false << "In de wachtrij van %1"
        << "Dans la file d'attente de %1" << queued << QList<int>{IPP_JSTATE_PROCESSING} << false
        << QList<QStringList>{} << true << false << QString() << QString() << printedLater
        << QList<int>{IPP_JSTATE_COMPLETED};
    // It fails after the wait: a box says so, over the page on screen then.
    QTest::newRow("slow printer fails the job")
        << slowFailing << QList<QStringList>{} << false << "In de wachtrij van %1"
        << "Dans la file d'attente de %1" << queued << QList<int>{IPP_JSTATE_PROCESSING} << false
        << QList<QStringList>{} << false << true << notPrinted << notPrintedFrench << failedLater
        << QList<int>{IPP_JSTATE_ABORTED};
    QTest::newRow("slow printer fails the job, next patient begun")
        << slowFailing << QList<QStringList>{} << false << "In de wachtrij van %1"
        << "Dans la file d'attente de %1" << queued << QList<int>{IPP_JSTATE_PROCESSING} << false
        << QList<QStringList>{} << true << true << notPrinted << notPrintedFrench << failedLater
        << QList<int>{IPP_JSTATE_ABORTED};
    // Stopped while it prints: the job goes back to the queue and is canceled there, so that
    // the queue started again prints nothing.
    QTest::newRow("stopped while it prints, then started again")
        << slow << QList<QStringList>{} << false << "In de wachtrij van %1"
        << "Dans la file d'attente de %1" << queued << QList<int>{IPP_JSTATE_PROCESSING} << true
        << QList<QStringList>{{"cupsdisable", "%q"}} << false << true << notPrinted
        << notPrintedFrench
        << followed.arg("%1", "failed") + R"(cause: queue stopped \(job canceled\), )"
                                          "printer-state-reasons: paused, helper: exit 7"
        << QList<int>{IPP_JSTATE_CANCELED};
    // Follow-me printing: the job waits until it is released at the printer.
    QTest::newRow("held for release")
        << pdfQueue
        << QList<QStringList>{{"lpadmin", "-p", "%q", "-o", "job-hold-until-default=indefinite"}}
        << false << "Wacht op vrijgave aan de printer %1"
        << "En attente de libération sur l'imprimante %1"
        << sent.arg("%1", "held") + R"(cause: held for release \(job pending-held\), )"
                                    "printer-state-reasons: none, helper: exit 10"
        << QList<int>{IPP_JSTATE_HELD} << false << QList<QStringList>{} << false << false
        << QString() << QString() << QString() << QList<int>{};
}

// Each on a queue of its own beside the test queue, printed to through LPDEST.
void TestPrintButton::queueSaysWhatBecameOfThePrint()
{
    QFETCH(QStringList, device);
    QFETCH(QList<QStringList>, setUp);
    QFETCH(bool, box);
    QFETCH(QString, dutch);
    QFETCH(QString, french);
    QFETCH(QString, logged);
    QFETCH(QList<int>, jobs);
    QFETCH(bool, resumed);
    QFETCH(QList<QStringList>, after);
    QFETCH(bool, start);
    QFETCH(bool, laterBox);
    QFETCH(QString, laterDutch);
    QFETCH(QString, laterFrench);
    QFETCH(QString, laterLogged);
    QFETCH(QList<int>, laterJobs);
    PREOP_REQUIRE_TEST_SPOOLER();

    const QString queue = QStringLiteral("preop-test-case");
    QVERIFY(runCupsTool(QStringList{"lpadmin", "-p", "%q", "-E"} + device, queue));
    const auto removed = qScopeGuard([&] { runCupsTool({"lpadmin", "-x", "%q"}, queue); });
    for (const QStringList& command : setUp)
        QVERIFY2(runCupsTool(command, queue), qPrintable(command.join(' ')));
    qputenv("LPDEST", queue.toLocal8Bit());
    const CupsPdfJobs pdfs;
    const int before = lastJobId();

    const QString text = (m_language == Language::French ? french : dutch).arg(queue);
    const QString sheetTime = m_result->printSheet().composed.toString(QStringLiteral("HH:mm"));
    std::optional<StandardErrorCapture> standardError(std::in_place);
    QElapsedTimer clock;
    clock.start();
    pressAndCheckUnchanged(box ? text : QString());
    const qint64 elapsed = clock.elapsed();
    const QStringList lines = standardError->lines();
    standardError.emplace(); // for the follow-up's line
    QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
             qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    QCOMPARE(lines.size(), 1);
    const QRegularExpression line(QRegularExpression::anchoredPattern(logged.arg(queue)));
    QVERIFY2(line.match(lines.first()).hasMatch(), qPrintable(lines.first()));

    // A box says what went wrong; what became of a job the spooler has stays on the page, and
    // a screen reader hears it from the printer button.
    const QString onPage = box ? QString() : text;
    QCOMPARE(m_result->findChild<QLabel*>("LblAfgedrukt")->text(), onPage);
    QCOMPARE(printButton(m_result)->accessibleDescription(), onPage);

    // Nothing sent to a queue that would not print it; the job failed, still printing, or held,
    // and not canceled.
    QCOMPARE(jobStates(before, queue), jobs);

    if (!laterLogged.isEmpty()) {
        for (const QStringList& command : after)
            QVERIFY2(runCupsTool(command, queue), qPrintable(command.join(' ')));
        if (start)
            clickStart(*m_wizard);
        m_prompts->prompts.clear();
        // The page answers meanwhile: the follow-up goes on in the background.
        QTRY_VERIFY_WITH_TIMEOUT(!standardError->linesSoFar().isEmpty(), 15000);
        const QStringList laterLines = standardError->lines();
        QCOMPARE(laterLines.size(), 1);
        const QRegularExpression laterLine(
            QRegularExpression::anchoredPattern(laterLogged.arg(queue)));
        QVERIFY2(laterLine.match(laterLines.first()).hasMatch(), qPrintable(laterLines.first()));
        const QString later = QString(m_language == Language::French ? laterFrench : laterDutch)
                                  .replace(QLatin1String("%q"), queue)
                                  .replace(QLatin1String("%t"), sheetTime);
        if (laterBox) {
            QCOMPARE(m_prompts->prompts.size(), 1);
            const RecordingPrompts::Prompt& laterMessage = m_prompts->prompts.first();
            QCOMPARE(laterMessage.kind, QStringLiteral("message"));
            QCOMPARE(laterMessage.text, later);
            QCOMPARE(laterMessage.parent, currentPage(*m_wizard));
        } else {
            QVERIFY(m_prompts->prompts.isEmpty());
        }
        // A box takes the line away; a page no longer on screen is told nothing (its printer
        // button still says what it said, until the next patient's list).
        const QString laterOnPage = laterBox ? QString() : later;
        QLabel* printLine = m_result->findChild<QLabel*>("LblAfgedrukt");
        QCOMPARE(printLine->text(), laterOnPage);
        QCOMPARE(printLine->isVisible(), !laterOnPage.isEmpty());
        QCOMPARE(printButton(m_result)->accessibleDescription(), start ? onPage : laterOnPage);
        QCOMPARE(jobStates(before, queue), laterJobs);
    }
    if (resumed) {
        QVERIFY(runCupsTool({"cupsenable", "%q"}, queue));
        QVERIFY2(pdfs.waitForJobs(1, 3000).isEmpty(), qPrintable(testSpoolerLogTail()));
        QCOMPARE(jobStates(before), laterLogged.isEmpty() ? jobs : laterJobs);
    }
}

void TestPrintButton::programEndEndsTheFollowUp()
{
    // A job still printing when the program ends is left to the spooler; its follow-up goes with
    // the program, at once.
    PREOP_REQUIRE_TEST_SPOOLER();
    const QString queue = QStringLiteral("preop-test-case");
    QVERIFY(runCupsTool({"lpadmin", "-p", "%q", "-E", "-v", "preop-slow:/"}, queue));
    const auto removed = qScopeGuard([&] { runCupsTool({"lpadmin", "-x", "%q"}, queue); });
    qputenv("LPDEST", queue.toLocal8Bit());
    const int before = lastJobId();
    pressAndCheckUnchanged();
    QCOMPARE(jobStates(before, queue), QList<int>{IPP_JSTATE_PROCESSING});
    const QList<pid_t> helpers = printHelpers();
    QCOMPARE(helpers.size(), 1);

    StandardErrorCapture standardError;
    QElapsedTimer clock;
    clock.start();
    delete m_wizard;
    m_wizard = nullptr;
    const qint64 elapsed = clock.elapsed();
    const QStringList lines = standardError.lines();
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("the end took %1 ms").arg(elapsed)));
    QVERIFY(printHelpers().isEmpty());
    QCOMPARE(::kill(helpers.first(), 0), -1);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(
                 QStringLiteral("preop: print follow-up queued: queue \"%1\"").arg(queue)) &&
                 lines.first().endsWith(QLatin1String(", helper: ended with the program")),
             qPrintable(lines.first()));
    QCOMPARE(jobStates(before, queue), QList<int>{IPP_JSTATE_PROCESSING});
}

void TestPrintButton::followUpWaitsForAPrintsWait()
{
    // A job that fails while the next print waits for a spooler that never answers: its box
    // comes once that wait is over, never inside it (a box there would hold the wait past its
    // bound, under the busy cursor).
    PREOP_REQUIRE_TEST_SPOOLER();
    StallingSpooler hung({.stallAt = 1, .stallSeconds = 5.0}, QString());
    PREOP_REQUIRE(hung.missing());
    const QString queue = QStringLiteral("preop-test-case");
    QVERIFY(runCupsTool({"lpadmin", "-p", "%q", "-E", "-v", "preop-slow-failing:/"}, queue));
    const auto removed = qScopeGuard([&] { runCupsTool({"lpadmin", "-x", "%q"}, queue); });
    qputenv("LPDEST", queue.toLocal8Bit());
    const QString sheetTime = m_result->printSheet().composed.toString(QStringLiteral("HH:mm"));
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    pressAndCheckUnchanged();
    // The job fails about 5 s after the first press; the second print waits from 4.3 s to 7.5 s.
    QTest::qWait(qMax<qint64>(0, 4300 - sinceFirst.elapsed()));
    qputenv("CUPS_SERVER", QFile::encodeName(hung.socketPath()));
    // The CUPS tools that remove the queue talk to the test spooler again.
    const auto restored = qScopeGuard([&] { qputenv("CUPS_SERVER", m_testSpooler); });
    m_prompts->prompts.clear();
    StandardErrorCapture standardError;
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(printButton(m_result), Qt::LeftButton);
    const qint64 elapsed = clock.elapsed();
    const QStringList lines = standardError.lines();
    QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
             qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    // The follow-up ended within the wait.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QLatin1String("preop: print follow-up failed: ")) &&
                 lines.at(1).startsWith(QLatin1String("preop: print failed: ")),
             qPrintable(lines.join('\n')));
    const bool french = m_language == Language::French;
    const QString notPrinted =
        french
            ? QStringLiteral("La feuille de %1 n'a pas été imprimée\u00a0: l'imprimante "
                             "«\u00a0%2\u00a0» signale une erreur.")
            : QStringLiteral("Het blad van %1 is niet afgedrukt: de printer '%2' meldt een fout.");
    QStringList texts;
    for (const RecordingPrompts::Prompt& box : std::as_const(m_prompts->prompts)) {
        QCOMPARE(box.parent, m_result);
        texts << box.text;
    }
    QCOMPARE(texts,
             (QStringList{french ? kNoAnswerFrench : kNoAnswer, notPrinted.arg(sheetTime, queue)}));
}

void TestPrintButton::nothingAnswersDuringThePrint()
{
    // A screen reader presses START, the printer button and the explanation while the print
    // waits for a spooler that never answers: none of it is done, and the wait keeps its bound.
    StallingSpooler hung({.stallAt = 1, .stallSeconds = 5.0}, QString());
    PREOP_REQUIRE(hung.missing());
    qputenv("CUPS_SERVER", QFile::encodeName(hung.socketPath()));
    const QList<QPushButton*> pressed{startButton(m_result), printButton(m_result),
                                      m_result->findChild<QPushButton*>("CmdToelichting")};
    for (int i = 0; i < pressed.size(); ++i)
        QTimer::singleShot(400 * (i + 1), m_result,
                           [button = pressed.at(i)] { pressAccessibly(button); });
    QElapsedTimer clock;
    clock.start();
    pressAndCheckUnchanged(m_language == Language::French ? kNoAnswerFrench : kNoAnswer);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
             qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    QCOMPARE(hung.heldRequests(), QList<int>{1}); // one print only
    // Every control answers again afterwards, START too.
    for (QPushButton* button : pressed)
        QVERIFY(button->isEnabled());
    pressAccessibly(startButton(m_result));
    // The press is animated: its click follows a moment later.
    QTRY_COMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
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
    pressAndCheckUnchanged(m_language == Language::French ? kNoAnswerFrench : kNoAnswer);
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

void TestPrintButton::pressesAfterAPrint_data()
{
    QTest::addColumn<QString>("how"); // the first press and the second: mouse, key, a11y
    // From the end of the first print to the second press, as a fraction of the interval.
    QTest::addColumn<double>("gap");
    QTest::addColumn<int>("prints");
    // As after a page change: a click or a key pressed again within the interval is the rest of
    // the burst and does nothing, whatever pressed first; a screen reader's press is never held
    // back, nor is a click after it.
    QTest::newRow("mouse, then Space at once") << "mouse,key" << 0.0 << 1;
    QTest::newRow("Space, then Space at 0.5") << "key,key" << 0.5 << 1;
    QTest::newRow("Space, then Space past the interval") << "key,key" << 1.25 << 2;
    QTest::newRow("a11y, then Space at once") << "a11y,key" << 0.0 << 1;
    QTest::newRow("mouse, then a11y at once") << "mouse,a11y" << 0.0 << 2;
    QTest::newRow("Space, then a11y at once") << "key,a11y" << 0.0 << 2;
    QTest::newRow("a11y, then a11y at once") << "a11y,a11y" << 0.0 << 2;
    QTest::newRow("Space, then mouse at once") << "key,mouse" << 0.0 << 1;
    QTest::newRow("a11y, then mouse at once") << "a11y,mouse" << 0.0 << 2;
}

void TestPrintButton::pressesAfterAPrint()
{
    QFETCH(QString, how);
    QFETCH(double, gap);
    QFETCH(int, prints);
    // Every print fails at once and says so: each message is one print.
    qputenv("CUPS_SERVER", "/nonexistent/preop-no-spooler.sock");
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClickMs);
    m_prompts->prompts.clear();
    QPushButton* button = printButton(m_result);
    const auto press = [button](const QString& way) {
        if (way == "mouse")
            QTest::mouseClick(button, Qt::LeftButton);
        else if (way == "key")
            QTest::keyClick(button, Qt::Key_Space);
        else
            pressAccessibly(button); // animated: its click follows a moment later
    };
    const QStringList steps = how.split(',');
    press(steps[0]);
    QTRY_COMPARE(m_prompts->prompts.size(), 1);
    if (gap > 0)
        QTest::qWait(int(gap * kDoubleClickMs));
    press(steps[1]);
    if (prints > 1)
        QTRY_COMPARE(m_prompts->prompts.size(), prints);
    QTest::qWait(300); // longer than an accessible press takes to click
    QCOMPARE(m_prompts->prompts.size(), prints);
    QCOMPARE(currentPage(*m_wizard), m_result);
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
    QCOMPARE(composedList(*m_result), kExpected);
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
