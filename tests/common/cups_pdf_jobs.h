// The jobs that reach the test print spooler: scripts/test-services.sh runs a private CUPS daemon
// whose default queue is a cups-pdf printer writing one PDF per job into PREOP_CUPS_PDF_DIR.
// A test snapshots that folder with CupsPdfJobs, prints, and waits for the new PDFs.
//
//     PREOP_REQUIRE_TEST_SPOOLER();
//     const preop::testing::CupsPdfJobs jobs;
//     ... press the print button ...
//     const QStringList pdfs = jobs.waitForJobs(1);
//     QCOMPARE(pdfs.size(), 1);
//
// Tests that print must not run beside each other: give them the CTest property
// RESOURCE_LOCK cups (or RUN_SERIAL).
//
// A spooler that stops answering or answers late is a StallingSpooler (below): the script
// tests/common/stalling_spooler.py, run by the test itself; test targets get its path by
// linking spooler_test_support.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace preop::testing {

// The longest a print may hold the program, and what measuring it around the call on a loaded
// machine may add. Under the sanitizers the work around the bounded wait (the page drawn, the
// helper started and ended) runs several times slower.
inline constexpr qint64 kPrintBoundMs = 3200;
#ifdef PREOP_SANITIZED
inline constexpr qint64 kMeasuringSlackMs = 500;
#else
inline constexpr qint64 kMeasuringSlackMs = 100;
#endif

// Empty when the test spooler runs; otherwise why it cannot be used.
inline QString testSpoolerMissing()
{
    if (qEnvironmentVariable("PREOP_TEST_CUPS") != QLatin1String("1"))
        return QStringLiteral(
            "the test print spooler is not running (PREOP_TEST_CUPS is not set; "
            "test.sh starts it when run as root with CUPS and cups-pdf installed)");
    const QString dir = qEnvironmentVariable("PREOP_CUPS_PDF_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return QStringLiteral("the test print spooler's PDF folder PREOP_CUPS_PDF_DIR (\"%1\") "
                              "does not exist")
            .arg(dir);
    return {};
}

// Under CI the spooler and every other service the printing tests need must be there: a missing
// one is a failure, not a reason to skip.
inline bool testSpoolerRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// The last lines of the daemon's error log, to explain a job that never arrived.
inline QString testSpoolerLogTail(int lineCount = 15)
{
    QFile log(qEnvironmentVariable("PREOP_CUPS_LOG_DIR") + QStringLiteral("/error_log"));
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("(no spooler log)");
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    if (lines.size() > lineCount)
        lines = lines.mid(lines.size() - lineCount);
    return lines.join(QLatin1Char('\n'));
}

// True when the spooler answers and has no job left to finish.
inline bool testSpoolerIdle()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    if (!lpstat.waitForFinished(5000)) {
        lpstat.kill();
        lpstat.waitForFinished(1000);
        return false;
    }
    return lpstat.exitStatus() == QProcess::NormalExit && lpstat.exitCode() == 0 &&
           lpstat.readAllStandardOutput().trimmed().isEmpty();
}

class CupsPdfJobs {
public:
    // Remembers the PDFs already there: only jobs printed after this count.
    CupsPdfJobs() : m_dir(qEnvironmentVariable("PREOP_CUPS_PDF_DIR"))
    {
        const QStringList existing = allPdfs();
        m_before = QSet<QString>(existing.begin(), existing.end());
    }

    // The PDFs written since construction, in job order.
    QStringList newJobs() const
    {
        QStringList fresh;
        for (const QString& pdf : allPdfs()) {
            if (!m_before.contains(pdf))
                fresh.append(pdf);
        }
        return fresh;
    }

    // Waits until the spooler has finished every job and at least `count` new PDFs are there, or
    // until the timeout; returns every new PDF, in job order. Since jobs are queued before the
    // print call returns, the list is complete once the spooler is idle: more PDFs than expected
    // show up in it too.
    QStringList waitForJobs(int count, int timeoutMs = 30000) const
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            const bool idle = testSpoolerIdle();
            const QStringList fresh = newJobs();
            if ((idle && fresh.size() >= count) || deadline.hasExpired())
                return fresh;
            QTest::qWait(100);
        }
    }

private:
    // cups-pdf names its files "job_<id>-<title>.pdf" here; the job id gives the order.
    QStringList allPdfs() const
    {
        const QFileInfoList files =
            QDir(m_dir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        QStringList paths;
        for (const QFileInfo& file : files)
            paths.append(file.absoluteFilePath());
        static const QRegularExpression jobId(QStringLiteral("job_(\\d+)"));
        const auto idOf = [](const QString& path) {
            const QRegularExpressionMatch match = jobId.match(QFileInfo(path).fileName());
            return match.hasMatch() ? match.captured(1).toLongLong() : -1;
        };
        std::stable_sort(paths.begin(), paths.end(),
                         [&](const QString& a, const QString& b) { return idOf(a) < idOf(b); });
        return paths;
    }

    QString m_dir;
    QSet<QString> m_before;
};

