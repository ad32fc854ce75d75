// The services that stop the flow of the program: modal message boxes and ending the program.
// The program uses QtPrompts (ui/message_boxes.h); tests put a recording implementation in
// its place.
#pragma once

#include "ui/line_break.h"

#include <QCoreApplication>
#include <QString>
#include <QStringView>

class QWidget;

namespace preop {

class Prompts {
public:
    virtual ~Prompts() = default;

    // A modal box with the text, one OK button, no icon and the title " ".
    virtual void message(QWidget* parent, const QString& text) = 0;

    // The exclusion prompt: title the excluded choice, text the reason line, a line break and
    // the question whether to close the program; Yes (first) and No (preselected:
    // a slip keeps the patient), no icon.
    // Returns true for Yes.
    virtual bool askToQuit(QWidget* parent, const QString& title, const QString& reason) = 0;

    // Ends the program at once: no further window stays.
    virtual void quit() = 0;
};

inline constexpr char kQuitQuestion[] =
    QT_TRANSLATE_NOOP("preop::Prompts", "Wilt u het programma afsluiten?");
inline constexpr QStringView kMessageTitle = u" ";

// The whole text of an exclusion prompt.
inline QString exclusionText(const QString& reason)
{
    return reason + kCrLf + QCoreApplication::translate("preop::Prompts", kQuitQuestion);
}

// The program's own implementation, QtPrompts, is in ui/message_boxes.h.

} // namespace preop
