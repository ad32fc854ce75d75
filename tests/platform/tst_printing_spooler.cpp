// Printing through a real spooler: the test services' private CUPS daemon, whose default printer
// is a cups-pdf queue. One print gives exactly one one-page job showing the list where the layout
// puts it on that printer's printable area; printing twice gives two identical jobs. Behind a
// spooler that stops answering, at whichever request, the print is given up within seconds, and
// nothing comes out once that spooler has passed on all it was sent.
#include "cups_pdf_jobs.h"
#include "pdf_inspection.h"
#include "printing.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <cups/cups.h>

using namespace preop;
using namespace preop::testing;

namespace {

const QString kThreeTests =
    QStringLiteral("\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem Cofo");
const QStringList kThreeTestLines{"Vereiste onderzoeken:", "- neem EKG", "- neem nierfunctie en K+",
                                  "- neem Cofo"};

QString missingJobs(int expected, const QStringList& pdfs)
{
    return QStringLiteral("expected %1 new job(s) in %2, found %3; spooler log:\n%4")
        .arg(expected)
        .arg(qEnvironmentVariable("PREOP_CUPS_PDF_DIR"))
        .arg(pdfs.size())
        .arg(testSpoolerLogTail());
}

QList<PdfLine> linesOfOnlyPage(const QString& pdf)
{
    const QList<PdfPage> pages = pdfWords(pdf);
    return pages.size() == 1 ? pdfLines(pages.first()) : QList<PdfLine>{};
}

QStringList textsOf(const QList<PdfLine>& lines)
{
    QStringList texts;
    for (const PdfLine& line : lines)
        texts.append(line.text);
    return texts;
}

// Longer than the print waits on any request, so that the stalled requests reach the real spooler
// only after the print was given up.
constexpr double kStallSeconds = 5.0;

// Sends this process's printing (and the CUPS tools it starts) to another spooler for a while.
class SpoolerAddress {
public:
    explicit SpoolerAddress(const QString& socket) : m_previous(qgetenv("CUPS_SERVER"))
    {
        use(QFile::encodeName(socket));
    }
    ~SpoolerAddress() { use(m_previous); }
    SpoolerAddress(const SpoolerAddress&) = delete;
    SpoolerAddress& operator=(const SpoolerAddress&) = delete;

private:
    static void use(const QByteArray& server)
    {
        if (server.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", server);
        // libcups reads the variable only once; no name goes back to the configured spooler
        cupsSetServer(server.isEmpty() ? nullptr : server.constData());
    }
    QByteArray m_previous;
};

// The states of the test queue's jobs that are not finished.
QList<ipp_jstate_t> unfinishedJobStates()
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    QList<ipp_jstate_t> states;
    for (int i = 0; i < count; ++i)
        states.append(jobs[i].state);
    cupsFreeJobs(count, jobs);
    return states;
}

} // namespace

class TestPrintingSpooler : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneJobOfOnePageAtItsPlace();
    void twoPrintsGiveTwoIdenticalJobs();
    void spoolerThatStopsAnsweringIsGivenUp_data();
    void spoolerThatStopsAnsweringIsGivenUp();
};

void TestPrintingSpooler::initTestCase()
{
    // The spooler's own default printer, so that the requests of a print are known in advance.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void TestPrintingSpooler::init()
{
    PREOP_REQUIRE_TEST_SPOOLER();
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "the test spooler has no default printer");
    QVERIFY2(testSpoolerIdle(), "the test spooler is busy or does not answer");
}

void TestPrintingSpooler::cleanup()
{
    // A job left held by a stalled print would keep the queue busy for the tests after it.
    if (!testSpoolerMissing().isEmpty())
        return;
    cupsCancelJob2(CUPS_HTTP_DEFAULT, qPrintable(qEnvironmentVariable("PREOP_CUPS_PRINTER")),
                   CUPS_JOBID_ALL, 0);
}

