// The reference pop-ups and example tables through their real windows: how they open, look and
// close, and the texts that are easy to get wrong.
#include "reference/reference.h"
#include "tests/common/top_levels.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/spoken_text.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <QtTest>
#include <algorithm>

using namespace preop;
using preop::testing::visibleTopLevel;
using preop::testing::visibleTopLevels;

using ShowFunction = QWidget* (*)();
Q_DECLARE_METATYPE(ShowFunction)

namespace {

const QColor kCellGrey(224, 224, 224);
const QString kTestCrLf = QStringLiteral("\r\n");

QList<QLabel*> cellsOf(const QWidget* window)
{
    return window->findChildren<QLabel*>();
}

// Where a cell lies in its table, in grid lines rather than pixels: the index of each of its
// border lines among all the table's vertical and horizontal lines, counted from the left and
// from the top. Two cells that trade places, or a cell that spans another row, show here.
QRect gridPlace(const QLabel* cell)
{
    QList<int> xs;
    QList<int> ys;
    for (const QLabel* other : cellsOf(cell->window())) {
        const QRect r = other->geometry();
        xs << r.left() << r.right();
        ys << r.top() << r.bottom();
    }
    const auto index = [](QList<int> lines, int line) {
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return int(lines.indexOf(line));
    };
    const QRect r = cell->geometry();
    return QRect(QPoint(index(xs, r.left()), index(ys, r.top())),
                 QPoint(index(xs, r.right()), index(ys, r.bottom())));
}

// Draws the cell's text in a copy three times as high: any ink below the cell's own inner bottom
// is text that the cell cuts off.
bool textRunsPastBottom(const QLabel* cell)
{
    QLabel probe;
    probe.setFont(cell->font());
    probe.setFrameStyle(cell->frameStyle());
    probe.setLineWidth(cell->lineWidth());
    probe.setIndent(cell->indent());
    probe.setMargin(cell->margin());
    probe.setAlignment(cell->alignment());
    probe.setWordWrap(cell->wordWrap());
    probe.setTextFormat(cell->textFormat());
    probe.setText(cell->text());
    probe.setPalette(cell->palette());
    probe.setAutoFillBackground(true);
    probe.resize(cell->width(), cell->height() * 3);
    const QImage image = probe.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRgb face = cell->palette().color(QPalette::Window).rgb();
    for (int y = int((cell->height() - 1) * ratio); y < int((probe.height() - 1) * ratio); ++y) {
        for (int x = int(ratio); x < int((probe.width() - 1) * ratio); ++x) {
            if (image.pixel(x, y) != face)
                return true;
        }
    }
    return false;
}

void addWindowRows()
{
    QTest::addColumn<ShowFunction>("show");
    QTest::newRow("FrmAsaInfo") << ShowFunction(&showAsaInfo);
    QTest::newRow("FrmHeelkundeInfo") << ShowFunction(&showHeelkundeInfo);
    QTest::newRow("FrmAsaUitgebreid") << ShowFunction(&showAsaUitgebreid);
    QTest::newRow("FrmHeelkundeUitgebreid") << ShowFunction(&showHeelkundeUitgebreid);
}

} // namespace

class TestReference : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensCentredActiveAndFrameless_data();
    void opensCentredActiveAndFrameless();
    void cellTextAndPlace_data();
    void cellTextAndPlace();
    void cellsLookAlike_data();
    void cellsLookAlike();
    void gridHasSingleLinesAndNoGaps_data();
    void gridHasSingleLinesAndNoGaps();
    void bordersAndFaceAreDrawn_data();
    void bordersAndFaceAreDrawn();
    void listEntries_data();
    void listEntries();
    void listsAreBuiltAfreshOnEachOpening();
    void escapeClosesIt_data();
    void escapeClosesIt();
    void escapeClosesItBeforeItIsActive_data();
    void escapeClosesItBeforeItIsActive();
    void closesWhenAnotherProgramWindowBecomesActive_data();
    void closesWhenAnotherProgramWindowBecomesActive();
    void staysOpenWhenAnotherProgramBecomesActive_data();
    void staysOpenWhenAnotherProgramBecomesActive();
    void uitgebreidLeavesOnlyTheTable_data();
    void uitgebreidLeavesOnlyTheTable();
    void clickInsideWindowDoesNothing_data();
    void clickInsideWindowDoesNothing();
    void tableForAScreenReader_data();
    void tableForAScreenReader();

