// The two rule sets that turn the answers into the list of required investigations.
#pragma once

#include "answers.h"

#include <string>

namespace preop {

// ASA 1: reads leeftijd, obees, heelkunde and the anemia question (FrmAnemie.anemie).
std::string ComputeTestsAsa1(const AssessmentAnswers& answers);

// ASA 2 and 3: reads leeftijd, heelkunde, asa, obees, the comorbidities (all but
// revascularisatie), the nine medication fields and anesthesie.
std::string ComputeTestsAsa23(const AssessmentAnswers& answers);

} // namespace preop
