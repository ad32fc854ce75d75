// Reading back what a printed PDF shows, with the poppler tools: every word with its box in
// points (origin at the page's top left), the words grouped into lines, the page count, the font
// size of each line, the text as laid out, and the page drawn as an image with the strokes and
// framed boxes on it.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtDebug>
#include <algorithm>

namespace preop::testing {

// Where the printed text starts: 2 cm from the left and top of the printable area, in points.
inline constexpr qreal kTwoCmInPoints = 2.0 / 2.54 * 72.0;

struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};

// The words of one line, left to right, joined by single spaces; box is the union of theirs.
struct PdfLine {
    QString text;
    QRectF box;
};

// One line of text as pdftohtml sees it, with the size of its font in points.
struct PdfSizedText {
    QString text;
    qreal pointSize = 0;
};

// Runs a poppler tool and returns its standard output; empty (and a warning) on any failure.
inline QByteArray runPdfTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(QLatin1Char(' '))
                             << "failed:" << process.errorString()
                             << process.readAllStandardError();
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return process.readAllStandardOutput();
}

inline QList<PdfPage> pdfWords(const QString& pdf)
{
    const QByteArray xhtml = runPdfTool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<PdfPage> pages;
    QXmlStreamReader xml(xhtml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attribute = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(attribute("width"), attribute("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(attribute("xMin"), attribute("yMin")),
                             QPointF(attribute("xMax"), attribute("yMax")));
            pages.last().words.append({xml.readElementText(), box});
        }
    }
    if (xml.hasError())
        qWarning() << "pdftotext output of" << pdf << "unreadable:" << xml.errorString();
    return pages;
}

// Words whose tops lie within half a point of each other form one line; lines top to bottom.
inline QList<PdfLine> pdfLines(const PdfPage& page)
{
    QList<PdfWord> words = page.words;
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.box.top() < b.box.top() - 0.5 ||
               (qAbs(a.box.top() - b.box.top()) <= 0.5 && a.box.left() < b.box.left());
    });
    QList<PdfLine> lines;
    for (const PdfWord& word : words) {
        if (!lines.isEmpty() && qAbs(lines.last().box.top() - word.box.top()) <= 0.5) {
            lines.last().text += QLatin1Char(' ') + word.text;
            lines.last().box |= word.box;
        } else {
            lines.append({word.text, word.box});
        }
    }
    return lines;
}

// The lines of a one-page PDF; none when it has more pages or none.
inline QList<PdfLine> pdfOnlyPageLines(const QString& pdf)
{
    const QList<PdfPage> pages = pdfWords(pdf);
    return pages.size() == 1 ? pdfLines(pages.first()) : QList<PdfLine>{};
}

inline QStringList pdfLineTexts(const QList<PdfLine>& lines)
{
    QStringList texts;
    for (const PdfLine& line : lines)
        texts.append(line.text);
    return texts;
}

// 0 when the file is no readable PDF.
inline int pdfPageCount(const QString& pdf)
{
    const QString info = QString::fromUtf8(runPdfTool(QStringLiteral("pdfinfo"), {pdf}));
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

inline QList<PdfSizedText> pdfSizedText(const QString& pdf)
{
    const QByteArray out =
        runPdfTool(QStringLiteral("pdftohtml"),
                   {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                    QStringLiteral("-stdout"), QStringLiteral("-zoom"), QStringLiteral("1"), pdf});
    QHash<QString, qreal> sizes;
    QList<PdfSizedText> texts;
    QXmlStreamReader xml(out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("fontspec")) {
            sizes.insert(xml.attributes().value(QLatin1String("id")).toString(),
                         xml.attributes().value(QLatin1String("size")).toDouble());
        } else if (xml.name() == QLatin1String("text")) {
            const QString font = xml.attributes().value(QLatin1String("font")).toString();
            texts.append({xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(),
                          sizes.value(font)});
        }
    }
    if (xml.hasError())
        qWarning() << "pdftohtml output of" << pdf << "unreadable:" << xml.errorString();
    return texts;
}

// The page's text as pdftotext lays it out (-layout): lines in reading order, columns kept.
inline QStringList pdfLayoutLines(const QString& pdf)
{
    const QString text = QString::fromUtf8(runPdfTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed().remove(QLatin1Char('\f'));
        if (!trimmed.isEmpty())
            lines << trimmed.simplified();
    }
    return lines;
}

// The first page drawn as a grey-scale image (pdftoppm) at the given resolution; null on failure.
inline QImage pdfPageImage(const QString& pdf, int dotsPerInch)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    runPdfTool(QStringLiteral("pdftoppm"),
               {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dotsPerInch),
                QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Dark enough to be printed, in a Grayscale8 image.
inline bool isInk(const QImage& image, int x, int y)
{
    return image.constScanLine(y)[x] < 128;
}

// A horizontal stroke of ink: its row, first column and length in pixels.
struct InkRun {
    int y = 0;
    int x = 0;
    int length = 0;
};

// Every horizontal run of ink at least `least` pixels long, top to bottom.
inline QList<InkRun> horizontalStrokes(const QImage& image, int least)
{
    QList<InkRun> runs;
    for (int y = 0; y < image.height(); ++y) {
        int start = -1;
        for (int x = 0; x <= image.width(); ++x) {
            const bool ink = x < image.width() && isInk(image, x, y);
            if (ink && start < 0)
                start = x;
            if (!ink && start >= 0) {
                if (x - start >= least)
                    runs.append({y, start, x - start});
                start = -1;
            }
        }
    }
    return runs;
}

// An empty box framed by strokes, of about the size given (within `slack` pixels): its outer
// rectangle, or a null one when the page has none. Strokes a few pixels thick count once.
inline QRect emptyFramedBox(const QImage& image, QSize size, int slack)
{
    for (const InkRun& top : horizontalStrokes(image, size.width() - slack)) {
        if (qAbs(top.length - size.width()) > slack)
            continue;
        const int right = top.x + top.length - 1;
        // Down both sides to the bottom stroke.
        int bottom = top.y;
        const auto side = [&](int x, int y) {
            return isInk(image, x, y) || isInk(image, x + 1, y);
        };
        while (bottom + 1 < image.height() && side(top.x, bottom + 1) &&
               side(right - 1, bottom + 1))
            ++bottom;
        if (qAbs(bottom - top.y + 1 - size.height()) > slack)
            continue;
        // Inside the frame (its strokes left aside) nothing is printed.
        const int inset = slack;
        bool empty = true;
        for (int y = top.y + inset; empty && y <= bottom - inset; ++y)
            for (int x = top.x + inset; empty && x <= right - inset; ++x)
                empty = !isInk(image, x, y);
        if (empty)
            return QRect(QPoint(top.x, top.y), QPoint(right, bottom));
    }
    return {};
}

} // namespace preop::testing