private:
    QWidget* openFromPage(ShowFunction show);

    // Stands in for the question page from which the windows open.
    std::unique_ptr<QWidget> m_page;
};

void TestReference::initTestCase()
{
    installFontSubstitutions();
    m_page = std::make_unique<QWidget>();
    m_page->setObjectName(QStringLiteral("page"));
    m_page->resize(539, 402);
    // Like the "?" button, a control of the page holds the focus when a window opens.
    auto* info = new QPushButton(QStringLiteral("?"), m_page.get());
    info->setGeometry(249, 72, 41, 41);
    info->setFocus();
}

void TestReference::init()
{
    m_page->show();
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QVERIFY(QApplication::focusWidget());
}

void TestReference::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != m_page.get())
            window->close();
    }
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 1);
}

QWidget* TestReference::openFromPage(ShowFunction show)
{
    QWidget* window = show();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

void TestReference::opensCentredActiveAndFrameless_data()
{
    QTest::addColumn<ShowFunction>("show");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("focusControl"); // empty: the window itself holds the focus
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("FrmAsaInfo") << ShowFunction(&showAsaInfo) << "FrmAsaInfo"
                                << twipsSize(5775, 3375) << "CmdUitgebreid"
                                << "Uitleg A es A classificatie";
    QTest::newRow("FrmHeelkundeInfo") << ShowFunction(&showHeelkundeInfo) << "FrmHeelkundeInfo"
                                      << twipsSize(5775, 2655) << "CmdUitgebreid"
                                      << "Uitleg heelkunde";
    QTest::newRow("FrmAsaUitgebreid")
        << ShowFunction(&showAsaUitgebreid) << "FrmAsaUitgebreid" << twipsSize(11175, 4935) << ""
        << "Voorbeelden A es A classificatie";
    QTest::newRow("FrmHeelkundeUitgebreid")
        << ShowFunction(&showHeelkundeUitgebreid) << "FrmHeelkundeUitgebreid"
        << twipsSize(13110, 7935) << ""
        << "Voorbeelden heelkunde";
}

void TestReference::opensCentredActiveAndFrameless()
{
    QFETCH(ShowFunction, show);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, focusControl);
    QFETCH(QString, accessibleName);

    QWidget* window = openFromPage(show);
    QVERIFY(window);
    QCOMPARE(window->objectName(), name);
    QVERIFY(window->isVisible());
    QCOMPARE(QApplication::activeWindow(), window);
    QVERIFY(m_page->isVisible());

    // No owner, not modal, no border or title bar, no task-bar entry, discarded on close.
    QCOMPARE(window->parentWidget(), nullptr);
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->windowType(), Qt::Tool);
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window->windowTitle().isEmpty());
    // Without a caption, a screen reader names the window by its accessible name; a pop-up's
    // cells, which it would pass over, are its description: every text, in the grid's order. A
    // table is read as a table instead, cell by cell.
    QCOMPARE(window->accessibleName(), accessibleName);
    QStringList texts;
    if (!focusControl.isEmpty())
        for (const QLabel* cell : window->findChildren<QLabel*>())
            if (!cell->text().isEmpty())
                texts << spokenText(cell->text());
    QCOMPARE(window->accessibleDescription(), texts.join(u'\n'));

    QCOMPARE(window->size(), size);
    QCOMPARE(window->frameGeometry().size(), size);
    // Centred as a whole on the primary screen's available area.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offCentre = window->frameGeometry().center() - screen.center();
    QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("window at %1,%2")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())));

    // Only the button takes the focus by a click; a pop-up's cells are reached by Tab alone,
    // after it and in reading order, so that a screen reader reads them again.
    QStringList focusable;
    QStringList tabStops;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::ClickFocus)
            focusable.append(child->objectName());
        else if (child->focusPolicy() & Qt::TabFocus)
            tabStops.append(child->objectName());
    }
    if (!focusControl.isEmpty()) {
        QStringList tabbed;
        for (QWidget* at = window->findChild<QWidget*>(focusControl)->nextInFocusChain();
             at->objectName() != focusControl && tabbed.size() < 20; at = at->nextInFocusChain())
            if (at->focusPolicy() & Qt::TabFocus)
                tabbed << at->objectName();
        QStringList cellsInOrder;
        for (const QLabel* cell : window->findChildren<QLabel*>())
            if (!cell->text().isEmpty())
                cellsInOrder << cell->objectName();
        QCOMPARE(tabbed, cellsInOrder);
        QCOMPARE(tabStops.size(), cellsInOrder.size());
    } else {
        QVERIFY(tabStops.isEmpty());
    }
    if (focusControl.isEmpty()) {
        QVERIFY(focusable.isEmpty());
        QCOMPARE(QApplication::focusWidget(), window);
    } else {
        QCOMPARE(focusable, QStringList{focusControl});
        auto* button = window->findChild<QPushButton*>(focusControl);
        QVERIFY(button);
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(button->text(), QStringLiteral("uitgebreide lijst met voorbeelden"));
        QCOMPARE(button->font().pointSizeF(), 9.75);
        QVERIFY(!button->font().bold());
        QCOMPARE(button->palette().color(QPalette::Button), kCellGrey);
        // Centred horizontally with 120 twips below it.
        QCOMPARE(button->x() * 2 + button->width(), window->width());
        QCOMPARE(window->height() - button->geometry().bottom() - 1, twipsToPixels(120));
    }
}

