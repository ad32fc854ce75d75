// Printing a document on the default printer: the caller draws the page into a PDF in memory for
// the paper the queue takes, and the helper program preop-print, installed with the program,
// hands it to the CUPS spooler. The print waits for the helper within one deadline and ends it
// there: whatever libcups waits for (a name that never resolves, a spooler that never answers),
// the program is held for at most that long, and a print given up on dies with its process. libcups
// is never loaded into the program itself.
#include "platform/printing.h"

#include "platform/print_helper_status.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QPageLayout>
#include <QProcess>
#include <QSizeF>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <optional>
#include <sys/prctl.h>

namespace preop {

namespace {

// A window that does not react for five seconds looks hung, so a whole print stays well under
// that; a slow spooler (two requests of a second each) still gets its print through.
constexpr int kPrintMs = 3200;
constexpr int kEndingMs = 100; // of which ending a helper given up on may take

// What the user is told of a print that did not reach the spooler, one text per cause.
constexpr char kNoDefaultText[] = QT_TRANSLATE_NOOP(
    "preop::Printing", "Afdrukken mislukt: er is geen standaardprinter ingesteld.");
constexpr char kNoSuchQueueText[] =
    QT_TRANSLATE_NOOP("preop::Printing", "Afdrukken mislukt: de printer '%1' bestaat niet.");
constexpr char kNoAnswerText[] =
    QT_TRANSLATE_NOOP("preop::Printing", "Afdrukken mislukt: de afdrukserver antwoordt niet.");
constexpr char kNotConfirmedText[] = QT_TRANSLATE_NOOP(
    "preop::Printing", "Afdrukken niet bevestigd: het blad kan later nog uit de printer komen.");
constexpr char kFailedText[] = QT_TRANSLATE_NOOP("preop::Printing", "Afdrukken mislukt.");
constexpr char kStoppedText[] =
    QT_TRANSLATE_NOOP("preop::Printing", "Afdrukken mislukt: de printer '%1' staat stil.");
constexpr char kNotAcceptingText[] = QT_TRANSLATE_NOOP(
    "preop::Printing", "Afdrukken mislukt: de printer '%1' neemt geen opdrachten aan.");
constexpr char kPrinterErrorText[] =
    QT_TRANSLATE_NOOP("preop::Printing", "Afdrukken mislukt: de printer '%1' meldt een fout.");
// What the result page says of a job the spooler has.
constexpr char kPrintedText[] = QT_TRANSLATE_NOOP("preop::Printing", "Afgedrukt op %1");
constexpr char kQueuedText[] = QT_TRANSLATE_NOOP("preop::Printing", "In de wachtrij van %1");
constexpr char kHeldText[] =
    QT_TRANSLATE_NOOP("preop::Printing", "Wacht op vrijgave aan de printer %1");
// What the user is told of a job that failed after the print's wait: by then the page on screen
// may be another patient's, so the sheet is named by its own time.
constexpr char kNotPrintedText[] = QT_TRANSLATE_NOOP(
    "preop::Printing", "Het blad van %1 is niet afgedrukt: de printer '%2' meldt een fout.");

// Found from the program's own place, never through PATH: the build tree and an installation lay
// both out alike.
QString helperPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(PREOP_PRINT_HELPER_FROM_BINARY));
}

// "paper <width> <length> <left> <top> <right> <bottom>" in hundredths of a millimetre: the
// queue's default paper with its printable area as the paint area. A queue that does not report
// its paper gets A4 without margins.
std::optional<QPageLayout> pageLayoutOf(const QByteArray& line)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() != 7 || words.first() != "paper")
        return std::nullopt;
    qreal mm[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        mm[i] = words.at(i + 1).toInt(&ok) / 100.0;
        if (!ok || mm[i] < 0)
            return std::nullopt;
    }
    const QSizeF paper = mm[0] > 0 && mm[1] > 0 ? QSizeF(mm[0], mm[1]) : QSizeF(210.0, 297.0);
    // Paper sizes come rounded to 0.01 mm: the near standard size gives the PDF its usual name.
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(mm[2], mm[3], mm[4], mm[5]),
                       QPageLayout::Millimeter);
}

} // namespace

