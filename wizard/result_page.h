// The result page: composes the list of required investigations each time it becomes active
// (first when the wizard shows it, before its window appears), shows it, prints it, opens its
// explanation, and starts the next patient with START.
#pragma once

#include "assessment/answers.h"
#include "record/record_copy.h"
#include "sheet/printout.h"
#include "wizard/wizard_page.h"

#include <QDateTime>
#include <QString>

class QLabel;
class QPushButton;

namespace preop {

class Announcement;

class ResultPage : public WizardPage {
    Q_OBJECT
public:
    explicit ResultPage(const AssessmentAnswers& answers);

    QList<QWidget*> guardedButtons(Guarded kind) const override;
    bool readBeforeLeaving() const override { return true; }
    QWidget* firstFocus() const override;
    void clearControls() override;
    void activated(Activation how) override;

    // What the printer button prints: the list, when it was composed on this showing of the page
    // (a later activation composes it again, but the sheet keeps the showing's time, so that
    // every printout of one showing is the same), and the answers it rests on.
    PrintSheet printSheet() const;

    // After a print: a line of the page says what became of a job the spooler has (printed,
    // waiting in its queue, or held for release), and the printer button's accessible
    // description says the same, so that a screen reader hears it; any other outcome clears
    // both, and so do START and the next showing of the page.
    void showPrinted(const PrintOutcome& outcome);

    // What the copy button and Ctrl+C put on the clipboard for the patient record: the list of
    // this showing with its answers and its moment, as the sheet has them.
    RecordCopy recordCopy() const;
    // After a copy: "Gekopieerd" on the page, in the place of the print's line, and heard at
    // once.
    void showCopied();

signals:
    void startClicked();
    void printClicked();
    void copyClicked();
    void explanationClicked();

protected:
    // Ctrl+C with nothing selected copies for the record, wherever the focus is on the page.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPrintLine(const QString& text);
    void showCopiedLine(bool shown);

    const AssessmentAnswers& m_answers;
    // The last composed result text as shown, in the user's language, lines preceded by CR LF;
    // what printing reads. Empty when the answers have no list.
    QString m_onderzoeken;
    QDateTime m_composedAt;
    QLabel* m_result;
    QLabel* m_printed; // what became of the last print
    QLabel* m_copied;  // that the last copy went onto the clipboard
    QPushButton* m_start;
    QPushButton* m_print;
    QPushButton* m_copy;
    QPushButton* m_explanation;
    Announcement*
        m_announcement; // what a screen reader hears of a print or a copy that went through
};

} // namespace preop
