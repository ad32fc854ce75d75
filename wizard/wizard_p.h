// The wizard's pages as it builds them, for code that needs a page the wizard has not shown.
#pragma once

#include "assessment/answers.h"
#include "wizard/wizard.h"
#include "wizard/wizard_page.h"

#include <memory>

namespace preop {

// The page as the wizard creates it when it is first needed: hidden, its controls bound to the
// answers they set, and connected to nothing yet.
std::unique_ptr<WizardPage> createPage(PageId id, AssessmentAnswers& answers);

} // namespace preop
