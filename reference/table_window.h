// A window of cells drawn as a grid, offered to a screen reader as a table: rows, columns, their
// headers and a current cell that the arrow keys move, so that each cell can be reached and read
// again. Nothing of it is drawn: the cells are the window's labels as they are.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

namespace preop {

struct GridCell {
    enum Kind { ColumnHeader, RowHeader, Data };
    Kind kind;
    QString text;
    QRect rect; // within the window
    int row, column;
    int rowSpan = 1, columnSpan = 1;
};

// A column header stands above the rows and names the cells of its column; a row header is the
// cell of its row in the first column and names the others.
struct Grid {
    QList<GridCell> cells;
    int rows = 0, columns = 0;
};

class TableWindow : public QWidget {
public:
    // A window that is no table (asTable false) behaves as a plain widget to a screen reader.
    TableWindow(bool asTable, Qt::WindowFlags flags);

    bool isTable() const { return m_asTable; }
    // Set once, before the window shows.
    void setGrid(Grid grid);
    const Grid& grid() const { return m_grid; }
    // The index in grid().cells of the current cell, one of the rows; -1 without one.
    int current() const { return m_current; }
    // The cell of the rows at a place, or -1.
    int cellAt(int row, int column) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void announceCurrent();

    bool m_asTable;
    Grid m_grid;
    int m_current = -1;
};

} // namespace preop
