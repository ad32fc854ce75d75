// The program: question 1 first, every other window when it is needed.
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return preop::runProgram(app);
}
