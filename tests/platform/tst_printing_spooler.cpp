// Printing through a real spooler: the test services' private CUPS daemon, whose default printer
// is a cups-pdf queue. One print gives exactly one one-page job showing the list where the layout
// puts it on that printer's printable area; printing twice gives two identical jobs.
#include "cups_pdf_jobs.h"
#include "pdf_inspection.h"
#include "printing.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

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

} // namespace

class TestPrintingSpooler : public QObject {
    Q_OBJECT

private slots:
    void init();
    void oneJobOfOnePageAtItsPlace();
    void twoPrintsGiveTwoIdenticalJobs();
};

void TestPrintingSpooler::init()
{
    PREOP_REQUIRE_TEST_SPOOLER();
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "the test spooler has no default printer");
    QVERIFY2(testSpoolerIdle(), "the test spooler is busy or does not answer");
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

QTEST_MAIN(TestPrintingSpooler)
#include "tst_printing_spooler.moc"