// How a StallingSpooler misbehaves: from request `stallAt` on (counted from 1 over every
// connection; 0 for never) it answers nothing, and `stallSeconds` after a connection was held
// hands all its client sent to the upstream spooler, as a hung server that wakes up would process
// it; or it passes every request on `lateMin` to `lateMax` seconds late. Without an upstream
// nothing is ever answered. With `continueFirst` a held request gets the go-ahead for its body
// first, so that its whole document is sent into the held connection; with `notFound` every
// request is answered at once as one for a printer that does not exist (a spooler without a
// default printer), with `notFoundAt` every request from that one on (a spooler that names a
// printer and then cannot find it).
struct SpoolerFault {
    int stallAt = 0;
    double stallSeconds = 5.0;
    double lateMin = 0.0;
    double lateMax = 0.0;
    bool continueFirst = false;
    bool notFound = false;
    int notFoundAt = 0;
};

// The script tests/common/stalling_spooler.py in front of the upstream spooler. Point
// CUPS_SERVER at socketPath() to print through it. Ends with the object, or with the test process.
class StallingSpooler {
public:
    StallingSpooler(const SpoolerFault& fault, const QString& upstream)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            m_why = QStringLiteral("python3 is not installed");
            return;
        }
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        QStringList arguments{QStringLiteral(PREOP_STALLING_SPOOLER_SCRIPT),
                              QStringLiteral("--listen"),
                              socketPath(),
                              QStringLiteral("--stall-at"),
                              QString::number(fault.stallAt),
                              QStringLiteral("--stall"),
                              QString::number(fault.stallSeconds)};
        if (fault.lateMax > 0)
            arguments << QStringLiteral("--late") << QString::number(fault.lateMin)
                      << QString::number(fault.lateMax);
        if (fault.continueFirst)
            arguments << QStringLiteral("--continue-first");
        if (fault.notFound)
            arguments << QStringLiteral("--not-found");
        if (fault.notFoundAt > 0)
            arguments << QStringLiteral("--not-found-at") << QString::number(fault.notFoundAt);
        if (!upstream.isEmpty())
            arguments << QStringLiteral("--upstream") << upstream;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(python, arguments);
        const QDeadlineTimer deadline(10000);
        while (!events().contains(QStringLiteral("listening")) && !deadline.hasExpired() &&
               m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(100);
        if (!events().contains(QStringLiteral("listening")))
            m_why = QStringLiteral("the stalling spooler did not start");
    }
    ~StallingSpooler()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel(); // the script ends when its standard input closes
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    StallingSpooler(const StallingSpooler&) = delete;
    StallingSpooler& operator=(const StallingSpooler&) = delete;

    // Empty when it runs; otherwise why not.
    QString missing() const { return m_why; }
    // Short: a unix socket path has room for about a hundred bytes.
    QString socketPath() const { return m_dir.filePath(QStringLiteral("s")); }

    // Every event the script reported so far, one line each.
    QStringList events()
    {
        while (m_process.waitForReadyRead(20)) {
        }
        m_buffer += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_buffer).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The numbers of the requests it held, in order.
    QList<int> heldRequests()
    {
        QList<int> held;
        for (const QString& event : events()) {
            const QStringList words = event.split(QLatin1Char(' '));
            if (words.size() == 3 && words.first() == QLatin1String("request") &&
                words.last() == QLatin1String("held"))
                held << words.at(1).toInt();
        }
        return held;
    }

    // The IPP operations of the requests it passed on (in time or late), in order.
    QStringList passedOperations()
    {
        QStringList passed;
        for (const QString& event : events()) {
            const QStringList words = event.split(QLatin1Char(' '));
            if (words.size() >= 4 && words.first() == QLatin1String("request") &&
                (words.at(3) == QLatin1String("passed") || words.at(3) == QLatin1String("late")))
                passed << words.at(2);
        }
        return passed;
    }

    // Waits until every connection has been passed on and closed again.
    bool waitUntilIdle(int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            const QStringList all = events();
            if (!all.isEmpty() && all.last() == QLatin1String("idle"))
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_dir{QStringLiteral("/tmp/preop-stall-XXXXXX")};
    QProcess m_process;
    QByteArray m_buffer;
    QString m_why;
};

} // namespace preop::testing

// In a test function: skips when something the test needs is missing (`missing` says what, empty
// when nothing is), but fails under CI, where everything must be there.
#define PREOP_REQUIRE(missing)                                                                     \
    do {                                                                                           \
        const QString preopMissing = (missing);                                                    \
        if (!preopMissing.isEmpty()) {                                                             \
            if (::preop::testing::testSpoolerRequired())                                           \
                QFAIL(qPrintable(preopMissing));                                                   \
            QSKIP(qPrintable(preopMissing));                                                       \
        }                                                                                          \
    } while (false)

// Skips when the test spooler is not running, but fails under CI, where it must run.
#define PREOP_REQUIRE_TEST_SPOOLER() PREOP_REQUIRE(::preop::testing::testSpoolerMissing())
