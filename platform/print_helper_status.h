// How the print helper (preop-print) ends: 0 once the spooler has accepted the job, otherwise the
// cause that kept the print from the spooler. Shared by the helper and the program, which words
// each cause for its user.
#pragma once

namespace preop {

enum PrintHelperStatus : int {
    kHelperPrinted = 0,
    kHelperNoConnection = 2, // the spooler's address does not resolve, or nothing listens there
    kHelperNoDefault = 3,    // no queue set, and the spooler has no default either
    kHelperNoSuchQueue = 4,  // the queue set, or the default it named, is not on the spooler
    kHelperNoDocument = 5,   // the program sent an empty document
    kHelperRefused = 6,      // the spooler broke off or refused a request
};

} // namespace preop
