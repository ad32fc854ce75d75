#include "wizard.h"

#include "bmi_calculator_window.h"
#include "comorbidity_page.h"
#include "explanation_window.h"
#include "medication_page.h"
#include "option_page.h"
#include "page_tables.h"
#include "printing.h"
#include "prompts.h"
#include "reference.h"
#include "result_page.h"

// Registers the embedded pictures; the resource lives in a static library.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace preop {

namespace {

// The page graph. next returns the page that Next leads to once the page's check has passed, or
// nothing when Next must go no further.
struct Route {
    std::optional<PageId> (*next)(const AssessmentAnswers&);
    std::optional<PageId> previous;
};

template <PageId Target> std::optional<PageId> always(const AssessmentAnswers&)
{
    return Target;
}

// After question 4 the ASA class chooses the path.
std::optional<PageId> afterObesity(const AssessmentAnswers& a)
{
    switch (a.FrmAsa.asa) {
    case 1:
        return PageId::Anemie;
    case 2:
    case 3:
        return PageId::Comorbiditeit;
    default:
        return std::nullopt;
    }
}

constexpr std::array<Route, kPageCount> kRoutes = {{
    /* Leeftijd */ {always<PageId::Heelkunde>, std::nullopt},
    /* Heelkunde */ {always<PageId::Asa>, PageId::Leeftijd},
    /* Asa */ {always<PageId::Obees>, PageId::Heelkunde},
    /* Obees */ {afterObesity, PageId::Asa},
    /* Anemie */ {always<PageId::Onderzoeken>, PageId::Obees},
    /* Comorbiditeit */ {always<PageId::Geneesmiddelen>, PageId::Obees},
    /* Geneesmiddelen */ {always<PageId::Anesthesie>, PageId::Comorbiditeit},
    /* Anesthesie */ {always<PageId::Onderzoeken>, PageId::Geneesmiddelen},
    /* Onderzoeken: START */ {always<PageId::Leeftijd>, std::nullopt},
}};

std::size_t indexOf(PageId id)
{
    return static_cast<std::size_t>(id);
}

} // namespace

Wizard::Wizard(Prompts& prompts) : prompts_(prompts)
{
    initPictures();
}

Wizard::~Wizard() = default;

void Wizard::start()
{
    page(PageId::Leeftijd)->showAndActivate();
}

WizardPage* Wizard::existingPage(PageId id) const
{
    return pages_[indexOf(id)].get();
}

WizardPage* Wizard::page(PageId id)
{
    auto& slot = pages_[indexOf(id)];
    if (slot)
        return slot.get();

    auto& a = answers_;
    switch (id) {
    case PageId::Leeftijd:
        slot = std::make_unique<OptionPage>(leeftijdTable(), a.FrmLeeftijd.leeftijd, maximaal_);
        break;
    case PageId::Heelkunde:
        slot = std::make_unique<OptionPage>(heelkundeTable(), a.FrmHeelkunde.heelkunde, maximaal_);
        break;
    case PageId::Asa:
        slot = std::make_unique<OptionPage>(asaTable(), a.FrmAsa.asa, maximaal_);
        break;
    case PageId::Obees:
        slot = std::make_unique<OptionPage>(obeesTable(), a.FrmObees.obees, maximaal_);
        break;
    case PageId::Anemie:
        slot = std::make_unique<OptionPage>(anemieTable(), a.FrmAnemie.anemie, maximaal_);
        break;
    case PageId::Comorbiditeit:
        slot = std::make_unique<ComorbidityPage>(a.FrmComorbiditeit, maximaal_);
        break;
    case PageId::Geneesmiddelen:
        slot = std::make_unique<MedicationPage>(a.FrmGeneesmiddelen, maximaal_);
        break;
    case PageId::Anesthesie:
        slot =
            std::make_unique<OptionPage>(anesthesieTable(), a.FrmAnesthesie.anesthesie, maximaal_);
        break;
    case PageId::Onderzoeken:
        slot = std::make_unique<ResultPage>(answers_, maximaal_);
        break;
    }
    connectPage(id, slot.get());
    return slot.get();
}

void Wizard::connectPage(PageId id, WizardPage* page)
{
    connect(page, &WizardPage::closeRequested, this, [this] { prompts_.quit(); });
    if (auto* question = qobject_cast<QuestionPage*>(page)) {
        connect(question, &QuestionPage::nextClicked, this,
                [this, id] { navigate(id, Direction::Next); });
        connect(question, &QuestionPage::previousClicked, this,
                [this, id] { navigate(id, Direction::Previous); });
    }
    if (auto* options = qobject_cast<OptionPage*>(page)) {
        connect(options, &OptionPage::infoClicked, this, [this, id] { showInfo(id); });
        connect(options, &OptionPage::calculatorClicked, this, [this] { showCalculator(); });
    }
    if (auto* result = qobject_cast<ResultPage*>(page)) {
        connect(result, &ResultPage::startClicked, this,
                [this, id] { navigate(id, Direction::Start); });
        connect(result, &ResultPage::printClicked, this, [this] { print(); });
        connect(result, &ResultPage::explanationClicked, this,
                [this] { showExplanationWindow(answers_); });
    }
}

std::optional<PageId> Wizard::target(PageId from, Direction direction) const
{
    const Route& route = kRoutes[indexOf(from)];
    return direction == Direction::Previous ? route.previous : route.next(answers_);
}

void Wizard::navigate(PageId from, Direction direction)
{
    WizardPage* current = page(from);
    // The window state is stored first, also when the step goes no further.
    maximaal_ = current->isMaximisedState();

    if (direction == Direction::Next &&
        !static_cast<QuestionPage*>(current)->checkBeforeNext(prompts_))
        return;
    if (direction == Direction::Start)
        restart();

    const std::optional<PageId> to = target(from, direction);
    if (!to)
        return;
    // The target is shown before this page is hidden: a wizard page is visible at every moment.
    page(*to)->showAndActivate();
    current->hide();
}

void Wizard::restart()
{
    // Pages not created yet are in their start state already.
    for (const auto& existing : pages_)
        if (existing)
            existing->clearControls();
    // Whatever the controls' own handling did while they were cleared, every answer ends here.
    ResetAnswers(answers_);
}

} // namespace preop

namespace preop {

void Wizard::showInfo(PageId from)
{
    // The pop-up is a side window: nothing is stored and the page stays.
    if (from == PageId::Heelkunde)
        showHeelkundeInfo();
    else if (from == PageId::Asa)
        showAsaInfo();
}

void Wizard::showCalculator()
{
    // A side window too: opened once, shown again with its texts while it is open.
    preop::showCalculator(calculator_, prompts_);
}

BmiCalculatorWindow* Wizard::calculator() const
{
    return calculator_;
}

void Wizard::print()
{
    // A failed print is abandoned without a message; the page stays as it is.
    auto* result = static_cast<ResultPage*>(page(PageId::Onderzoeken));
    printToDefaultPrinter(printText(result->onderzoeken()));
}

} // namespace preop
