// Printing the list of required tests: the print text, its layout on a page, and sending it to the
// system's default printer without any dialog and without ever waiting long on the print spooler.
#pragma once

#include "question_catalogue.h"
#include "translations.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QPdfWriter;

namespace preop {

// The heading above the list, in the user's language: on the result page, in its explanation and
// on paper.
inline QString resultHeading()
{
    return catalogueText(catalogue::kResultHeading);
}

// The print text: the heading, CR LF, then the result text exactly as composed (which itself starts
// with CR LF, so the printout shows an empty line under the heading).
QString printText(const QString& onderzoeken);

// The name of a print in the spooler's queue and the title of its PDF, in the program's language.
QString printJobName();

// What one printout shows: the print text where it always stood, and below it, anchored to the
// bottom of the printable area, the block that ties the sheet to its patient.
struct PrintSheet {
    QString text;       // the print text (printText)
    QDateTime composed; // when the result page composed the list, local time
    QStringList basis;  // the answers the list rests on, in page order, as shown
};

// Lays the sheet out on one page of the PDF writer given. The print text: 12-point type in the
// painter's default face, the first line's top 2 cm below and its left 2 cm right of the corner
// of the page layout's paint area, every further line again at 2 cm from the left, in one
// output. The block, 2 cm in from the paint area's left, right and bottom edges and always below
// the list, in 10-point type: "Patiënt (klever):" beside an empty framed box of 7 x 3.5 cm,
// "Opgesteld op <day/month/year> om <hh:mm>", "Op basis van: " with the answers separated by
// "; " and wrapped within the margins, "Arts:" and "Handtekening:" each followed by a line to
// write on, and in 8-point type "Preoperatief onderzoek <version>". False when the page cannot be
// written.
bool printOn(QPdfWriter& writer, const PrintSheet& sheet);

// What became of a print on the default printer.
enum class PrintResult {
    Printed,      // the spooler accepted the job
    NoDefault,    // no queue set, and the spooler has no default
    NoSuchQueue,  // the queue set does not exist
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

// The same on the system's default CUPS printer (LPDEST or PRINTER, the lpoptions default, or the
// spooler's own), on the paper it takes by default with its printable area as the paint area.
// Waits for at most 3.2 s in all, in an event loop of its own (the caller keeps the program's
// input away meanwhile); a print not accepted by then is given up. Every outcome but Printed
// writes one line to standard error (printFailureLogLine); nothing is shown to the user here.
PrintOutcome printToDefaultPrinter(const PrintSheet& sheet);

// What the user is told of a print that did not reach the spooler, in the user's language;
// empty for Printed.
QString printFailureText(const PrintOutcome& outcome);

// The line for the journal: the queue, the server, the cause and how the helper ended. Nothing of
// the sheet.
QString printFailureLogLine(const PrintOutcome& outcome);

// What a screen reader hears after a print that went through, in the user's language.
QString printedText(const PrintOutcome& outcome);

} // namespace preop
