// Printing through a real spooler: the test services' private CUPS daemon, whose default printer
// is a cups-pdf queue. One print gives exactly one one-page job showing the list where the layout
// puts it on that printer's printable area; printing twice gives two identical jobs. Behind a
// spooler that stops answering, at whichever request, the print is given up within its 3.2 s, and
// once that spooler has passed on all it was sent, nothing comes out and no job is left; behind
// one that answers every request late, the print still comes out, within the same bound. A
// printer that the spooler names and then cannot find is told as missing, by its name.
#include "sheet/printout.h"
#include "tests/common/cups_pdf_jobs.h"
#include "tests/common/pdf_inspection.h"
#include "tests/common/test_sheets.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QTranslator>
#include <cups/cups.h>

using namespace preop;
using namespace preop::testing;

namespace {

const QString kThreeTests =
    QStringLiteral("\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem Cofo");
// Every line a list can have.
const QString kLongestList = QStringLiteral(
    "\r\n- neem nierfunctie, K+ en EKG\r\n- neem glycemie\r\n- neem RxTx"
    "\r\n- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht\r\n- neem Echo cor"
    "\r\n- neem longfunctie\r\n- neem Cofo"
    "\r\n- neem eventueel hemostase (individuele indicatiestelling)\r\n- neem urinesediment");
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
    void sheetHasItsPatientBlockBelowTheList_data();
    void sheetHasItsPatientBlockBelowTheList();
    void spoolerThatStopsAnsweringIsGivenUp_data();
    void spoolerThatStopsAnsweringIsGivenUp();
    void slowSpoolerStillPrints();
    void printerNamedThenNotFoundIsMissing_data();
    void printerNamedThenNotFoundIsMissing();
    void jobIsNamedInTheProgramsLanguage();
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
    QVERIFY(printToDefaultPrinter(sheetOf(kThreeTests)));

    const QStringList pdfs = jobs.waitForJobs(1);
    QVERIFY2(pdfs.size() == 1, qPrintable(missingJobs(1, pdfs)));
    QCOMPARE(pdfPageCount(pdfs.first()), 1);
    const QList<PdfLine> lines = pdfOnlyPageLines(pdfs.first());
    QCOMPARE(pdfLineTexts(lines).mid(0, kThreeTestLines.size()), kThreeTestLines);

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
        if (kThreeTestLines.contains(text.text))
            QVERIFY2(
                qAbs(text.pointSize - 12.0) < 0.5,
                qPrintable(
                    QStringLiteral("\"%1\" printed at %2 pt").arg(text.text).arg(text.pointSize)));
}

void TestPrintingSpooler::twoPrintsGiveTwoIdenticalJobs()
{
    const CupsPdfJobs jobs;
    const PrintSheet sheet = sheetOf(QStringLiteral("\r\ngeen vereiste onderzoeken"));
    QVERIFY(printToDefaultPrinter(sheet));
    QVERIFY(printToDefaultPrinter(sheet));

    const QStringList pdfs = jobs.waitForJobs(2);
    QVERIFY2(pdfs.size() == 2, qPrintable(missingJobs(2, pdfs)));
    const QList<PdfLine> first = pdfOnlyPageLines(pdfs.at(0));
    const QList<PdfLine> second = pdfOnlyPageLines(pdfs.at(1));
    QCOMPARE(pdfLineTexts(first).mid(0, 2),
             (QStringList{"Vereiste onderzoeken:", "geen vereiste onderzoeken"}));
    QCOMPARE(pdfLineTexts(second), pdfLineTexts(first));
    for (qsizetype i = 0; i < first.size(); ++i)
        QCOMPARE(second.at(i).box, first.at(i).box);
}

void TestPrintingSpooler::sheetHasItsPatientBlockBelowTheList_data()
{
    QTest::addColumn<QString>("onderzoeken");
    QTest::addColumn<QStringList>("basis");
    QTest::newRow("shortest list")
        << QStringLiteral("\r\ngeen vereiste onderzoeken") << kShortBasis;
    QTest::newRow("longest list") << kLongestList << kLongBasis;
}

