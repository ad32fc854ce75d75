// The answer basis from the question catalogue: the captions the pages show, put in the few
// patterns that make an answer read on its own ("majeure heelkunde", "diabetes:
// insulinedependent").
#include "answer_basis.h"

#include "question_catalogue.h"
#include "wording.h"

namespace preop {

namespace {

constexpr const char* kCaptionOnly = nullptr;

// The basis texts of the yes/no and anesthesia answers, by code: these name the answer in words
// of their own rather than by the option's caption.
constexpr catalogue::Option kObeesTexts[] = {
    {JaNee::Ja, catalogue::kObese},
    {JaNee::Nee, QT_TRANSLATE_NOOP("Vragenlijst", "niet obees")},
};
constexpr catalogue::Option kAnemieTexts[] = {
    {JaNee::Ja, QT_TRANSLATE_NOOP("Vragenlijst", "anemie of recent bloedverlies")},
    {JaNee::Nee, QT_TRANSLATE_NOOP("Vragenlijst", "geen anemie of recent bloedverlies")},
};
constexpr catalogue::Option kAnesthesieTexts[] = {
    {Anesthesie::Algemene, QT_TRANSLATE_NOOP("Vragenlijst", "algemene anesthesie")},
    {Anesthesie::Locoregionale, QT_TRANSLATE_NOOP("Vragenlijst", "locoregionale anesthesie")},
    {Anesthesie::Onbekend, QT_TRANSLATE_NOOP("Vragenlijst", "anesthesie onbekend")},
};

// An option question's answer as an item; nothing when it was not answered.
BasisItem OptionItem(const catalogue::OptionQuestion& question, std::int16_t code)
{
    const auto own = [code](std::span<const catalogue::Option> texts) {
        return BasisItem{kCaptionOnly, catalogue::CaptionOf(texts, code)};
    };
    if (&question == &catalogue::kLeeftijd)
        return {catalogue::kAgePattern, question.caption(code)};
    if (&question == &catalogue::kHeelkunde)
        return {catalogue::kSurgeryPattern, question.caption(code)};
    if (&question == &catalogue::kObees)
        return own(kObeesTexts);
    if (&question == &catalogue::kAnemie)
        return own(kAnemieTexts);
    if (&question == &catalogue::kAnesthesie)
        return own(kAnesthesieTexts);
    return {kCaptionOnly, question.caption(code)};
}

} // namespace

std::vector<BasisItem> AnswerBasis(const AssessmentAnswers& answers)
{
    std::vector<BasisItem> items;
    items.reserve(24);
    catalogue::ForEachQuestionOnPath(
        answers.FrmAsa.asa,
        [&](const catalogue::OptionQuestion& question) {
            if (BasisItem item = OptionItem(question, question.answer(answers)); item.first)
                items.push_back(item);
        },
        [&](const auto& question) {
            catalogue::ForEachTickedBox(
                question, answers, [&](const auto& box, std::size_t, const char* subOption) {
                    if (subOption)
                        items.push_back({catalogue::kSubOptionPattern, box.caption, subOption});
                    else
                        items.push_back({kCaptionOnly, box.caption});
                });
        });
    return items;
}

std::string BasisText(const BasisItem& item, const Wording& words)
{
    const auto word = [&](const char* dutch) {
        return dutch ? words(catalogue::kContext, dutch) : std::string();
    };
    const std::string first = word(item.first);
    return item.pattern ? Format(word(item.pattern), {first, word(item.second)}) : first;
}

} // namespace preop
