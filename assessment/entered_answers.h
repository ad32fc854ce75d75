// What was entered for the current patient, question by question along the patient's path, as
// the explanation shows it back: the chosen option, or the ticked boxes with their sub-options,
// each box marked when unticking it would leave the list as it is.
#pragma once

#include "assessment/answers.h"
#include "assessment/question_catalogue.h"
#include "assessment/wording.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace preop {

// One answer: an option, or a ticked box with its chosen sub-option. The texts are the
// catalogue's, to be shown as they are or through their translation.
struct EnteredAnswer {
    const char* caption;
    const char* subOption = nullptr; // the chosen sub-option of a box, if any
    bool noInfluence = false;        // unticking the box would leave the list unchanged

    friend bool operator==(const EnteredAnswer&, const EnteredAnswer&) = default;
};

// One question on the path with its answers (none for a box question with nothing ticked, none
// for an option question not answered).
struct EnteredRow {
    const char* label;                       // the question's answer label
    const catalogue::OptionQuestion* option; // the row's option question; null for boxes
    std::vector<EnteredAnswer> answers;
};

// The row as a form reads, in Dutch or in the wording given: the answer label and ": ", then
// the answers separated by "; ", a box with its sub-option as "%1: %2", the mark of a box
// without influence after the box, and "geen" for a box question with nothing ticked (the
// separators, too, are catalogue texts): "Leeftijd: 51 - 60", "Geneesmiddelen: diuretica;
// B-blokkers (lijst ongewijzigd zonder dit antwoord)", "Comorbiditeit: geen".
std::string RowText(const EnteredRow& row, const Wording& words = {});

// The same row in its parts: the answer label with its separator, and each answer as shown
// ("geen" for nothing ticked), for a layout that breaks lines only between two answers.
struct RowParts {
    std::string head;
    std::vector<std::string> answers;
};
RowParts RowTextParts(const EnteredRow& row, const Wording& words = {});

// The row's answers alone, as RowText gives them after the label: for a table of label and
// answers.
std::string RowAnswersText(const EnteredRow& row, const Wording& words = {});

// The rows of the questions on the path of the answers' ASA class, in page order, the boxes
// marked by withoutInfluence (bits as WithoutInfluence gives them): the one walk of the path
// behind the answers shown back and the answers a printed list rests on. Every class begins
// with age, surgery, ASA class and obesity; ASA 1, 2 and 3 go on along their pages.
std::vector<EnteredRow> RowsOnPath(const AssessmentAnswers& answers,
                                   std::uint32_t withoutInfluence = 0);

// The rows of the path of the answers' ASA class with the boxes without influence marked; none
// outside the classes with a rule set.
std::vector<EnteredRow> EnteredAnswers(const AssessmentAnswers& answers);

// For every ticked box of the comorbidity and the medication page, whether unticking it, with
// its sub-options cleared as the page clears them, leaves the ASA 2/3 list unchanged: bit i for
// box i of the comorbidity page, bit kMedicationBoxBit + i for box i of the medication page, in
// page order. Each is the evaluation run again on the answers without that box.
inline constexpr unsigned kMedicationBoxBit = std::size(catalogue::kComorbiditeitBoxes);
static_assert(kMedicationBoxBit + std::size(catalogue::kGeneesmiddelenBoxes) <= 32,
              "every ticked box needs a bit of its own");
std::uint32_t WithoutInfluence(const AssessmentAnswers& answers);

} // namespace preop