void TestReference::cellTextAndPlace_data()
{
    QTest::addColumn<ShowFunction>("show");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place"); // in grid lines (gridPlace)
    // From the left and top border line to the right and bottom one.
    const auto lines = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };

    QTest::newRow("asa info class") << ShowFunction(&showAsaInfo) << "Label5"
                                    << "ASA 3" << lines(0, 2, 1, 3);
    QTest::newRow("asa info explanation")
        << ShowFunction(&showAsaInfo) << "Label4"
        << "goede gezondheid; geen belangrijke comorbiditeit, medische antecedenten of "
           "regelmatig gebruik van medicatie (uitgezonderd anticonceptie)"
        << lines(1, 0, 2, 1);
    QTest::newRow("surgery info class") << ShowFunction(&showHeelkundeInfo) << "Label2"
                                        << "intermediair" << lines(0, 1, 1, 2);
    QTest::newRow("surgery info example")
        << ShowFunction(&showHeelkundeInfo) << "Label6"
        << "vb abdominale HRT, thyroidectomie, laminectomie, TURP" << lines(1, 2, 2, 3);
    QTest::newRow("empty corner cell") << ShowFunction(&showAsaUitgebreid) << "Label1"
                                       << "" << lines(0, 0, 1, 1);
    QTest::newRow("empty grade cell") << ShowFunction(&showAsaUitgebreid) << "Label28"
                                      << "" << lines(2, 7, 3, 8);
    QTest::newRow("stacked heading, upper") << ShowFunction(&showAsaUitgebreid) << "Label3"
                                            << "Cardiovascular (CVD):" << lines(0, 2, 1, 3);
    QTest::newRow("stacked heading, lower") << ShowFunction(&showAsaUitgebreid) << "Label4"
                                            << "Current angina" << lines(0, 3, 1, 4);
    QTest::newRow("two blanks and micro sign")
        << ShowFunction(&showAsaUitgebreid) << "Label22"
        << QString::fromUtf8("Elevated  creatinine (creatinine > 100 \u00b5mol/L and < 200 "
                             "\u00b5mol/L), some dietary restrictions")
        << lines(1, 10, 2, 11);
    QTest::newRow("micro sign, last cell")
        << ShowFunction(&showAsaUitgebreid) << "Label31"
        << QString::fromUtf8("Documented poor renal function (creatinine > 200 \u00b5mol/L), "
                             "regular dialysis programme (peritoneal or haemodialysis)")
        << lines(2, 10, 3, 11);
    QTest::newRow("surgery table heading") << ShowFunction(&showHeelkundeUitgebreid) << "Label2"
                                           << "INTERMEDIATE" << lines(1, 0, 2, 1);
    QTest::newRow("surgery table list")
        << ShowFunction(&showHeelkundeUitgebreid) << "LblMajor"
        << "Excision of thyroid gland\r\n Total excision of breast\r\n Operations on trachea"
        << lines(2, 1, 3, 2);
}

