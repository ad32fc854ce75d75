// The printout's list, read back from a PDF drawn by the same routine that draws the page sent
// to the real printer: where every line stands and how large it is, and a page that cannot be
// written. The block below the list is checked on the real queue's printout.
#include "sheet/printout.h"
#include "tests/common/pdf_inspection.h"
#include "tests/common/test_sheets.h"

#include <QApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace preop;
using namespace preop::testing;

namespace {

// Each list line brings its own leading break, the first one too. After the heading and the
// heading's own line break, that first break becomes the empty line between heading and list.
const QString kThreeTests =
    QStringLiteral("\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem Cofo");
const QString kNoTest = QStringLiteral("\r\ngeen vereiste onderzoeken");
// Eight list lines, so with the heading nine printed ones. The row using this text must name all
// nine in the same order, since the texts are compared as whole lists.
const QString kLongList = QStringLiteral(
    "\r\n- neem EKG\r\n- neem RxTx\r\n- neem nierfunctie en K+\r\n- neem glycemie\r\n- neem Cofo"
    "\r\n- neem eventueel hemostase (individuele indicatiestelling)\r\n- neem urinesediment"
    "\r\n- B-blokkers, zo geen CI");

} // namespace

// Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row, so
// the names of a pair must change together.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void printTextPutsHeadingAboveResult_data();
    void printTextPutsHeadingAboveResult();
    void linesStandWhereAndAsLargeAsPrinted_data();
    void linesStandWhereAndAsLargeAsPrinted();
    void pageThatCannotBeWrittenPrintsNothing();

private:
    // Shared by all rows and removed with its content when the test object goes.
    QTemporaryDir m_dir;
};

void TestPrinting::printTextPutsHeadingAboveResult_data()
{
    QTest::addColumn<QString>("onderzoeken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three tests") << kThreeTests
                                 << QStringLiteral("Vereiste onderzoeken:\r\n\r\n- neem EKG\r\n- "
                                                   "neem nierfunctie en K+\r\n- neem Cofo");
    QTest::newRow("no test required")
        << kNoTest << QStringLiteral("Vereiste onderzoeken:\r\n\r\ngeen vereiste onderzoeken");
}

void TestPrinting::printTextPutsHeadingAboveResult()
{
    QFETCH(QString, onderzoeken);
    QFETCH(QString, expected);
    QCOMPARE(printText(onderzoeken), expected);
}

void TestPrinting::linesStandWhereAndAsLargeAsPrinted_data()
{
    QTest::addColumn<QString>("onderzoeken");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPageLayout>("layout");
    QTest::addColumn<int>("resolution");

    // Only fixes the order left, top, right, bottom; the numbers get their unit from the
    // QPageLayout::Millimeter passed with them.
    const auto mm = [](qreal left, qreal top, qreal right, qreal bottom) {
        return QMarginsF(left, top, right, bottom);
    };
    // Left and top margins differ, so a mix-up of the two shows. 10 mm is about 28.3 pt and 2 cm
    // about 56.7 pt, which puts the heading about 85 pt from the left paper edge.
    QTest::newRow("three tests, A4 portrait")
        << kThreeTests
        << QStringList{"Vereiste onderzoeken:", "- neem EKG", "- neem nierfunctie en K+",
                       "- neem Cofo"}
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, mm(10, 15, 10, 10),
                       QPageLayout::Millimeter)
        << 1200;
    // At 96 dots per inch one dot is 0.75 pt, so rounding a position to the nearest dot moves it
    // by at most 0.375 pt, within the tolerances below.
    QTest::newRow("no test required, Letter, screen resolution")
        << kNoTest << QStringList{"Vereiste onderzoeken:", "geen vereiste onderzoeken"}
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, mm(25, 5, 5, 30),
                       QPageLayout::Millimeter)
        << 96;
    QTest::newRow("every line, A5 landscape without margins")
        << kLongList
        << QStringList{"Vereiste onderzoeken:",
                       "- neem EKG",
                       "- neem RxTx",
                       "- neem nierfunctie en K+",
                       "- neem glycemie",
                       "- neem Cofo",
                       "- neem eventueel hemostase (individuele indicatiestelling)",
                       "- neem urinesediment",
                       "- B-blokkers, zo geen CI"}
        << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, mm(0, 0, 0, 0),
                       QPageLayout::Millimeter)
        << 600;
}

