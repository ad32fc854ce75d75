// The wizard: the page graph and what each step sets going. The rules kept here (the long form:
// docs/window-rules.md):
// - only the page on screen moves the wizard, and the window state is stored before every step,
//   also one that goes no further;
// - START starts the next patient afresh: every page as at its first showing, an open
//   calculator emptied, and what the program put on the clipboard or in the selection cleared;
// - a pop-up or the calculator is a side window: it stores nothing and leaves the page as it is;
// - a print leaves the page and its list as they are; a print that did not reach the spooler says
//   so, and a job still waiting is followed on through START, its failure named by the sheet's
//   own time.
#include "wizard/wizard.h"

#include "bmi/bmi_calculator_window.h"
#include "explanation/explanation_window.h"
#include "reference/reference.h"
#include "resources/picture_icon.h"
#include "sheet/printout.h"
#include "ui/input_guard.h"
#include "ui/prompts.h"
#include "ui/quiet_build.h"
#include "wizard/option_page.h"
#include "wizard/page_tables.h"
#include "wizard/result_page.h"
#include "wizard/start_up.h"
#include "wizard/wizard_p.h"

#include <QClipboard>
#include <QGuiApplication>

namespace preop {

namespace {

// The page graph, from the question catalogue: Next leads on along the question's branch or
// along the questions every patient answers, from the last of those to the first of the ASA
// class's branch (nowhere for a class without one), from the last question of a branch to the
// result page, and START from there to question 1. Previous goes back the same way; question 1
// and the result page have no Previous button.
constexpr std::size_t kResult = static_cast<std::size_t>(PageId::Onderzoeken);
static_assert(kResult == catalogue::kQuestionCount && kPageCount == kResult + 1,
              "one page per question of the catalogue, then the result page");

constexpr std::size_t indexOf(PageId id)
{
    return static_cast<std::size_t>(id);
}

// The nearest question on the branch (none: the questions every patient answers) after the
// question at index from, or before it.
constexpr std::optional<std::size_t> nextOn(std::optional<AsaBranch> branch, std::size_t from)
{
    for (std::size_t i = from + 1; i < catalogue::kQuestionCount; ++i)
        if (catalogue::kQuestions[i].branch == branch)
            return i;
    return std::nullopt;
}
constexpr std::optional<std::size_t> previousOn(std::optional<AsaBranch> branch, std::size_t from)
{
    for (std::size_t i = from; i-- > 0;)
        if (catalogue::kQuestions[i].branch == branch)
            return i;
    return std::nullopt;
}

// The page that Next leads to once the page's check has passed, or nothing when Next must go no
// further.
std::optional<PageId> nextPage(PageId from, const AssessmentAnswers& a)
{
    const std::size_t at = indexOf(from);
    if (at == kResult)
        return PageId::Leeftijd;
    const std::optional<AsaBranch> branch = catalogue::kQuestions[at].branch;
    std::optional<std::size_t> next = nextOn(branch, at);
    if (!next && !branch) {
        const std::optional<AsaBranch> patients = BranchOf(a.FrmAsa.asa);
        if (!patients)
            return std::nullopt;
        next = nextOn(patients, at);
    }
    return static_cast<PageId>(next.value_or(kResult));
}

constexpr std::optional<PageId> previousPage(PageId from)
{
    const std::size_t at = indexOf(from);
    if (at == kResult)
        return std::nullopt;
    const std::optional<AsaBranch> branch = catalogue::kQuestions[at].branch;
    std::optional<std::size_t> previous = previousOn(branch, at);
    if (!previous && branch)
        previous = previousOn(std::nullopt, at);
    if (!previous)
        return std::nullopt;
    return static_cast<PageId>(*previous);
}

} // namespace

Wizard::Wizard(Prompts& prompts, WizardRecord& record) : m_prompts(prompts), m_record(record)
{
    preparePictures();
    connect(&m_windows, &PageWindows::closeRequested, this, [this] { m_prompts.quit(); });
}

// The calculator has no owner, so that it is a window of its own; what the wizard opened goes
// with it.
Wizard::~Wizard()
{
    clearOwnClipboard();
    m_windows.forgetPages();
    delete m_calculator;
}

void Wizard::start()
{
    WizardPage* first = page(PageId::Leeftijd);
    m_windows.showFirst(first);
    warmUpFirstPaint(first);
}

void Wizard::bringToFront(const QString& token)
{
    m_windows.bringToFront(token);
}

std::unique_ptr<WizardPage> createPage(PageId id, AssessmentAnswers& a)
{
    if (id == PageId::Onderzoeken)
        return std::make_unique<ResultPage>(a);
    return createQuestionPage(static_cast<catalogue::QuestionId>(indexOf(id)), a,
                              previousPage(id).has_value());
}

WizardPage* Wizard::page(PageId id)
{
    auto& slot = m_pages[indexOf(id)];
    if (slot)
        return slot.get();
    const BuiltQuietly quietly;
    slot = createPage(id, m_record.answers);
    connectPage(id, slot.get());
    return slot.get();
}

void Wizard::connectPage(PageId id, WizardPage* page)
{
    m_windows.adopt(page);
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
        connect(result, &ResultPage::copyClicked, this, [this] { copyForRecord(); });
        connect(result, &ResultPage::explanationClicked, this,
                [this] { showExplanationWindow(m_record.answers); });
    }
}

