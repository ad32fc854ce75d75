// Printing on the system's default printer without any dialog and without ever waiting long on
// the print spooler. What is printed is drawn by the caller (sheet/printout.h).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <functional>

class QPageLayout;

namespace preop {

// What became of a print on the default printer.
enum class PrintResult {
    Printed,      // the spooler printed the job within the wait
    Queued,       // the spooler took the job, which still waited or printed at the deadline
    Held,         // the spooler took the job and holds it until it is released at the printer
    NoDefault,    // no queue set, and the spooler has no default
    NoSuchQueue,  // the queue set, or the default the spooler named, does not exist
    Stopped,      // the queue is stopped: nothing was sent
    NotAccepting, // the queue takes no jobs: nothing was sent
    PrinterError, // the spooler took the job, then aborted or canceled it
    NoAnswer,     // the spooler refused the connection, its name did not resolve, or it did not
                  // answer before the deadline while nothing of the document was sent
    NotConfirmed, // the deadline passed after the document, or part of it, was sent, before the
                  // spooler took the job: the spooler may still print it, and IPP cannot take a
                  // job back that it never named
    Failed,       // anything else: no helper, no page, a refusal
};

struct PrintOutcome {
    PrintResult result = PrintResult::Failed;
    QString queue;    // the queue as the helper named it; empty when it never did
    QString server;   // the spooler as the helper named it
    int port = 0;     // the spooler's port; 0 for a local socket or when the helper never said
    int job = 0;      // the job's id on the spooler; 0 when the spooler took none
    QString jobState; // the job's last state as the helper saw it ("completed", "aborted", ...)
    QString reasons;  // the queue's printer-state-reasons before the job, comma-separated
    QString helper;   // how the helper ended: "exit <status>", "ended at the deadline", ...
    // True when the spooler has the job and reported nothing wrong with it.
    explicit operator bool() const
    {
        return result == PrintResult::Printed || result == PrintResult::Queued ||
               result == PrintResult::Held;
    }
};

// Makes the one-page PDF for the queue's paper, its printable area as the paint area; empty when
// it cannot be made.
using PrintDocument = std::function<QByteArray(const QPageLayout&)>;

// Prints the document on the system's default CUPS printer (LPDEST or PRINTER, the lpoptions
// default, or the spooler's own), on the paper it takes by default, as a job of that name, and
// follows the job on the spooler until it is printed, has failed or is held.
// Waits for at most 3.2 s in all, in an event loop of its own (the caller keeps the program's
// input away meanwhile); a print not accepted by then is given up, and a job still waiting or
// printing then is left to the spooler. Every outcome writes one line to standard error
// (printLogLine); nothing is shown to the user here.
PrintOutcome printToDefaultPrinter(const QString& jobName, const PrintDocument& document);

// What the user is told of a print that failed, in the user's language; empty for a job the
// spooler has (printed, queued or held).
QString printFailureText(const PrintOutcome& outcome);

// The line for the journal: the queue, the server with its port, the job, what became of the
// print, the queue's state reasons and how the helper ended. Nothing of the sheet.
QString printLogLine(const PrintOutcome& outcome);

// What the result page says of a job the spooler has, in the user's language: printed, waiting
// in the queue, or held for release; empty for any other outcome.
QString printedText(const PrintOutcome& outcome);

// Follows, in the background, a job that the spooler still had waiting or printing when the
// print's wait was over (PrintResult::Queued), for two minutes at most. The following is done by
// the print helper in a process of its own, started at once and never waited for: the program
// goes on answering. A job that the spooler aborts or cancels, or that waits in a queue that has
// been stopped, the helper cancels, so that it never comes out of the printer long after. Its end
// writes one line to standard error (followUpLogLine).
class PrintFollowUp : public QObject {
    Q_OBJECT
public:
    PrintFollowUp(const PrintOutcome& print, QObject* parent = nullptr);
    // A follow-up still going on is killed, its job left to the spooler.
    ~PrintFollowUp() override;

signals:
    // Once, at the end: Printed, PrinterError (the job was aborted or canceled), Stopped (the
    // queue was stopped with the job in it: it was canceled), or how it ended otherwise: Held
    // (held meanwhile), Queued (the two minutes passed, or the spooler stopped telling), Failed.
    void ended(const preop::PrintOutcome& outcome);

private:
    void readLines();
    void finish();

    PrintOutcome m_outcome;
    QProcess m_helper;
};

// What the user is told of a job that the follow-up found failed (PrinterError or Stopped), in
// the user's language, with the time of the sheet as it shows it; empty for any other outcome.
QString followUpFailureText(const PrintOutcome& outcome, const QString& sheetTime);

// The follow-up's line for the journal, as printLogLine words a print's.
QString followUpLogLine(const PrintOutcome& outcome);

} // namespace preop
