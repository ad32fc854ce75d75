// Printing the list of required tests: the print text, its layout on a page, and sending it to the
// system's default printer without any dialog.
#pragma once

#include <QString>

class QPrinter;

namespace preop {

// The print text: the heading, CR LF, then the result text exactly as composed (which itself starts
// with CR LF, so the printout shows an empty line under the heading).
QString printText(const QString& onderzoeken);

// Lays the text out on one page of the printer given: 12-point type in the painter's default face,
// the first line's top 2 cm below and its left 2 cm right of the printable area's corner, every
// further line again at 2 cm from the left. Any failing printer step abandons the page and returns
// false; nothing is ever shown to the user.
bool printOn(QPrinter& printer, const QString& text);

// The same on the system's default printer, with the printable area being all that the printer
// can print on (no margins of Qt's own). False, and nothing printed, when there is no default
// printer, when it is not a real print queue, or when a step fails.
bool printToDefaultPrinter(const QString& text);

} // namespace preop
