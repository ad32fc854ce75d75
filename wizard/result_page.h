// The result page: composes the list of required investigations each time it becomes active,
// shows it, prints it, opens its explanation, and starts the next patient with START.
#pragma once

#include "answers.h"
#include "printing.h"
#include "wizard_page.h"

#include <QString>
#include <QStringView>

class QLabel;
class QPushButton;

namespace preop {

class ResultPage : public WizardPage {
    Q_OBJECT
public:
    explicit ResultPage(const AssessmentAnswers& answers);

    QList<QWidget*> navigationButtons() const override;
    void activated() override;

    // The last composed result text as shown, in the user's language, lines preceded by CR LF;
    // what printing reads. Empty when the answers have no list.
    const QString& onderzoeken() const { return m_onderzoeken; }

signals:
    void startClicked();
    void printClicked();
    void explanationClicked();

private:
    const AssessmentAnswers& m_answers;
    QString m_onderzoeken;
    QLabel* m_result;
    QPushButton* m_start;
    QPushButton* m_print;
    QPushButton* m_explanation;
};

} // namespace preop
