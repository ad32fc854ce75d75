// The explanation window: a frameless side window of labels, the result's lines with their
// reasons indented below them, in a scroll area that the window fits around where the screen
// allows.
#include "explanation_window.h"

#include "answers.h"
#include "fonts.h"
#include "geometry.h"
#include "result_page.h"
#include "rules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace preop {

namespace {

constexpr QColor kGrey(224, 224, 224);
constexpr int kMargin = twipsToPixels(120);
constexpr int kReasonIndent = twipsToPixels(240);
constexpr int kLineGap = twipsToPixels(60);

class ExplanationWindow final : public QWidget {
public:
    explicit ExplanationWindow(const std::vector<ExplainedLine>& lines)
        // A tool window has no task-bar entry and, unlike a popup, can become the active window.
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("FrmToelichting"));
        setAccessibleName(QStringLiteral("Toelichting"));
        setAttribute(Qt::WA_DeleteOnClose);

        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("Inhoud"));
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        m_column->setSpacing(0);
        addLabel(kResultHeading.toString(), true, 0);
        for (const ExplainedLine& line : lines) {
            m_column->addSpacing(kLineGap);
            addLabel(QString::fromStdString(line.line), false, 0);
            for (const std::string& reason : line.reasons)
                addLabel(QString::fromStdString(reason), false, kReasonIndent);
        }
        m_column->addStretch();

        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("Schuifvlak"));
        // Without a title bar the border alone sets the window off from the page behind it.
        m_scroll->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_scroll->setLineWidth(1);
        m_scroll->setWidgetResizable(true);
        m_scroll->setWidget(content);
        QPalette palette = m_scroll->palette();
        palette.setColor(QPalette::Window, kGrey);
        m_scroll->setPalette(palette);
        m_scroll->viewport()->setAutoFillBackground(true);
        content->setAutoFillBackground(true);
        // The arrow and page keys scroll; activation gives the focus here.
        m_scroll->setFocus();

        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(m_scroll);

        // A null focus window means another program is active: the window stays. Any other
        // window of this program taking the focus (the page behind it) closes it.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now && now != windowHandle() && isVisible())
                close();
        });
    }

    // The whole content where the screen allows, else as much of it as the screen holds, with
    // the scroll bars that then bring the rest into view.
    void fitTo(const QRect& available)
    {
        const int frame = 2 * m_scroll->frameWidth();
        const QSize wanted = m_scroll->widget()->sizeHint() + QSize(frame, frame);
        QSize size = wanted.boundedTo(available.size());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        if (size.height() < wanted.height())
            size.setWidth(qMin(size.width() + bar, available.width()));
        if (size.width() < wanted.width())
            size.setHeight(qMin(size.height() + bar, available.height()));
        resize(size);
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available).topLeft());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    void addLabel(const QString& text, bool bold, int indent)
    {
        auto* label = new QLabel(text);
        label->setFont(msSansSerif(9.75, bold));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(indent, 0, 0, 0);
        // Selectable, to copy a reason into a patient record; the page's list is selectable too.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_column->addWidget(label);
    }

    QVBoxLayout* m_column;
    QScrollArea* m_scroll;
};

} // namespace

QWidget* showExplanationWindow(const AssessmentAnswers& answers)
{
    // Outside the ASA classes with a rule set there is no list, so nothing to explain: the
    // window shows the heading alone, as the page shows an empty list.
    const auto lines = ExplainTests(answers).value_or(std::vector<ExplainedLine>{});
    auto* window = new ExplanationWindow(lines);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (const QWindow* active = QGuiApplication::focusWindow())
        screen = active->screen();
    if (screen)
        window->fitTo(screen->availableGeometry());
    window->show();
    window->activateWindow();
    return window;
}

} // namespace preop
