// The real message boxes: heap objects that die with the window they belong to (their event loop
// then ends as if the box were closed), with no minimise button, shown again if minimised all the
// same, answered by their close button when another X client destroys them, taking no key at once
// (the input guard's rule for a box appearing), and the only thing of the program that answers
// while open, accessibility actions and text included.
#pragma once

#include "ui/prompts.h"

class QWidget;

namespace preop {

class QtPrompts final : public Prompts {
public:
    void message(QWidget* parent, const QString& text) override;
    bool askToQuit(QWidget* parent, const QString& title, const QString& reason) override;
    void quit() override;
};

// The message box open now, if any: while it is, it keeps the keyboard.
QWidget* openBox();

// A window system may activate a page behind an open box (a click on the page on Wayland, where
// the compositor knows nothing of the box's modality) or hide the box without the program knowing
// (a compositor that minimises it whatever its hints say). The box then comes back in front with
// the keyboard: the page never holds the keyboard while it cannot answer, and the box can never
// be lost. Does nothing when no box is open.
void bringTheBoxBack();

} // namespace preop
