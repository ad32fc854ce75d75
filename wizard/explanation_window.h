// The "Toelichting" window of the result page: every line of the result, each with the reasons
// the rule set gives for it.
#pragma once

class QWidget;

namespace preop {

struct AssessmentAnswers;

// Builds the window from the answers as they are now, shows it centred on the screen, without
// owner and not modal, and makes it the active window. It closes when another window of the
// program becomes active or on Escape, and deletes itself when it closes; callers keep at most a
// QPointer to it.
QWidget* showExplanationWindow(const AssessmentAnswers& answers);

} // namespace preop
