// The program's windows on screen, as a test looks for them.
#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

namespace preop::testing {

inline QList<QWidget*> visibleTopLevels()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windows.append(window);
    return windows;
}

// The visible top-level window of that object name, or null.
inline QWidget* visibleTopLevel(const QString& name)
{
    for (QWidget* window : visibleTopLevels())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

} // namespace preop::testing
