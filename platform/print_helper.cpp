// preop-print: the program's only contact with the CUPS spooler, in a process of its own so that
// the program can end it at its deadline whatever libcups waits for (a name lookup, a connect, an
// answer): nothing of a print given up on goes on in the background, and libcups is never loaded
// into the program.
//
// The exchange, over standard input and output, one line per step:
//   1. "server <name>": the spooler it talks to (CUPS_SERVER, client.conf, or the local one),
//      and "port <number>" after it unless that is a local socket;
//   2. "queue <name>": the queue it prints to, as soon as it is known (set by the user or the
//      administrator, or the spooler's default once the spooler has named it);
//   3. it finds the queue and writes what the queue says of itself:
//          state <printer-state> <accepting jobs: 1 or 0> <printer-state-reasons, comma-separated>
//      and, unless the queue is stopped or takes no jobs, its default paper and margins, in
//      hundredths of a millimetre, 0 where the queue reports nothing:
//          paper <width> <length> <left> <top> <right> <bottom>
//   4. it reads the PDF to print from standard input, to its end;
//   5. it sends the PDF to that queue as one Print-Job, named by its one argument (in the
//      program's language); "sending" comes right before the first byte of the document goes
//      out, from when on the spooler may print it whatever follows;
//   6. once the spooler has taken the job, "job <id>", and it follows the job, with
//      "job-state <keyword>" at each change, until the job is printed, has failed or is held, or
//      until the program ends it.
// It exits with 0 once the job is printed, otherwise with the status of the cause
// (print_helper_status.h).
//
// Given "--follow <server> <port> <queue> <job id>" instead, it follows a job that the spooler
// took and that still waited or printed when the program stopped waiting for the print, for two
// minutes at most: every half second it reads the job's state, writing "job-state <keyword>" at
// each change, and the queue's ("state ..." as above, at each change). A job that is aborted or
// canceled, or that waits in a queue that has been stopped, it cancels, so that nothing comes out
// of the printer long after the sheet was wanted: it writes "canceled" once the spooler has taken
// the cancel, and exits with kHelperJobFailed, or kHelperStopped for the stopped queue. It exits
// with 0 once the job is printed, kHelperJobHeld for a job held meanwhile, and kHelperJobQueued
// when the two minutes have passed or the spooler no longer tells.
// Every request waits for the spooler's go-ahead (100 Continue) before its body is sent: a
// spooler that stops answering never receives a whole print job it could act on when it wakes.
#include "platform/print_helper_status.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cups/cups.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using namespace preop;

// An orphaned helper never outlives a print by much, whatever it waits for.
constexpr unsigned kLastingSeconds = 10;
constexpr int kPollMs = 100;
// Between two looks at a job the spooler has: short against the program's wait for it.
constexpr useconds_t kFollowMicroseconds = 100000;
// Following a job after the program's wait: how long, and between two looks. The spooler is
// asked twice per look.
constexpr unsigned kFollowUpSeconds = 120;
constexpr useconds_t kFollowUpMicroseconds = 500000;

constexpr char kJobName[] = "Vereiste onderzoeken"; // the job's name when none is given
// IPP names are at most 255 octets; a longer one would make the spooler refuse the job.
constexpr std::size_t kMaxJobName = 255;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};

// libcups would otherwise ask for a password on the terminal the program was started from.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

