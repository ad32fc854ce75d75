// The BMI calculator window. Controls sit at fixed places (no layout): they keep their places
// when the window is resized.
#include "bmi_calculator_window.h"

#include "bmi_calculation.h"
#include "fonts.h"
#include "geometry.h"
#include "prompts.h"
#include "side_window.h"
#include "translations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBoundaryFinder>
#include <QValidator>

namespace preop {
namespace {

// The window's texts in Dutch, shown in the user's language.
constexpr char kContext[] = "preop::BmiCalculatorWindow";
constexpr const char* kWindowTitle =
    QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "BMI calculator");
constexpr const char* kCalculateCaption =
    QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "Bereken BMI");

struct LabelLayout {
    QStringView name;
    const char* text;
    int left, top, width, height; // twips
    bool bold;
};

struct BoxLayout {
    QStringView name;
    const char* accessibleName;
    int left, top, width, height; // twips
    int maxLength;                // characters
};

constexpr LabelLayout kWeightLabel = {
    u"Label1", QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "gewicht in kg :"),
    120,       240,
    1695,      255,
    false};
constexpr LabelLayout kLengthLabel = {
    u"Label2", QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "lengte in m :"),
    120,       720,
    1695,      255,
    false};
constexpr LabelLayout kBmiLabel = {
    u"Label3", QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "BMI :"), 120, 1380, 1695, 255,
    true};

constexpr BoxLayout kWeightBox = {u"TxtGewicht",
                                  QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "gewicht in kg"),
                                  1920,
                                  120,
                                  1455,
                                  375,
                                  10};
constexpr BoxLayout kLengthBox = {u"TxtLengte",
                                  QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "lengte in m"),
                                  1920,
                                  600,
                                  1455,
                                  375,
                                  10};
constexpr BoxLayout kBmiBox = {
    u"TxtBMI", QT_TRANSLATE_NOOP("preop::BmiCalculatorWindow", "BMI"), 1920, 1260, 1455, 375, 5};

// The characters of a text as a reader counts them: a letter with its accents, a flag, an emoji
// with its skin tone or joined into a family, a keycap.
qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// The box's maximum length counted in characters as a reader counts them (grapheme clusters):
// QLineEdit::setMaxLength counts UTF-16 units and so would keep half a character (an accent
// without its letter, half a flag, a lone joiner). Like a maximum length it keeps of an insertion
// only what fits, and of a text the program assigns its first characters: whole characters over
// the limit are taken off just before the cursor, which stands at the end of what was inserted,
// or at the end of an assigned text.
class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

    State validate(QString& text, int& pos) const override
    {
        qsizetype excess = characterCount(text) - m_limit;
        if (excess <= 0)
            return Acceptable;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        finder.setPosition(pos);
        qsizetype start = pos;
        while (excess > 0 && start > 0) {
            start = finder.toPreviousBoundary();
            --excess;
        }
        text.remove(start, pos - start);
        pos = int(start);
        return Acceptable;
    }

private:
    int m_limit;
};

// A line edit selects its text as the Tab key brings the focus to it, and only then reports the
// focus to assistive technology: a screen reader follows the moved caret into the box silently
// and never says which box the focus reached (and, told of the selection, reads it one character
// short). Reached by Tab, a box therefore keeps its caret where it was and selects nothing.
class Box final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
            QLineEdit::focusInEvent(event);
            return;
        }
        QFocusEvent withoutSelecting(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&withoutSelecting);
    }
};

void makeLabel(QWidget* parent, const LabelLayout& layout)
{
    auto* label = new QLabel(QCoreApplication::translate(kContext, layout.text), parent);
    label->setObjectName(layout.name.toString());
    label->setGeometry(twipsRect(layout.left, layout.top, layout.width, layout.height));
    label->setFont(textFont(layout.bold));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

QLineEdit* makeBox(QWidget* parent, const BoxLayout& layout)
{
    auto* box = new Box(parent);
    box->setObjectName(layout.name.toString());
    box->setGeometry(twipsRect(layout.left, layout.top, layout.width, layout.height));
    box->setFont(textFont());
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setValidator(new CharacterLimit(layout.maxLength, box));
    box->setAccessibleName(QCoreApplication::translate(kContext, layout.accessibleName));
    return box;
}

} // namespace

