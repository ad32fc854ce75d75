// Printing the list of required tests: Qt draws the page into a PDF in memory, and the helper
// program preop-print, installed with the program, hands it to the CUPS spooler. The print waits
// for the helper within one deadline and ends it there: whatever libcups waits for (a name that
// never resolves, a spooler that never answers), the program is held for at most that long, and a
// print given up on dies with its process. libcups is never loaded into the program itself.
#include "printing.h"

#include "line_break.h"
#include "print_helper_status.h"
#include "question_catalogue.h"
#include "translations.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <optional>
#include <sys/prctl.h>

namespace preop {

namespace {

constexpr qreal kPointSize = 12.0;
constexpr qreal kOffsetCm = 2.0;
constexpr qreal kCmPerInch = 2.54;
constexpr qreal kBlockPointSize = 10.0;
constexpr qreal kVersionPointSize = 8.0;
constexpr QSizeF kLabelBoxCm(7.0, 3.5); // room for the hospital's patient label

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
// After a print that went through, for a screen reader.
constexpr char kPrintedText[] = QT_TRANSLATE_NOOP("preop::Printing", "Afgedrukt op %1");

// The painter's text layout breaks lines at LF and would print each CR of the result text's
// CR LF breaks as a blank.
QString withLayoutBreaks(const QString& text)
{
    QString out = text;
    return out.replace(kCrLf, QStringLiteral("\n"));
}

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

// An answer with its value after a colon ("diabète : insulinodépendant") is one unit of the
// sheet: the space after the colon does not break, so a name never ends a line without its value.
QString keptTogether(QString answer)
{
    return answer.replace(QStringLiteral(": "), QStringLiteral(":\u00a0"));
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
    const QString composed = QCoreApplication::translate("preop::Printout", "Opgesteld op %1 om %2")
                                 .arg(sheet.composed.toString(QStringLiteral("dd/MM/yyyy")),
                                      sheet.composed.toString(QStringLiteral("HH:mm")));
    QStringList answers;
    for (const QString& answer : sheet.basis)
        answers << keptTogether(answer);
    const QString basis = QCoreApplication::translate("preop::Printout", "Op basis van: ") +
                          answers.join(catalogueText(catalogue::kAnswerSeparator));
    const QString versionLine =
        QCoreApplication::translate("preop::Printout", "Preoperatief onderzoek %1")
            .arg(QStringLiteral(PREOP_VERSION));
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
    painter.drawText(QPointF(left, y + version.ascent()), versionLine);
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
    const QDeadlineTimer deadline(kPrintMs - kEndingMs, Qt::PreciseTimer);

    QProcess helper;
    helper.setProgram(helperPath());
    helper.setArguments({printJobName()});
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
            else if (line.startsWith("queue "))
                outcome.queue = value();
            else if (line == "sending")
                documentGoing = true;
            else if (line.startsWith("paper ") && !pageSent && !givenUp) {
                pageSent = true;
                const std::optional<QPageLayout> layout = pageLayoutOf(line);
                const QByteArray pdf = layout ? printout(sheet, *layout) : QByteArray();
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
        outcome.result = documentGoing ? PrintResult::NotConfirmed : PrintResult::NoAnswer;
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
        default:
            outcome.result = PrintResult::Failed;
            break;
        }
    }
    if (outcome.result != PrintResult::Printed)
        std::fputs(qPrintable(printFailureLogLine(outcome) + QLatin1Char('\n')), stderr);
    return outcome;
}

QString printFailureText(const PrintOutcome& outcome)
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("preop::Printing", source);
    };
    switch (outcome.result) {
    case PrintResult::Printed:
        return {};
    case PrintResult::NoDefault:
        return text(kNoDefaultText);
    case PrintResult::NoSuchQueue:
        return text(kNoSuchQueueText).arg(outcome.queue);
    case PrintResult::NoAnswer:
        return text(kNoAnswerText);
    case PrintResult::NotConfirmed:
        return text(kNotConfirmedText);
    case PrintResult::Failed:
        break;
    }
    return text(kFailedText);
}

QString printFailureLogLine(const PrintOutcome& outcome)
{
    static const char* const causes[] = {"printed",
                                         "no default printer",
                                         "no such queue",
                                         "no answer from the server",
                                         "not confirmed: the job may still print",
                                         "failed"};
    static_assert(std::size(causes) == static_cast<std::size_t>(PrintResult::Failed) + 1,
                  "one cause per outcome, in the order of PrintResult");
    const auto orUnknown = [](const QString& name) {
        return name.isEmpty() ? QStringLiteral("-") : QLatin1Char('"') + name + QLatin1Char('"');
    };
    return QStringLiteral("preop: print %1: queue %2, server %3, cause: %4, helper: %5")
        .arg(outcome.result == PrintResult::NotConfirmed ? QStringLiteral("not confirmed")
                                                         : QStringLiteral("failed"),
             orUnknown(outcome.queue), orUnknown(outcome.server),
             QLatin1String(causes[static_cast<int>(outcome.result)]),
             outcome.helper.isEmpty() ? QStringLiteral("-") : outcome.helper);
}

QString printedText(const PrintOutcome& outcome)
{
    return QCoreApplication::translate("preop::Printing", kPrintedText).arg(outcome.queue);
}

} // namespace preop
