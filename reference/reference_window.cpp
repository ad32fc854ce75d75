// The frameless reference window, built from its layout table: the bordered grey cells, the one
// button where there is one, and the focus the window takes when it has no control.
#include "reference/reference_window.h"

#include "reference/table_window.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/line_break.h"
#include "ui/quiet_build.h"
#include "ui/side_window.h"
#include "ui/spoken_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace preop {

namespace {

struct CellLook {
    qreal points;
    bool bold;
    Qt::Alignment alignment;
};

// Text sits at the top of its cell as in a plain label; what does not fit is cut at the cell
// bottom, since the label neither grows nor scrolls.
CellLook lookOf(CellStyle style)
{
    switch (style) {
    case CellStyle::InfoClass:
        return {kTextPointSize, true, Qt::AlignHCenter | Qt::AlignTop};
    case CellStyle::InfoText:
        return {kTextPointSize, false, Qt::AlignHCenter | Qt::AlignTop};
    case CellStyle::Heading:
        return {kSmallPointSize, true, Qt::AlignHCenter | Qt::AlignTop};
    case CellStyle::Body:
        break;
    }
    return {kSmallPointSize, false, Qt::AlignLeft | Qt::AlignTop};
}

QString joinedEntries(std::span<const QStringView> entries)
{
    QString text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += kCrLf;
        text += entries[i];
    }
    return text;
}

// Where the cells of a table stand: the columns are the distinct left edges of the body cells
// and of the heading cells below the top row (the row headers, a column of the table, so that a
// screen reader reading a row says its header first), the rows the tops of those row headers
// or, in a table of lists, the lists' entries, one row each. A cell spans the rows whose top it
// covers (its borders overlap its neighbours' by one pixel).
Grid gridOf(std::span<const CellLayout> layout, const QList<QLabel*>& labels)
{
    QList<int> lefts, tops;
    for (const CellLayout& cell : layout) {
        const bool rowHeader = cell.style == CellStyle::Heading && cell.top > 0;
        if ((cell.style == CellStyle::Body || rowHeader) && !lefts.contains(cell.left))
            lefts << cell.left;
        if (cell.style == CellStyle::Heading && cell.top > 0 && !tops.contains(cell.top))
            tops << cell.top;
    }
    std::sort(lefts.begin(), lefts.end());
    std::sort(tops.begin(), tops.end());
    const auto rowsCovered = [&tops](const CellLayout& cell) {
        QList<int> rows;
        for (int row = 0; row < tops.size(); ++row)
            if (tops[row] >= cell.top && tops[row] < cell.top + cell.height - kTwipsPerPixel)
                rows << row;
        return rows;
    };

    Grid grid;
    grid.columns = int(lefts.size());
    grid.rows = int(tops.size());
    for (std::size_t at = 0; at < layout.size(); ++at) {
        const CellLayout& cell = layout[at];
        QLabel* label = labels[int(at)];
        const int column = int(lefts.indexOf(cell.left));
        if (cell.style == CellStyle::Heading) {
            if (label->text().isEmpty())
                continue; // the empty corner names nothing
            if (cell.top == 0) {
                if (column >= 0)
                    grid.cells.append(
                        {GridCell::ColumnHeader, label->text(), label->geometry(), 0, column});
            } else {
                const QList<int> rows = rowsCovered(cell);
                grid.cells.append({GridCell::RowHeader, label->text(), label->geometry(),
                                   rows.value(0), column,
                                   int(std::max<qsizetype>(rows.size(), 1))});
            }
        } else if (cell.list.empty()) {
            const QList<int> rows = rowsCovered(cell);
            if (!rows.isEmpty())
                grid.cells.append({GridCell::Data, label->text(), label->geometry(), rows.front(),
                                   column, int(rows.size())});
        } else {
            // Each entry where it is drawn: its wrapped lines under the one before, cut at the
            // cell's bottom as the label cuts them.
            const int margin = label->margin();
            const QRect inside = label->contentsRect()
                                     .adjusted(margin, margin, -margin, -margin)
                                     .translated(label->pos());
            const QFontMetrics metrics(label->font());
            int top = inside.top();
            for (std::size_t row = 0; row < cell.list.size(); ++row) {
                const QString entry = cell.list[row].trimmed().toString();
                const int height =
                    metrics
                        .boundingRect(QRect(0, 0, inside.width(), 1 << 20), Qt::TextWordWrap, entry)
                        .height();
                QRect rect = QRect(inside.left(), top, inside.width(), height) & inside;
                if (rect.isEmpty())
                    rect = QRect(inside.left(), inside.bottom(), inside.width(), 0);
                grid.cells.append({GridCell::Data, entry, rect, int(row), column});
                top += height;
            }
            grid.rows = std::max(grid.rows, int(cell.list.size()));
        }
    }
    return grid;
}

