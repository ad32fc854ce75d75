// The table a screen reader sees in a grid window: an interface for the window (a table over the
// cells, in place of its labels) and one for each cell, created as the screen reader asks for
// them and kept until the window goes.
#include "reference/table_window.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>

namespace preop {

namespace {

// Presents a TableWindow's grid to screen readers and moves a current cell through it with the
// keyboard. The factory gives a window built as a table a TableAccessible, which creates a
// CellAccessible for a grid entry when it is first asked for. Both classes read the window's grid
// and current index live and keep no copy, and a cell is identified throughout by its position in
// the grid's cell list. Key presses change the current index in the window, which then sends a
// focus event for that cell's interface. setGrid must run before there is a cell to move to or
// announce.
class TableAccessible;

// There is no QObject behind a cell, so nothing in Qt deletes this interface along with one.
// TableAccessible::child registers it and the table's destructor removes it.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(TableWindow* window, int index) : m_window(window), m_index(index) {}

    // False once the window is gone or its grid has become too short for the index. The other
    // methods test this before they call cell().
    bool isValid() const override { return m_window && m_index < m_window->grid().cells.size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_window.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? cell().text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = cell().rect;
        // The grid keeps rectangles in window coordinates, while accessibility clients expect
        // screen coordinates.
        return QRect(m_window->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override
    {
        // An invalid cell takes the Data path and reports a plain Cell, so cell() is not reached.
        switch (isValid() ? cell().kind : GridCell::Data) {
        case GridCell::ColumnHeader:
            return QAccessible::ColumnHeader;
        case GridCell::RowHeader:
            return QAccessible::RowHeader;
        case GridCell::Data:
            break;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        if (!isValid())
            return state;
        if (!m_window->isVisible())
            state.invisible = true;
        // Column headers are left out because TableWindow::cellAt passes over them, so they cannot
        // become current. For the rest, selected follows the current cell even while the window
        // lacks the focus; focused needs both.
        if (cell().kind != GridCell::ColumnHeader) {
            state.focusable = true;
            state.selectable = true;
            const bool current = m_window->current() == m_index;
            state.focused = current && m_window->hasFocus();
            state.selected = current;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the table cell part is the second base class, at another address than
        // this, and the caller gets only a void pointer.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // The table cell.
    bool isSelected() const override { return isValid() && m_window->current() == m_index; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return headers(GridCell::ColumnHeader);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return headers(GridCell::RowHeader);
    }
    int columnIndex() const override { return isValid() ? cell().column : -1; }
    int rowIndex() const override { return isValid() ? cell().row : -1; }
    int columnExtent() const override { return isValid() ? cell().columnSpan : 0; }
    int rowExtent() const override { return isValid() ? cell().rowSpan : 0; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Does not check the index; call it only after isValid() has returned true.
    const GridCell& cell() const { return m_window->grid().cells[m_index]; }

    // The headers of the kind that name this data cell, top to bottom and left to right.
    QList<QAccessibleInterface*> headers(GridCell::Kind kind) const;

    // Clears itself when the window is destroyed, which is how isValid() notices.
    QPointer<TableWindow> m_window;
    int m_index;
};

class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(TableWindow* window)
        : QAccessibleWidget(window, QAccessible::Table), m_window(window)
    {
    }

    ~TableAccessible() override
    {
        // An id of 0 marks a cell that was never asked for. The others would stay in Qt's
        // accessibility cache, since no QObject's end removes them.
        for (QAccessible::Id id : std::as_const(m_cells))
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The window holds the keyboard focus, but the current cell is what a screen reader
    // presents as focused, also when it looks for the focus as the window opens.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (m_window->current() >= 0)
            state.focused = false;
        return state;
    }

    // The cells stand in the place of the labels that draw them.
    int childCount() const override { return int(m_window->grid().cells.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Grows the id list with zeros up to the number of cells, so that 0 means not yet created.
        // Later calls for the same index return the same interface, which indexOfChild relies on.
        if (m_cells.size() < childCount())
            m_cells.resize(childCount(), 0);
        if (!m_cells[index])
            m_cells[index] =
                QAccessible::registerAccessibleInterface(new CellAccessible(m_window, index));
        return QAccessible::accessibleInterface(m_cells[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < m_cells.size(); ++index)
            if (m_cells[index] && QAccessible::accessibleInterface(m_cells[index]) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = m_window->mapFromGlobal(QPoint(x, y));
        const auto& cells = m_window->grid().cells;
        // Where borders overlap, the first cell in the list wins. A list entry cut off entirely
        // has a rectangle of height 0 and is never hit.
        for (int index = 0; index < cells.size(); ++index)
            if (cells[index].rect.contains(local))
                return child(index);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return m_window->hasFocus() && m_window->current() >= 0 ? child(m_window->current())
                                                                : nullptr;
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Row 0 is the first row below the column headers, so a column header is not found here,
        // only through child() or the header queries.
        const int index = m_window->cellAt(row, column);
        return index >= 0 ? child(index) : nullptr;
    }
    int selectedCellCount() const override { return m_window->current() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (m_window->current() < 0)
            return {};
        return {child(m_window->current())};
    }
    QString columnDescription(int column) const override
    {
        return headerText(GridCell::ColumnHeader, column);
    }
    QString rowDescription(int row) const override { return headerText(GridCell::RowHeader, row); }
    // Selection means the current cell alone, so whole rows and columns are never selected and
    // requests to select them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return m_window->grid().columns; }
    int rowCount() const override { return m_window->grid().rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Returns the first header of that kind whose span covers the position, or an empty string. A
    // row header at row 2 with a span of 2 answers for rows 2 and 3.
    QString headerText(GridCell::Kind kind, int at) const
    {
        for (const GridCell& cell : m_window->grid().cells) {
            const int first = kind == GridCell::ColumnHeader ? cell.column : cell.row;
            const int span = kind == GridCell::ColumnHeader ? cell.columnSpan : cell.rowSpan;
            if (cell.kind == kind && at >= first && at < first + span)
                return cell.text;
        }
        return {};
    }

    TableWindow* m_window;
    // Ids in the order of the grid's cells; mutable because the const method child() fills it on
    // demand.
    mutable QList<QAccessible::Id> m_cells;
};

// Collects the headers whose own first row or column lies within this cell's span, the end
// excluded: a cell at row 2 spanning 3 rows gets the row headers that start at rows 2, 3 and 4.
QList<QAccessibleInterface*> CellAccessible::headers(GridCell::Kind kind) const
{
    QList<QAccessibleInterface*> found;
    if (!isValid())
        return found;
    const GridCell& self = cell();
    const bool byColumn = kind == GridCell::ColumnHeader;
    const int first = byColumn ? self.column : self.row;
    const int last = first + (byColumn ? self.columnSpan : self.rowSpan);
    QAccessibleInterface* table = parent();
    const auto& cells = m_window->grid().cells;
    for (int index = 0; index < cells.size(); ++index) {
        const GridCell& header = cells[index];
        const int at = byColumn ? header.column : header.row;
        if (header.kind == kind && at >= first && at < last && table)
            found << table->child(index);
    }
    return found;
}

// Qt offers this factory other objects too. Returning null leaves them, and TableWindows not built
// as tables, to the remaining factories and thus to their usual interface.
QAccessibleInterface* tableAccessible(const QString&, QObject* object)
{
    if (auto* window = dynamic_cast<TableWindow*>(object); window && window->isTable())
        return new TableAccessible(window);
    return nullptr;
}

} // namespace

TableWindow::TableWindow(bool asTable, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_asTable(asTable)
{
    // The initialiser of a static local runs once, as the first TableWindow is built, so the
    // factory is in place before a screen reader can ask about that window.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(tableAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void TableWindow::setGrid(Grid grid)
{
    m_grid = std::move(grid);
    // Must follow the assignment, since cellAt searches m_grid. The start is whatever covers the
    // top left position, a row header included; -1, when nothing does, switches off key handling
    // and announcements.
    m_current = cellAt(0, 0);
}

// Returns an index into the cell list, or -1. Spans are half-open: a cell at row 1 with a span of
// 2 matches rows 1 and 2, not 3. Column headers are skipped because they share row 0 with the
// first row of the body.
int TableWindow::cellAt(int row, int column) const
{
    for (int index = 0; index < m_grid.cells.size(); ++index) {
        const GridCell& cell = m_grid.cells[index];
        if (cell.kind != GridCell::ColumnHeader && row >= cell.row &&
            row < cell.row + cell.rowSpan && column >= cell.column &&
            column < cell.column + cell.columnSpan)
            return index;
    }
    return -1;
}

void TableWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The toolkit announces the window's own focus after this event; the current cell's comes
    // after it, so that a screen reader lands on the cell.
    QMetaObject::invokeMethod(this, &TableWindow::announceCurrent, Qt::QueuedConnection);
}

void TableWindow::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is tolerated because arrow keys can carry it; with Shift, Ctrl or Alt held
    // the key goes to the base class.
    if (!m_asTable || m_current < 0 || event->modifiers() & ~Qt::KeypadModifier)
        return QWidget::keyPressEvent(event);
    const GridCell& cell = m_grid.cells[m_current];
    int row = cell.row, column = cell.column;
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        // Steps past the whole cell: from row 2 with a span of 3 the target is row 5. Adding 1
        // would find the same cell again. Up and Left need no span, as cellAt finds a cell from
        // any position it covers.
        row += cell.rowSpan;
        break;
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        column += cell.columnSpan;
        break;
    case Qt::Key_Home:
        column = 0;
        break;
    case Qt::Key_End:
        column = m_grid.columns - 1;
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    event->accept();
    if (row < 0 || row >= m_grid.rows || column < 0 || column >= m_grid.columns)
        return announceCurrent(); // at the table's edge the cell stays, and is read again
    // A shorter column: the nearest cell above in it.
    int next = -1;
    // With 7 rows and a column that ends at row 3, moving into it from row 6 tries 6, 5 and 4 and
    // lands on 3. Down from that last cell targets row 4 and falls back to row 3, so the cell
    // stays current and is read again.
    for (int r = row; r >= 0 && next < 0; --r)
        next = cellAt(r, column);
    if (next >= 0)
        m_current = next;
    announceCurrent();
}

void TableWindow::announceCurrent()
{
    // Runs queued after a focus change, so the state is checked here and not by the caller.
    // Without an active accessibility client no interfaces are created.
    if (!m_asTable || m_current < 0 || !QAccessible::isActive())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* cell = table ? table->child(m_current) : nullptr;
    if (!cell)
        return;
    // The event is built from the interface, as a cell has no QObject to name as its source.
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

} // namespace preop
