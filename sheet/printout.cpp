// The printout of the list of required tests: the print text and its layout on one page, drawn
// into a PDF that the print client hands to the spooler.
#include "sheet/printout.h"

#include "assessment/question_catalogue.h"
#include "language/translations.h"
#include "record/record_copy.h"
#include "ui/answer_lines.h"
#include "ui/line_break.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace preop {

namespace {

constexpr qreal kPointSize = 12.0;
constexpr qreal kOffsetCm = 2.0;
constexpr qreal kCmPerInch = 2.54;
constexpr qreal kBlockPointSize = 10.0;
constexpr qreal kVersionPointSize = 8.0;
constexpr QSizeF kLabelBoxCm(7.0, 3.5); // room for the hospital's patient label

// The painter's text layout breaks lines at LF and would print each CR of the result text's
// CR LF breaks as a blank.
QString withLayoutBreaks(const QString& text)
{
    QString out = text;
    return out.replace(kCrLf, QStringLiteral("\n"));
}

// The block that ties a sheet to its patient, laid out from the bottom of the paint area up, and
// moved down below the list where a short page leaves no room for both.
template <typename Sized>
void drawPatientBlock(QPainter& painter, const PrintSheet& sheet, QPointF pixelsPerCm,
                      QSizeF printable, qreal listBottom, const Sized& sized)
{
    const auto cmX = [&](qreal cm) { return cm * pixelsPerCm.x(); };
    const auto cmY = [&](qreal cm) { return cm * pixelsPerCm.y(); };
    const QFont blockFont = sized(kBlockPointSize);
    const QFont versionFont = sized(kVersionPointSize);
    const QFontMetricsF block(blockFont, painter.device());
    const QFontMetricsF version(versionFont, painter.device());

    const qreal left = cmX(kOffsetCm);
    const qreal width = qMax(printable.width() - 2 * left, cmX(1.0));
    const QString composed = composedLine(sheet.composed);
    // A line breaks only between two answers, never inside one.
    const QString basis =
        QCoreApplication::translate("preop::Printout", "Op basis van: ") +
        answersKeptWhole(sheet.basis, catalogueText(catalogue::kAnswerSeparator), block, width);
    const qreal basisHeight =
        block.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, basis).height();
    const qreal gap = cmY(0.4);
    const qreal row = cmY(1.0); // a line to write on
    const qreal height = cmY(kLabelBoxCm.height()) + gap + block.height() + gap / 2 + basisHeight +
                         gap + 2 * row + gap + version.height();
    qreal y = qMax(listBottom + cmY(1.0), printable.height() - cmY(kOffsetCm) - height);

    painter.setFont(blockFont);
    const QString patient = QCoreApplication::translate("preop::Printout", "Patiënt (klever):");
    painter.drawText(QPointF(left, y + block.ascent()), patient);
    const QRectF labelBox(QPointF(left + block.horizontalAdvance(patient) + cmX(0.3), y),
                          QSizeF(cmX(kLabelBoxCm.width()), cmY(kLabelBoxCm.height())));
    painter.save();
    painter.setPen(QPen(Qt::black, cmX(0.03)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(labelBox);
    painter.restore();
    y += labelBox.height() + gap;

    painter.drawText(QPointF(left, y + block.ascent()), composed);
    y += block.height() + gap / 2;
    painter.drawText(QRectF(left, y, width, basisHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, basis);
    y += basisHeight + gap;

    // Both lines start after the wider caption and run to the right margin.
    const QString captions[] = {QCoreApplication::translate("preop::Printout", "Arts:"),
                                QCoreApplication::translate("preop::Printout", "Handtekening:")};
    const qreal lineStart =
        left + qMax(block.horizontalAdvance(captions[0]), block.horizontalAdvance(captions[1])) +
        cmX(0.3);
    for (const QString& caption : captions) {
        const qreal baseline = y + row - block.descent();
        painter.drawText(QPointF(left, baseline), caption);
        painter.save();
        painter.setPen(QPen(Qt::black, cmX(0.02)));
        painter.drawLine(QPointF(lineStart, baseline), QPointF(left + width, baseline));
        painter.restore();
        y += row;
    }
    y += gap;

    painter.setFont(versionFont);
    painter.drawText(QPointF(left, y + version.ascent()), versionLine());
}

// The one-page PDF of the text on that layout; empty when it cannot be made.
QByteArray printout(const PrintSheet& sheet, const QPageLayout& layout)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(printJobName());
    if (!writer.setPageLayout(layout) || !printOn(writer, sheet))
        return {};
    return pdf.data();
}

} // namespace

QString printJobName()
{
    return QCoreApplication::translate("preop::Printout", "Vereiste onderzoeken");
}

QString printText(const QString& onderzoeken)
{
    return resultHeading() + kCrLf + onderzoeken;
}

bool printOn(QPdfWriter& writer, const PrintSheet& sheet)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;

    // Only the size is set: the face stays the one the painter starts with on this device.
    const QFont face = painter.font();
    const auto sized = [&](qreal points) {
        QFont font = face;
        font.setPointSizeF(points);
        return font;
    };
    painter.setFont(sized(kPointSize));

    // Painter coordinates start at the paint area's top left corner, in device pixels.
    const qreal pixelsPerCmX = writer.logicalDpiX() / kCmPerInch;
    const qreal pixelsPerCmY = writer.logicalDpiY() / kCmPerInch;
    const QPointF position(kOffsetCm * pixelsPerCmX, kOffsetCm * pixelsPerCmY);
    const QSizeF printable = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    const QRectF box(position, QPointF(qMax(printable.width(), position.x() + 1.0),
                                       qMax(printable.height(), position.y() + 1.0)));

    // One output of the whole text: each line starts at the box's left edge.
    QRectF listDrawn;
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, withLayoutBreaks(sheet.text), &listDrawn);
    drawPatientBlock(painter, sheet, {pixelsPerCmX, pixelsPerCmY}, printable, listDrawn.bottom(),
                     sized);
    return painter.end();
}

PrintOutcome printToDefaultPrinter(const PrintSheet& sheet)
{
    return printToDefaultPrinter(
        printJobName(), [&](const QPageLayout& layout) { return printout(sheet, layout); });
}

} // namespace preop
