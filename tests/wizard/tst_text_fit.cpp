// Every caption fits the control it is drawn in, in Dutch and in every translation: labels,
// buttons, option buttons, check boxes and frame captions of every wizard page, the calculator, the
// info pop-ups and every cell of the two example tables, measured with the controls' own fonts and
// the style's text areas. On the same windows, every control lies inside its window and its frame,
// and no two controls cover each other. Drawn, the text of the surgery table and of the pop-ups
// keeps clear of their column lines. The test runs at a display scale of 1 and, registered again,
// of 1.5 and of 2.
#include "bmi/bmi_calculator_window.h"
#include "language/translations.h"
#include "reference/reference.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"

#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTranslator>

using namespace preop;
using namespace preop::testing;

using ShowFunction = QWidget* (*)();
Q_DECLARE_METATYPE(ShowFunction)

namespace {

// The area a control draws its caption in, and the caption, for every control that has one.
struct Caption {
    QWidget* control;
    QString text;
    QRect area;
    int flags; // Qt::TextWordWrap for a wrapping label
};

QRect buttonTextArea(QAbstractButton* button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(element, &option, button);
}

QList<Caption> captionsOf(QWidget* window)
{
    QList<Caption> captions;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A label kept hidden (one that only names a control for a screen reader) is never drawn.
        if (!widget->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const int margin = label->margin();
            if (!label->text().isEmpty())
                captions.append({label, label->text(),
                                 label->contentsRect().adjusted(margin, margin, -margin, -margin),
                                 label->wordWrap() ? int(Qt::TextWordWrap) : 0});
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (!radio->text().isEmpty())
                captions.append({radio, radio->text(),
                                 buttonTextArea(radio, QStyle::SE_RadioButtonContents), 0});
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            if (!box->text().isEmpty())
                captions.append(
                    {box, box->text(), buttonTextArea(box, QStyle::SE_CheckBoxContents), 0});
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (!button->text().isEmpty())
                captions.append({button, button->text(),
                                 buttonTextArea(button, QStyle::SE_PushButtonContents), 0});
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            if (!frame->title().isEmpty()) {
                QStyleOptionGroupBox option;
                option.initFrom(frame);
                option.text = frame->title();
                option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
                option.lineWidth = 1;
                // The room the frame gives its caption: its width less the label's indent.
                const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                   QStyle::SC_GroupBoxLabel, frame);
                captions.append({frame, frame->title(),
                                 QRect(title.left(), title.top(), frame->width() - 2 * title.left(),
                                       title.height()),
                                 0});
            }
        }
    }
    return captions;
}

// What of the caption does not fit its area, or an empty text.
QString overflow(const Caption& caption)
{
    const QFontMetrics metrics(caption.control->font());
    const QRect needed =
        metrics.boundingRect(QRect(QPoint(0, 0), caption.area.size()),
                             caption.flags | Qt::AlignLeft | Qt::AlignTop, caption.text);
    if (needed.width() <= caption.area.width() && needed.height() <= caption.area.height())
        return {};
    return QStringLiteral("%1.%2 \"%3\": needs %4 x %5, has %6 x %7")
        .arg(caption.control->window()->objectName(), caption.control->objectName(), caption.text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(caption.area.width())
        .arg(caption.area.height());
}

// The controls a user sees and works: every visible named widget that holds no other, in the
// window's coordinates.
struct Placed {
    QWidget* control;
    QRect rect;
};

QList<Placed> controlsOf(QWidget* window)
{
    QList<Placed> placed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || !widget->isVisibleTo(window))
            continue;
        const QList<QWidget*> inner = widget->findChildren<QWidget*>();
        const bool holdsControls = std::any_of(inner.begin(), inner.end(), [&](QWidget* child) {
            return !child->objectName().isEmpty() && child->isVisibleTo(window);
        });
        if (!holdsControls)
            placed.append({widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())});
    }
    return placed;
}

// Cells of a table: framed labels that share their border lines with their neighbours.
bool isCell(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->frameShape() == QFrame::Box;
}

