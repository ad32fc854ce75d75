// The answer basis from the question catalogue: the captions the pages show, put in the few
// patterns that make an answer read on its own ("majeure heelkunde", "diabetes:
// insulinedependent").
#include "answer_basis.h"

#include "question_catalogue.h"

namespace preop {

namespace {

constexpr const char* kCaptionOnly = nullptr;

// An option question's answer in a pattern; nothing when it was not answered.
void addOption(std::vector<BasisItem>& items, const char* pattern,
               const catalogue::OptionQuestion& question, const AssessmentAnswers& answers)
{
    if (const char* caption = question.caption(question.answer(answers)))
        items.push_back({pattern, caption});
}

// A yes/no answer by one of two fixed texts; nothing when it was not answered.
void addYesNo(std::vector<BasisItem>& items, std::int16_t answer, const char* yes, const char* no)
{
    if (answer == JaNee::Ja)
        items.push_back({yes});
    else if (answer == JaNee::Nee)
        items.push_back({no});
}

// The ticked boxes of a page in page order, a chosen sub-option after its box.
template <typename Group>
void addBoxes(std::vector<BasisItem>& items, const catalogue::BoxQuestion<Group>& question,
              const AssessmentAnswers& answers)
{
    const Group& group = answers.*question.group;
    for (const catalogue::Box<Group>& box : question.boxes) {
        if (!(group.*box.flag))
            continue;
        if (const char* subOption = box.chosenSubOption(group))
            items.push_back({catalogue::kSubOptionPattern, box.caption, subOption});
        else
            items.push_back({kCaptionOnly, box.caption});
    }
}

} // namespace

std::vector<BasisItem> AnswerBasis(const AssessmentAnswers& answers)
{
    std::vector<BasisItem> items;
    items.reserve(24);
    addOption(items, catalogue::kAgePattern, catalogue::kLeeftijd, answers);
    addOption(items, catalogue::kSurgeryPattern, catalogue::kHeelkunde, answers);
    addOption(items, kCaptionOnly, catalogue::kAsa, answers);
    addYesNo(items, answers.FrmObees.obees, catalogue::kObese,
             QT_TRANSLATE_NOOP("Vragenlijst", "niet obees"));

    switch (answers.FrmAsa.asa) {
    case Asa::Asa1:
        addYesNo(items, answers.FrmAnemie.anemie,
                 QT_TRANSLATE_NOOP("Vragenlijst", "anemie of recent bloedverlies"),
                 QT_TRANSLATE_NOOP("Vragenlijst", "geen anemie of recent bloedverlies"));
        break;
    case Asa::Asa2:
    case Asa::Asa3:
        addBoxes(items, catalogue::kComorbiditeit, answers);
        addBoxes(items, catalogue::kGeneesmiddelen, answers);
        switch (answers.FrmAnesthesie.anesthesie) {
        case Anesthesie::Algemene:
            items.push_back({QT_TRANSLATE_NOOP("Vragenlijst", "algemene anesthesie")});
            break;
        case Anesthesie::Locoregionale:
            items.push_back({QT_TRANSLATE_NOOP("Vragenlijst", "locoregionale anesthesie")});
            break;
        case Anesthesie::Onbekend:
            items.push_back({QT_TRANSLATE_NOOP("Vragenlijst", "anesthesie onbekend")});
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return items;
}

std::string BasisText(const BasisItem& item)
{
    if (!item.pattern)
        return item.first ? item.first : "";
    std::string text;
    for (const char* c = item.pattern; *c; ++c) {
        if (c[0] == '%' && (c[1] == '1' || c[1] == '2')) {
            const char* argument = c[1] == '1' ? item.first : item.second;
            text += argument ? argument : "";
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

} // namespace preop