PrintOutcome printToDefaultPrinter(const QString& jobName, const PrintDocument& document)
{
    const QDeadlineTimer deadline(kPrintMs - kEndingMs, Qt::PreciseTimer);

    QProcess helper;
    helper.setProgram(helperPath());
    helper.setArguments({jobName});
    helper.setStandardErrorFile(QProcess::nullDevice());
    // Should the program itself die during a print, its helper goes with it.
    helper.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });

    PrintOutcome outcome;
    QEventLoop loop;
    bool pageSent = false;
    bool documentGoing = false; // the helper has begun to send the document
    bool givenUp = false;
    const auto readLines = [&] {
        while (helper.canReadLine()) {
            const QByteArray line = helper.readLine().trimmed();
            const auto value = [&] {
                return QString::fromLocal8Bit(line.mid(line.indexOf(' ') + 1));
            };
            if (line.startsWith("server "))
                outcome.server = value();
            else if (line.startsWith("port "))
                outcome.port = value().toInt();
            else if (line.startsWith("queue "))
                outcome.queue = value();
            else if (line.startsWith("state "))
                outcome.reasons = value().section(u' ', 2);
            else if (line.startsWith("job "))
                outcome.job = value().toInt();
            else if (line.startsWith("job-state "))
                outcome.jobState = value();
            else if (line == "sending")
                documentGoing = true;
            else if (line.startsWith("paper ") && !pageSent && !givenUp) {
                pageSent = true;
                const std::optional<QPageLayout> layout = pageLayoutOf(line);
                const QByteArray pdf = layout ? document(*layout) : QByteArray();
                // An empty document makes the helper give up.
                helper.write(pdf);
                helper.closeWriteChannel();
            }
        }
    };
    QObject::connect(&helper, &QProcess::readyReadStandardOutput, &loop, readLines);
    QObject::connect(&helper, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&helper, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer::singleShot(qMax<qint64>(0, deadline.remainingTime()), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);

    helper.start(QIODevice::ReadWrite);
    if (helper.state() != QProcess::NotRunning)
        loop.exec();
    if (helper.state() != QProcess::NotRunning) {
        // Given up on. What it wrote before its end tells whether any of the document went out.
        givenUp = true;
        helper.kill();
        helper.waitForFinished(kEndingMs);
        readLines();
        // A job the spooler has named is the spooler's, and still waits or prints.
        outcome.result = outcome.job > 0 ? PrintResult::Queued
                         : documentGoing ? PrintResult::NotConfirmed
                                         : PrintResult::NoAnswer;
        outcome.helper = QStringLiteral("ended at the deadline");
    } else if (helper.error() == QProcess::FailedToStart) {
        outcome.helper = QStringLiteral("not started (%1)").arg(helper.errorString());
    } else if (helper.exitStatus() != QProcess::NormalExit) {
        outcome.helper = QStringLiteral("crashed");
    } else {
        readLines();
        outcome.helper = QStringLiteral("exit %1").arg(helper.exitCode());
        switch (helper.exitCode()) {
        case kHelperPrinted:
            outcome.result = pageSent ? PrintResult::Printed : PrintResult::Failed;
            break;
        case kHelperNoConnection:
            outcome.result = PrintResult::NoAnswer;
            break;
        case kHelperNoDefault:
            outcome.result = PrintResult::NoDefault;
            break;
        case kHelperNoSuchQueue:
            outcome.result = PrintResult::NoSuchQueue;
            break;
        case kHelperStopped:
            outcome.result = PrintResult::Stopped;
            break;
        case kHelperNotAccepting:
            outcome.result = PrintResult::NotAccepting;
            break;
        case kHelperJobFailed:
            outcome.result = PrintResult::PrinterError;
            break;
        case kHelperJobHeld:
            outcome.result = PrintResult::Held;
            break;
        case kHelperJobQueued:
            outcome.result = PrintResult::Queued;
            break;
        default:
            outcome.result = PrintResult::Failed;
            break;
        }
    }
    std::fputs(qPrintable(printLogLine(outcome) + QLatin1Char('\n')), stderr);
    return outcome;
}

