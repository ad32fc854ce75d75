// The explanation window: a frameless side window of labels, the result's lines with their
// reasons indented below them, each reason after a bullet, long ones wrapped, and what was
// entered below them, in a scroll area that the window fits around where the screen allows.
#include "wizard/explanation_window.h"

#include "assessment/answers.h"
#include "assessment/entered_answers.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
#include "platform/translations.h"
#include "ui/answer_lines.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/side_window.h"
#include "ui/spoken_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace preop {

namespace {

constexpr int kMargin = twipsToPixels(120);
constexpr int kReasonIndent = twipsToPixels(240);
constexpr int kLineGap = twipsToPixels(60);
// Longer lines wrap: the column is at most as wide as the list on the result page.
constexpr int kMaxTextWidth = twipsToPixels(7050);

const QString kBullet = QStringLiteral("\u2022 ");

QString heading()
{
    return QCoreApplication::translate("Toelichting", "Toelichting bij de vereiste onderzoeken");
}
QString enteredHeading()
{
    return QCoreApplication::translate("Toelichting", "Ingegeven:");
}

// A reason after its bullet. The bullet sits in the label's left margin and the text beside it,
// so a reason that wraps goes on under its own first word, and a wrapped part can never be read
// as a reason of its own. Copied, the text is the reason; read out, the bullet leads.
// A reason's parts: what stands between its commas, a comma within brackets left in its part
// ("voorgeschiedenis van anthracyclines (adriamycine, bleomycine)").
QStringList answersOf(const QString& reason)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < reason.size(); ++i) {
        const QChar c = reason.at(i);
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (depth == 0 && c == u',' && reason.mid(i, 2) == QLatin1String(", ")) {
            parts << reason.mid(start, i - start);
            start = i + 2;
        }
    }
    parts << reason.mid(start);
    return parts;
}

class ReasonLabel final : public QLabel {
public:
    ReasonLabel(const QString& reason, int indent) : m_indent(indent)
    {
        // Its answers held whole: a line breaks only after the comma between two of them.
        setFont(textFont(false));
        const qreal width = kMaxTextWidth - m_indent - bulletWidth();
        setText(answersKeptWhole(answersOf(reason), QStringLiteral(", "), QFontMetricsF(font()),
                                 width));
        setAccessibleName(kBullet + spokenText(reason));
        setContentsMargins(m_indent + bulletWidth(), 0, 0, 0);
    }

    int bulletWidth() const { return fontMetrics().horizontalAdvance(kBullet); }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            setContentsMargins(m_indent + bulletWidth(), 0, 0, 0);
    }
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect first(m_indent, contentsRect().top(), bulletWidth(), fontMetrics().height());
        painter.drawText(first, Qt::AlignLeft | Qt::AlignTop, kBullet.trimmed());
    }

private:
    int m_indent;
};

