// What a screen reader says at once, wherever the focus is: a notification that appears.
#pragma once

#include <QWidget>

namespace preop {

// Qt 6.4 tells of a changed name or description without the new text, which Orca cannot read,
// but a notification that appears is read as it appears. It has no size: nothing of it is drawn.
class Announcement final : public QWidget {
public:
    explicit Announcement(QWidget* parent);

    // Says the text; an empty one takes the last one back.
    void say(const QString& text);
};

} // namespace preop