void say(const std::string& line)
{
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

// One request's answer, or why there is none.
struct Answer {
    Ipp response;
    bool notFound = false; // the spooler answered that what was asked for does not exist
};

// Sends one request with the document after it, once the spooler has said it will take the body,
// and returns its answer; null on any failure or refusal.
Answer send(http_t* http, Ipp request, const std::string& document = {})
{
    httpClearFields(http);
    httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetLength(http, ippLength(request.get()) + document.size());
    httpSetExpect(http, HTTP_STATUS_CONTINUE);
    if (httpPost(http, "/") != 0)
        return {};
    while (!httpWait(http, kPollMs)) {
    }
    if (httpUpdate(http) != HTTP_STATUS_CONTINUE)
        return {};

    ipp_state_t state;
    while ((state = ippWrite(http, request.get())) != IPP_STATE_DATA)
        if (state == IPP_STATE_ERROR)
            return {};
    if (!document.empty())
        say("sending");
    if (!document.empty() &&
        httpWrite2(http, document.data(), document.size()) != static_cast<ssize_t>(document.size()))
        return {};
    if (httpFlushWrite(http) < 0)
        return {};

    http_status_t status;
    while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
    }
    if (status != HTTP_STATUS_OK)
        return {};
    Ipp response(ippNew());
    while ((state = ippRead(http, response.get())) != IPP_STATE_DATA)
        if (state == IPP_STATE_ERROR)
            return {};
    const ipp_status_t ippStatus = ippGetStatusCode(response.get());
    if (ippStatus == IPP_STATUS_ERROR_NOT_FOUND)
        return {nullptr, true};
    if (ippStatus > IPP_STATUS_OK_CONFLICTING)
        return {};
    return {std::move(response)};
}

// The default queue's name as the user or the administrator set it, the way every CUPS program
// finds it before asking the spooler: LPDEST, PRINTER, then the lpoptions files. Empty when none
// is set, and the spooler's own default applies.
std::string presetQueue()
{
    const auto withoutInstance = [](std::string name) { return name.substr(0, name.find('/')); };
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        // "lp" is the traditional value of PRINTER on systems without CUPS.
        if (value && *value && std::strcmp(value, "lp") != 0)
            return withoutInstance(value);
    }
    std::string files[2];
    if (const char* home = std::getenv("HOME"))
        files[0] = std::string(home) + "/.cups/lpoptions";
    const char* serverRoot = std::getenv("CUPS_SERVERROOT");
    files[1] = std::string(serverRoot ? serverRoot : "/etc/cups") + "/lpoptions";
    for (const std::string& path : files) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            const std::size_t space = line.find_first_of(" \t");
            if (space != std::string::npos && line.compare(0, space, "Default") == 0) {
                std::string name = line.substr(space + 1);
                name = name.substr(0, name.find_first_of(" \t"));
                if (!name.empty())
                    return withoutInstance(name);
            }
        }
    }
    return {};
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

// Size and margins of the queue's default paper (media-col-default), 0 where it says nothing.
void writePaper(ipp_t* printer)
{
    int width = 0, length = 0, left = 0, top = 0, right = 0, bottom = 0;
    if (ipp_t* media = collectionIn(printer, "media-col-default")) {
        if (ipp_t* size = collectionIn(media, "media-size")) {
            width = integerIn(size, "x-dimension");
            length = integerIn(size, "y-dimension");
        }
        left = integerIn(media, "media-left-margin");
        top = integerIn(media, "media-top-margin");
        right = integerIn(media, "media-right-margin");
        bottom = integerIn(media, "media-bottom-margin");
    }
    say("paper " + std::to_string(width) + ' ' + std::to_string(length) + ' ' +
        std::to_string(left) + ' ' + std::to_string(top) + ' ' + std::to_string(right) + ' ' +
        std::to_string(bottom));
}

// What the queue says of itself before anything is sent to it.
struct QueueState {
    int state = 0;
    bool accepting = true;
    std::string reasons;
};

