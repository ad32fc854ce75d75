// The BMI calculator window: a weight and a length box, a button that computes, and a locked box
// that shows the first five characters of the index.
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace preop {

class Prompts;

// A top-level window without owner that deletes itself when closed, so the next opening starts
// with empty boxes. It computes under its locale(), which is the user's locale unless a caller
// sets another.
class FrmCalc : public QWidget {
    Q_OBJECT

public:
    explicit FrmCalc(Prompts& prompts);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdBerekenClick();

    Prompts& m_prompts;
    QLineEdit* m_txtGewicht;
    QLineEdit* m_txtLengte;
    QPushButton* m_cmdBereken;
    QLineEdit* m_txtBmi;
    bool m_centred = false;
};

// Opens the calculator held in slot: creates it when there is none (or the one there has been
// closed and waits for its deletion), else shows the open one again with its texts unchanged.
void showCalculator(QPointer<FrmCalc>& slot, Prompts& prompts);

} // namespace preop