QString printFailureText(const PrintOutcome& outcome)
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("preop::Printing", source);
    };
    switch (outcome.result) {
    case PrintResult::Printed:
    case PrintResult::Queued:
    case PrintResult::Held:
        return {};
    case PrintResult::NoDefault:
        return text(kNoDefaultText);
    case PrintResult::NoSuchQueue:
        return text(kNoSuchQueueText).arg(outcome.queue);
    case PrintResult::Stopped:
        return text(kStoppedText).arg(outcome.queue);
    case PrintResult::NotAccepting:
        return text(kNotAcceptingText).arg(outcome.queue);
    case PrintResult::PrinterError:
        return text(kPrinterErrorText).arg(outcome.queue);
    case PrintResult::NoAnswer:
        return text(kNoAnswerText);
    case PrintResult::NotConfirmed:
        return text(kNotConfirmedText);
    case PrintResult::Failed:
        break;
    }
    return text(kFailedText);
}

namespace {

// One line of the journal of what became of a print ("print") or of its follow-up.
QString logLine(const PrintOutcome& outcome, const QString& what)
{
    static const char* const causes[] = {"printed",
                                         "still in the queue at the deadline",
                                         "held for release",
                                         "no default printer",
                                         "no such queue",
                                         "queue stopped",
                                         "queue not accepting jobs",
                                         "the printer reports an error",
                                         "no answer from the server",
                                         "not confirmed: the job may still print",
                                         "failed"};
    static_assert(std::size(causes) == static_cast<std::size_t>(PrintResult::Failed) + 1,
                  "one cause per outcome, in the order of PrintResult");
    const auto orUnknown = [](const QString& name) {
        return name.isEmpty() ? QStringLiteral("-") : QLatin1Char('"') + name + QLatin1Char('"');
    };
    QString verdict = QStringLiteral("failed");
    switch (outcome.result) {
    case PrintResult::Printed:
        verdict = QStringLiteral("done");
        break;
    case PrintResult::Queued:
        verdict = QStringLiteral("queued");
        break;
    case PrintResult::Held:
        verdict = QStringLiteral("held");
        break;
    case PrintResult::NotConfirmed:
        verdict = QStringLiteral("not confirmed");
        break;
    default:
        break;
    }
    QString cause = QLatin1String(causes[static_cast<int>(outcome.result)]);
    if (!outcome.jobState.isEmpty())
        cause += QStringLiteral(" (job %1)").arg(outcome.jobState);
    const QString server = outcome.server.isEmpty() || outcome.port <= 0
                               ? outcome.server
                               : QStringLiteral("%1:%2").arg(outcome.server).arg(outcome.port);
    return QStringLiteral("preop: %8 %1: queue %2, server %3, job %4, cause: %5, "
                          "printer-state-reasons: %6, helper: %7")
        .arg(verdict, orUnknown(outcome.queue), orUnknown(server),
             outcome.job > 0 ? QString::number(outcome.job) : QStringLiteral("-"), cause,
             outcome.reasons.isEmpty() ? QStringLiteral("-") : outcome.reasons,
             outcome.helper.isEmpty() ? QStringLiteral("-") : outcome.helper, what);
}

} // namespace

QString printLogLine(const PrintOutcome& outcome)
{
    return logLine(outcome, QStringLiteral("print"));
}