void TestReference::cellTextAndPlace()
{
    QFETCH(ShowFunction, show);
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(QRect, place);

    QWidget* window = openFromPage(show);
    QVERIFY(window);
    auto* label = window->findChild<QLabel*>(cell);
    QVERIFY(label);
    if (cell.startsWith(QStringLiteral("Lbl")))
        QVERIFY(label->text().startsWith(text + kTestCrLf));
    else
        QCOMPARE(label->text(), text);
    QCOMPARE(gridPlace(label), place);
}

void TestReference::cellsLookAlike_data()
{
    QTest::addColumn<ShowFunction>("show");
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("headingsInLeftColumn");
    QTest::addColumn<bool>("headingsInTopRow");
    QTest::addColumn<bool>("bodyAlignedLeft");

    QTest::newRow("FrmAsaInfo") << ShowFunction(&showAsaInfo) << 6 << 9.75 << true << false
                                << false;
    QTest::newRow("FrmHeelkundeInfo")
        << ShowFunction(&showHeelkundeInfo) << 6 << 9.75 << true << false << false;
    // Drawn by the stand-in for "MS Sans Serif" here, at the size the table chooses for it.
    QTest::newRow("FrmAsaUitgebreid")
        << ShowFunction(&showAsaUitgebreid) << 31 << 7.75 << true << true << true;
    QTest::newRow("FrmHeelkundeUitgebreid")
        << ShowFunction(&showHeelkundeUitgebreid) << 6 << 7.75 << false << true << true;
}

void TestReference::cellsLookAlike()
{
    QFETCH(ShowFunction, show);
    QFETCH(int, cellCount);
    QFETCH(qreal, points);
    QFETCH(bool, headingsInLeftColumn);
    QFETCH(bool, headingsInTopRow);
    QFETCH(bool, bodyAlignedLeft);

    QWidget* window = openFromPage(show);
    QVERIFY(window);
    const QList<QLabel*> cells = cellsOf(window);
    QCOMPARE(cells.size(), cellCount);

    int gridLeft = window->width();
    int gridTop = window->height();
    for (const QLabel* cell : cells) {
        gridLeft = std::min(gridLeft, cell->x());
        gridTop = std::min(gridTop, cell->y());
    }
    for (QLabel* cell : cells) {
        const QString name = cell->objectName();
        QVERIFY2(!name.isEmpty(), "every cell carries its name");
        QVERIFY2(cell->autoFillBackground(), qPrintable(name));
        QCOMPARE(cell->palette().color(QPalette::Window), kCellGrey);
        QCOMPARE(cell->frameShape(), QFrame::Box);
        QCOMPARE(cell->frameShadow(), QFrame::Plain);
        QCOMPARE(cell->lineWidth(), 1);
        QVERIFY2(cell->wordWrap(), qPrintable(name));
        QCOMPARE(cell->textFormat(), Qt::PlainText);
        QVERIFY2(!(cell->focusPolicy() & Qt::ClickFocus), qPrintable(name));

        const bool heading = (headingsInLeftColumn && cell->x() == gridLeft) ||
                             (headingsInTopRow && cell->y() == gridTop);
        QCOMPARE(cell->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(cell->font().pointSizeF(), points);
        QVERIFY2(cell->font().bold() == heading, qPrintable(name));
        const Qt::Alignment horizontal =
            heading || !bodyAlignedLeft ? Qt::AlignHCenter : Qt::AlignLeft;
        QCOMPARE(cell->alignment(), horizontal | Qt::AlignTop);

        // Every text shows whole; only the intermediate list may be cut at the cell bottom.
        if (name != QLatin1String("LblIntermediate"))
            QVERIFY2(!textRunsPastBottom(cell), qPrintable(name));

        // A screen reader reads each cell's text: an English table's as it stands, the Dutch
        // of a pop-up in its spoken form ("A es A 1").
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cell);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        const bool english = !window->findChild<QPushButton*>();
        QCOMPARE(accessible->text(QAccessible::Name),
                 english ? cell->text() : spokenText(cell->text()));
    }
}

