// The answers a list of required tests rests on, as the printout names them under "Op basis
// van:": in page order, each in the words of the question catalogue, so that a sheet can be
// checked against the patient it belongs to.
#pragma once

#include "assessment/answers.h"
#include "assessment/question_catalogue.h"
#include "assessment/wording.h"

#include <cstdint>
#include <string>
#include <vector>

namespace preop {

// One answer: a text of the catalogue's context in which %1 and %2, where present, stand for
// the catalogue texts first and second ("leeftijd %1" with "51 - 60"), or, without a pattern,
// first alone ("ASA 2"). Every pointer is a catalogue literal or null, so that the interface can
// show each piece in its translation.
struct BasisItem {
    const char* pattern;
    const char* first = nullptr;
    const char* second = nullptr;

    friend bool operator==(const BasisItem&, const BasisItem&) = default;
};

// An answer named on its own, as the sheet and the reasons of the rule sets name it: an option
// question's answer by the code ("leeftijd 51 - 60", "majeure heelkunde", "ASA 2", "obees",
// "algemene anesthesie"; no first text for a code the question has not), a box with its chosen
// sub-option, if any ("diabetes: insulinedependent", "nierlijden").
BasisItem NamedAnswer(const catalogue::OptionQuestion& question, std::int16_t code);
BasisItem NamedBox(const char* caption, const char* subOption = nullptr);

// The age caption, the surgery, the ASA class, obese or not; then for ASA 1 the anemia answer,
// for ASA 2 and 3 every ticked comorbidity (with its chosen sub-option), every ticked drug and
// the anesthesia. A question not answered (code 0) gives no item.
std::vector<BasisItem> AnswerBasis(const AssessmentAnswers& answers);

// The item with its pattern filled in: in Dutch, or in the wording given.
std::string BasisText(const BasisItem& item, const Wording& words = {});

} // namespace preop
