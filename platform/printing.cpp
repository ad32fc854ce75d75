// Printing the list of required tests: Qt draws the page into a PDF in memory, and the PDF goes to
// the CUPS spooler through libcups on a connection of our own, on which every wait has a deadline.
// Qt's own CUPS printing waits without any bound (about a minute per request on a spooler that
// accepts a connection and never answers), which would freeze the program's only thread.
#include "printing.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cups/cups.h>
#include <memory>

namespace preop {

namespace {

constexpr qreal kPointSize = 12.0;
constexpr qreal kOffsetCm = 2.0;
constexpr qreal kCmPerInch = 2.54;

// How long a print may wait on the spooler: a window that does not react for five seconds looks
// hung, so the whole print, a cancel included, stays well under that.
constexpr int kCallMs = 3000;        // one request and its answer
constexpr int kPrintMs = 3200;       // everything up to the job's release
constexpr int kCancelMs = 1200;      // taking back a job that was never released
constexpr double kPollSeconds = 0.1; // how often a wait on the spooler looks at its deadline
// libcups waits up to a second for the spooler's go-ahead (100 Continue) on every request, outside
// any deadline of ours: a call with less time left than that is not started.
constexpr int kLeastCallMs = 1100;

constexpr char kJobName[] = "Vereiste onderzoeken"; // the job's name in the queue
constexpr char kPdf[] = "application/pdf";

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

struct DestDelete {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// The painter's text layout breaks lines at LF and would print each CR of the result text's
// CR LF breaks as a blank.
QString withLayoutBreaks(const QString& text)
{
    QString out = text;
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// libcups would otherwise ask for a password on the terminal the program was started from, and
// wait there; a queue that wants a password cannot be printed on from here.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

// A connection to the spooler on which no wait outlasts the deadline of the call in progress: its
// own bound, or what is left of the connection's whole budget, whichever ends first.
class SpoolerConnection {
public:
    explicit SpoolerConnection(int budgetMs) : m_budget(budgetMs)
    {
        if (!startCall())
            return;
        // A TLS handshake inside the connect would wait without our bound: it follows once the
        // bound is set.
        const http_encryption_t encryption = cupsEncryption();
        m_http = httpConnect2(
            cupsServer(), ippPort(), nullptr, AF_UNSPEC,
            encryption == HTTP_ENCRYPTION_ALWAYS ? HTTP_ENCRYPTION_IF_REQUESTED : encryption, 1,
            static_cast<int>(qMax<qint64>(1, m_call.remainingTime())), nullptr);
        if (!m_http)
            return;
        httpSetTimeout(m_http, kPollSeconds, &SpoolerConnection::keepWaiting, this);
        if (encryption == HTTP_ENCRYPTION_ALWAYS && httpEncryption(m_http, encryption) != 0) {
            httpClose(m_http);
            m_http = nullptr;
        }
    }
    ~SpoolerConnection()
    {
        if (m_http)
            httpClose(m_http);
    }
    SpoolerConnection(const SpoolerConnection&) = delete;
    SpoolerConnection& operator=(const SpoolerConnection&) = delete;

    bool isOpen() const { return m_http != nullptr; }
    http_t* http() const { return m_http; }

    // Arms the deadline for the next call; false when too little of the budget is left.
    bool startCall()
    {
        if (m_budget.remainingTime() < kLeastCallMs)
            return false;
        m_call = QDeadlineTimer(qMin<qint64>(kCallMs, m_budget.remainingTime()));
        return true;
    }

    // Sends one request (taking it over), with the document after it if one is given, and returns
    // the answer; null when the spooler refused it, failed or did not answer in time.
    Ipp send(ipp_t* request, const char* resource, const QByteArray& document = {})
    {
        Ipp owned(request);
        if (!m_http || !startCall())
            return {};
        Ipp response;
        if (document.isEmpty()) {
            response.reset(cupsDoRequest(m_http, owned.release(), resource));
        } else {
            const auto documentLength = static_cast<size_t>(document.size());
            if (cupsSendRequest(m_http, owned.get(), resource,
                                ippLength(owned.get()) + documentLength) != HTTP_STATUS_CONTINUE ||
                cupsWriteRequestData(m_http, document.constData(), documentLength) !=
                    HTTP_STATUS_CONTINUE)
                return {};
            response.reset(cupsGetResponse(m_http, resource));
        }
        if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING)
            return {};
        return response;
    }

private:
    static int keepWaiting(http_t*, void* self)
    {
        return static_cast<SpoolerConnection*>(self)->m_call.hasExpired() ? 0 : 1;
    }

    QDeadlineTimer m_budget;
    QDeadlineTimer m_call;
    http_t* m_http = nullptr;
};

// A request about one queue or one of its jobs, made by this user.
ipp_t* queueRequest(ipp_op_t operation, const char* printerUri, int jobId = 0)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    if (jobId > 0)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

int integerIn(ipp_t* collection, const char* name)
{
    return ippGetInteger(ippFindAttribute(collection, name, IPP_TAG_INTEGER), 0);
}

ipp_t* collectionIn(ipp_t* collection, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_BEGIN_COLLECTION);
    return attribute ? ippGetCollection(attribute, 0) : nullptr;
}

// The queue's default paper with its printable area as the paint area, from the printer's
// media-col-default (sizes in hundredths of a millimetre). A queue that does not report it gets
// A4 without margins.
QPageLayout defaultPageLayout(ipp_t* printerAttributes)
{
    QSizeF paper(210.0, 297.0);
    QMarginsF margins;
    if (ipp_t* media = collectionIn(printerAttributes, "media-col-default")) {
        if (ipp_t* size = collectionIn(media, "media-size")) {
            const int width = integerIn(size, "x-dimension");
            const int length = integerIn(size, "y-dimension");
            if (width > 0 && length > 0)
                paper = QSizeF(width / 100.0, length / 100.0);
        }
        margins = QMarginsF(integerIn(media, "media-left-margin") / 100.0,
                            integerIn(media, "media-top-margin") / 100.0,
                            integerIn(media, "media-right-margin") / 100.0,
                            integerIn(media, "media-bottom-margin") / 100.0);
    }
    // Paper sizes come rounded to 0.01 mm: the near standard size gives the PDF its usual name.
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, margins, QPageLayout::Millimeter);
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
    cupsSetPasswordCB2(noPassword, nullptr);
    SpoolerConnection spooler(kPrintMs);
    if (!spooler.isOpen() || !spooler.startCall())
        return false;