QueueState readQueueState(ipp_t* printer)
{
    QueueState queue;
    queue.state = ippGetInteger(ippFindAttribute(printer, "printer-state", IPP_TAG_ENUM), 0);
    if (ipp_attribute_t* accepting =
            ippFindAttribute(printer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        queue.accepting = ippGetBoolean(accepting, 0) != 0;
    ipp_attribute_t* reasons = ippFindAttribute(printer, "printer-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(reasons); ++i) {
        if (const char* reason = ippGetString(reasons, i, nullptr))
            queue.reasons += (queue.reasons.empty() ? "" : ",") + std::string(reason);
    }
    return queue;
}

void sayQueueState(const QueueState& queue)
{
    say("state " + std::to_string(queue.state) + ' ' + (queue.accepting ? '1' : '0') + ' ' +
        (queue.reasons.empty() ? std::string("-") : queue.reasons));
}

QueueState queueStateOf(ipp_t* printer)
{
    const QueueState queue = readQueueState(printer);
    sayQueueState(queue);
    return queue;
}

int jobStateIn(ipp_t* response)
{
    return ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0);
}

void sayJobState(int state)
{
    const char* keyword = ippEnumString("job-state", state);
    say(std::string("job-state ") + (keyword ? keyword : std::to_string(state).c_str()));
}

// A request about one job of the queue, in the name of the user who printed it.
Ipp jobRequest(ipp_op_t operation, const std::string& printerUri, int jobId)
{
    Ipp request(ippNewRequest(operation));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri.c_str());
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// The job's state on the spooler, 0 when it does not tell.
int jobStateOf(http_t* http, const std::string& printerUri, int jobId)
{
    static const char* const wanted[] = {"job-state", "job-state-reasons"};
    Ipp query = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, printerUri, jobId);
    ippAddStrings(query.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    const Answer answer = send(http, std::move(query));
    return answer.response ? jobStateIn(answer.response.get()) : 0;
}

// How the helper ends for a job in that state: printed, failed (aborted or canceled by the
// spooler) or held; none while the job still waits or prints.
std::optional<int> endOfJob(int state)
{
    switch (state) {
    case IPP_JSTATE_COMPLETED:
        return kHelperPrinted;
    case IPP_JSTATE_ABORTED:
    case IPP_JSTATE_CANCELED:
        return kHelperJobFailed;
    case IPP_JSTATE_HELD:
        return kHelperJobHeld;
    default:
        return std::nullopt;
    }
}

// Follows the job the spooler has taken until it is printed, has failed or is held; the program
// ends the helper at its deadline while the job still waits or prints.
int followJob(http_t* http, const std::string& printerUri, int jobId, int state)
{
    int said = 0;
    for (;;) {
        if (state != said) {
            sayJobState(state);
            said = state;
        }
        if (const std::optional<int> ended = endOfJob(state))
            return *ended;
        usleep(kFollowMicroseconds);
        state = jobStateOf(http, printerUri, jobId);
        // The spooler has the job all the same: it is as far as a job still waiting.
        if (state == 0)
            return kHelperJobQueued;
    }
}

// Cancels the job, which the spooler keeps otherwise: an aborted job can be restarted, and a job
// in a stopped queue prints once the queue is started again, long after the sheet was wanted.
// Says "canceled" once the spooler has taken the cancel (it refuses it for a job that has
// already ended, aborted ones among them).
void cancelJob(http_t* http, const std::string& printerUri, int jobId)
{
    if (send(http, jobRequest(IPP_OP_CANCEL_JOB, printerUri, jobId)).response)
        say("canceled");
}

// Follows a job that the spooler took before the program stopped waiting for the print, until
// it is printed, has failed or is held, its queue is stopped, or the time is up.
int followUp(const std::string& server, int port, const std::string& queueName, int jobId)
{
    alarm(kFollowUpSeconds + kLastingSeconds);
    cupsSetServer(server.c_str());
    if (port > 0)
        ippSetPort(port);
    const std::unique_ptr<http_t, HttpClose> connection(httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
    http_t* http = connection.get();
    if (!http)
        return kHelperNoConnection;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queueName.c_str());
    const std::string printerUri = uri;
    static const char* const wanted[] = {"printer-state", "printer-state-reasons",
                                         "printer-is-accepting-jobs"};

    const time_t end = time(nullptr) + kFollowUpSeconds;
    int said = 0;
    std::string saidQueue;
    for (;;) {
        const int state = jobStateOf(http, printerUri, jobId);
        if (state == 0)
            return kHelperJobQueued;
        if (state != said) {
            sayJobState(state);
            said = state;
        }
        if (const std::optional<int> ended = endOfJob(state)) {
            if (*ended == kHelperJobFailed)
                cancelJob(http, printerUri, jobId);
            return *ended;
        }

        Ipp query(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
        ippAddString(query.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddStrings(query.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(std::size(wanted)), nullptr, wanted);
        const Answer printer = send(http, std::move(query));
        if (!printer.response)
            return kHelperJobQueued;
        const QueueState queue = readQueueState(printer.response.get());
        const std::string queueLine = std::to_string(queue.state) + ' ' + queue.reasons;
        if (queueLine != saidQueue) {
            sayQueueState(queue);
            saidQueue = queueLine;
        }
        if (queue.state == IPP_PSTATE_STOPPED) {
            cancelJob(http, printerUri, jobId);
            return kHelperStopped;
        }
        if (time(nullptr) >= end)
            return kHelperJobQueued;
        usleep(kFollowUpMicroseconds);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    alarm(kLastingSeconds);
    cupsSetPasswordCB2(noPassword, nullptr);
    if (argc == 6 && std::strcmp(argv[1], "--follow") == 0)
        return followUp(argv[2], std::atoi(argv[3]), argv[4], std::atoi(argv[5]));

    const std::string server = cupsServer();
    say("server " + server);
    if (server.empty() || server.front() != '/')
        say("port " + std::to_string(ippPort()));
    // Named before any contact, so that a spooler that cannot be reached still leaves the queue
    // the print was meant for.
    const std::string preset = presetQueue();
    if (!preset.empty())
        say("queue " + preset);
    // Closed on every way out: a connection left open is a leak to the sanitizer build.
    const std::unique_ptr<http_t, HttpClose> connection(httpConnect2(
        server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
    http_t* http = connection.get();
    if (!http)
        return kHelperNoConnection;

    // One request finds the queue, its state and its paper: a slow spooler costs two waits per
    // print.
    static const char* const wanted[] = {"printer-name",          "printer-uri-supported",
                                         "media-col-default",     "printer-state",
                                         "printer-state-reasons", "printer-is-accepting-jobs"};
    Ipp query(
        ippNewRequest(preset.empty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES));
    if (!preset.empty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", preset.c_str());
        ippAddString(query.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ippAddStrings(query.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    const Answer found = send(http, std::move(query));
    if (found.notFound)
        return preset.empty() ? kHelperNoDefault : kHelperNoSuchQueue;
    const Ipp& printer = found.response;
    if (!printer)
        return httpGetFd(http) < 0 || httpError(http) != 0 ? kHelperNoConnection : kHelperRefused;
    ipp_attribute_t* uri = ippFindAttribute(printer.get(), "printer-uri-supported", IPP_TAG_URI);
    if (!uri)
        return preset.empty() ? kHelperNoDefault : kHelperNoSuchQueue;
    if (preset.empty())
        if (const char* name = ippGetString(
                ippFindAttribute(printer.get(), "printer-name", IPP_TAG_NAME), 0, nullptr))
            say(std::string("queue ") + name);
    const std::string printerUri = ippGetString(uri, 0, nullptr);
    // A stopped queue would keep the job until someone starts it again, long after the sheet was
    // wanted; one that takes no jobs would refuse it.
    const QueueState queue = queueStateOf(printer.get());
    if (queue.state == IPP_PSTATE_STOPPED)
        return kHelperStopped;
    if (!queue.accepting)
        return kHelperNotAccepting;
    writePaper(printer.get());

    const std::string pdf{std::istreambuf_iterator<char>(std::cin),
                          std::istreambuf_iterator<char>()};
    if (pdf.empty())
        return kHelperNoDocument;

    std::string jobName = argc > 1 && argv[1][0] != '\0' ? argv[1] : kJobName;
    if (jobName.size() > kMaxJobName)
        jobName = kJobName;
    Ipp job(ippNewRequest(IPP_OP_PRINT_JOB));
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri.c_str());
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobName.c_str());
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 "application/pdf");
    const Answer printed = send(http, std::move(job), pdf);
    if (!printed.response)
        // The queue found a moment ago has gone (deleted in between, or a default that the
        // spooler names but does not have): it is as missing as one that was never there.
        return printed.notFound ? kHelperNoSuchQueue : kHelperRefused;
    const int jobId =
        ippGetInteger(ippFindAttribute(printed.response.get(), "job-id", IPP_TAG_INTEGER), 0);
    if (jobId <= 0)
        return kHelperJobQueued;
    say("job " + std::to_string(jobId));
    return followJob(http, printerUri, jobId, jobStateIn(printed.response.get()));
}
