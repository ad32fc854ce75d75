// The result page: the list on activation, START, the print button and the "?" of the explanation.
#include "wizard/result_page.h"

#include "assessment/answer_basis.h"
#include "assessment/question_catalogue.h"
#include "assessment/rules.h"
#include "explanation/explanation_window.h"
#include "language/translations.h"
#include "ui/announcement.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/line_break.h"
#include "ui/spoken_text.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

namespace preop {

ResultPage::ResultPage(const AssessmentAnswers& answers)
    : WizardPage(QStringLiteral("FrmOnderzoeken"), QString(), resultHeading()), m_answers(answers)
{
    m_start = new QPushButton(tr("START"), frame());
    m_start->setObjectName(QStringLiteral("CmdStart"));
    m_start->setFont(textFont(true));
    m_start->setAutoDefault(false);
    m_start->setGeometry(twipsRect(6480, 5040, 1215, 615));
    connect(m_start, &QPushButton::clicked, this, &ResultPage::startClicked);

    // On the window itself, in front of the frame.
    m_print = makePictureButton(this, QStringLiteral("CmdPrint"), tr("Afdrukken"),
                                QStringLiteral(":/pictures/printer.png"), QSize(51, 38), false);
    m_print->setGeometry(twipsRect(5520, 5160, 855, 615));
    m_print->raise();
    m_announcement = new Announcement(this);
    connect(m_print, &QPushButton::clicked, this, &ResultPage::printClicked);

    // Beside the printer button, as far from it as it is from START.
    m_copy = new QPushButton(tr("Kopiëren"), frame());
    m_copy->setObjectName(QStringLiteral("CmdKopieren"));
    m_copy->setFont(textFont());
    m_copy->setAutoDefault(false);
    m_copy->setGeometry(twipsRect(3960, 5040, 1215, 615));
    connect(m_copy, &QPushButton::clicked, this, &ResultPage::copyClicked);

    // The "?" of the question pages, where they have Previous: the page has no way back, so the
    // place is free.
    m_explanation = makeQuestionMarkButton(
        frame(), QStringLiteral("CmdToelichting"),
        QCoreApplication::translate("preop::ResultPage", kExplanationName), 120, 5040);
    connect(m_explanation, &QPushButton::clicked, this, &ResultPage::explanationClicked);

    m_result = new QLabel(frame());
    m_result->setObjectName(QStringLiteral("LblOnderzoeken"));
    m_result->setFont(textFont());
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_result->setTextFormat(Qt::PlainText);
    // Selectable with the mouse, and from the keyboard with the arrow keys and Shift, to copy a
    // part into a patient record; Ctrl+C with nothing selected copies the whole record.
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_result->installEventFilter(this);
    // A Tab stop of its own, announced with the heading, so that a screen reader can read the
    // list again. Made after the buttons, so that a page shown again without a focused control
    // gives START the focus, as the focus chain begins.
    m_result->setFocusPolicy(Qt::StrongFocus);
    questionLabel()->setBuddy(m_result);
    m_result->setGeometry(twipsRect(600, 1200, 7050, 3735));

    // What became of the last print, beside the printer button: where it went, or that it waits.
    m_printed = new QLabel(frame());
    m_printed->setObjectName(QStringLiteral("LblAfgedrukt"));
    m_printed->setFont(textFont());
    m_printed->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_printed->setTextFormat(Qt::PlainText);
    m_printed->setWordWrap(true);
    m_printed->setGeometry(twipsRect(840, 5040, 3000, 615));
    // Shown only while it says something: an empty label would be one more stop for a screen
    // reader, with nothing to read.
    m_printed->hide();
    m_copied = new QLabel(tr("Gekopieerd"), frame());
    m_copied->setObjectName(QStringLiteral("LblGekopieerd"));
    m_copied->setFont(textFont());
    m_copied->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_copied->setGeometry(m_printed->geometry());
    m_copied->hide();

    // START first, so that it keeps the focus; the list after the printer button, and the copy
    // of what was just heard after the list.
    QWidget::setTabOrder(m_start, m_print);
    QWidget::setTabOrder(m_print, m_result);
    QWidget::setTabOrder(m_result, m_copy);
    QWidget::setTabOrder(m_copy, m_explanation);
    m_start->setFocus();
}

QList<QWidget*> ResultPage::guardedButtons(Guarded kind) const
{
    switch (kind) {
    case Guarded::Navigation:
        return {m_start};
    case Guarded::Print:
        return {m_print};
    case Guarded::Box:
        break;
    }
    return {};
}

QWidget* ResultPage::firstFocus() const
{
    return m_start;
}

void ResultPage::clearControls()
{
    // The list stays until the page composes the next one; a selection in it does not, nor what
    // became of the last patient's print.
    m_result->setSelection(0, 0);
    showPrintLine(QString());
    showCopiedLine(false);
}

void ResultPage::activated(Activation how)
{
    // Composed before the window appears: the label never paints an earlier patient's list.
    m_result->clear();
    // Without a list nothing of an earlier patient may stay behind for printing.
    const std::optional<std::string> list = ComputeTests(m_answers);
    m_onderzoeken =
        list ? QString::fromStdString(WordedResultText(*list, installedWording())) : QString();
    m_result->setText(m_onderzoeken);
    // Read whole as one list, an item a line, in its spoken form: without the dashes that set
    // the lines apart on the screen, abbreviations spelt.
    QStringList items;
    for (const QString& line : m_onderzoeken.split(kCrLf, Qt::SkipEmptyParts))
        items << spokenText(line);
    m_result->setAccessibleName(items.join(u'\n'));
    // Read by a screen reader as the page appears, before the focused START, heading and lines
    // as the screen sets them apart, in their spoken forms: set before the window shows, and
    // left alone by a later activation that composes the same list, which would only give the
    // screen reader a change to announce.
    QString description = resultHeading();
    for (const QString& item : std::as_const(items))
        description += kCrLf + item;
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
    if (how == Activation::Shown) {
        m_composedAt = QDateTime::currentDateTime();
        // Emptied only where it says something: every change is a report a screen reader works
        // through before it speaks the page.
        if (!m_print->accessibleDescription().isEmpty())
            m_print->setAccessibleDescription(QString());
        m_announcement->say(QString());
        showPrintLine(QString());
        showCopiedLine(false);
    }
}

void ResultPage::showPrinted(const PrintOutcome& outcome)
{
    // Emptied first, so that a second print to the same printer is a change, heard again.
    m_print->setAccessibleDescription(QString());
    m_announcement->say(QString());
    const QString text = printedText(outcome);
    showCopiedLine(false);
    showPrintLine(text);
    if (!text.isEmpty()) {
        // Heard at once, and again from the button when the focus comes back to it.
        m_announcement->say(text);
        m_print->setAccessibleDescription(text);
    }
}

PrintSheet ResultPage::printSheet() const
{
    QStringList basis;
    const Wording words = installedWording();
    for (const BasisItem& item : AnswerBasis(m_answers))
        basis << QString::fromStdString(BasisText(item, words));
    return {printText(m_onderzoeken), m_composedAt, basis};
}

RecordCopy ResultPage::recordCopy() const
{
    return preop::recordCopy(m_answers, m_composedAt);
}

void ResultPage::showCopied()
{
    showPrintLine(QString());
    showCopiedLine(true);
    // Said again at every copy, as a change.
    m_announcement->say(QString());
    m_announcement->say(m_copied->text());
}

void ResultPage::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        emit copyClicked();
        return;
    }
    WizardPage::keyPressEvent(event);
}

bool ResultPage::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow keys move and select only from a place in the text: the focus puts one at its
    // start, where no selection is kept.
    if (watched == m_result && event->type() == QEvent::FocusIn && !m_result->hasSelectedText())
        m_result->setSelection(0, 0);
    // The list copies its selection itself, and takes Ctrl+C without one too: the page copies
    // the record then.
    if (watched == m_result && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !m_result->hasSelectedText()) {
        emit copyClicked();
        return true;
    }
    return WizardPage::eventFilter(watched, event);
}

void ResultPage::showPrintLine(const QString& text)
{
    m_printed->setText(text);
    m_printed->setVisible(!text.isEmpty());
}

void ResultPage::showCopiedLine(bool shown)
{
    m_copied->setVisible(shown);
}

} // namespace preop