// What is out of its window or frame, or lies on another control.
QStringList misplaced(QWidget* window)
{
    QStringList faults;
    const QList<Placed> controls = controlsOf(window);
    const auto name = [](const QWidget* w) { return w->objectName(); };
    for (const Placed& a : controls) {
        for (QWidget* holder = a.control->parentWidget(); holder; holder = holder->parentWidget()) {
            const QRect inHolder(a.control->mapTo(holder, QPoint(0, 0)), a.control->size());
            if (!holder->rect().contains(inHolder))
                faults << QStringLiteral("%1.%2 reaches out of %3")
                              .arg(name(window), name(a.control), name(holder));
            if (holder == window)
                break;
        }
        for (const Placed& b : controls) {
            if (a.control >= b.control)
                continue;
            const QRect overlap = a.rect & b.rect;
            // Neighbouring cells overlap by their one shared border line.
            const bool sharedBorder = isCell(a.control) && isCell(b.control) &&
                                      (overlap.width() == 1 || overlap.height() == 1);
            if (!overlap.isEmpty() && !sharedBorder)
                faults << QStringLiteral("%1.%2 lies on %3")
                              .arg(name(window), name(a.control), name(b.control));
        }
    }
    return faults;
}

// The clear device pixels a reader needs between a cell's text and a column line, to see where
// an entry ends and the next column begins.
constexpr int kInkMargin = 2;

// Where the ink of a window's cells comes nearer than kInkMargin device pixels to a column line,
// once per cell and line of text. The window is drawn as on the screen; its column lines are the
// long vertical runs of the cells' line colour, its row lines the long horizontal ones, and every
// other pixel of a cell that is not of the cells' face colour is ink.
QStringList inkNearColumnLines(QWidget* window)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QList<QLabel*> cells = window->findChildren<QLabel*>();
    if (cells.isEmpty())
        return {QStringLiteral("%1 has no cells").arg(window->objectName())};
    const QRgb face = cells.front()->palette().color(QPalette::Window).rgb();
    const QRgb line = cells.front()->palette().color(QPalette::WindowText).rgb();
    // Longer than any stroke of two lines of text: the column lines run the grid's height.
    const int lineRun = int(2 * QFontMetricsF(cells.front()->font()).height() * ratio);

    // Each pixel's length of the run of line colour it lies in, down and across.
    const int width = image.width(), height = image.height();
    const auto index = [width](int x, int y) { return std::size_t(y) * width + x; };
    const auto runs = [&](QPoint step) {
        std::vector<int> length(std::size_t(width) * height);
        const QRect bounds = image.rect();
        const QPoint next(step.y(), step.x()); // from one run's line to the next
        for (QPoint start(0, 0); bounds.contains(start); start += next) {
            for (QPoint at = start; bounds.contains(at);) {
                QPoint end = at;
                while (bounds.contains(end) && image.pixel(end) == line)
                    end += step;
                const int run = (end - at).manhattanLength();
                for (QPoint p = at; p != end; p += step)
                    length[index(p.x(), p.y())] = run;
                at = run ? end : at + step;
            }
        }
        return length;
    };
    const std::vector<int> down = runs(QPoint(0, 1)), across = runs(QPoint(1, 0));
    const auto columnLine = [&](int x, int y) {
        return x >= 0 && x < width && down[index(x, y)] >= lineRun;
    };
    const auto rowLine = [&](int x, int y) { return across[index(x, y)] >= lineRun; };

    QStringList faults;
    for (const QLabel* cell : cells) {
        const QRect r(cell->mapTo(window, QPoint(0, 0)), cell->size());
        const QRect device(QPoint(int(r.left() * ratio), int(r.top() * ratio)),
                           QPoint(std::min(int((r.right() + 1) * ratio), width) - 1,
                                  std::min(int((r.bottom() + 1) * ratio), height) - 1));
        const qreal lineSpacing = QFontMetricsF(cell->font()).lineSpacing() * ratio;
        int reported = -1;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            const int textLine = int((y - device.top()) / lineSpacing) + 1;
            for (int x = device.left(); x <= device.right() && textLine != reported; ++x) {
                if (image.pixel(x, y) == face || columnLine(x, y) || rowLine(x, y))
                    continue;
                for (int gap = 0; gap < kInkMargin; ++gap) {
                    if (columnLine(x - gap - 1, y) || columnLine(x + gap + 1, y)) {
                        faults << QStringLiteral("%1.%2, line %3 of its text: ink %4 device "
                                                 "pixels from a column line at %5,%6 (device "
                                                 "pixels, %7 per pixel)")
                                      .arg(window->objectName(), cell->objectName())
                                      .arg(textLine)
                                      .arg(gap)
                                      .arg(x)
                                      .arg(y)
                                      .arg(ratio);
                        reported = textLine;
                        break;
                    }
                }
            }
        }
    }
    return faults;
}