BmiCalculatorWindow::BmiCalculatorWindow(Prompts& prompts) : QWidget(nullptr), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FrmCalc"));
    setWindowTitle(QCoreApplication::translate(kContext, kWindowTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsSize(5655, 1800));

    makeLabel(this, kWeightLabel);
    m_weightBox = makeBox(this, kWeightBox);
    makeLabel(this, kLengthLabel);
    m_lengthBox = makeBox(this, kLengthBox);

    m_calculateButton =
        new QPushButton(QCoreApplication::translate(kContext, kCalculateCaption), this);
    m_calculateButton->setObjectName(QStringLiteral("CmdBereken"));
    m_calculateButton->setGeometry(twipsRect(4080, 120, 1335, 855));
    m_calculateButton->setFont(textFont(true));
    // Enter in a box must not compute: the button is never a default button.
    m_calculateButton->setAutoDefault(false);
    m_calculateButton->setDefault(false);

    makeLabel(this, kBmiLabel);
    // Locked, not disabled: the user can still focus the result and select it to copy it.
    m_bmiBox = makeBox(this, kBmiBox);
    m_bmiBox->setReadOnly(true);

    setTabOrder(m_weightBox, m_lengthBox);
    setTabOrder(m_lengthBox, m_calculateButton);
    setTabOrder(m_calculateButton, m_bmiBox);
    m_weightBox->setFocus();

    connect(m_calculateButton, &QPushButton::clicked, this, &BmiCalculatorWindow::calculate);
}

void BmiCalculatorWindow::showEvent(QShowEvent* event)
{
    // Shown again after a minimise or from the wizard, the window stays where the user put it.
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        centreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void BmiCalculatorWindow::clear()
{
    for (QLineEdit* box : {m_weightBox, m_lengthBox, m_bmiBox})
        box->clear();
    m_weightBox->setFocus();
}

void BmiCalculatorWindow::calculate()
{
    m_bmiBox->clear();
    m_bmiBox->setAccessibleDescription(QString());
    const BmiOutcome outcome = computeBmi(m_weightBox->text(), m_lengthBox->text(), locale());
    switch (outcome.kind) {
    case BmiOutcome::Kind::Message: {
        // Another X client may destroy the window while its box is open: it is gone afterwards.
        const QPointer<BmiCalculatorWindow> alive(this);
        m_prompts.message(this, outcome.text);
        if (!alive)
            return;
        (outcome.focus == BmiBox::Weight ? m_weightBox : m_lengthBox)->setFocus();
        break;
    }
    case BmiOutcome::Kind::Result:
        m_bmiBox->setText(outcome.text); // the box keeps its first five characters
        // Orca reads a Qt line edit's text one character short (Qt reports its text attributes
        // in empty ranges, and Orca reads the text range by range): "24,69" would be heard as
        // "24,6". The description, which it reads after the text, holds the whole index.
        m_bmiBox->setAccessibleDescription(m_bmiBox->text());
        break;
    }
}

void showCalculator(QPointer<BmiCalculatorWindow>& slot, Prompts& prompts)
{
    // A closed calculator is hidden until its deferred deletion; it no longer counts as open.
    if (slot && slot->isHidden())
        slot.clear();
    if (slot) {
        slot->setWindowState(slot->windowState() & ~Qt::WindowMinimized);
        slot->show();
        slot->raise();
    } else {
        slot = new BmiCalculatorWindow(prompts);
        slot->show();
    }
    slot->activateWindow();
}

} // namespace preop
