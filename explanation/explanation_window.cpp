// The explanation window: a frameless side window of labels, the result's lines with their
// reasons indented below them, each reason after a bullet, long ones wrapped, and what was
// entered below them, in a scroll area that the window fits around where the screen allows.
// To a screen reader it is a tree named by its heading: each line an item with its reasons below
// it, then "Ingegeven:" with its rows; the arrow keys move from item to item, as in any tree.
#include "explanation/explanation_window.h"

#include "assessment/answers.h"
#include "assessment/entered_answers.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
#include "language/translations.h"
#include "platform/tree_levels.h"
#include "ui/answer_lines.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/quiet_build.h"
#include "ui/side_window.h"
#include "ui/spoken_text.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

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
// as a reason of its own. Copied, the text is the reason; read out, its place in the tree says it
// is a reason.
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

class ExplanationTree;

// An item of the tree: a line, a reason, "Ingegeven:" or a row, each a label of the column and a
// Tab stop as before; the arrow keys move the focus as in a tree (Up and Down to the item before
// and after, Left to the item above, Right to the first below it, Home and End).
class ItemLabel : public QLabel {
public:
    ItemLabel(ExplanationTree* tree, ItemLabel* above) : m_tree(tree), m_above(above)
    {
        if (above)
            above->m_below << this;
    }

    ExplanationTree* tree() const { return m_tree; }
    ItemLabel* above() const { return m_above; }
    const QList<ItemLabel*>& below() const { return m_below; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ExplanationTree* m_tree;
    ItemLabel* m_above;
    QList<ItemLabel*> m_below;
};

// The column: to a screen reader, the tree of the items, named by the heading.
class ExplanationTree final : public QWidget {
public:
    // The items in the order of the column.
    QList<ItemLabel*> items;
    QString name;
    // Brings an item into view as it takes the focus.
    std::function<void(QWidget*)> show;

    void focus(ItemLabel* item)
    {
        if (!item)
            return;
        item->setFocus(Qt::OtherFocusReason);
        if (show)
            show(item);
    }
};

void ItemLabel::keyPressEvent(QKeyEvent* event)
{
    const QList<ItemLabel*>& items = m_tree->items;
    const qsizetype at = items.indexOf(this);
    ItemLabel* to = nullptr;
    switch (event->key()) {
    case Qt::Key_Up:
        to = at > 0 ? items[at - 1] : nullptr;
        break;
    case Qt::Key_Down:
        to = at + 1 < items.size() ? items[at + 1] : nullptr;
        break;
    case Qt::Key_Home:
        to = items.first();
        break;
    case Qt::Key_End:
        to = items.last();
        break;
    case Qt::Key_Left:
        to = m_above;
        break;
    case Qt::Key_Right:
        to = m_below.value(0);
        break;
    default:
        // The page keys scroll, as before.
        QLabel::keyPressEvent(event);
        return;
    }
    // At either end, or without an item above or below, the focus stays where it is.
    m_tree->focus(to);
    event->accept();
}

// What a screen reader is given for the tree and its items.
class TreeAccessible final : public QAccessibleWidget {
public:
    explicit TreeAccessible(ExplanationTree* tree) : QAccessibleWidget(tree, QAccessible::Tree) {}

    ExplanationTree* tree() const { return static_cast<ExplanationTree*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? tree()->name : QAccessibleWidget::text(kind);
    }
    // Every item, in the order of the column; which stands below which the items tell.
    int childCount() const override { return int(tree()->items.size()); }
    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(tree()->items.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(tree()->items.indexOf(static_cast<ItemLabel*>(child->object())));
    }
};

class ItemAccessible final : public QAccessibleWidget, public TreeNodeAccessible {
public:
    explicit ItemAccessible(ItemLabel* item) : QAccessibleWidget(item, QAccessible::TreeItem) {}