// Every window of the program, each built as the program builds it: the wizard's pages, the
// calculator, the two pop-ups and the two tables.
struct EveryWindow {
    EveryWindow()
    {
        for (WizardPage* page : pages.pages)
            windows << page;
        windows << &calculator;
        for (QWidget* sideWindow :
             {showAsaInfo(), showHeelkundeInfo(), showAsaUitgebreid(), showHeelkundeUitgebreid()})
            sideWindows << sideWindow;
        windows << sideWindows;
        for (QWidget* window : windows)
            if (window)
                window->ensurePolished();
    }
    ~EveryWindow()
    {
        for (QWidget* sideWindow : sideWindows)
            delete sideWindow; // null where one side window closed another
    }
    EveryWindow(const EveryWindow&) = delete;
    EveryWindow& operator=(const EveryWindow&) = delete;

    RecordingPrompts prompts;
    WizardUnderTest wizard{prompts};
    const WizardUnderTest::EveryPage pages = wizard.everyPage();
    BmiCalculatorWindow calculator{prompts};
    QList<QPointer<QWidget>> sideWindows;
    QList<QPointer<QWidget>> windows;
};

// Dutch and the languages of the build's list.
QStringList measuredLanguages()
{
    return QStringList{QStringLiteral("nl")} + translatedLanguages();
}

// The language's English name, as the rows are named: Dutch, French.
QString languageName(const QString& code)
{
    return QLocale::languageToString(QLocale(code).language());
}

// The program's translation into the language installed for as long as this lives; none for
// Dutch. A translation without a text translated yet installs nothing, and the Dutch shows.
struct SpokenIn {
    explicit SpokenIn(const QString& code)
    {
        if (code == QLatin1String("nl"))
            return;
        loaded = translator.load(translationFile(Language(code)));
        QCoreApplication::installTranslator(&translator);
    }
    ~SpokenIn() { QCoreApplication::removeTranslator(&translator); }
    SpokenIn(const SpokenIn&) = delete;
    SpokenIn& operator=(const SpokenIn&) = delete;

    QTranslator translator;
    bool loaded = true;
};

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void everyCaptionFits_data();
    void everyCaptionFits();
    void controlsInsideAndApart();
    void inkKeepsClearOfColumnLines_data();
    void inkKeepsClearOfColumnLines();
};

void TestTextFit::everyCaptionFits_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : measuredLanguages())
        QTest::newRow(qPrintable(languageName(language))) << language;
}

void TestTextFit::everyCaptionFits()
{
    QFETCH(QString, language);
    const SpokenIn spoken(language);
    QVERIFY(spoken.loaded);

    const EveryWindow every;
    QStringList overflows;
    int measured = 0;
    for (QWidget* window : every.windows) {
        QVERIFY(window);
        for (const Caption& caption : captionsOf(window)) {
            ++measured;
            if (QString cut = overflow(caption); !cut.isEmpty())
                overflows << cut;
        }
    }
    QVERIFY(measured > 100);
    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QStringLiteral("\n"))));
}

void TestTextFit::controlsInsideAndApart()
{
    const EveryWindow every;
    QStringList faults;
    int placed = 0;
    for (QWidget* window : every.windows) {
        QVERIFY(window);
        placed += int(controlsOf(window).size());
        faults << misplaced(window);
    }
    QVERIFY(placed > 100);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

void TestTextFit::inkKeepsClearOfColumnLines_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<ShowFunction>("show");
    for (const QString& language : measuredLanguages()) {
        const QByteArray name = languageName(language).toUtf8();
        QTest::addRow("%s, FrmHeelkundeUitgebreid", name.constData())
            << language << ShowFunction(&showHeelkundeUitgebreid);
        QTest::addRow("%s, FrmHeelkundeInfo", name.constData())
            << language << ShowFunction(&showHeelkundeInfo);
        QTest::addRow("%s, FrmAsaInfo", name.constData()) << language << ShowFunction(&showAsaInfo);
        QTest::addRow("%s, FrmAsaUitgebreid", name.constData())
            << language << ShowFunction(&showAsaUitgebreid);
    }
}

// Drawn at the screen's scale, every text of the surgery table and the pop-ups stops short of
// the lines between the columns, with its longest entries, and its first letters at the left.
void TestTextFit::inkKeepsClearOfColumnLines()
{
    QFETCH(QString, language);
    QFETCH(ShowFunction, show);
    const SpokenIn spoken(language);
    QVERIFY(spoken.loaded);

    const std::unique_ptr<QWidget> window(show());
    QVERIFY(window);
    const QStringList faults = inkNearColumnLines(window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
