// How the print helper (preop-print) ends: 0 once the spooler has printed the job, otherwise what
// kept the print from the spooler or became of the job there. Shared by the helper and the
// program, which words each cause for its user.
#pragma once

namespace preop {

enum PrintHelperStatus : int {
    kHelperPrinted = 0,
    kHelperNoConnection = 2, // the spooler's address does not resolve, or nothing listens there
    kHelperNoDefault = 3,    // no queue set, and the spooler has no default either
    kHelperNoSuchQueue = 4,  // the queue set, or the default it named, is not on the spooler
    kHelperNoDocument = 5,   // the program sent an empty document
    kHelperRefused = 6,      // the spooler broke off or refused a request
    kHelperStopped = 7,      // the queue is stopped (printer-state stopped): nothing was sent
    kHelperNotAccepting = 8, // the queue takes no jobs (printer-is-accepting-jobs false)
    kHelperJobFailed = 9,    // the spooler took the job, then aborted or canceled it
    kHelperJobHeld = 10,     // the spooler holds the job until it is released
    kHelperJobQueued = 11,   // the spooler took the job; what became of it could not be read
};

} // namespace preop
