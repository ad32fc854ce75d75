// Printing to a spooler addressed by a host name that no name server ever answers for: the name
// lookup inside libcups has no deadline of its own, yet the print is given up within its bound,
// as one whose spooler does not answer. Run by silent_resolver.sh, in a namespace whose name server
// takes every query and never answers.
#include "sheet/printout.h"
#include "tests/common/cups_pdf_jobs.h"
#include "tests/common/test_sheets.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace preop;
using namespace preop::testing;

class TestPrintingUnresolvable : public QObject {
    Q_OBJECT

private slots:
    void printIsGivenUpWithinItsBound();
};

void TestPrintingUnresolvable::printIsGivenUpWithinItsBound()
{
    PREOP_REQUIRE(qEnvironmentVariable("PREOP_SILENT_RESOLVER_MISSING"));
    const QString queries = qEnvironmentVariable("PREOP_SILENT_RESOLVER_LOG");
    QVERIFY2(!queries.isEmpty(), "run this test through silent_resolver.sh");
    qputenv("CUPS_SERVER", "spooler.preop-test.example");
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");

    QElapsedTimer clock;
    clock.start();
    const PrintOutcome outcome = printToDefaultPrinter(sheetOf(QStringLiteral("\r\n- neem EKG")));
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(outcome.result, PrintResult::NoAnswer);
    QCOMPARE(printFailureText(outcome),
             QStringLiteral("Afdrukken mislukt: de afdrukserver antwoordt niet."));
    QCOMPARE(outcome.server, QStringLiteral("spooler.preop-test.example"));
    qInfo("given up after %lld ms", elapsed);
    QVERIFY2(elapsed <= kPrintBoundMs + kMeasuringSlackMs,
             qPrintable(QStringLiteral("the print took %1 ms").arg(elapsed)));
    // It was the lookup that hung, not a quick failure before it.
    QFile log(queries);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY2(log.readAll().contains("query"), "the name server was never asked");
}

QTEST_MAIN(TestPrintingUnresolvable)
#include "tst_printing_unresolvable.moc"