void TestPrintingSpooler::sheetHasItsPatientBlockBelowTheList()
{
    QFETCH(QString, onderzoeken);
    QFETCH(QStringList, basis);
    const CupsPdfJobs jobs;
    QVERIFY(printToDefaultPrinter(sheetOf(onderzoeken, basis)));
    const QStringList pdfs = jobs.waitForJobs(1);
    QVERIFY2(pdfs.size() == 1, qPrintable(missingJobs(1, pdfs)));
    const QString pdf = pdfs.first();
    QCOMPARE(pdfPageCount(pdf), 1);

    // The text as laid out: the list unchanged, then the block, the answers wrapped within the
    // margins.
    QStringList list = printText(onderzoeken).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList layout = pdfLayoutLines(pdf);
    qInfo().noquote() << layout.join('\n');
    QCOMPARE(layout.mid(0, list.size()), list);
    QStringList block = layout.mid(list.size());
    QVERIFY2(block.size() >= 6, qPrintable(block.join('\n')));
    QCOMPARE(block.first(), QStringLiteral("Patiënt (klever):"));
    QCOMPARE(block.at(1), QString::fromLatin1(kComposedLine));
    const QStringList tail = block.mid(block.size() - 3);
    QCOMPARE(tail, (QStringList{"Arts:", "Handtekening:",
                                QStringLiteral("Preoperatief onderzoek " PREOP_VERSION)}));
    QCOMPARE(block.mid(2, block.size() - 5).join(' '),
             QStringLiteral("Op basis van: ") + basis.join(QStringLiteral("; ")));

    // Where it stands: 2 cm in from the printable area's left and bottom edges, below the list.
    const QPageLayout printerLayout = QPrinter(QPrinterInfo::defaultPrinter()).pageLayout();
    const QMarginsF margins = printerLayout.minimumMargins();
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const QList<PdfLine> lines = pdfLines(pages.first());
    QCOMPARE(lines.size(), layout.size());
    const PdfLine& lastOfList = lines.at(list.size() - 1);
    const PdfLine& patient = lines.at(list.size());
    const PdfLine& version = lines.last();
    QVERIFY2(patient.box.top() > lastOfList.box.bottom() + 12.0,
             qPrintable(QStringLiteral("block from %1 pt, the list down to %2 pt")
                            .arg(patient.box.top())
                            .arg(lastOfList.box.bottom())));
    const qreal bottomEdge = pages.first().size.height() - margins.bottom() - kTwoCmInPoints;
    QVERIFY2(version.box.bottom() <= bottomEdge + 1.0 && version.box.bottom() > bottomEdge - 8.0,
             qPrintable(QStringLiteral("the last line ends at %1 pt, the bottom edge at %2 pt")
                            .arg(version.box.bottom())
                            .arg(bottomEdge)));
    const qreal rightEdge = pages.first().size.width() - margins.right() - kTwoCmInPoints;
    for (qsizetype i = list.size(); i < lines.size(); ++i) {
        QVERIFY2(qAbs(lines.at(i).box.left() - (margins.left() + kTwoCmInPoints)) < 1.5,
                 qPrintable(lines.at(i).text));
        QVERIFY2(lines.at(i).box.right() <= rightEdge + 1.0, qPrintable(lines.at(i).text));
    }
    for (const PdfSizedText& text : pdfSizedText(pdf)) {
        const qreal expected = list.contains(text.text)                         ? 12.0
                               : text.text.startsWith("Preoperatief onderzoek") ? 8.0
                                                                                : 10.0;
        QVERIFY2(qAbs(text.pointSize - expected) < 0.5,
                 qPrintable(
                     QStringLiteral("\"%1\" printed at %2 pt").arg(text.text).arg(text.pointSize)));
    }

    // Drawn: the empty framed box of 7 x 3.5 cm beside its caption, and a line to write on after
    // "Arts:" and after "Handtekening:".
    constexpr int kDpi = 100;
    const QImage page = pdfPageImage(pdf, kDpi);
    QVERIFY(!page.isNull());
    const auto pixels = [](qreal points) { return qRound(points * kDpi / 72.0); };
    const QRect labelBox =
        emptyFramedBox(page, QSize(qRound(7.0 / 2.54 * kDpi), qRound(3.5 / 2.54 * kDpi)), 4);
    QVERIFY2(!labelBox.isNull(), "no empty framed box of 7 x 3.5 cm on the page");
    QVERIFY(labelBox.left() > pixels(patient.box.right()));
    QVERIFY(qAbs(labelBox.top() - pixels(patient.box.top())) <= pixels(6.0));
    QVERIFY(labelBox.right() <= pixels(rightEdge));
    int writingLines = 0;
    for (const InkRun& stroke : horizontalStrokes(page, qRound(5.0 / 2.54 * kDpi)))
        if (stroke.y > labelBox.bottom() + 2 && stroke.y < pixels(version.box.top()) &&
            stroke.x + stroke.length <= pixels(rightEdge) + 2)
            ++writingLines;
    // A line a few pixels thick counts once per row it covers.
    QVERIFY2(writingLines >= 2, qPrintable(QString::number(writingLines)));
    const auto rowsOf = [&](const QString& caption) {
        for (const PdfLine& line : lines)
            if (line.text == caption)
                return line.box;
        return QRectF();
    };
    for (const QString& caption : {QStringLiteral("Arts:"), QStringLiteral("Handtekening:")}) {
        const QRectF box = rowsOf(caption);
        bool underlined = false;
        for (const InkRun& stroke : horizontalStrokes(page, qRound(5.0 / 2.54 * kDpi)))
            underlined |= stroke.x > pixels(box.right()) &&
                          qAbs(stroke.y - pixels(box.bottom())) <= pixels(4.0);
        QVERIFY2(underlined, qPrintable(caption + " has no line to write on"));
    }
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
        QVERIFY(!printToDefaultPrinter(sheetOf(kThreeTests)));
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
        QVERIFY2(printToDefaultPrinter(sheetOf(kThreeTests)), qPrintable(slow.events().join('\n')));
        const qint64 elapsed = clock.elapsed();
        qInfo("printed after %lld ms", elapsed);
        QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
                 qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    }
    // After the job, only looks at how it is doing.
    const QStringList passed = slow.passedOperations();
    QCOMPARE(passed.mid(0, 2),
             (QStringList{QStringLiteral("CUPS-Get-Default"), QStringLiteral("Print-Job")}));
    QCOMPARE(passed.mid(2), QStringList(passed.size() - 2, QStringLiteral("Get-Job-Attributes")));
    const QStringList pdfs = jobs.waitForJobs(1);
    QVERIFY2(pdfs.size() == 1, qPrintable(missingJobs(1, pdfs)));
    QCOMPARE(pdfLineTexts(pdfOnlyPageLines(pdfs.first())).mid(0, kThreeTestLines.size()),
             kThreeTestLines);
}

