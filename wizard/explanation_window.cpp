// The explanation window: a frameless side window of labels, the result's lines with their
// reasons indented below them, long ones wrapped, in a scroll area that the window fits around
// where the screen allows.
#include "explanation_window.h"

#include "answers.h"
#include "fonts.h"
#include "geometry.h"
#include "printing.h"
#include "required_tests.h"
#include "rules.h"
#include "side_window.h"
#include "translations.h"

#include <QGuiApplication>
#include <QLabel>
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

class ExplanationWindow final : public QWidget {
public:
    explicit ExplanationWindow(const std::vector<ExplainedLine>& lines)
        // A tool window has no task-bar entry and, unlike a popup, can become the active window.
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("FrmToelichting"));
        setAccessibleName(translated("preop::ResultPage", kExplanationName));
        setAttribute(Qt::WA_DeleteOnClose);

        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("Inhoud"));
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        m_column->setSpacing(0);
        addLabel(resultHeading(), true, 0);
        for (const ExplainedLine& line : lines) {
            m_column->addSpacing(kLineGap);
            addLabel(translated(kLineContext, line.line.c_str()), false, 0);
            for (const std::string& reason : line.reasons)
                addLabel(QString::fromStdString(reason), false, kReasonIndent);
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
        QPalette palette = m_scroll->palette();
        palette.setColor(QPalette::Window, kLightGrey);
        m_scroll->setPalette(palette);
        m_scroll->viewport()->setAutoFillBackground(true);
        content->setAutoFillBackground(true);
        // The arrow and page keys scroll; activation gives the focus here.
        m_scroll->setFocus();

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
    void addLabel(const QString& text, bool bold, int indent)
    {
        auto* label = new QLabel(text);
        label->setFont(textFont(bold));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(indent, 0, 0, 0);
        // Selectable, to copy a reason into a patient record; the page's list is selectable too.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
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
    auto* window = new ExplanationWindow(lines);
    // The screen the window is centred on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->fitTo(screen->availableGeometry().size());
    centreOnScreen(window);
    window->show();
    window->activateWindow();
    return window;
}

} // namespace preop