    ItemLabel* item() const { return static_cast<ItemLabel*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        return item()->accessibleName().isEmpty() ? item()->text() : item()->accessibleName();
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(item()->tree());
    }
    QAccessibleInterface* nodeAbove() const override
    {
        return item()->above() ? QAccessible::queryAccessibleInterface(item()->above()) : nullptr;
    }
    QList<QAccessibleInterface*> nodesBelow() const override
    {
        QList<QAccessibleInterface*> below;
        for (ItemLabel* next : item()->below())
            below << QAccessible::queryAccessibleInterface(next);
        return below;
    }
    QAccessible::State state() const override
    {
        // Every item is shown with what is below it: open for good.
        QAccessible::State state = QAccessibleWidget::state();
        if (!item()->below().isEmpty()) {
            state.expandable = true;
            state.expanded = true;
        }
        return state;
    }
};

QAccessibleInterface* treeAccessible(const QString&, QObject* object)
{
    if (auto* item = dynamic_cast<ItemLabel*>(object))
        return new ItemAccessible(item);
    if (auto* tree = dynamic_cast<ExplanationTree*>(object))
        return new TreeAccessible(tree);
    return nullptr;
}

class ReasonLabel final : public ItemLabel {
public:
    ReasonLabel(const QString& reason, int indent, ExplanationTree* tree, ItemLabel* line)
        : ItemLabel(tree, line), m_indent(indent)
    {
        // Its answers held whole: a line breaks only after the comma between two of them.
        setFont(textFont(false));
        const qreal width = kMaxTextWidth - m_indent - bulletWidth();
        setText(answersKeptWhole(answersOf(reason), QStringLiteral(", "), QFontMetricsF(font()),
                                 width));
        // Heard as an item below its line: its level says it is a reason, as the bullet shows.
        setAccessibleName(spokenText(reason));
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

        static const bool factoryInstalled = [] {
            QAccessible::installFactory(treeAccessible);
            return true;
        }();
        Q_UNUSED(factoryInstalled);
        auto* content = new ExplanationTree;
        m_tree = content;
        content->setObjectName(QStringLiteral("Inhoud"));
        content->name = spokenText(heading());
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        m_column->setSpacing(0);
        // The heading names the tree; it is no item of it.
        auto* title = new QLabel(heading());
        addLabel(title, true);
        for (const ExplainedLine& line : lines) {
            m_column->addSpacing(kLineGap);
            auto* item = new ItemLabel(content, nullptr);
            item->setText(QCoreApplication::translate(kLineContext, line.line.c_str()));
            addItem(item, false);
            for (const std::string& reason : line.reasons)
                addItem(
                    new ReasonLabel(QString::fromStdString(reason), kReasonIndent, content, item),
                    false);
        }
        if (!rows.empty()) {
            m_column->addSpacing(3 * kLineGap);
            auto* entered = new ItemLabel(content, nullptr);
            entered->setText(enteredHeading());
            addItem(entered, true);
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
                auto* label = new ItemLabel(content, entered);
                label->setText(answersKeptWhole(answers, separator, metrics, kMaxTextWidth));
                // Heard and copied as the row reads, without the marks that hold answers whole.
                label->setAccessibleName(
                    spokenText(QString::fromStdString(RowText(row, installedWording()))));
                addItem(label, false);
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
        // The items are the Tab stops and what the arrow keys move to (the scroll area keeps
        // them in view); the page keys, which a label leaves alone, still scroll. Activation
        // gives the first item the focus, or the heading where there is none.
        m_scroll->setFocusPolicy(Qt::NoFocus);
        content->show = [scroll = m_scroll](QWidget* item) { scroll->ensureWidgetVisible(item); };
        if (content->items.isEmpty()) {
            title->setFocusPolicy(Qt::StrongFocus);
            title->setFocus();
        } else {
            content->items.first()->setFocus();
        }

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
        int wholeAnswer = 0; // the widest answer, which a line holds whole
        for (QLabel* label : std::as_const(m_labels)) {
            wholeAnswer = qMax(wholeAnswer, label->minimumSizeHint().width());
            // The width the label takes on one line, and a pixel more: the text's own width is
            // fractional and rounds to the nearest pixel, so at exactly that width its last word
            // could wrap.
            label->setWordWrap(false);
            textWidth = qMax(textWidth, label->sizeHint().width() + 1);
            label->setWordWrap(true);
        }
        const QMargins margins = m_column->contentsMargins();
        const int frame = 2 * m_scroll->frameWidth();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        QWidget* content = m_scroll->widget();
        // The content wraps to the width the screen leaves it, beside the vertical scroll bar
        // when it is taller than the screen: it never scrolls sideways.
        // Never narrower than the widest answer, which a line holds whole (wider than the
        // width aimed at, where the display scale makes the text wider): only a screen narrower
        // than that leaves the content to scroll sideways.
        const auto layOut = [&](int room) {
            const int sides = margins.left() + margins.right();
            const int width =
                qMax(qMin(qMin(textWidth, kMaxTextWidth) + sides, room), wholeAnswer + sides);
            content->resize(width, content->heightForWidth(width));
        };
        layOut(available.width() - frame);
        const bool tall = content->height() + frame > available.height();
        if (tall)
            layOut(available.width() - frame - bar);
        const QSize wanted = content->size() + QSize(frame + (tall ? bar : 0), frame);
        resize(wanted.boundedTo(available));
        // Content the screen holds whole has nothing to scroll: at a fractional display scale the
        // window's height, rounded to the screen's pixels, may come out a pixel short of it,
        // which would otherwise bring a vertical scroll bar, narrow the content under it and add
        // a horizontal one. From here on the content follows the viewport's width.
        m_scroll->setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
    }

private:
    void addLabel(QLabel* label, bool bold)
    {
        label->setFont(textFont(bold));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Selectable, to copy a reason into a patient record; the page's list is selectable too.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
        if (label->accessibleName().isEmpty())
            setSpokenName(label, label->text());
        m_column->addWidget(label);
        m_labels << label;
    }

    // Each line, reason and row an item of the tree and a Tab stop, so that a screen reader
    // reads them one by one.
    void addItem(ItemLabel* item, bool bold)
    {
        addLabel(item, bold);
        item->setFocusPolicy(Qt::StrongFocus);
        m_tree->items << item;
    }

    QVBoxLayout* m_column;
    QList<QLabel*> m_labels;
    ExplanationTree* m_tree;
    QScrollArea* m_scroll;
};

} // namespace

QWidget* showExplanationWindow(const AssessmentAnswers& answers)
{
    // Outside the ASA classes with a rule set there is no list, so nothing to explain: the
    // window shows the heading alone, as the page shows an empty list.
    const auto lines =
        ExplainTests(answers, installedWording()).value_or(std::vector<ExplainedLine>{});
    // A screen reader says an item's level from its place in the tree, which the toolkit's bridge
    // does not tell by itself.
    tellTreeLevels();
    ExplanationWindow* window = nullptr;
    {
        const BuiltQuietly quietly;
        window = new ExplanationWindow(lines, EnteredAnswers(answers));
    }
    // Opened from the result page, the active window: beside it where its screen has room, so
    // that the list stays in view.
    const QWidget* page = QApplication::activeWindow();
    if (const QScreen* screen = page ? screenOf(page) : screenWorkedOn())
        window->fitTo(screen->availableGeometry().size());
    showBesideAndActive(window, page);
    return window;
}

} // namespace preop
