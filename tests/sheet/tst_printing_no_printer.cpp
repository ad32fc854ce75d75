// Printing on a system without any printer: the print is abandoned, with no window of its own (the
// result page says why), and can be tried again. The spooler address points at a socket nobody
// listens on, so there is no default printer, whatever this machine has.
#include "sheet/printout.h"
#include "tests/common/test_sheets.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace preop;
using namespace preop::testing;

class TestPrintingNoPrinter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printingIsAbandonedQuietly();

private:
    QTemporaryDir m_dir;
};

void TestPrintingNoPrinter::initTestCase()
{
    // Before the first printer query: the CUPS client reads these once.
    QVERIFY(m_dir.isValid());
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-spooler.sock"))));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QVERIFY2(QPrinterInfo::defaultPrinter().isNull(),
             "the fixture should leave no default printer");
}

void TestPrintingNoPrinter::printingIsAbandonedQuietly()
{
    const PrintSheet sheet =
        sheetOf(QStringLiteral("\r\n- neem EKG\r\n- neem nierfunctie en K+\r\n- neem Cofo"));
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);

    // The user may press the printer button again: every press is abandoned the same way.
    for (int press = 1; press <= 2; ++press) {
        QVERIFY2(!printToDefaultPrinter(sheet), qPrintable(QStringLiteral("press %1").arg(press)));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
    // No quiet fall back to a PDF file instead of the printer.
    QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore);
}

QTEST_MAIN(TestPrintingNoPrinter)
#include "tst_printing_no_printer.moc"
