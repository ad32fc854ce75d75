// The program's start-up and run, shared by main() and the start-up benchmark.
#pragma once

class QApplication;

namespace preop {

// Sets the application up (ending, translations, fonts), shows question 1 and runs the event
// loop until the program ends. Returns the exit code.
int runProgram(QApplication& app);

} // namespace preop
