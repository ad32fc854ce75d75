// What was entered for the current patient, question by question along the patient's path, as
// the explanation shows it back: the chosen option, or the ticked boxes with their sub-options,
// each box marked when unticking it would leave the list as it is.
#pragma once

#include "answers.h"
#include "question_catalogue.h"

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

// One question on the path with its answers (none for a box question with nothing ticked), and
// the whole row in Dutch, as a form reads: "Leeftijd: 51 - 60", "Geneesmiddelen: diuretica;
// B-blokkers (geen invloed)", "Comorbiditeit: geen".
struct EnteredRow {
    const char* label; // the question's answer label
    bool boxes;        // a box question: nothing ticked shows as such
    std::vector<EnteredAnswer> answers;
    std::string text;
};

// The row as shown, every catalogue text of it through text(), which gives it in the language
// shown: the answer label and ": ", then the answers separated by "; ", a sub-option after its
// box's caption and ": ", the mark of a box without influence after the box (the separators, too,
// are catalogue texts).
template <typename Text> auto RowText(const EnteredRow& row, Text text) -> decltype(text(""))
{
    auto shown = text(row.label);
    if (row.boxes || !row.answers.empty())
        shown += text(catalogue::kLabelSeparator);
    bool first = true;
    for (const EnteredAnswer& answer : row.answers) {
        if (!first)
            shown += text(catalogue::kAnswerSeparator);
        first = false;
        shown += text(answer.caption);
        if (answer.subOption) {
            shown += text(catalogue::kSubOptionSeparator);
            shown += text(answer.subOption);
        }
        if (answer.noInfluence) {
            shown += " ";
            shown += text(catalogue::kNoInfluence);
        }
    }
    if (row.boxes && row.answers.empty())
        shown += text(catalogue::kNothingTicked);
    return shown;
}

// The rows of the path of the answers' ASA class; none outside the classes with a rule set.
std::vector<EnteredRow> EnteredAnswers(const AssessmentAnswers& answers);

// For every ticked box of the comorbidity and the medication page, whether unticking it, with
// its sub-options cleared as the page clears them, leaves the ASA 2/3 list unchanged: bit i for
// box i of the comorbidity page, bit kMedicationBoxBit + i for box i of the medication page, in
// page order. Each is the evaluation run again on the answers without that box.
inline constexpr unsigned kMedicationBoxBit = 10;
static_assert(std::size(catalogue::kComorbiditeitBoxes) <= kMedicationBoxBit &&
                  kMedicationBoxBit + std::size(catalogue::kGeneesmiddelenBoxes) <= 32,
              "every ticked box needs a bit of its own");
std::uint32_t WithoutInfluence(const AssessmentAnswers& answers);

} // namespace preop