class ReferenceWindow final : public TableWindow {
public:
    explicit ReferenceWindow(const WindowLayout& table)
        // A tool window has no task-bar entry and, unlike a popup, can become the active window.
        // A window without a button is a table to a screen reader.
        : TableWindow(table.button == nullptr, Qt::Tool | Qt::FramelessWindowHint),
          m_translationContext(table.translationContext), m_standInPoints(table.standInPoints),
          m_bodyMargin(twipsToPixels(table.bodyMargin))
    {
        setObjectName(table.name.toString());
        setAccessibleName(spokenText(
            QCoreApplication::translate("preop::ReferenceWindow", table.accessibleName)));
        setAttribute(Qt::WA_DeleteOnClose);
        setFixedSize(twipsSize(table.width, table.height));

        QList<QLabel*> cells;
        for (const CellLayout& cell : table.cells)
            cells << addCell(cell);
        if (table.button) {
            // A screen reader reads the cells, plain labels, only as the window's description,
            // which it reads as the pop-up opens, or as Tab reaches them.
            QStringList texts;
            for (const QLabel* cell : std::as_const(cells))
                if (!cell->text().isEmpty())
                    texts << spokenText(cell->text());
            setAccessibleDescription(texts.join(u'\n'));
            // The button holds the focus as the pop-up opens; Tab then reaches each cell, in
            // reading order, so that a screen reader reads the text again (a label draws no
            // focus, so nothing changes to the eye). Neither the mouse nor the arrow keys focus
            // a cell.
            for (QLabel* cell : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                cell->setFocusPolicy(Qt::TabFocus);
            addButton(*table.button);
        } else {
            // The window holds the focus; to a screen reader it is a table whose current cell
            // the arrow keys move.
            setFocusPolicy(Qt::StrongFocus);
            setGrid(gridOf(table.cells, cells));
        }

        // Escape, or any other window of this program taking the focus (the page behind, the
        // table opened from here), closes it; switching to another program does not.
        closeWhenLeft(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now == windowHandle())
                takeFocusIfNoControlCan();
        });
    }

private:
    QString shown(const char* text) const
    {
        return m_translationContext ? QCoreApplication::translate(m_translationContext, text)
                                    : QString::fromUtf8(text);
    }

    // On activation Qt moves the focus only to a focusable child, and clears it when there is
    // none while a control of the previous window still holds it; a window without controls
    // claims the focus for itself.
    void takeFocusIfNoControlCan()
    {
        if (focusPolicy() != Qt::NoFocus && QApplication::focusWidget() != this)
            setFocus(Qt::ActiveWindowFocusReason);
    }

    // The cell's font as named; a table's heading and body text in its stand-in at the table's
    // size for it.
    QFont cellFont(CellStyle style, const CellLook& look) const
    {
        QFont font = msSansSerif(look.points, look.bold);
        const bool tableCell = style == CellStyle::Heading || style == CellStyle::Body;
        if (tableCell && !QFontInfo(font).family().startsWith(font.family(), Qt::CaseInsensitive))
            font.setPointSizeF(m_standInPoints);
        return font;
    }

    QLabel* addCell(const CellLayout& table)
    {
        const CellLook look = lookOf(table.style);
        auto* cell = new QLabel(this);
        cell->setObjectName(table.name.toString());
        cell->setGeometry(twipsRect(table.left, table.top, table.width, table.height));
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setLineWidth(1);
        // Text starts right inside the border, or the table's body margin inside it; a framed
        // label would otherwise indent it by half an "x" at the aligned edges, the top among
        // them, and lose a line in the low rows. The margin is the label's own: a frame's
        // contents margins would move the border itself inwards.
        cell->setIndent(0);
        if (table.style == CellStyle::Body)
            cell->setMargin(m_bodyMargin);
        cell->setAutoFillBackground(true);
        setLightGrey(cell, QPalette::Window);
        cell->setFont(cellFont(table.style, look));
        cell->setAlignment(look.alignment);
        cell->setWordWrap(true);
        cell->setTextFormat(Qt::PlainText);
        cell->setText(table.list.empty() ? shown(table.text) : joinedEntries(table.list));
        // The English tables are read as they stand: the spoken forms are Dutch and French.
        if (m_translationContext)
            setSpokenName(cell, cell->text());
        return cell;
    }

    void addButton(const ButtonLayout& table)
    {
        auto* button = new QPushButton(shown(table.caption), this);
        setSpokenName(button, button->text());
        button->setObjectName(table.name.toString());
        button->setGeometry(twipsRect(table.left, table.top, table.width, table.height));
        button->setFont(textFont());
        setLightGrey(button, QPalette::Button);
        connect(button, &QPushButton::clicked, this, [opens = table.opens] { opens(); });
        // Activation hands the focus to the window's focus child.
        button->setFocus();
    }

    const char* m_translationContext;
    qreal m_standInPoints;
    int m_bodyMargin; // pixels
};

} // namespace

QWidget* showReferenceWindow(const WindowLayout& table)
{
    ReferenceWindow* window = nullptr;
    {
        const BuiltQuietly quietly;
        window = new ReferenceWindow(table);
    }
    showCentredAndActive(window);
    return window;
}

} // namespace preop
