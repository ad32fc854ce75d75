// The program: question 1 first, every other window when it is needed. It takes no arguments but
// --help and --version, which answer without a display (an inventory script asks the version);
// without a display it says so in one line instead of aborting in the toolkit.
#include "wizard/program.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "Usage: preop [--help | --version]\n"
    "A decision aid for the preoperative work-up of surgical patients: up to seven questions,\n"
    "then the required investigations, printed on the default printer. See preop(1).\n";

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

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        const bool alone = argc == 2;
        if (alone && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (alone && std::strcmp(argv[1], "--version") == 0) {
            std::puts("preop " PREOP_VERSION);
            return 0;
        }
        std::fprintf(stderr, "preop: unknown option '%s'\n%s", argv[1], kUsage);
        return 2;
    }
    if (!hasDisplay()) {
        std::fputs("preop: no display to show the program on (DISPLAY and WAYLAND_DISPLAY are not "
                   "set)\n",
                   stderr);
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
