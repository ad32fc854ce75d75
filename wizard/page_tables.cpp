// Where each option question's controls sit and what they are called; the texts and codes
// are the question catalogue's.
#include "wizard/page_tables.h"

#include "wizard/comorbidity_page.h"
#include "wizard/medication_page.h"

namespace preop {

// The table is built on the first call and lives until the program ends, which the page relies on:
// OptionPage keeps a reference to it, not a copy. Each pair is top and width in twips, in the
// order of the question's options, because the page matches them by index. Tops must ascend: the
// group's container runs from the first top to the last plus 495, here 3600 + 495 - 1080 = 3015
// high.
const OptionPageTable& leeftijdTable()
{
    static const OptionPageTable table{
        u"FrmLeeftijd",       u"OptLeeftijd",
        catalogue::kLeeftijd, {{1080, 855}, {1710, 975}, {2340, 975}, {2970, 975}, {3600, 855}},
        ExtraButton::None,
    };
    return table;
}

// The widest option sets the container's width, so it spans 600 to 3975 and passes the Info
// button's left edge at 3735. The options beside the button stay clear of it by their own widths:
// the first ends at 600 + 1935 = 2535.
const OptionPageTable& heelkundeTable()
{
    static const OptionPageTable table{
        u"FrmHeelkunde",
        u"OptHeelkunde",
        catalogue::kHeelkunde,
        // The last option is wider than its Dutch caption needs: its French one needs the room.
        {{1080, 1935}, {1710, 1215}, {2340, 1575}, {2970, 1215}, {3600, 3375}},
        ExtraButton::Info,
    };
    return table;
}

const OptionPageTable& asaTable()
{
    static const OptionPageTable table{
        u"FrmAsa",         u"OptAsa",
        catalogue::kAsa,   {{1080, 975}, {1710, 975}, {2340, 975}, {2970, 975}},
        ExtraButton::Info,
    };
    return table;
}

const OptionPageTable& obeesTable()
{
    static const OptionPageTable table{
        u"FrmObees",
        u"OptObees",
        catalogue::kObees,
        {{1080, 975}, {1710, 855}},
        ExtraButton::Calculator,
    };
    return table;
}

const OptionPageTable& anemieTable()
{
    static const OptionPageTable table{
        u"FrmAnemie",      u"OptAnemie", catalogue::kAnemie, {{1080, 975}, {1710, 855}},
        ExtraButton::None,
    };
    return table;
}

const OptionPageTable& anesthesieTable()
{
    static const OptionPageTable table{
        u"FrmAnesthesie",
        u"OptAnesthesie",
        catalogue::kAnesthesie,
        // The last option is wider than its Dutch caption needs: its French one needs the room.
        {{1080, 1455}, {1710, 1575}, {2340, 1815}},
        ExtraButton::None,
    };
    return table;
}

namespace {

using PageMaker = std::unique_ptr<QuestionPage> (*)(AssessmentAnswers&, bool hasPrevious);

// The table's accessor is a template argument, so each instantiation is a plain function without
// captures and fits the PageMaker pointer.
template <const OptionPageTable& (*Table)()>
std::unique_ptr<QuestionPage> optionPage(AssessmentAnswers& answers, bool hasPrevious)
{
    const OptionPageTable& table = Table();
    // The page writes the chosen code straight into this field of answers, so answers must outlive
    // the page.
    return std::make_unique<OptionPage>(table, table.question.field(answers), hasPrevious);
}

template <typename Page, const auto& Question>
std::unique_ptr<QuestionPage> boxPage(AssessmentAnswers& answers, bool hasPrevious)
{
    return std::make_unique<Page>(answers.*Question.group, hasPrevious);
}

// The page of every question, indexed by its QuestionId.
struct QuestionPageEntry {
    // Read by the compile-time check alone; the lookup goes by position.
    catalogue::QuestionId question;
    PageMaker make;
};
constexpr QuestionPageEntry kQuestionPages[] = {
    {catalogue::QuestionId::Leeftijd, optionPage<leeftijdTable>},
    {catalogue::QuestionId::Heelkunde, optionPage<heelkundeTable>},
    {catalogue::QuestionId::Asa, optionPage<asaTable>},
    {catalogue::QuestionId::Obees, optionPage<obeesTable>},
    {catalogue::QuestionId::Anemie, optionPage<anemieTable>},
    {catalogue::QuestionId::Comorbiditeit, boxPage<ComorbidityPage, catalogue::kComorbiditeit>},
    {catalogue::QuestionId::Geneesmiddelen, boxPage<MedicationPage, catalogue::kGeneesmiddelen>},
    {catalogue::QuestionId::Anesthesie, optionPage<anesthesieTable>},
};

// Swapping the Obees and Anemie entries, for instance, would put id 4 at index 3 and stop the
// build.
constexpr bool everyQuestionItsPage()
{
    if (std::size(kQuestionPages) != catalogue::kQuestionCount)
        return false;
    for (std::size_t i = 0; i < std::size(kQuestionPages); ++i)
        if (std::size_t(kQuestionPages[i].question) != i)
            return false;
    return true;
}
static_assert(everyQuestionItsPage(), "one page per question of the catalogue, in its order");

} // namespace

// The id indexes the array without a range check, so it must be one of the catalogue's questions.
std::unique_ptr<QuestionPage> createQuestionPage(catalogue::QuestionId id,
                                                 AssessmentAnswers& answers, bool hasPrevious)
{
    return kQuestionPages[std::size_t(id)].make(answers, hasPrevious);
}

} // namespace preop