void TestReference::gridHasSingleLinesAndNoGaps_data()
{
    QTest::addColumn<ShowFunction>("show");
    QTest::addColumn<QRect>("grid");

    // The pop-up grids keep 120 twips clear at the left, top and right; the ASA table fills its
    // window; the surgery table stops 15 twips short of the right edge.
    QTest::newRow("FrmAsaInfo") << ShowFunction(&showAsaInfo)
                                << twipsRect(120, 120, 5775 - 240, 1800 + 855 - 120);
    QTest::newRow("FrmHeelkundeInfo")
        << ShowFunction(&showHeelkundeInfo) << twipsRect(120, 120, 5775 - 240, 1320 + 615 - 120);
    QTest::newRow("FrmAsaUitgebreid")
        << ShowFunction(&showAsaUitgebreid) << twipsRect(0, 0, 11175, 4935);
    QTest::newRow("FrmHeelkundeUitgebreid")
        << ShowFunction(&showHeelkundeUitgebreid) << twipsRect(0, 0, 13110 - 15, 7935);
}

void TestReference::gridHasSingleLinesAndNoGaps()
{
    QFETCH(ShowFunction, show);
    QFETCH(QRect, grid);

    QWidget* window = openFromPage(show);
    QVERIFY(window);
    const QList<QLabel*> cells = cellsOf(window);
    QRegion covered;
    for (const QLabel* a : cells) {
        covered += a->geometry();
        for (const QLabel* b : cells) {
            if (a == b)
                continue;
            const QString pair = a->objectName() + QLatin1Char('/') + b->objectName();
            // Neighbours share their border line: overlapping by exactly one pixel, never lying
            // side by side (a double line) nor covering each other further.
            const QRect overlap = a->geometry() & b->geometry();
            if (!overlap.isEmpty())
                QVERIFY2(overlap.width() == 1 || overlap.height() == 1, qPrintable(pair));
            const bool touching = a->geometry().adjusted(0, 0, 1, 1).intersects(b->geometry());
            QVERIFY2(!touching || !overlap.isEmpty(), qPrintable(pair));
        }
    }
    QCOMPARE(covered, QRegion(grid));
}

void TestReference::bordersAndFaceAreDrawn_data()
{
    addWindowRows();
}

void TestReference::bordersAndFaceAreDrawn()
{
    QFETCH(ShowFunction, show);

    QWidget* window = openFromPage(show);
    QVERIFY(window);
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto pixel = [&](int x, int y) {
        return image.pixelColor(int(x * ratio), int(y * ratio)).rgb();
    };
    for (const QLabel* cell : cellsOf(window)) {
        const QRect r = cell->geometry();
        const QRgb line = cell->palette().color(QPalette::WindowText).rgb();
        const QString name = cell->objectName();
        // The corners lie on the border; the inner corner at the bottom right is face (the
        // texts start top left or top centre and never reach it).
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            QVERIFY2(pixel(corner.x(), corner.y()) == line, qPrintable(name));
        QVERIFY2(pixel(r.right() - 1, r.bottom() - 1) == kCellGrey.rgb(), qPrintable(name));
    }
}

void TestReference::listEntries_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");

    QTest::newRow("minor first") << "LblMinor" << 18 << 0
                                 << "Release of entrapment of peripheral nerve at wrist";
    QTest::newRow("minor cut-off entry")
        << "LblMinor" << 18 << 9 << " Diagnostic fibreoptic endoscopic exam/upper gastrointe";
    QTest::newRow("minor last") << "LblMinor" << 18 << 17
                                << " Incision of skin or subcutaneous tissue";
    QTest::newRow("intermediate first")
        << "LblIntermediate" << 39 << 0 << "Extracranial extirpation of vagus nerve";
    QTest::newRow("intermediate full gastrointestinal")
        << "LblIntermediate" << 39 << 14
        << " Endoscopic operations on upper gastrointestinal tract";
    QTest::newRow("intermediate last")
        << "LblIntermediate" << 39 << 38 << " Compensation for renal failure";
    QTest::newRow("major first") << "LblMajor" << 22 << 0 << "Excision of thyroid gland";
    QTest::newRow("major longest") << "LblMajor" << 22 << 8
                                   << " Other therapeutic endoscopic operations on outlet of "
                                      "male bladder";
    QTest::newRow("major last") << "LblMajor" << 22 << 21
                                << " Corrections of congenital deformity of limb";
}

