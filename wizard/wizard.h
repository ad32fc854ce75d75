// The wizard: owns the answers, the carried-over window state, the pages and the window policy
// over them, and moves between the pages along one table of next and previous pages.
#pragma once

#include "assessment/answers.h"
#include "bmi/bmi_calculator_window.h"
#include "wizard/page_windows.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

namespace preop {

class Prompts;
class WizardPage;

enum class PageId {
    Leeftijd,
    Heelkunde,
    Asa,
    Obees,
    Anemie,
    Comorbiditeit,
    Geneesmiddelen,
    Anesthesie,
    Onderzoeken, // the last page
};
inline constexpr std::size_t kPageCount = static_cast<std::size_t>(PageId::Onderzoeken) + 1;

class Wizard : public QObject {
    Q_OBJECT
public:
    explicit Wizard(Prompts& prompts);
    ~Wizard() override;

    // Shows question 1.
    void start();
    // The page on screen, and a box open on it, to the front: another start of the program.
    void bringToFront();

private:
    // The tests' view (tests/wizard/wizard_probe.h).
    friend class WizardProbe;

    WizardPage* existingPage(PageId id) const;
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

    Prompts& m_prompts;
    AssessmentAnswers m_answers;
    bool m_maximaal = false;
    PageWindows m_windows{m_maximaal};
    std::array<std::unique_ptr<WizardPage>, kPageCount> m_pages;
    QPointer<BmiCalculatorWindow> m_calculator;
};

} // namespace preop
