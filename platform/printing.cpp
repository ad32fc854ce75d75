// Printing the list of required tests: Qt draws the page into a PDF in memory, and the helper
// program preop-print, installed with the program, hands it to the CUPS spooler. The print waits
// for the helper within one deadline and ends it there: whatever libcups waits for (a name that
// never resolves, a spooler that never answers), the program is held for at most that long, and a
// print given up on dies with its process. libcups is never loaded into the program itself.
#include "printing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QScopedValueRollback>
#include <QTimer>
#include <csignal>
#include <optional>
#include <sys/prctl.h>

namespace preop {

namespace {

constexpr qreal kPointSize = 12.0;
constexpr qreal kOffsetCm = 2.0;
constexpr qreal kCmPerInch = 2.54;

// A window that does not react for five seconds looks hung, so a whole print stays well under
// that; a slow spooler (two requests of a second each) still gets its print through.
constexpr int kPrintMs = 3200;
constexpr int kEndingMs = 100; // of which ending a helper given up on may take

constexpr char kJobName[] = "Vereiste onderzoeken"; // the PDF's title, as the spooler shows it

// The painter's text layout breaks lines at LF and would print each CR of the result text's
// CR LF breaks as a blank.
QString withLayoutBreaks(const QString& text)
{
    QString out = text;
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Found from the program's own place, never through PATH: the build tree and an installation lay
// both out alike.
QString helperPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(PREOP_PRINT_HELPER_FROM_BINARY));
}

// While a print waits: the busy cursor, and every click and key meant for the program is
// dropped, so that the page takes no other input, as while it was drawn synchronously, and a
// burst of clicks on the printer button prints once.
class PrintWait : public QObject {
public:
    PrintWait()
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PrintWait() override { QGuiApplication::restoreOverrideCursor(); }
    PrintWait(const PrintWait&) = delete;
    PrintWait& operator=(const PrintWait&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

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

// The one-page PDF of the text on that layout; empty when it cannot be made.
QByteArray printout(const QString& text, const QPageLayout& layout)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(QString::fromLatin1(kJobName));
    if (!writer.setPageLayout(layout) || !printOn(writer, text))
        return {};
    return pdf.data();
}

} // namespace

QString printText(const QString& onderzoeken)
{
    return resultHeading() + QStringLiteral("\r\n") + onderzoeken;
}

bool printOn(QPdfWriter& writer, const QString& text)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;

    // Only the size is set: the face stays the one the painter starts with on this device.
    QFont font = painter.font();
    font.setPointSizeF(kPointSize);
    painter.setFont(font);

    // Painter coordinates start at the paint area's top left corner, in device pixels.
    const qreal pixelsPerCmX = writer.logicalDpiX() / kCmPerInch;
    const qreal pixelsPerCmY = writer.logicalDpiY() / kCmPerInch;
    const QPointF position(kOffsetCm * pixelsPerCmX, kOffsetCm * pixelsPerCmY);
    const QSizeF printable = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    const QRectF box(position, QPointF(qMax(printable.width(), position.x() + 1.0),
                                       qMax(printable.height(), position.y() + 1.0)));

    // One output of the whole text: each line starts at the box's left edge.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, withLayoutBreaks(text));
    return painter.end();
}

bool printToDefaultPrinter(const QString& text)
{
    // A print started from inside the wait of another (a screen reader's press) is part of it.
    static bool waiting = false;
    if (waiting)
        return false;
    const QScopedValueRollback<bool> busy(waiting, true);
    const QDeadlineTimer deadline(kPrintMs - kEndingMs, Qt::PreciseTimer);
    const PrintWait wait;

    QProcess helper;
    helper.setProgram(helperPath());
    helper.setStandardErrorFile(QProcess::nullDevice());
    // Should the program itself die during a print, its helper goes with it.
    helper.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });

    QEventLoop loop;
    bool pageSent = false;
    QObject::connect(&helper, &QProcess::readyReadStandardOutput, &loop, [&] {
        if (pageSent || !helper.canReadLine())
            return;
        pageSent = true;
        const std::optional<QPageLayout> layout = pageLayoutOf(helper.readLine());
        const QByteArray pdf = layout ? printout(text, *layout) : QByteArray();
        // An empty document makes the helper give up.
        helper.write(pdf);
        helper.closeWriteChannel();
    });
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
        // Given up on: the spooler has not received a whole job, and never will.
        helper.kill();
        helper.waitForFinished(kEndingMs);
        return false;
    }
    return pageSent && helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
}

} // namespace preop