void TestReference::listEntries()
{
    QFETCH(QString, cell);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, entry);

    QWidget* window = openFromPage(&showHeelkundeUitgebreid);
    QVERIFY(window);
    auto* label = window->findChild<QLabel*>(cell);
    QVERIFY(label);
    const QString text = label->text();
    QVERIFY2(!text.endsWith(kTestCrLf), "no line break after the last entry");

    const QStringList entries = text.split(kTestCrLf);
    QCOMPARE(entries.size(), count);
    QCOMPARE(entries.at(index), entry);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& e = entries.at(i);
        QVERIFY2(!e.contains(QLatin1Char('\r')) && !e.contains(QLatin1Char('\n')),
                 "entries are joined by CR LF only");
        const int blanks = int(e.size() - QStringView(e).trimmed().size());
        QCOMPARE(blanks, i == 0 ? 0 : 1); // one leading blank after the first, none trailing
        QVERIFY(i == 0 || e.startsWith(QLatin1Char(' ')));
    }
}

void TestReference::listsAreBuiltAfreshOnEachOpening()
{
    const QStringList cells{QStringLiteral("LblMinor"), QStringLiteral("LblIntermediate"),
                            QStringLiteral("LblMajor")};
    const auto textsOf = [&](const QWidget* window) {
        QStringList texts;
        for (const QString& cell : cells)
            texts.append(window->findChild<QLabel*>(cell)->text());
        return texts;
    };

    QPointer<QWidget> first = openFromPage(&showHeelkundeUitgebreid);
    QVERIFY(first);
    const QStringList firstTexts = textsOf(first);

    // Opened again while the first is still open, and once more after both have gone.
    QPointer<QWidget> second = openFromPage(&showHeelkundeUitgebreid);
    QVERIFY(second);
    QTRY_VERIFY(first.isNull());
    QCOMPARE(textsOf(second), firstTexts);

    // The user's click on the page, past the moment in which the window manager hands on the
    // focus of the closed window.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QTRY_VERIFY(second.isNull());
    QWidget* third = openFromPage(&showHeelkundeUitgebreid);
    QVERIFY(third);
    const QStringList thirdTexts = textsOf(third);
    QCOMPARE(thirdTexts, firstTexts);
    QCOMPARE(thirdTexts.at(0).count(kTestCrLf), 17);
    QCOMPARE(thirdTexts.at(1).count(kTestCrLf), 38);
    QCOMPARE(thirdTexts.at(2).count(kTestCrLf), 21);
}

void TestReference::escapeClosesIt_data()
{
    addWindowRows();
}

// Escape is the keyboard's way out, above all of the surgery table, which covers the page: it
// closes the window wherever its focus is, opens nothing and leaves the page as it was.
void TestReference::escapeClosesIt()
{
    QFETCH(ShowFunction, show);

    QPointer<QWidget> window = openFromPage(show);
    QVERIFY(window);
    const QString name = window->objectName();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == window);

    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(visibleTopLevels(), QList<QWidget*>{m_page.get()});

    // The program goes on: the page takes the focus back and "?" opens a fresh window.
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QPointer<QWidget> fresh = openFromPage(show);
    QVERIFY(fresh);
    QCOMPARE(fresh->objectName(), name);
    QCOMPARE(visibleTopLevels().size(), 2);

    // Any other key leaves it open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(20);
    QVERIFY(!fresh.isNull());
    QCOMPARE(QApplication::activeWindow(), fresh.data());
}

void TestReference::escapeClosesItBeforeItIsActive_data()
{
    addWindowRows();
}

// On Wayland the compositor hands the window the keyboard a round trip before the toolkit makes
// it active: an Escape pressed in between reaches the window all the same, and closes it.
void TestReference::escapeClosesItBeforeItIsActive()
{
    QFETCH(ShowFunction, show);

    // Shown, and the key delivered to it before its activation is processed: the page is still
    // the active window.
    QPointer<QWidget> window = show();
    QVERIFY(window);
    QCOMPARE(QApplication::activeWindow(), m_page.get());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(visibleTopLevels(), QList<QWidget*>{m_page.get()});
}

void TestReference::closesWhenAnotherProgramWindowBecomesActive_data()
{
    addWindowRows();
}