void TestPrinting::linesStandWhereAndAsLargeAsPrinted()
{
    QFETCH(QString, onderzoeken);
    QFETCH(QStringList, lines);
    QFETCH(QPageLayout, layout);
    QFETCH(int, resolution);

    // The row's name becomes the file name: keep names unique and without a slash.
    const QString pdf = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
    {
        // The writer lives in a scope of its own so that the PDF is finished and closed before it
        // is read back.
        QPdfWriter writer(pdf);
        writer.setResolution(resolution);
        // Set before painting starts, as a later change would not reach the first page.
        QVERIFY(writer.setPageLayout(layout));
        QVERIFY(printOn(writer, sheetOf(onderzoeken)));
    }

    QCOMPARE(pdfPageCount(pdf), 1);
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    // The list's lines come first; the patient block below them is another test's.
    const QList<PdfLine> printed = pdfLines(pages.first()).mid(0, lines.size());
    // A mismatch ends the row here, so the first() and at(1) below have their elements: every row
    // lists at least two lines.
    QCOMPARE(pdfLineTexts(printed), lines);

    // 2 cm from the printable area's left and top edge; the page itself starts at the paper's.
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const QRectF heading = printed.first().box;
    QVERIFY2(
        qAbs(heading.left() - (margins.left() + kTwoCmInPoints)) < 1.0,
        qPrintable(
            QStringLiteral("heading starts %1 pt from the paper's left edge").arg(heading.left())));
    QVERIFY2(
        qAbs(heading.top() - (margins.top() + kTwoCmInPoints)) < 1.0,
        qPrintable(
            QStringLiteral("heading starts %1 pt from the paper's top edge").arg(heading.top())));

    // Every line starts at the same left edge, one line pitch below the one before, with the empty
    // line under the heading taking one pitch of its own.
    const qreal pitch = (printed.at(1).box.top() - heading.top()) / 2.0;
    // Between 1 and 1.5 times the type size, as the exact pitch depends on the font found.
    QVERIFY2(pitch >= 12.0 && pitch <= 18.0,
             qPrintable(QStringLiteral("line pitch %1 pt for 12-point type").arg(pitch)));
    for (qsizetype i = 1; i < printed.size(); ++i) {
        const QRectF box = printed.at(i).box;
        QVERIFY2(qAbs(box.left() - heading.left()) < 0.5,
                 qPrintable(QStringLiteral("line %1 starts at %2 pt, the heading at %3 pt")
                                .arg(i)
                                .arg(box.left())
                                .arg(heading.left())));
        const qreal expectedTop = heading.top() + (i + 1) * pitch;
        QVERIFY2(qAbs(box.top() - expectedTop) < 0.5,
                 qPrintable(QStringLiteral("line %1 at %2 pt from the top, expected %3 pt")
                                .arg(i)
                                .arg(box.top())
                                .arg(expectedTop)));
    }

    // Sizes are in points, whatever the resolution: 12 pt is 200 dots at 1200 per inch but 16 at
    // 96, so type sized in dots would fail in some row.
    const QList<PdfSizedText> sized = pdfSizedText(pdf).mid(0, lines.size());
    for (const PdfSizedText& text : sized)
        QVERIFY2(qAbs(text.pointSize - 12.0) < 0.5,
                 qPrintable(
                     QStringLiteral("\"%1\" printed at %2 pt").arg(text.text).arg(text.pointSize)));
}

void TestPrinting::pageThatCannotBeWrittenPrintsNothing()
{
    // Nothing creates this folder, so the writer cannot open its file.
    const QString pdf = m_dir.filePath(QStringLiteral("no-such-folder/printout.pdf"));
    QPdfWriter writer(pdf);

    QVERIFY(!printOn(writer, sheetOf(kThreeTests)));
    QVERIFY(!QFileInfo::exists(pdf));
    // The failure is reported by the return value alone, without a message window.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
