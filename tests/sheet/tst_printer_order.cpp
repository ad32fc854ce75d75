// Which printer a print goes to, source by source, measured through the print helper: the queue
// from LPDEST, then PRINTER, then the Default of ~/.cups/lpoptions, then that of
// /etc/cups/lpoptions, then the print server's own default; the print server from CUPS_SERVER,
// then ServerName in ~/.cups/client.conf, then in /etc/cups/client.conf. Each row adds one source
// above those of the rows before it and shows that it wins. A queue that the test spooler does not
// have is named in the outcome all the same, so the rows need no queues of their own. A print
// needs no home folder, writes nothing there, and needs no network: the test runs without any
// (private_etc_cups.sh, which also gives it its own /etc/cups).
#include "sheet/printout.h"
#include "tests/common/cups_pdf_jobs.h"
#include "tests/common/test_sheets.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace preop;
using namespace preop::testing;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

} // namespace

class TestPrinterOrder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void queueComesFromTheFirstSourceSet_data();
    void queueComesFromTheFirstSourceSet();
    void serverComesFromTheFirstSourceSet_data();
    void serverComesFromTheFirstSourceSet();
    void noHomeFolderNeededAndNothingWritten();

private:
    QString m_etc;
    QByteArray m_spooler;
    std::optional<QTemporaryDir> m_home;
};

void TestPrinterOrder::initTestCase()
{
    PREOP_REQUIRE(qEnvironmentVariable("PREOP_PRIVATE_ETC_CUPS_MISSING"));
    m_etc = qEnvironmentVariable("PREOP_PRIVATE_ETC_CUPS");
    QVERIFY2(m_etc == QLatin1String("/etc/cups"), "run this test through private_etc_cups.sh");
    QVERIFY2(QDir(m_etc).isEmpty(), "the private /etc/cups is not empty");
    m_spooler = qgetenv("CUPS_SERVER");
}

void TestPrinterOrder::init()
{
    PREOP_REQUIRE_TEST_SPOOLER();
    m_home.emplace();
    QVERIFY(m_home->isValid());
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("CUPS_SERVER", m_spooler);
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    qunsetenv("CUPS_SERVERROOT");
}

void TestPrinterOrder::cleanup()
{
    // The private /etc/cups as it was: empty.
    for (const QString& name : QDir(m_etc).entryList(QDir::Files))
        QFile::remove(m_etc + QLatin1Char('/') + name);
    m_home.reset();
    qputenv("CUPS_SERVER", m_spooler);
}

void TestPrinterOrder::queueComesFromTheFirstSourceSet_data()
{
    QTest::addColumn<int>("sources"); // how many of the sources, from the lowest, are set
    QTest::addColumn<QString>("queue");
    QTest::newRow("the server's default") << 0 << qEnvironmentVariable("PREOP_CUPS_PRINTER");
    QTest::newRow("/etc/cups/lpoptions") << 1 << "from-etc-lpoptions";
    QTest::newRow("~/.cups/lpoptions") << 2 << "from-home-lpoptions";
    QTest::newRow("PRINTER") << 3 << "from-printer";
    QTest::newRow("LPDEST") << 4 << "from-lpdest";
}

void TestPrinterOrder::queueComesFromTheFirstSourceSet()
{
    QFETCH(int, sources);
    QFETCH(QString, queue);
    if (sources >= 1)
        writeFile(m_etc + "/lpoptions", "Default from-etc-lpoptions\n");
    if (sources >= 2)
        writeFile(m_home->filePath(".cups/lpoptions"), "Default from-home-lpoptions/instance\n");
    if (sources >= 3)
        qputenv("PRINTER", "from-printer");
    if (sources >= 4)
        qputenv("LPDEST", "from-lpdest");

    const CupsPdfJobs jobs;
    const PrintOutcome outcome = printToDefaultPrinter(sheetOf(QStringLiteral("\r\n- neem EKG")));
    QCOMPARE(outcome.queue, queue);
    QCOMPARE(outcome.server, QString::fromLocal8Bit(m_spooler));
    if (sources == 0) {
        QCOMPARE(outcome.result, PrintResult::Printed);
        QCOMPARE(jobs.waitForJobs(1).size(), 1);
    } else {
        QCOMPARE(outcome.result, PrintResult::NoSuchQueue);
        QCOMPARE(printFailureText(outcome),
                 QStringLiteral("Afdrukken mislukt: de printer '%1' bestaat niet.").arg(queue));
    }
}

void TestPrinterOrder::serverComesFromTheFirstSourceSet_data()
{
    QTest::addColumn<int>("sources");
    QTest::addColumn<QString>("server");
    // The lowest one is the test spooler itself, which prints; the others lead nowhere.
    QTest::newRow("/etc/cups/client.conf") << 1 << qEnvironmentVariable("CUPS_SERVER");
    QTest::newRow("~/.cups/client.conf") << 2 << "/nonexistent/from-home-client-conf.sock";
    QTest::newRow("CUPS_SERVER") << 3 << "/nonexistent/from-cups-server.sock";
}

void TestPrinterOrder::serverComesFromTheFirstSourceSet()
{
    QFETCH(int, sources);
    QFETCH(QString, server);
    qunsetenv("CUPS_SERVER");
    writeFile(m_etc + "/client.conf", "ServerName " + m_spooler + "\n");
    if (sources >= 2)
        writeFile(m_home->filePath(".cups/client.conf"),
                  "ServerName /nonexistent/from-home-client-conf.sock\n");
    if (sources >= 3)
        qputenv("CUPS_SERVER", "/nonexistent/from-cups-server.sock");

    const CupsPdfJobs jobs;
    const PrintOutcome outcome = printToDefaultPrinter(sheetOf(QStringLiteral("\r\n- neem EKG")));
    QCOMPARE(outcome.server, server);
    if (sources == 1) {
        QCOMPARE(outcome.result, PrintResult::Printed);
        QCOMPARE(jobs.waitForJobs(1).size(), 1);
    } else {
        QCOMPARE(outcome.result, PrintResult::NoAnswer);
    }
}

void TestPrinterOrder::noHomeFolderNeededAndNothingWritten()
{
    const CupsPdfJobs jobs;
    // A home folder that is there stays as it was.
    QVERIFY(printToDefaultPrinter(sheetOf(QStringLiteral("\r\n- neem EKG"))));
    QVERIFY(QDir(m_home->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QVERIFY(QDir(m_etc).isEmpty());
    // None at all, and none named.
    qputenv("HOME", "/nonexistent/preop-no-home");
    QVERIFY(printToDefaultPrinter(sheetOf(QStringLiteral("\r\n- neem EKG"))));
    qunsetenv("HOME");
    QVERIFY(printToDefaultPrinter(sheetOf(QStringLiteral("\r\n- neem EKG"))));
    QCOMPARE(jobs.waitForJobs(3).size(), 3);
}

QTEST_MAIN(TestPrinterOrder)
#include "tst_printer_order.moc"