// A click on the page behind, or a second "?" click there, activates the page: the window goes
// and the next opening makes a fresh one.
void TestReference::closesWhenAnotherProgramWindowBecomesActive()
{
    QFETCH(ShowFunction, show);

    QPointer<QWidget> window = openFromPage(show);
    QVERIFY(window);
    const QString name = window->objectName();

    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QTRY_VERIFY(window.isNull());
    QCOMPARE(visibleTopLevel(name), nullptr);
    QVERIFY(m_page->isVisible());

    QPointer<QWidget> fresh = openFromPage(show);
    QVERIFY(fresh);
    QCOMPARE(fresh->objectName(), name);
    QVERIFY(fresh->isVisible());
    QCOMPARE(visibleTopLevels().size(), 2);

    // Closing it by any other way discards it just the same.
    fresh->close();
    QTRY_VERIFY(fresh.isNull());
}

void TestReference::staysOpenWhenAnotherProgramBecomesActive_data()
{
    addWindowRows();
}

void TestReference::staysOpenWhenAnotherProgramBecomesActive()
{
    QFETCH(ShowFunction, show);

    QPointer<QWidget> window = openFromPage(show);
    QVERIFY(window);

    // What the program sees when the user switches to another program: its active window
    // loses activation and focus, and no window of its own has the focus any more.
    QApplication::setActiveWindow(nullptr);
    emit qApp->focusWindowChanged(nullptr);
    QTest::qWait(50);
    QVERIFY(!window.isNull());
    QVERIFY(window->isVisible());

    // Coming back to the program's own page still closes it.
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QTRY_VERIFY(window.isNull());
}

void TestReference::uitgebreidLeavesOnlyTheTable_data()
{
    QTest::addColumn<ShowFunction>("show");
    QTest::addColumn<QString>("table");

    QTest::newRow("FrmAsaInfo") << ShowFunction(&showAsaInfo) << "FrmAsaUitgebreid";
    QTest::newRow("FrmHeelkundeInfo")
        << ShowFunction(&showHeelkundeInfo) << "FrmHeelkundeUitgebreid";
}

void TestReference::uitgebreidLeavesOnlyTheTable()
{
    QFETCH(ShowFunction, show);
    QFETCH(QString, table);

    QPointer<QWidget> popup = openFromPage(show);
    QVERIFY(popup);
    auto* button = popup->findChild<QPushButton*>(QStringLiteral("CmdUitgebreid"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QWidget* opened = visibleTopLevel(table);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowActive(opened));
    QTRY_VERIFY(popup.isNull());
    QCOMPARE(opened->parentWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), opened);
    const QList<QWidget*> shown = visibleTopLevels();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.contains(m_page.get()));
    QVERIFY(shown.contains(opened));

    // The window manager hands the focus to the page as the pop-up goes (sway on X11): that is
    // no leaving, and the table takes the focus back. The user's click on the page later closes
    // it.
    QPointer<QWidget> kept = opened;
    m_page->activateWindow();
    QTRY_VERIFY(kept && kept->isActiveWindow());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QTRY_VERIFY(kept.isNull());
}

void TestReference::clickInsideWindowDoesNothing_data()
{
    addWindowRows();
}

void TestReference::clickInsideWindowDoesNothing()
{
    QFETCH(ShowFunction, show);

    QPointer<QWidget> window = openFromPage(show);
    QVERIFY(window);
    QWidget* focus = QApplication::focusWidget();
    for (QLabel* cell : cellsOf(window)) {
        const QString before = cell->text();
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(cell->text(), before);
    }
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(1, window->height() - 2));
    QTest::qWait(20);
    QVERIFY(!window.isNull());
    QCOMPARE(QApplication::activeWindow(), window.data());
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(visibleTopLevels().size(), 2);
}

