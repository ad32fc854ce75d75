// The program: question 1 first, every other window when it is needed. It takes no arguments but
// --help and --version, which answer without a display (an inventory script asks the version);
// without a display, or with too few file descriptors free to start, it says so in one line
// instead of aborting in the toolkit.
#include "app/program.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr char kUsage[] =
    "Usage: preop [--help | --version]\n"
    "A decision aid for the preoperative work-up of surgical patients: up to seven questions,\n"
    "then the required investigations, printed on the default printer. See preop(1).\n"
    "A ward sets the language for every user in /etc/xdg/be.preop/preop.conf (language=nl\n"
    "or language=fr); otherwise the desktop's language decides.\n";

// Qt chooses the window system from these: without any of them it could only abort.
bool hasDisplay()
{
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

// While the application opens the display: Qt ends a program whose display it cannot open (a
// DISPLAY left over from another session, a compositor gone) with a fatal message and an abort.
// That becomes one line and exit status 1; everything else said meanwhile is passed on once the
// display is open.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
QList<HeldMessage> g_held;

void holdWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const char* display = std::getenv("WAYLAND_DISPLAY");
        if (!display || !*display)
            display = std::getenv("DISPLAY");
        std::fprintf(stderr, "preop: cannot open the display '%s'\n", display ? display : "");
        std::_Exit(1);
    }
    g_held.append({type, qFormatLogMessage(type, context, text)});
}

bool isKnownOption(const char* argument)
{
    for (const char* option : {"--help", "-h", "--version"})
        if (std::strcmp(argument, option) == 0)
            return true;
    return false;
}

// Without a file descriptor to spare, the toolkit or GLib aborts wherever it first wants one
// (GLib: "Creating pipes for GWakeup: Too many open files"), before the program could say why.
// Measured: started, the program holds 12 descriptors on the offscreen platform and 16 on X11
// with a session bus, the standard ones included; the accessibility bus adds a few, and a print
// needs 7 more at once while the print helper starts: about 26 in all, 32 free leave a margin.
constexpr int kDescriptorsToStart = 32;

// How many descriptors could still be opened, up to kDescriptorsToStart: as many are opened and
// closed again at once. Only a full table of descriptors counts; any other failure to open is
// not this check's to judge.
int freeDescriptors()
{
    int opened[kDescriptorsToStart];
    int count = 0;
    bool full = false;
    for (; count < kDescriptorsToStart; ++count) {
        opened[count] = ::open("/", O_PATH | O_CLOEXEC);
        if (opened[count] < 0) {
            full = errno == EMFILE || errno == ENFILE;
            break;
        }
    }
    for (int i = 0; i < count; ++i)
        ::close(opened[i]);
    return full ? count : kDescriptorsToStart;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            if (!isKnownOption(argv[i])) {
                std::fprintf(stderr, "preop: unknown option '%s'\n%s", argv[i], kUsage);
                return 2;
            }
        }
        // Each option answers alone.
        if (argc > 2) {
            std::fprintf(stderr, "preop: option '%s' cannot be combined with '%s'\n%s", argv[2],
                         argv[1], kUsage);
            return 2;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::puts("preop " PREOP_VERSION);
            return 0;
        }
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!hasDisplay()) {
        std::fputs("preop: no display to show the program on (DISPLAY and WAYLAND_DISPLAY are not "
                   "set)\n",
                   stderr);
        return 1;
    }
    if (const int available = freeDescriptors(); available < kDescriptorsToStart) {
        rlimit limit{};
        const std::string soft = ::getrlimit(RLIMIT_NOFILE, &limit) != 0 ? "?"
                                 : limit.rlim_cur == RLIM_INFINITY       ? "unlimited"
                                                                   : std::to_string(limit.rlim_cur);
        std::fprintf(stderr,
                     "preop: too few free file descriptors to start: %d of the %d needed "
                     "(ulimit -n %s)\n",
                     available, kDescriptorsToStart, soft.c_str());
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileOpening);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : std::as_const(g_held))
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
    g_held.clear();
    return preop::runProgram(app);
}
