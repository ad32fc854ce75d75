// Printing the list of required tests: the print text, its layout on a page, and sending it to the
// system's default printer without any dialog and without ever waiting long on the print spooler.
#pragma once

#include "question_catalogue.h"
#include "translations.h"

#include <QString>
#include <QStringView>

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

// Lays the text out on one page of the PDF writer given: 12-point type in the painter's default
// face, the first line's top 2 cm below and its left 2 cm right of the corner of the page layout's
// paint area, every further line again at 2 cm from the left. False when the page cannot be
// written; nothing is ever shown to the user.
bool printOn(QPdfWriter& writer, const QString& text);

// The same on the system's default CUPS printer (LPDEST or PRINTER, the lpoptions default, or the
// spooler's own), on the paper it takes by default with its printable area as the paint area.
// False, and nothing printed, when there is no default printer or any step fails. Waits for at
// most 3.2 s in all, with the busy cursor, taking no click or key meanwhile; a print not
// accepted by then is given up, and the spooler never gets a whole job of it. A call made while a
// print waits returns false at once.
bool printToDefaultPrinter(const QString& text);

} // namespace preop
