// The printout of the list of required tests: the print text, its layout on a page, and the
// print of that page on the default printer.
#pragma once

#include "assessment/question_catalogue.h"
#include "language/translations.h"
#include "platform/printing.h"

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

// The sheet on the system's default printer, as printToDefaultPrinter(jobName, document) prints.
PrintOutcome printToDefaultPrinter(const PrintSheet& sheet);

} // namespace preop
