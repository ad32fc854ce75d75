// The BMI calculator window. Controls sit at fixed places (no layout): they keep their places
// when the window is resized.
#include "bmi/bmi_calculator_window.h"

#include "calculation/bmi_calculation.h"
#include "ui/announcement.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/prompts.h"
#include "ui/quiet_build.h"
#include "ui/side_window.h"
#include "ui/spoken_text.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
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

// What a screen reader reads of a box. Qt's own accessible line edit reports every text
// attribute run as empty (from the offset to itself), and Orca, which reads a text run by run,
// then leaves out the last character: 110 is heard as "11". The boxes have one look for their
// whole text, so they report one run over all of it; the rest is what a line edit offers (its
// text, caret, selection and editing), through the box's own functions, so that typing, the
// box's character limit and its signals stay the box's.
class BoxAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        setBoxText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (box()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + box()->selectionLength();
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }

    // The character's place on screen, from the text's advance in the box's font: the box is
    // right-aligned and shows its whole text.
    QRect characterRect(int offset) const override
    {
        const QString text = box()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(box()->font());
        const QRect inside = box()->contentsRect();
        const int x = inside.right() - 2 - metrics.horizontalAdvance(text) +
                      metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, inside.top() + (inside.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { box()->setCursorPosition(startIndex); }

    // Editing, as a screen reader edits: through the box's character limit.
    void deleteText(int startOffset, int endOffset) override
    {
        setBoxText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        setBoxText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        setBoxText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }

    void setBoxText(QString text)
    {
        if (const QValidator* validator = box()->validator()) {
            int position = int(text.size());
            if (validator->validate(text, position) == QValidator::Invalid)
                return;
        }
        box()->setText(text);
    }
};

QAccessibleInterface* boxAccessible(const QString&, QObject* object)
{
    if (auto* box = dynamic_cast<Box*>(object))
        return new BoxAccessible(box);
    return nullptr;
}

void makeLabel(QWidget* parent, const LabelLayout& layout)
{
    auto* label = new QLabel(QCoreApplication::translate(kContext, layout.text), parent);
    label->setObjectName(layout.name.toString());
    label->setGeometry(twipsRect(layout.left, layout.top, layout.width, layout.height));
    label->setFont(textFont(layout.bold));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setSpokenName(label, label->text());
}

QLineEdit* makeBox(QWidget* parent, const BoxLayout& layout)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(boxAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto* box = new Box(parent);
    box->setObjectName(layout.name.toString());
    box->setGeometry(twipsRect(layout.left, layout.top, layout.width, layout.height));
    box->setFont(textFont());
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setValidator(new CharacterLimit(layout.maxLength, box));
    box->setAccessibleName(
        spokenText(QCoreApplication::translate(kContext, layout.accessibleName)));
    return box;
}

} // namespace

BmiCalculatorWindow::BmiCalculatorWindow(Prompts& prompts) : QWidget(nullptr), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FrmCalc"));
    setWindowTitle(QCoreApplication::translate(kContext, kWindowTitle));
    setSpokenName(this, windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsSize(5655, 1800));

    makeLabel(this, kWeightLabel);
    m_weightBox = makeBox(this, kWeightBox);
    makeLabel(this, kLengthLabel);
    m_lengthBox = makeBox(this, kLengthBox);

    m_calculateButton =
        new QPushButton(QCoreApplication::translate(kContext, kCalculateCaption), this);
    m_calculateButton->setObjectName(QStringLiteral("CmdBereken"));
    setSpokenName(m_calculateButton, m_calculateButton->text());
    m_calculateButton->setGeometry(twipsRect(4080, 120, 1335, 855));
    m_calculateButton->setFont(textFont(true));
    // Enter in a box must not compute: the button is never a default button.
    m_calculateButton->setAutoDefault(false);
    m_calculateButton->setDefault(false);

    makeLabel(this, kBmiLabel);
    m_announcement = new Announcement(this);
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
    announce(QString());
    m_weightBox->setFocus();
}

// What a screen reader says when the index is computed, while the focus stays on the button.
void BmiCalculatorWindow::announce(const QString& text)
{
    m_announcement->say(text);
}

void BmiCalculatorWindow::calculate()
{
    m_bmiBox->clear();
    announce(QString());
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
        announce(QCoreApplication::translate(kContext, kBmiLabel.text) + QLatin1Char(' ') +
                 m_bmiBox->text());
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
        {
            const BuiltQuietly quietly;
            slot = new BmiCalculatorWindow(prompts);
        }
        slot->show();
    }
    slot->activateWindow();
}

} // namespace preop
