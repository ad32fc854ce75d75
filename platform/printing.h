// Printing on the system's default printer without any dialog and without ever waiting long on
// the print spooler. What is printed is drawn by the caller (wizard/printout.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QPageLayout;

namespace preop {

// What became of a print on the default printer.
enum class PrintResult {
    Printed,      // the spooler accepted the job
    NoDefault,    // no queue set, and the spooler has no default
    NoSuchQueue,  // the queue set, or the default the spooler named, does not exist
    NoAnswer,     // the spooler refused the connection, its name did not resolve, or it did not
                  // answer before the deadline while nothing of the document was sent
    NotConfirmed, // the deadline passed after the document, or part of it, was sent: the
                  // spooler may still print it, and IPP cannot take a job back
    Failed,       // anything else: no helper, no page, a refusal
};

struct PrintOutcome {
    PrintResult result = PrintResult::Failed;
    QString queue;  // the queue as the helper named it; empty when it never did
    QString server; // the spooler as the helper named it
    QString helper; // how the helper ended: "exit <status>", "ended at the deadline", ...
    explicit operator bool() const { return result == PrintResult::Printed; }
};

// Makes the one-page PDF for the queue's paper, its printable area as the paint area; empty when
// it cannot be made.
using PrintDocument = std::function<QByteArray(const QPageLayout&)>;

// Prints the document on the system's default CUPS printer (LPDEST or PRINTER, the lpoptions
// default, or the spooler's own), on the paper it takes by default, as a job of that name.
// Waits for at most 3.2 s in all, in an event loop of its own (the caller keeps the program's
// input away meanwhile); a print not accepted by then is given up. Every outcome but Printed
// writes one line to standard error (printFailureLogLine); nothing is shown to the user here.
PrintOutcome printToDefaultPrinter(const QString& jobName, const PrintDocument& document);

// What the user is told of a print that did not reach the spooler, in the user's language;
// empty for Printed.
QString printFailureText(const PrintOutcome& outcome);

// The line for the journal: the queue, the server, the cause and how the helper ended. Nothing of
// the sheet.
QString printFailureLogLine(const PrintOutcome& outcome);

// What a screen reader hears after a print that went through, in the user's language.
QString printedText(const PrintOutcome& outcome);

} // namespace preop
