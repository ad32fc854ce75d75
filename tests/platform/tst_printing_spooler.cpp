// Printing through a real spooler: the test services' private CUPS daemon, whose default printer
// is a cups-pdf queue. One print gives exactly one one-page job showing the list where the layout
// puts it on that printer's printable area; printing twice gives two identical jobs. Behind a
// spooler that stops answering, at whichever request, the print is given up within its 3.2 s, and
// once that spooler has passed on all it was sent, nothing comes out and no job is left; behind
// one that answers every request late, the print still comes out, within the same bound.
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

// Longer than a print waits, so that the stalled requests reach the real spooler only after the
// print was given up.
constexpr double kStallSeconds = 5.0;

// Sends this process's printing (the print helper and the CUPS tools it starts) to another
// spooler for a while.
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
        qputenv("CUPS_SERVER", server);
        // The test's own libcups read the variable once; its view stays on the real spooler.
        cupsSetServer(server.constData());
    }
    QByteArray m_previous;
};

// Every job the test queue has ever had, finished ones included.
int jobCount()
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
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
    void slowSpoolerStillPrints();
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
    QTest::addColumn<int>("stallAt");
    QTest::addColumn<QStringList>("passed");

    // A print asks for the default queue and its paper in one request, then hands the job over
    // with its document in a second, the only one that can make anything print.
    QTest::newRow("never answers") << 1 << QStringList{};
    QTest::newRow("stops at the job with its document")
        << 2 << QStringList{QStringLiteral("CUPS-Get-Default")};
}

void TestPrintingSpooler::spoolerThatStopsAnsweringIsGivenUp()
{
    QFETCH(int, stallAt);
    QFETCH(QStringList, passed);

    StallingSpooler stalling({.stallAt = stallAt, .stallSeconds = kStallSeconds},
                             qEnvironmentVariable("CUPS_SERVER"));
    PREOP_REQUIRE(stalling.missing());
    const CupsPdfJobs jobs;
    const int jobsBefore = jobCount();
    {
        const SpoolerAddress through(stalling.socketPath());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!printToDefaultPrinter(printText(kThreeTests)));
        const qint64 elapsed = clock.elapsed();
        qInfo("given up after %lld ms", elapsed);
        QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
                 qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    }
    QCOMPARE(stalling.passedOperations(), passed);
    QCOMPARE(stalling.heldRequests(), QList<int>{stallAt});

    // Once everything held has reached the real spooler, nothing may come out of it, and no job
    // may stay behind in its queue.
    QVERIFY2(stalling.waitUntilIdle(30000), qPrintable(stalling.events().join('\n')));
    QVERIFY2(jobs.waitForJobs(1, 5000).isEmpty(), qPrintable(testSpoolerLogTail()));
    QCOMPARE(jobCount(), jobsBefore);
}

void TestPrintingSpooler::slowSpoolerStillPrints()
{
    // Every answer comes 0.6 to 1 s late: slow, not dead.
    StallingSpooler slow({.lateMin = 0.6, .lateMax = 1.0}, qEnvironmentVariable("CUPS_SERVER"));
    PREOP_REQUIRE(slow.missing());
    const CupsPdfJobs jobs;
    {
        const SpoolerAddress through(slow.socketPath());
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(printToDefaultPrinter(printText(kThreeTests)),
                 qPrintable(slow.events().join('\n')));
        const qint64 elapsed = clock.elapsed();
        qInfo("printed after %lld ms", elapsed);
        QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
                 qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    }
    QCOMPARE(slow.passedOperations(),
             (QStringList{QStringLiteral("CUPS-Get-Default"), QStringLiteral("Print-Job")}));
    const QStringList pdfs = jobs.waitForJobs(1);
    QVERIFY2(pdfs.size() == 1, qPrintable(missingJobs(1, pdfs)));
    QCOMPARE(textsOf(linesOfOnlyPage(pdfs.first())), kThreeTestLines);
}

QTEST_MAIN(TestPrintingSpooler)
#include "tst_printing_spooler.moc"