QString printedText(const PrintOutcome& outcome)
{
    const char* source = nullptr;
    switch (outcome.result) {
    case PrintResult::Printed:
        source = kPrintedText;
        break;
    case PrintResult::Queued:
        source = kQueuedText;
        break;
    case PrintResult::Held:
        source = kHeldText;
        break;
    default:
        return {};
    }
    return QCoreApplication::translate("preop::Printing", source).arg(outcome.queue);
}

PrintFollowUp::PrintFollowUp(const PrintOutcome& print, QObject* parent)
    : QObject(parent), m_outcome(print)
{
    m_outcome.helper.clear();
    m_helper.setProgram(helperPath());
    m_helper.setArguments({QStringLiteral("--follow"), print.server, QString::number(print.port),
                           print.queue, QString::number(print.job)});
    m_helper.setStandardErrorFile(QProcess::nullDevice());
    m_helper.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    connect(&m_helper, &QProcess::readyReadStandardOutput, this, &PrintFollowUp::readLines);
    connect(&m_helper, &QProcess::finished, this, &PrintFollowUp::finish);
    connect(&m_helper, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish();
    });
    m_helper.start(QIODevice::ReadOnly);
}

PrintFollowUp::~PrintFollowUp()
{
    m_helper.disconnect(this);
    if (m_helper.state() == QProcess::NotRunning)
        return;
    m_helper.kill();
    // Only the reaping of a killed process: the job is not waited for.
    m_helper.waitForFinished(kEndingMs);
    m_outcome.result = PrintResult::Queued;
    m_outcome.helper = QStringLiteral("ended with the program");
    std::fputs(qPrintable(followUpLogLine(m_outcome) + QLatin1Char('\n')), stderr);
}

void PrintFollowUp::readLines()
{
    while (m_helper.canReadLine()) {
        const QByteArray line = m_helper.readLine().trimmed();
        const QString value = QString::fromLocal8Bit(line.mid(line.indexOf(' ') + 1));
        if (line.startsWith("job-state "))
            m_outcome.jobState = value;
        else if (line.startsWith("state "))
            m_outcome.reasons = value.section(u' ', 2);
        else if (line == "canceled")
            m_outcome.jobState = QStringLiteral("canceled");
    }
}

void PrintFollowUp::finish()
{
    if (!m_outcome.helper.isEmpty())
        return; // told already
    m_outcome.result = PrintResult::Failed;
    if (m_helper.error() == QProcess::FailedToStart) {
        m_outcome.helper = QStringLiteral("not started (%1)").arg(m_helper.errorString());
    } else if (m_helper.exitStatus() != QProcess::NormalExit) {
        m_outcome.helper = QStringLiteral("crashed");
    } else {
        readLines();
        m_outcome.helper = QStringLiteral("exit %1").arg(m_helper.exitCode());
        switch (m_helper.exitCode()) {
        case kHelperPrinted:
            m_outcome.result = PrintResult::Printed;
            break;
        case kHelperJobFailed:
            m_outcome.result = PrintResult::PrinterError;
            break;
        case kHelperStopped:
            m_outcome.result = PrintResult::Stopped;
            break;
        case kHelperJobHeld:
            m_outcome.result = PrintResult::Held;
            break;
        case kHelperJobQueued:
            m_outcome.result = PrintResult::Queued;
            break;
        default:
            break;
        }
    }
    std::fputs(qPrintable(followUpLogLine(m_outcome) + QLatin1Char('\n')), stderr);
    emit ended(m_outcome);
}

QString followUpFailureText(const PrintOutcome& outcome, const QString& sheetTime)
{
    if (outcome.result != PrintResult::PrinterError && outcome.result != PrintResult::Stopped)
        return {};
    return QCoreApplication::translate("preop::Printing", kNotPrintedText)
        .arg(sheetTime, outcome.queue);
}

QString followUpLogLine(const PrintOutcome& outcome)
{
    return logLine(outcome, QStringLiteral("print follow-up"));
}

} // namespace preop
