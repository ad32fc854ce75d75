// Printing the list of required tests through Qt's print support (CUPS on this platform).
#include "printing.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace preop {

namespace {

constexpr qreal kPointSize = 12.0;
constexpr qreal kOffsetCm = 2.0;
constexpr qreal kCmPerInch = 2.54;

// The painter's text layout breaks lines at LF and would print each CR of the result text's
// CR LF breaks as a blank.
QString withLayoutBreaks(const QString& text)
{
    QString out = text;
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

bool failed(const QPrinter& printer)
{
    const QPrinter::PrinterState state = printer.printerState();
    return state == QPrinter::Error || state == QPrinter::Aborted;
}

} // namespace

QString printText(const QString& onderzoeken)
{
    return QStringLiteral("Vereiste onderzoeken:") + QStringLiteral("\r\n") + onderzoeken;
}

bool printOn(QPrinter& printer, const QString& text)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    // Only the size is set: the face stays the one the painter starts with on this device.
    QFont font = painter.font();
    font.setPointSizeF(kPointSize);
    painter.setFont(font);

    // Painter coordinates start at the printable area's top left corner, in device pixels.
    const qreal pixelsPerCmX = printer.logicalDpiX() / kCmPerInch;
    const qreal pixelsPerCmY = printer.logicalDpiY() / kCmPerInch;
    const QPointF position(kOffsetCm * pixelsPerCmX, kOffsetCm * pixelsPerCmY);
    const QSizeF printable = printer.pageRect(QPrinter::DevicePixel).size();
    const QRectF box(position, QPointF(qMax(printable.width(), position.x() + 1.0),
                                       qMax(printable.height(), position.y() + 1.0)));

    // One output of the whole text: each line starts at the box's left edge.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, withLayoutBreaks(text));

    if (!painter.isActive() || failed(printer)) {
        // Qt's own print engines cannot cancel a begun job (abort() reports false); others can.
        printer.abort();
        painter.end();
        return false;
    }
    if (!painter.end())
        return false;
    return !failed(printer);
}

bool printToDefaultPrinter(const QString& text)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vereiste onderzoeken")); // the job's name in the queue
    // Without a usable queue QPrinter quietly falls back to writing a PDF file: never do that.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        return false;
    // Qt keeps a margin of its own around the page; the 2 cm count from the edge of what the
    // printer itself can print, so the margins shrink to the printer's own.
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    if (!printer.setPageLayout(layout))
        return false;
    return printOn(printer, text);
}

} // namespace preop
