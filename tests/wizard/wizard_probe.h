// The tests' view into the wizard: what a test reads (the answers, the carried window state, the
// pages and the calculator) without the product's interface offering it.
#pragma once

#include "wizard/wizard.h"

namespace preop {

class WizardProbe {
public:
    static const AssessmentAnswers& answers(const Wizard& wizard) { return wizard.m_answers; }
    static bool maximaal(const Wizard& wizard) { return wizard.m_maximaal; }
    // The page if it has been created, else null.
    static WizardPage* existingPage(const Wizard& wizard, PageId id)
    {
        return wizard.existingPage(id);
    }
    // The page, created hidden if it does not exist yet.
    static WizardPage* page(Wizard& wizard, PageId id) { return wizard.page(id); }
    // The BMI calculator while it is open, else null.
    static BmiCalculatorWindow* calculator(const Wizard& wizard) { return wizard.m_calculator; }
};

} // namespace preop