void TestReference::tableForAScreenReader_data()
{
    QTest::addColumn<ShowFunction>("show");
    QTest::addColumn<QSize>("rowsByColumns");
    QTest::addColumn<QStringList>("columnHeaders");
    // Arrow keys from the first cell, and the cell then current: its text, row and column, the
    // rows it spans, and the row header and column header that name it (empty for none).
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("reached");

    QTest::newRow("FrmAsaUitgebreid")
        << ShowFunction(&showAsaUitgebreid) << QSize(3, 10)
        << QStringList{{}, "ASA GRADE 2", "ASA GRADE 3"}
        << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up,
                      Qt::Key_Left,  Qt::Key_Left, Qt::Key_Down, Qt::Key_Down}
        << QStringList{"A patient with mild systemic disease|0|1|1|ASA definition|ASA GRADE 2",
                       "Occasional use of glyceryl trinitrate (GTN) spray (two to three times per "
                       "month). Does not include patients with unstable angina who would be ASA "
                       "grade 3|1|1|2|Cardiovascular (CVD):,Current angina|ASA GRADE 2",
                       "Not limiting activity|3|1|1|Exercise tolerance|ASA GRADE 2",
                       "Limiting activity|3|2|1|Exercise tolerance|ASA GRADE 3",
                       "Regular use of GTN spray (two or three times per week) or unstable "
                       "angina|1|2|2|Cardiovascular (CVD):,Current angina|ASA GRADE 3",
                       "Occasional use of glyceryl trinitrate (GTN) spray (two to three times per "
                       "month). Does not include patients with unstable angina who would be ASA "
                       "grade 3|1|1|2|Cardiovascular (CVD):,Current angina|ASA GRADE 2",
                       "Cardiovascular (CVD):|1|0|1|Cardiovascular (CVD):|",
                       "Current angina|2|0|1|Current angina|",
                       "Exercise tolerance|3|0|1|Exercise tolerance|"};
    QTest::newRow("FrmHeelkundeUitgebreid")
        << ShowFunction(&showHeelkundeUitgebreid) << QSize(3, 39)
        << QStringList{"MINOR", "INTERMEDIATE", "MAJOR"}
        << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_End,
                      Qt::Key_Up,   Qt::Key_Up,    Qt::Key_Home}
        << QStringList{"Clearance of external auditory canal|1|0|1||MINOR",
                       "Electroconvulsive therapy|1|1|1||INTERMEDIATE",
                       "Total excision of breast|1|2|1||MAJOR",
                       "Excision of thyroid gland|0|2|1||MAJOR",
                       // At the edge the cell stays.
                       "Excision of thyroid gland|0|2|1||MAJOR",
                       "Release of entrapment of peripheral nerve at wrist|0|0|1||MINOR"};
}

void TestReference::tableForAScreenReader()
{
    QFETCH(ShowFunction, show);
    QFETCH(QSize, rowsByColumns);
    QFETCH(QStringList, columnHeaders);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, reached);

    QWidget* window = openFromPage(show);
    QVERIFY(window);
    QTRY_COMPARE(QApplication::focusWidget(), window);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window);
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->tableInterface()->columnCount(), rowsByColumns.width());
    QCOMPARE(table->tableInterface()->rowCount(), rowsByColumns.height());
    for (int column = 0; column < columnHeaders.size(); ++column)
        QCOMPARE(table->tableInterface()->columnDescription(column), columnHeaders[column]);
    // Every cell the window draws is a cell of the table, and no label is a child besides.
    for (int index = 0; index < table->childCount(); ++index) {
        QAccessibleInterface* cell = table->child(index);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->parent(), table);
        QCOMPARE(table->indexOfChild(cell), index);
        QVERIFY(window->rect().contains(
            QRect(window->mapFromGlobal(cell->rect().topLeft()), cell->rect().size())));
    }

    const auto names = [](const QList<QAccessibleInterface*>& cells) {
        QStringList texts;
        for (QAccessibleInterface* cell : cells)
            texts << cell->text(QAccessible::Name);
        return texts.join(u',');
    };
    for (int step = 0; step < keys.size(); ++step) {
        QTest::keyClick(window, Qt::Key(keys[step]));
        QAccessibleInterface* cell = table->focusChild();
        QVERIFY2(cell, qPrintable(QString::number(step)));
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QCOMPARE(
            QStringList({cell->text(QAccessible::Name), QString::number(place->rowIndex()),
                         QString::number(place->columnIndex()), QString::number(place->rowExtent()),
                         names(place->rowHeaderCells()), names(place->columnHeaderCells())})
                .join(u'|'),
            reached[step]);
        QVERIFY(cell->state().focused);
        QCOMPARE(table->tableInterface()->cellAt(place->rowIndex(), place->columnIndex()), cell);
    }
    // Escape still closes it.
    QPointer<QWidget> guard(window);
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
}

QTEST_MAIN(TestReference)
#include "tst_reference.moc"
