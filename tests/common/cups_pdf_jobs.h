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
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>

namespace preop::testing {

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

// Under CI the spooler must be there: a missing one is a failure, not a reason to skip.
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
    CupsPdfJobs() : dir_(qEnvironmentVariable("PREOP_CUPS_PDF_DIR"))
    {
        const QStringList existing = allPdfs();
        before_ = QSet<QString>(existing.begin(), existing.end());
    }

    QString directory() const { return dir_; }

    // The PDFs written since construction, in job order.
    QStringList newJobs() const
    {
        QStringList fresh;
        for (const QString& pdf : allPdfs()) {
            if (!before_.contains(pdf))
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
            QDir(dir_).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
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

    QString dir_;
    QSet<QString> before_;
};

} // namespace preop::testing

// In a test function: skips when the test spooler is not running, but fails under CI, where it
// must run.
#define PREOP_REQUIRE_TEST_SPOOLER()                                                               \
    do {                                                                                           \
        const QString preopMissing = ::preop::testing::testSpoolerMissing();                       \
        if (!preopMissing.isEmpty()) {                                                             \
            if (::preop::testing::testSpoolerRequired())                                           \
                QFAIL(qPrintable(preopMissing));                                                   \
            QSKIP(qPrintable(preopMissing));                                                       \
        }                                                                                          \
    } while (false)
