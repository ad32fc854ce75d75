// The result page: composes the list of required investigations each time it becomes active,
// shows it, prints it, and starts the next patient with START.
#pragma once

#include "answers.h"
#include "wizard_page.h"

#include <QString>

class QLabel;
class QPushButton;

namespace preop {

class ResultPage : public WizardPage {
    Q_OBJECT
public:
    ResultPage(const AssessmentAnswers& answers, const bool& maximaal);

    // The last composed result text, lines preceded by CR LF; what printing reads.
    const QString& onderzoeken() const { return onderzoeken_; }

    QPushButton* startButton() const { return start_; }
    QPushButton* printButton() const { return print_; }
    QLabel* resultLabel() const { return result_; }

signals:
    void startClicked();
    void printClicked();

protected:
    void onActivate() override;

private:
    const AssessmentAnswers& answers_;
    QString onderzoeken_;
    QLabel* result_;
    QPushButton* start_;
    QPushButton* print_;
};

} // namespace preop
