// The program's start-up, ending as soon as question 1 is the active window: the measured side
// of the start-up benchmark. Everything but the probe is the program's own main().
#include "app/program.h"
#include "bench/startup_probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    preop::bench::FirstActivationProbe probe;
    return preop::runProgram(app);
}