    // The default destination the way every CUPS program finds it; asks the spooler on our
    // connection, so under our deadline.
    const std::unique_ptr<cups_dest_t, DestDelete> dest(
        cupsGetNamedDest(spooler.http(), nullptr, nullptr));
    if (!dest)
        return false;
    char printerUri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, printerUri, sizeof printerUri, "ipp", nullptr,
                     "localhost", ippPort(), "/printers/%s", dest->name);
    const QByteArray resource = QByteArrayLiteral("/printers/") + dest->name;

    ipp_t* query = queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printerUri);
    ippAddString(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "media-col-default");
    const Ipp attributes = spooler.send(query, resource.constData());
    if (!attributes)
        return false;
    const QByteArray pdf = printout(text, defaultPageLayout(attributes.get()));
    if (pdf.isEmpty())
        return false;

    // The job is held until the spooler has the whole document and is then released: a job whose
    // document or release got stuck on the way cannot print unasked once the spooler answers again.
    ipp_t* create = queueRequest(IPP_OP_CREATE_JOB, printerUri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, kJobName);
    ippAddString(create, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    const Ipp created = spooler.send(create, resource.constData());
    const int jobId = created ? integerIn(created.get(), "job-id") : 0;
    if (jobId <= 0)
        return false;

    ipp_t* document = queueRequest(IPP_OP_SEND_DOCUMENT, printerUri, jobId);
    ippAddString(document, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, kJobName);
    ippAddString(document, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, kPdf);
    ippAddBoolean(document, IPP_TAG_OPERATION, "last-document", 1);
    if (spooler.send(document, resource.constData(), pdf) &&
        spooler.send(queueRequest(IPP_OP_RELEASE_JOB, printerUri, jobId), resource.constData()))
        return true;

    // On a connection of its own: the old one may still wait for an answer.
    SpoolerConnection cancel(kCancelMs);
    cancel.send(queueRequest(IPP_OP_CANCEL_JOB, printerUri, jobId), resource.constData());
    return false;
}

} // namespace preop
