// A window built while a screen reader runs, without telling it of every name given on the way.
#pragma once

namespace preop {

// While one lives, the names and descriptions given to widgets are not reported to a screen
// reader. Each is reported as it is set, and a screen reader processes every report in order
// before it speaks what comes after: a page built at its first showing gave Orca some two dozen
// reports to work through before the page's arrival, which was then heard three times as late
// as that of a page shown before. Nothing of a window being built has been read yet (the
// program answers no question of the screen reader's meanwhile), so a screen reader reads every
// name as it is set once it asks; a window already shown must still report its changes.
class BuiltQuietly {
public:
    BuiltQuietly();
    ~BuiltQuietly();
    BuiltQuietly(const BuiltQuietly&) = delete;
    BuiltQuietly& operator=(const BuiltQuietly&) = delete;
};

} // namespace preop
