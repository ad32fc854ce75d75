// The end point of the start-up benchmark: the moment the program's first window becomes the
// active window. Both benchmark programs install the probe before their first window is shown.
#pragma once

#include <QObject>

namespace preop::bench {

// Watches the application for the first window to become active. Then it prints one line,
//   active <steady clock in ns> <window objectName or -> <width>x<height>
// on standard output and ends the event loop. The steady clock is CLOCK_MONOTONIC, the clock the
// runner reads just before it starts the process.
class FirstActivationProbe : public QObject {
public:
    FirstActivationProbe();
    ~FirstActivationProbe() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_seen = false;
};

} // namespace preop::bench