class ExplanationWindow final : public QWidget {
public:
    ExplanationWindow(const std::vector<ExplainedLine>& lines, const std::vector<EnteredRow>& rows)
        // A tool window has no task-bar entry and, unlike a popup, can become the active window.
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("FrmToelichting"));
        setAccessibleName(QCoreApplication::translate("preop::ResultPage", kExplanationName));
        setAttribute(Qt::WA_DeleteOnClose);

        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("Inhoud"));
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        m_column->setSpacing(0);
        addLabel(new QLabel(heading()), true);
        for (const ExplainedLine& line : lines) {
            m_column->addSpacing(kLineGap);
            addLabel(new QLabel(QCoreApplication::translate(kLineContext, line.line.c_str())),
                     false);
            for (const std::string& reason : line.reasons)
                addLabel(new ReasonLabel(QString::fromStdString(reason), kReasonIndent), false);
        }
        if (!rows.empty()) {
            m_column->addSpacing(3 * kLineGap);
            addLabel(new QLabel(enteredHeading()), true);
            const QFontMetricsF metrics(textFont(false));
            const QString separator = catalogueText(catalogue::kAnswerSeparator);
            for (const EnteredRow& row : rows) {
                m_column->addSpacing(kLineGap);
                // A line breaks only between two answers; the label goes with the first.
                const RowParts parts = RowTextParts(row, installedWording());
                QStringList answers;
                for (const std::string& answer : parts.answers)
                    answers << QString::fromStdString(answer);
                if (!answers.isEmpty())
                    answers.first().prepend(QString::fromStdString(parts.head));
                auto* label =
                    new QLabel(answersKeptWhole(answers, separator, metrics, kMaxTextWidth));
                // Heard and copied as the row reads, without the marks that hold answers whole.
                label->setAccessibleName(
                    spokenText(QString::fromStdString(RowText(row, installedWording()))));
                addLabel(label, false);
            }
        }
        m_column->addStretch();

        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("Schuifvlak"));
        // Without a title bar the border alone sets the window off from the page behind it.
        m_scroll->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_scroll->setLineWidth(1);
        // Sized by fitTo: a scroll area that resizes the content itself reckons with the height
        // of the wrapped labels at their narrowest and shows a scroll bar that is not needed.
        m_scroll->setWidgetResizable(false);
        m_scroll->setWidget(content);
        setLightGrey(m_scroll, QPalette::Window);
        m_scroll->viewport()->setAutoFillBackground(true);
        content->setAutoFillBackground(true);
        // The labels are the Tab stops (the scroll area keeps them in view); the arrow and page
        // keys, which a label leaves alone, still scroll. Activation gives the heading the focus.
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_labels.first()->setFocus();

        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(m_scroll);

        // Escape, or another window of this program taking the focus (the page behind it),
        // closes it; switching to another program does not.
        closeWhenLeft(this);
    }

    // The whole content where the screen allows, else as much of it as the screen holds, with
    // the scroll bars that then bring the rest into view.
    void fitTo(const QSize& available)
    {
        int textWidth = 0;
        for (QLabel* label : std::as_const(m_labels)) {
            // The width the label takes on one line, and a pixel more: the text's own width is
            // fractional and rounds to the nearest pixel, so at exactly that width its last word
            // could wrap.
            label->setWordWrap(false);
            textWidth = qMax(textWidth, label->sizeHint().width() + 1);
            label->setWordWrap(true);
        }
        const QMargins margins = m_column->contentsMargins();
        const int width = qMin(textWidth, kMaxTextWidth) + margins.left() + margins.right();
        QWidget* content = m_scroll->widget();
        content->resize(width, content->heightForWidth(width));
        const int frame = 2 * m_scroll->frameWidth();
        const QSize wanted = content->size() + QSize(frame, frame);

        QSize size = wanted.boundedTo(available);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        if (size.height() < wanted.height())
            size.setWidth(qMin(size.width() + bar, available.width()));
        resize(size);
    }

private:
    void addLabel(QLabel* label, bool bold)
    {
        label->setFont(textFont(bold));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Selectable, to copy a reason into a patient record; the page's list is selectable too.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Each line, reason and row a Tab stop, so that a screen reader reads them one by one.
        label->setFocusPolicy(Qt::StrongFocus);
        label->setWordWrap(true);
        if (label->accessibleName().isEmpty())
            setSpokenName(label, label->text());
        m_column->addWidget(label);
        m_labels << label;
    }

    QVBoxLayout* m_column;
    QList<QLabel*> m_labels;
    QScrollArea* m_scroll;
};

} // namespace

QWidget* showExplanationWindow(const AssessmentAnswers& answers)
{
    // Outside the ASA classes with a rule set there is no list, so nothing to explain: the
    // window shows the heading alone, as the page shows an empty list.
    const auto lines =
        ExplainTests(answers, installedWording()).value_or(std::vector<ExplainedLine>{});
    auto* window = new ExplanationWindow(lines, EnteredAnswers(answers));
    // Opened from the result page, the active window: beside it where its screen has room, so
    // that the list stays in view.
    const QWidget* page = QApplication::activeWindow();
    if (const QScreen* screen = page ? screenOf(page) : screenWorkedOn())
        window->fitTo(screen->availableGeometry().size());
    showBesideAndActive(window, page);
    return window;
}

} // namespace preop