std::optional<PageId> Wizard::target(PageId from, Direction direction) const
{
    return direction == Direction::Previous ? previousPage(from) : nextPage(from, m_record.answers);
}

void Wizard::navigate(PageId from, Direction direction)
{
    WizardPage* current = page(from);
    // Only the page on screen moves the wizard.
    if (!m_windows.isShown(current))
        return;
    // The window state is stored first, also when the step goes no further.
    m_windows.storeWindowState(current);

    if (direction == Direction::Next &&
        !static_cast<QuestionPage*>(current)->checkBeforeNext(m_prompts))
        return;
    if (direction == Direction::Start)
        restart();

    const std::optional<PageId> to = target(from, direction);
    if (!to)
        return;
    m_windows.changePage(current, page(*to));
}

void Wizard::restart()
{
    // Pages not created yet are in their start state already.
    for (const auto& existing : m_pages) {
        if (!existing)
            continue;
        existing->clearControls();
        // The focus as at the page's first showing: a control of the last patient's (an option
        // that an arrow key would move on from) must not be where the next patient starts.
        if (QWidget* first = existing->firstFocus())
            first->setFocus(Qt::OtherFocusReason);
    }
    // Whatever the controls' own handling did while they were cleared, every answer ends here.
    ResetAnswers(m_record.answers);
    // Nothing of one patient is shown for the next: an open calculator starts empty again.
    if (m_calculator)
        m_calculator->clear();
    // Nor pasted into the next one's record.
    clearOwnClipboard();
}

void Wizard::clearOwnClipboard()
{
    // The record copied, the list, an explanation, a box's text: what another program put there
    // since is not the program's to clear. The record is told by its item too, where the window
    // system says of no owner (the offscreen platform).
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard() || m_copied)
        clipboard->clear(QClipboard::Clipboard);
    if (clipboard->supportsSelection() && clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
}

void Wizard::copyForRecord()
{
    auto* result = static_cast<ResultPage*>(page(PageId::Onderzoeken));
    // Only the page on screen copies: its list is the one composed for the answers.
    if (!m_windows.isShown(result))
        return;
    const RecordCopy copy = result->recordCopy();
    if (copy.text.isEmpty())
        return;
    QMimeData* data = recordMimeData(copy);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    m_copied = data;
    result->showCopied();
}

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
    preop::showCalculator(m_calculator, m_prompts);
}

void Wizard::print()
{
    InputGuard& guard = m_windows.guard();
    const std::optional<quint64> press = guard.pressBeingHandled();
    // The page stays as it is, with its list, and can print again. A print that did not reach
    // the spooler says so: a sheet that never comes out must not pass unnoticed.
    auto* result = static_cast<ResultPage*>(page(PageId::Onderzoeken));
    const PrintSheet sheet = result->printSheet();
    PrintOutcome outcome;
    // The wait takes nothing in; a press that came from inside it all the same is part of it.
    m_printing = true;
    const bool printed = guard.runBusy([&] { outcome = printToDefaultPrinter(sheet); });
    m_printing = false;
    if (!printed)
        return;
    result->showPrinted(outcome);
    // A job still waiting or printing is followed on in the background, through START and the
    // next patient; one held for release is the printer's to give out.
    if (outcome.result == PrintResult::Queued && outcome.job > 0) {
        auto* followUp = new PrintFollowUp(outcome, this);
        connect(followUp, &PrintFollowUp::ended, this,
                [this, followUp, composed = sheet.composed](const PrintOutcome& end) {
                    followUp->deleteLater();
                    if (m_printing)
                        m_followedUpMeanwhile.append({end, composed});
                    else
                        printFollowedUp(end, composed);
                });
    }
    if (!outcome)
        m_prompts.message(result, printFailureText(outcome));
    guard.acted(Guarded::Print, press);
    for (const auto& [end, composed] : std::exchange(m_followedUpMeanwhile, {}))
        printFollowedUp(end, composed);
}

void Wizard::printFollowedUp(const PrintOutcome& outcome, const QDateTime& composed)
{
    // The line is the page's only while it shows the showing that printed the sheet.
    auto* result = static_cast<ResultPage*>(m_pages[indexOf(PageId::Onderzoeken)].get());
    const bool sameShowing =
        result && m_windows.isShown(result) && result->printSheet().composed == composed;
    if (outcome.result == PrintResult::Printed) {
        if (sameShowing)
            result->showPrinted(outcome);
        return;
    }
    // The sheet is named by the time it carries, whatever page is open now: nothing of a
    // patient goes into a box that may be shown over the next one's.
    const QString text = followUpFailureText(outcome, composed.toString(QStringLiteral("HH:mm")));
    if (text.isEmpty())
        return;
    if (sameShowing)
        result->showPrinted(outcome);
    m_prompts.message(shownPage(), text);
}

WizardPage* Wizard::shownPage() const
{
    for (const auto& existing : m_pages)
        if (m_windows.isShown(existing.get()))
            return existing.get();
    return nullptr;
}

} // namespace preop
