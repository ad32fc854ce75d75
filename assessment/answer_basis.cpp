// The answer basis from the question catalogue: the captions the pages show, put in the few
// patterns that make an answer read on its own ("majeure heelkunde", "diabetes:
// insulinedependent").
#include "assessment/answer_basis.h"

#include "assessment/entered_answers.h"
#include "assessment/question_catalogue.h"
#include "assessment/wording.h"

namespace preop {

namespace {

constexpr const char* kCaptionOnly = nullptr;

} // namespace

BasisItem NamedAnswer(const catalogue::OptionQuestion& question, std::int16_t code)
{
    const catalogue::Naming& naming = question.naming;
    // Words by code win over the page's caption, which may not read on its own: obesity code 1
    // becomes "obees", not "ja". A code without an entry leaves the first text null.
    if (!naming.words.empty())
        return {kCaptionOnly, catalogue::CaptionOf(naming.words, code)};
    return {naming.pattern, question.caption(code)};
}

BasisItem NamedBox(const char* caption, const char* subOption)
{
    return subOption ? BasisItem{catalogue::kSubOptionPattern, caption, subOption}
                     : BasisItem{kCaptionOnly, caption};
}

std::vector<BasisItem> AnswerBasis(const AssessmentAnswers& answers)
{
    std::vector<BasisItem> items;
    items.reserve(24);
    // The walk follows the current ASA class, so an anemia answer still in the record is left out
    // for ASA 2 or 3.
    for (const EnteredRow& row : RowsOnPath(answers)) {
        if (row.option) {
            // The code is read from the record again because the row holds only the page's
            // caption; a null first text, as for code 0, gives no item.
            if (BasisItem item = NamedAnswer(*row.option, row.option->answer(answers)); item.first)
                items.push_back(item);
            continue;
        }
        for (const EnteredAnswer& box : row.answers)
            items.push_back(NamedBox(box.caption, box.subOption));
    }
    return items;
}

std::string BasisText(const BasisItem& item, const Wording& words)
{
    // A null piece becomes an empty string, so a pattern with %1 alone is filled from the same
    // two-element list.
    const auto word = [&](const char* dutch) {
        return dutch ? words(catalogue::kContext, dutch) : std::string();
    };
    const std::string first = word(item.first);
    return item.pattern ? Format(word(item.pattern), {first, word(item.second)}) : first;
}

} // namespace preop
