// The frameless reference window, built from its layout table: the bordered grey cells, the one
// button where there is one, and the focus the window takes when it has no control.
#include "reference_window.h"

#include "fonts.h"
#include "geometry.h"
#include "line_break.h"
#include "side_window.h"
#include "translations.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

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

class ReferenceWindow final : public QWidget {
public:
    explicit ReferenceWindow(const WindowLayout& table)
        // A tool window has no task-bar entry and, unlike a popup, can become the active window.
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
          m_translationContext(table.translationContext), m_standInPoints(table.standInPoints)
    {
        setObjectName(table.name.toString());
        setAccessibleName(
            QCoreApplication::translate("preop::ReferenceWindow", table.accessibleName));
        setAttribute(Qt::WA_DeleteOnClose);
        setFixedSize(twipsSize(table.width, table.height));

        QStringList texts;
        for (const CellLayout& cell : table.cells)
            texts << addCell(cell);
        // A screen reader reads the cells, plain labels, only as the window's description, which
        // it reads as the window opens; the tables list the cells in reading order.
        texts.removeAll(QString());
        setAccessibleDescription(texts.join(u'\n'));
        if (table.button) {
            // The button holds the focus as the pop-up opens; Tab then reaches each cell, in
            // reading order, so that a screen reader reads the text again (a label draws no
            // focus, so nothing changes to the eye). Neither the mouse nor the arrow keys focus
            // a cell.
            for (QLabel* cell : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                cell->setFocusPolicy(Qt::TabFocus);
            addButton(*table.button);
        } else {
            setFocusPolicy(Qt::StrongFocus);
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

    // Returns the cell's text.
    QString addCell(const CellLayout& table)
    {
        const CellLook look = lookOf(table.style);
        auto* cell = new QLabel(this);
        cell->setObjectName(table.name.toString());
        cell->setGeometry(twipsRect(table.left, table.top, table.width, table.height));
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setLineWidth(1);
        // Text starts right inside the border; a framed label would otherwise indent it by half
        // an "x" at the aligned edges, the top among them, and lose a line in the low rows.
        cell->setIndent(0);
        cell->setAutoFillBackground(true);
        setLightGrey(cell, QPalette::Window);
        cell->setFont(cellFont(table.style, look));
        cell->setAlignment(look.alignment);
        cell->setWordWrap(true);
        cell->setTextFormat(Qt::PlainText);
        cell->setText(table.list.empty() ? shown(table.text) : joinedEntries(table.list));
        return cell->text();
    }

    void addButton(const ButtonLayout& table)
    {
        auto* button = new QPushButton(shown(table.caption), this);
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
};

} // namespace

QWidget* showReferenceWindow(const WindowLayout& table)
{
    auto* window = new ReferenceWindow(table);
    showCentredAndActive(window);
    return window;
}

} // namespace preop