void TestPrintingSpooler::oneJobOfOnePageAtItsPlace()
{
    const CupsPdfJobs jobs;
    QVERIFY(printToDefaultPrinter(printText(kThreeTests)));

    const QStringList pdfs = jobs.waitForJobs(1);
    QVERIFY2(pdfs.size() == 1, qPrintable(missingJobs(1, pdfs)));
    QCOMPARE(pdfPageCount(pdfs.first()), 1);
    const QList<PdfLine> lines = linesOfOnlyPage(pdfs.first());
    QCOMPARE(textsOf(lines), kThreeTestLines);

    // The 2 cm count from the edge of what the printer can print, as the spooler reports it; the
    // spooler's font conversion moves the text's reported top by up to about 2 pt.
    const QPageLayout printerLayout = QPrinter(QPrinterInfo::defaultPrinter()).pageLayout();
    const QMarginsF margins = printerLayout.minimumMargins();
    QCOMPARE(printerLayout.units(), QPageLayout::Point);
    const QRectF heading = lines.first().box;
    QVERIFY2(qAbs(heading.left() - (margins.left() + kTwoCmInPoints)) < 1.5,
             qPrintable(QStringLiteral("heading %1 pt from the left, printable area from %2 pt")
                            .arg(heading.left())
                            .arg(margins.left())));
    QVERIFY2(qAbs(heading.top() - (margins.top() + kTwoCmInPoints)) < 3.0,
             qPrintable(QStringLiteral("heading %1 pt from the top, printable area from %2 pt")
                            .arg(heading.top())
                            .arg(margins.top())));
    for (const PdfSizedText& text : pdfSizedText(pdfs.first()))
        QVERIFY2(qAbs(text.pointSize - 12.0) < 0.5,
                 qPrintable(
                     QStringLiteral("\"%1\" printed at %2 pt").arg(text.text).arg(text.pointSize)));
}

void TestPrintingSpooler::twoPrintsGiveTwoIdenticalJobs()
{
    const CupsPdfJobs jobs;
    const QString text = printText(QStringLiteral("\r\ngeen vereiste onderzoeken"));
    QVERIFY(printToDefaultPrinter(text));
    QVERIFY(printToDefaultPrinter(text));

    const QStringList pdfs = jobs.waitForJobs(2);
    QVERIFY2(pdfs.size() == 2, qPrintable(missingJobs(2, pdfs)));
    const QList<PdfLine> first = linesOfOnlyPage(pdfs.at(0));
    const QList<PdfLine> second = linesOfOnlyPage(pdfs.at(1));
    QCOMPARE(textsOf(first), (QStringList{"Vereiste onderzoeken:", "geen vereiste onderzoeken"}));
    QCOMPARE(textsOf(second), textsOf(first));
    for (qsizetype i = 0; i < first.size(); ++i)
        QCOMPARE(second.at(i).box, first.at(i).box);
}

void TestPrintingSpooler::spoolerThatStopsAnsweringIsGivenUp_data()
{
    QTest::addColumn<int>("answered");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<bool>("leavesHeldJob");

    // A print asks for the default printer, then for its paper, creates a held job, sends the
    // document and releases the job; a job that was not released is cancelled.
    QTest::newRow("never answers") << 0 << QStringList{"CUPS-Get-Default"} << false;
    QTest::newRow("stops before the paper") << 1 << QStringList{"Get-Printer-Attributes"} << false;
    // The job is created only once the spooler wakes up, with no document and held for good.
    QTest::newRow("stops when the job is created") << 2 << QStringList{"Create-Job"} << true;
    QTest::newRow("stops with the document on the way")
        << 3 << QStringList{"Send-Document", "Cancel-Job"} << false;
}

void TestPrintingSpooler::spoolerThatStopsAnsweringIsGivenUp()
{
    QFETCH(int, answered);
    QFETCH(QStringList, held);
    QFETCH(bool, leavesHeldJob);

    StallingSpooler stalling(answered, kStallSeconds, qEnvironmentVariable("CUPS_SERVER"));
    PREOP_REQUIRE(stalling.missing());
    const CupsPdfJobs jobs;
    {
        const SpoolerAddress through(stalling.socketPath());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!printToDefaultPrinter(printText(kThreeTests)));
        const qint64 elapsed = clock.elapsed();
        qInfo("given up after %lld ms", elapsed);
        QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    }
    QCOMPARE(stalling.heldOperations(), held);

    // Once everything held has reached the real spooler, nothing may come out of it.
    QVERIFY2(stalling.waitUntilIdle(30000), qPrintable(stalling.events().join('\n')));
    QVERIFY2(jobs.waitForJobs(1, 5000).isEmpty(), qPrintable(testSpoolerLogTail()));
    const QList<ipp_jstate_t> states = unfinishedJobStates();
    if (leavesHeldJob)
        QCOMPARE(states, QList<ipp_jstate_t>{IPP_JSTATE_HELD});
    else
        QVERIFY2(states.isEmpty(), qPrintable(testSpoolerLogTail()));
}

QTEST_MAIN(TestPrintingSpooler)
#include "tst_printing_spooler.moc"
