// The one window behind all reference pop-ups and tables: a frameless grid of bordered grey cells,
// optionally with one button, described entirely by a WindowLayout table.
#pragma once

#include <QStringView>
#include <span>

class QWidget;

namespace preop {

// How a cell's text is set: the pop-ups use 9.75 pt, the tables 8.25 pt.
enum class CellStyle {
    InfoClass, // bold, centred
    InfoText,  // regular, centred
    Heading,   // small, bold, centred
    Body,      // small, regular, aligned left
};

// Geometry in twips within the client area. A cell shows either its fixed text (UTF-8) or, when
// `list` is not empty, the list's entries joined by CR LF, built each time the window is created.
struct CellLayout {
    QStringView name;
    int left, top, width, height;
    CellStyle style;
    const char* text = "";
    std::span<const QStringView> list = {};
};

struct ButtonLayout {
    QStringView name;
    const char* caption; // UTF-8
    int left, top, width, height;
    QWidget* (*opens)();
};

struct WindowLayout {
    QStringView name;
    // The window has no caption; a screen reader names it by this (Dutch, shown in the user's
    // language, also for the English tables).
    const char* accessibleName;
    int width, height; // client area, twips
    std::span<const CellLayout> cells;
    const ButtonLayout* button = nullptr; // the only focusable control; without it the window
                                          // itself takes the focus
    // The translation context of the fixed texts and the caption, which are Dutch and shown in the
    // user's language; without one (the English tables) they are shown as written.
    const char* translationContext = nullptr;
    // The size of the heading and body cells' text where "MS Sans Serif" is not installed and its
    // stand-in draws them: chosen per table so that every cell's wrapped text fits the cell as
    // it does in the named font, since the cells neither grow nor scroll.
    qreal standInPoints = 8.25;
    // Twips of face kept clear inside the border of each body cell, around its text: a line that
    // fills the cell's width stops short of the column line beside it all the same.
    int bodyMargin = 0;
};

// Creates the window, centres it on the screen, shows it and makes it the active window.
QWidget* showReferenceWindow(const WindowLayout& table);

} // namespace preop
