// The wizard: works on its caller's record (the answers and the carried-over window state), owns
// the pages and the window policy over them, and moves between the pages in the order of the
// question catalogue, along the ASA class's branch.
#pragma once

#include "assessment/answers.h"
#include "assessment/question_catalogue.h"
#include "bmi/bmi_calculator_window.h"
#include "platform/printing.h"
#include "wizard/page_windows.h"

#include <QDateTime>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace preop {

class Prompts;
class WizardPage;

// The pages: one per question of the catalogue, by its QuestionId, then the result page.
enum class PageId {
    Leeftijd = int(catalogue::QuestionId::Leeftijd),
    Heelkunde = int(catalogue::QuestionId::Heelkunde),
    Asa = int(catalogue::QuestionId::Asa),
    Obees = int(catalogue::QuestionId::Obees),
    Anemie = int(catalogue::QuestionId::Anemie),
    Comorbiditeit = int(catalogue::QuestionId::Comorbiditeit),
    Geneesmiddelen = int(catalogue::QuestionId::Geneesmiddelen),
    Anesthesie = int(catalogue::QuestionId::Anesthesie),
    Onderzoeken = int(catalogue::kQuestionCount), // the last page
};
inline constexpr std::size_t kPageCount = static_cast<std::size_t>(PageId::Onderzoeken) + 1;

// What the wizard works on, owned by whoever runs it: the current patient's answers, and whether
// the page last left by a navigation was maximised, which START leaves as it is.
struct WizardRecord {
    AssessmentAnswers answers;
    bool maximaal = false;
};

class Wizard : public QObject {
    Q_OBJECT
public:
    // The record outlives the wizard: the pages write to it.
    Wizard(Prompts& prompts, WizardRecord& record);
    ~Wizard() override;

    // Shows question 1.
    void start();
    // The page on screen, and a box open on it, to the front: another start of the program, with
    // the compositor's token it was started with (may be empty).
    void bringToFront(const QString& token);

private:
    // Created hidden if it does not exist yet: pages are created when first needed.
    WizardPage* page(PageId id);

    enum class Direction { Next, Previous, Start };
    void navigate(PageId from, Direction direction);
    std::optional<PageId> target(PageId from, Direction direction) const;
    void connectPage(PageId id, WizardPage* page);
    void restart();
    void showInfo(PageId from);
    void showCalculator();
    void print();
    // The result page's record onto the clipboard.
    void copyForRecord();
    // What the program put on the clipboard or in the selection, while it is still there: the
    // next patient's record, or another program after this one ends, gets none of it.
    void clearOwnClipboard();
    // What became of a job followed after its print's wait, for the sheet composed then.
    void printFollowedUp(const PrintOutcome& outcome, const QDateTime& composed);
    WizardPage* shownPage() const;

    Prompts& m_prompts;
    WizardRecord& m_record;
    PageWindows m_windows{m_record.maximaal};
    std::array<std::unique_ptr<WizardPage>, kPageCount> m_pages;
    QPointer<BmiCalculatorWindow> m_calculator;
    // The last record copied, while the clipboard holds it (the clipboard deletes what it lets
    // go of).
    QPointer<QMimeData> m_copied;
    // Follow-ups that ended during a print's wait, told once the wait is over: the wait's own
    // event loop must not run a box.
    QList<std::pair<PrintOutcome, QDateTime>> m_followedUpMeanwhile;
    bool m_printing = false;
};

} // namespace preop
