// The "Toelichting" window of the result page: every line of the result, each with the reasons
// the rule set gives for it.
#pragma once

#include <QtGlobal>

class QWidget;

namespace preop {

// The window's name, and that of the result page's button that opens it; in Dutch, shown in the
// user's language (context "preop::ResultPage").
inline constexpr char kExplanationName[] = QT_TRANSLATE_NOOP("preop::ResultPage", "Toelichting");

struct AssessmentAnswers;

// Builds the window from the answers as they are now, shows it centred on the screen, without
// owner and not modal, and makes it the active window. It closes when another window of the
// program becomes active or on Escape, and deletes itself when it closes; callers keep at most a
// QPointer to it.
QWidget* showExplanationWindow(const AssessmentAnswers& answers);

} // namespace preop
