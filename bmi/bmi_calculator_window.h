// The BMI calculator window: a weight and a length box, a button that computes, and a locked box
// that shows the first five characters of the index.
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace preop {

class Announcement;
class Prompts;

// The window FrmCalc: a top-level window without owner that deletes itself when closed, so the
// next opening starts with empty boxes. It computes under its locale(), which is the user's
// locale unless a caller sets another.
class BmiCalculatorWindow : public QWidget {
    Q_OBJECT

public:
    explicit BmiCalculatorWindow(Prompts& prompts);

    // Empties the three boxes, as a fresh window has them.
    void clear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The click on CmdBereken.
    void calculate();
    void announce(const QString& text);

    Prompts& m_prompts;
    QLineEdit* m_weightBox;
    QLineEdit* m_lengthBox;
    QPushButton* m_calculateButton;
    QLineEdit* m_bmiBox;
    Announcement* m_announcement; // read by a screen reader as it appears
    bool m_centred = false;
};

// Opens the calculator held in slot: creates it when there is none (or the one there has been
// closed and waits for its deletion), else shows the open one again with its texts unchanged.
void showCalculator(QPointer<BmiCalculatorWindow>& slot, Prompts& prompts);

} // namespace preop