void TestPrintingSpooler::printerNamedThenNotFoundIsMissing_data()
{
    QTest::addColumn<bool>("queueSet"); // by LPDEST, else the spooler's default
    QTest::addColumn<QString>("found"); // the request that finds the printer, which goes through
    QTest::newRow("the spooler's default") << false << QStringLiteral("CUPS-Get-Default");
    QTest::newRow("the queue set") << true << QStringLiteral("Get-Printer-Attributes");
}

// The printer is found, and then the job for it is answered as one for a printer that does not
// exist (deleted in between, or a default the server names but does not have).
void TestPrintingSpooler::printerNamedThenNotFoundIsMissing()
{
    QFETCH(bool, queueSet);
    QFETCH(QString, found);
    const QString printer = qEnvironmentVariable("PREOP_CUPS_PRINTER");
    StallingSpooler gone({.notFoundAt = 2}, qEnvironmentVariable("CUPS_SERVER"));
    PREOP_REQUIRE(gone.missing());
    if (queueSet)
        qputenv("LPDEST", printer.toLocal8Bit());
    PrintOutcome outcome;
    {
        const SpoolerAddress through(gone.socketPath());
        outcome = printToDefaultPrinter(sheetOf(kThreeTests));
    }
    qunsetenv("LPDEST");
    QCOMPARE(gone.passedOperations(), QStringList{found});
    QCOMPARE(outcome.result, PrintResult::NoSuchQueue);
    QCOMPARE(outcome.queue, printer);
    QCOMPARE(printFailureText(outcome),
             QStringLiteral("Afdrukken mislukt: de printer '%1' bestaat niet.").arg(printer));
}

// The spooler's queue and the PDF that comes out name the job as the list is headed, in the
// program's language: Dutch, then French.
void TestPrintingSpooler::jobIsNamedInTheProgramsLanguage()
{
    QTranslator french;
    QVERIFY(french.load(QStringLiteral(":/i18n/preop_fr.qm")));
    for (const bool inFrench : {false, true}) {
        if (inFrench)
            QVERIFY(QCoreApplication::installTranslator(&french));
        const QString name =
            inFrench ? QStringLiteral("Examens requis") : QStringLiteral("Vereiste onderzoeken");
        QCOMPARE(printJobName(), name);
        const CupsPdfJobs jobs;
        QVERIFY(printToDefaultPrinter(sheetOf(kThreeTests)));
        const QStringList pdfs = jobs.waitForJobs(1);
        QVERIFY2(pdfs.size() == 1, qPrintable(missingJobs(1, pdfs)));
        // cups-pdf names its file after the job, with "_" for blanks, and titles it so.
        const QString file = QFileInfo(pdfs.first()).fileName();
        QVERIFY2(file.startsWith(QString(name).replace(u' ', u'_')), qPrintable(file));
        const QString info =
            QString::fromUtf8(runPdfTool(QStringLiteral("pdfinfo"), {pdfs.first()}));
        QVERIFY2(info.contains(name), qPrintable(info));
    }
    QCoreApplication::removeTranslator(&french);
}

QTEST_MAIN(TestPrintingSpooler)
#include "tst_printing_spooler.moc"
