// The wizard: owns the answers, the carried-over window state and the pages, and moves between
// the pages along one table of next and previous pages.
#pragma once

#include "answers.h"
#include "bmi_calculator_window.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

namespace preop {

class Prompts;
class WizardPage;
class QuestionPage;
class ResultPage;
class BmiCalculatorWindow;

enum class PageId {
    Leeftijd,
    Heelkunde,
    Asa,
    Obees,
    Anemie,
    Comorbiditeit,
    Geneesmiddelen,
    Anesthesie,
    Onderzoeken,
};
inline constexpr std::size_t kPageCount = 9;

class Wizard : public QObject {
    Q_OBJECT
public:
    explicit Wizard(Prompts& prompts);
    ~Wizard() override;

    // Shows question 1.
    void start();

    const AssessmentAnswers& answers() const { return answers_; }
    bool maximaal() const { return maximaal_; }

    // The page if it has been created, else null; pages are created when first shown.
    WizardPage* existingPage(PageId id) const;
    // The page, created hidden if it does not exist yet.
    WizardPage* page(PageId id);

    // The BMI calculator while it is open, else null.
    BmiCalculatorWindow* calculator() const;

    // The calculator window while it is open.

private:
    enum class Direction { Next, Previous, Start };
    void navigate(PageId from, Direction direction);
    std::optional<PageId> target(PageId from, Direction direction) const;
    void connectPage(PageId id, WizardPage* page);
    void restart();
    void showInfo(PageId from);
    void showCalculator();
    void print();

    Prompts& prompts_;
    AssessmentAnswers answers_;
    bool maximaal_ = false;
    std::array<std::unique_ptr<WizardPage>, kPageCount> pages_;
    QPointer<BmiCalculatorWindow> calculator_;
};

} // namespace preop
