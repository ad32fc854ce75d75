// The calculator window through its real widgets: its controls, typing and clicking, the message
// and the focus after it, the result cut to five characters, Enter not computing, the maximum
// lengths in whole characters, and opening it again while open, after it was closed and after
// its native window was destroyed by another program.
#include "bmi/bmi_calculator_window.h"
#include "platform/outside_destroy.h"
#include "tests/common/recording_prompts.h"
#include "ui/fonts.h"
#include "ui/geometry.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <xcb/xproto.h>

using preop::BmiCalculatorWindow;

namespace {

// Drives the calculator with simulated keys and mouse clicks and reads the outcome from its child
// widgets, found by object name. A test calls open() first, which shows the window through
// showCalculator and leaves it in m_slot; box(), button(), type() and clickBereken() all work on
// that window and need it to exist. Messages end up in m_prompts instead of on screen. After a
// test or table row, cleanup() deletes the window and forgets the messages, so the next one starts
// fresh. The notice of an outside destruction is made by hand, so no second X client is needed.
const QString kEmoji = QStringLiteral("\U0001F600"); // two UTF-16 units, one character

// Repeats a whole string, which is needed because the QString fill constructor takes a single
// UTF-16 unit and an emoji has two. Ten emoji are therefore 20 units long. A count of zero gives
// an empty string.
QString repeated(const QString& text, int times)
{
    QString all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// What the X server sends the program when another client destroys one of its windows, handed
// to the program's native event filters as the X11 platform plugin hands it.
void deliverDestroyNotify(WId window)
{
    xcb_destroy_notify_event_t event{};
    event.response_type = XCB_DESTROY_NOTIFY;
    // The X protocol names two windows: the one the notice is reported to and the one destroyed.
    // Here they are the same, as when a window is told of its own end.
    event.event = xcb_window_t(window);
    event.window = xcb_window_t(window);
    // The filter interface asks for a place to put a result; nothing here reads it.
    qintptr result = 0;
    // The type name tells a filter how to read the pointer, and X11 filters pass over events with
    // another name. The call returns only after the filters ran, so a pointer to the local event
    // is enough.
    QAbstractEventDispatcher::instance()->filterNativeEvent(
        QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

} // namespace

class TestBmiCalculatorWindow : public QObject {
    Q_OBJECT

private slots:
    // QtTest knows these two names: initTestCase runs once before the first test, cleanup after a
    // test or table row, also when it failed.
    void initTestCase();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void arrangement();
    void opensCentredWithFocusOnWeight();
    void tabOrder();
    void click_data();
    void click();
    void enterDoesNotCompute();
    void lengthsCountWholeCharacters_data();
    void lengthsCountWholeCharacters();
    void resultCanBeSelectedNotEdited();
    void reopening();
    void destroyedFromOutsideOpensFresh();

private:
    BmiCalculatorWindow* open();
    // Searches the open window by object name and returns null when no line edit has that name.
    // The window must be open, because m_slot is dereferenced.
    QLineEdit* box(const char* name) const
    {
        return m_slot->findChild<QLineEdit*>(QLatin1String(name));
    }
    QPushButton* button() const { return m_slot->findChild<QPushButton*>("CmdBereken"); }
    void type(const char* name, const QString& text);
    void clickBereken() { QTest::mouseClick(button(), Qt::LeftButton); }

    // One test object serves all tests, so recorded messages would pile up across them if
    // cleanup() did not clear them.
    preop::testing::RecordingPrompts m_prompts;
    // Does not own the window. It turns null by itself when the window is deleted, by whoever does
    // it, which several tests use to see that a window is gone.
    QPointer<BmiCalculatorWindow> m_slot;
};

// Both settings hold for the whole process, so making them once is enough. They come before the
// first window is opened. destroyedFromOutsideOpensFresh() depends on the second one to have its
// notice acted on.
void TestBmiCalculatorWindow::initTestCase()
{
    preop::installFontSubstitutions();
    // What the program's window policy sets up for every window.
    preop::closeWindowsDestroyedOutside();
}

void TestBmiCalculatorWindow::cleanup()
{
    // Deleting through a null pointer does nothing, so this also works when a test left no window.
    // Afterwards m_slot is null and the next open() has to build a new window.
    delete m_slot;
    // click() counts the messages exactly, so one left over from an earlier row would make it
    // fail.
    m_prompts.prompts.clear();
}

// Goes through the same function for a first opening and a repeated one: with a window still open
// it returns that same window, as reopening() checks.
BmiCalculatorWindow* TestBmiCalculatorWindow::open()
{
    preop::showCalculator(m_slot, m_prompts);
    // Focus can be relied on only in an active window, so tests that ask for the focus widget need
    // this wait. A timeout only warns, so that tests without focus checks can still go on.
    if (!QTest::qWaitForWindowActive(m_slot))
        qWarning("calculator did not become active");
    return m_slot;
}

// Replaces the content of a box by keystrokes. The old text has to go first, because click() fills
// the same boxes twice: "70" followed by "80" would otherwise read "7080". An empty text sends no
// keys after the Delete and leaves the box empty, which the rows with empty input use.
void TestBmiCalculatorWindow::type(const char* name, const QString& text)
{
    QLineEdit* b = box(name);
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    QTest::keyClicks(b, text);
}

void TestBmiCalculatorWindow::window()
{
    BmiCalculatorWindow* w = open();
    QCOMPARE(w->objectName(), QStringLiteral("FrmCalc"));
    QCOMPARE(w->windowTitle(), QStringLiteral("BMI calculator"));
    QVERIFY(w->isWindow());
    // A window without a parent and not modal stays independent, so other windows can be used
    // while the calculator is open.
    QCOMPARE(w->parentWidget(), nullptr);
    QVERIFY(!w->isModal());
    // The size is given in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so
    // 5655 by 1800 is 377 by 120 pixels.
    QCOMPARE(w->size(), preop::twipsSize(5655, 1800));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // Resizing leaves the controls where they are.
    const QRect bmi = box("TxtBMI")->geometry();
    // The geometry is relative to the window, so it would change here only if something laid the
    // controls out anew on resizing.
    w->resize(w->size() * 2);
    QCOMPARE(box("TxtBMI")->geometry(), bmi);
}

// A zero or an empty text also stands where controls() makes no comparison: the maximum length and
// accessible name of labels, and the alignment, length and name of the button.
void TestBmiCalculatorWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("accessibleName");

    // Stored as int because the alignment column holds int; streaming the Qt enum itself into the
    // row would fail the type check when the table is filled.
    const int centred = Qt::AlignHCenter;
    const int right = Qt::AlignRight;
    QTest::newRow("Label1") << "Label1"
                            << "gewicht in kg :" << false << centred << 0 << "";
    QTest::newRow("TxtGewicht") << "TxtGewicht"
                                << "" << false << right << 10 << "gewicht in kg";
    QTest::newRow("Label2") << "Label2"
                            << "lengte in m :" << false << centred << 0 << "";
    QTest::newRow("TxtLengte") << "TxtLengte"
                               << "" << false << right << 10 << "lengte in m";
    QTest::newRow("CmdBereken") << "CmdBereken"
                                << "Bereken BMI" << true << 0 << 0 << "";
    QTest::newRow("Label3") << "Label3"
                            << "BMI :" << true << centred << 0 << "";
    QTest::newRow("TxtBMI") << "TxtBMI"
                            << "" << false << right << 5 << "B M I";
}

void TestBmiCalculatorWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(int, alignment);
    QFETCH(int, maxLength);
    QFETCH(QString, accessibleName);

    BmiCalculatorWindow* w = open();
    auto* control = w->findChild<QWidget*>(name);
    QVERIFY(control);
    // A direct child, so the positions in arrangement() are all measured from the same corner.
    QCOMPARE(control->parentWidget(), w);
    // QFont::family() gives the name that was asked for, not the font finally used, so this holds
    // on systems where a substitute is drawn.
    QCOMPARE(control->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(control->font().pointSizeF(), 9.75);
    QCOMPARE(control->font().bold(), bold);
    // The kind of widget decides which columns are compared; whatever is neither a label nor a
    // line edit has to be the push button.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->text(), text);
        QCOMPARE(int(edit->alignment() & Qt::AlignHorizontal_Mask), alignment);
        // The limit binds text the program assigns, too.
        edit->setText(QString(maxLength + 1, u'7'));
        // One character more than allowed was assigned: for TxtBMI, with a limit of 5, six sevens
        // must leave five.
        QCOMPARE(edit->text(), QString(maxLength, u'7'));
        edit->clear();
        QCOMPARE(edit->isReadOnly(), name == u"TxtBMI");
        QCOMPARE(edit->accessibleName(), accessibleName);
    } else {
        auto* push = qobject_cast<QPushButton*>(control);
        QVERIFY(push);
        QCOMPARE(push->text(), text);
        // In a dialog, an auto-default button can be pressed by Enter from another control. Both
        // properties must be off for enterDoesNotCompute() to hold.
        QVERIFY(!push->autoDefault());
        QVERIFY(!push->isDefault());
    }
}

// The window as it looks: each label to the left of its box, on the box's bottom line; the three
// boxes in one column, weight over length over BMI; the button to their right, from the first
// box's top line to the second box's bottom line. (That each control lies in the window, on no
// other, and its text fits, the fit check tests for every window.)
void TestBmiCalculatorWindow::arrangement()
{
    BmiCalculatorWindow* w = open();
    // A control that is not found gives a null rectangle, so the test fails at a check with the
    // label's name instead of crashing.
    const auto at = [w](const char* name) {
        auto* control = w->findChild<QWidget*>(QLatin1String(name));
        return control ? control->geometry() : QRect();
    };
    const QRect weight = at("TxtGewicht");
    const QRect length = at("TxtLengte");
    const QRect bmi = at("TxtBMI");
    const QRect button = at("CmdBereken");
    const std::pair<const char*, QRect> rows[] = {
        {"Label1", weight}, {"Label2", length}, {"Label3", bmi}};
    for (const auto& [labelName, box] : rows) {
        const QRect label = at(labelName);
        QVERIFY2(!label.isNull() && !box.isNull(), labelName);
        // QRect::right() is the last column inside the rectangle, so strictly less means no
        // overlap while touching is allowed. With left 10 and width 20, right is 29 and a box at
        // 30 passes.
        QVERIFY2(label.right() < box.left(), labelName);
        // A label may be lower than its box but must not rise above it; the shared bottom line is
        // exact.
        QVERIFY2(label.bottom() == box.bottom() && label.top() >= box.top(), labelName);
        QCOMPARE(box.left(), weight.left());
        QCOMPARE(box.width(), weight.width());
    }
    // bottom() is likewise the last row inside, so these comparisons rule out any vertical overlap
    // between the boxes.
    QVERIFY(weight.bottom() < length.top() && length.bottom() < bmi.top());
    QVERIFY(button.left() > weight.right());
    QCOMPARE(button.top(), weight.top());
    QCOMPARE(button.bottom(), length.bottom());
}

void TestBmiCalculatorWindow::opensCentredWithFocusOnWeight()
{
    BmiCalculatorWindow* w = open();
    QCOMPARE(QApplication::focusWidget(), box("TxtGewicht"));
    // The frame counts with its title bar, and the screen without the space reserved for panels,
    // so this is the centre as the user sees it.
    const QPoint offset = w->frameGeometry().center() - w->screen()->availableGeometry().center();
    // The sum of both distances may be 2, which leaves room for rounding of odd sizes: off by 1
    // and 1 passes, off by 2 and 1 does not.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestBmiCalculatorWindow::tabOrder()
{
    open();
    // The weight box has the focus on opening, so the list starts with the box after it. The last
    // step back to TxtGewicht shows that the order is a closed circle. TxtBMI is a stop too,
    // although it is read-only.
    const char* order[] = {"TxtLengte", "CmdBereken", "TxtBMI", "TxtGewicht"};
    for (const char* next : order) {
        // The key goes to whichever control has the focus at that moment, so one wrong stop makes
        // the test end there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
    }
}

void TestBmiCalculatorWindow::click_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // 80 / (1.8 * 1.8) is 24.691..., of which the first five characters are shown. The last two
    // columns are empty for a calculation that succeeds.
    QTest::newRow("80 1.8") << "en_US"
                            << "80"
                            << "1.8"
                            << "24.69"
                            << ""
                            << "";
    // A comma is accepted as decimal sign under en_US as well, while the result follows the locale
    // with a point: 80 / 3.0625 is 26.122...
    QTest::newRow("80 1,75") << "en_US"
                             << "80"
                             << "1,75"
                             << "26.12"
                             << ""
                             << "";
    // Three digits before the point leave room for one after it: 300 / 2.89 is 103.806... and
    // shows as 103.8.
    QTest::newRow("300 1.7") << "en_US"
                             << "300"
                             << "1.7"
                             << "103.8"
                             << ""
                             << "";
    // A negative weight is calculated, not refused. The minus sign takes one of the five places
    // and the rest is cut, so -24.691... shows as -24.6 and not as -24.7.
    QTest::newRow("-80 1.8") << "en_US"
                             << "-80"
                             << "1.8"
                             << "-24.6"
                             << ""
                             << "";
    QTest::newRow("100 2") << "en_US"
                           << "100"
                           << "2"
                           << "25"
                           << ""
                           << "";
    QTest::newRow("nl_BE 80 1.8") << "nl_BE"
                                  << "80"
                                  << "1.8"
                                  << "24,69"
                                  << ""
                                  << "";
    // 150 / 2.25 is 66.666..., which tells cutting from rounding: 66,67 would be wrong.
    QTest::newRow("nl_BE 150 1,5") << "nl_BE"
                                   << "150"
                                   << "1,5"
                                   << "66,66"
                                   << ""
                                   << "";
    // The result is expected in the digits 0 to 9 under this locale as well.
    QTest::newRow("ar_EG") << "ar_EG"
                           << "80"
                           << "2"
                           << "20"
                           << ""
                           << "";
    QTest::newRow("fr_BE 80 1.80") << "fr_BE"
                                   << "80"
                                   << "1.80"
                                   << "24,69"
                                   << ""
                                   << "";
    // With both boxes empty there is a single message, about the weight, since the weight is
    // examined first.
    QTest::newRow("both empty") << "en_US"
                                << ""
                                << ""
                                << ""
                                << "Geen gewicht ingegeven"
                                << "TxtGewicht";
    // Only a box without any characters counts as empty; two spaces are a text that is not a
    // number.
    QTest::newRow("weight blanks") << "en_US"
                                   << "  "
                                   << "1.8"
                                   << ""
                                   << "Gewicht is niet numeriek"
                                   << "TxtGewicht";
    // The length is empty here too, yet the message is about the zero weight: the weight must pass
    // all its checks before the length is looked at.
    QTest::newRow("weight zero") << "nl_BE"
                                 << "0,0"
                                 << ""
                                 << ""
                                 << "Gewicht moet verschillen van 0"
                                 << "TxtGewicht";
    QTest::newRow("length empty") << "en_US"
                                  << "80"
                                  << ""
                                  << ""
                                  << "Geen lengte ingegeven"
                                  << "TxtLengte";
    // A number at the start is not enough: "1m80" must not be read as 1.
    QTest::newRow("length letters") << "en_US"
                                    << "80"
                                    << "1m80"
                                    << ""
                                    << "Lengte is niet numeriek"
                                    << "TxtLengte";
    // Minus zero counts as zero, so it never gets as far as the division.
    QTest::newRow("length zero") << "en_US"
                                 << "80"
                                 << "-0"
                                 << ""
                                 << "Lengte moet verschillen van 0"
                                 << "TxtLengte";
    QTest::newRow("weight 1,2,3") << "en_US"
                                  << "1,2,3"
                                  << "1.8"
                                  << ""
                                  << "Gewicht is niet numeriek"
                                  << "TxtGewicht";
}

void TestBmiCalculatorWindow::click()
{
    QFETCH(QString, locale);
    QFETCH(QString, weight);
    QFETCH(QString, length);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    BmiCalculatorWindow* w = open();
    // A result from an earlier click, which every click must clear first.
    w->setLocale(QLocale(QStringLiteral("en_US")));
    type("TxtGewicht", QStringLiteral("70"));
    type("TxtLengte", QStringLiteral("1.75"));
    clickBereken();
    // 70 / 3.0625 is 22.857..., cut to 22.85. This check makes sure there really is an old result
    // for the second click to clear.
    QCOMPARE(box("TxtBMI")->text(), QStringLiteral("22.85"));

    // The locale changes on the open window, so the second calculation must use the locale of that
    // moment and not the one from when the window was made.
    w->setLocale(QLocale(locale));
    type("TxtGewicht", weight);
    type("TxtLengte", length);
    clickBereken();

    // Rows with a message expect an empty box here, so the old 22.85 must be gone even though
    // nothing new was calculated.
    QCOMPARE(box("TxtBMI")->text(), shown);
    if (message.isEmpty()) {
        QVERIFY(m_prompts.prompts.isEmpty());
        return;
    }
    // Exactly one message: a click stops at the first problem. The check also has to come before
    // first(), which needs a list that is not empty.
    QCOMPARE(m_prompts.prompts.size(), 1);
    const preop::testing::RecordingPrompts::Prompt& m = m_prompts.prompts.first();
    QCOMPARE(m.text, message);
    QCOMPARE(m.parent, w);
    // The text of the result box at the moment of the message, not afterwards: the box must be
    // cleared before the user is told.
    QCOMPARE(m.bmiWhileShown, QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestBmiCalculatorWindow::enterDoesNotCompute()
{
    open();
    type("TxtGewicht", QStringLiteral("80"));
    type("TxtLengte", QStringLiteral("1.8"));
    for (const char* name : {"TxtGewicht", "TxtLengte"}) {
        // Qt has two keys here: Key_Return on the main block and Key_Enter on the keypad.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            box(name)->setFocus();
            QTest::keyClick(box(name), key);
            QCOMPARE(box("TxtBMI")->text(), QString());
        }
    }
    // Even with the focus on the button itself Return must do nothing, unlike Space below.
    button()->setFocus();
    QTest::keyClick(button(), Qt::Key_Return);
    QCOMPARE(box("TxtBMI")->text(), QString());

    // The keyboard can still press the button.
    QTest::keyClick(button(), Qt::Key_Space);
    QCOMPARE(box("TxtBMI")->text(), QStringLiteral("24.69"));
    // Covers the earlier key presses too: they neither calculated nor complained.
    QVERIFY(m_prompts.prompts.isEmpty());
}

void TestBmiCalculatorWindow::lengthsCountWholeCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");  // -1: at the end
    QTest::addColumn<QString>("how"); // type, paste or assign
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const QString nineDigits = QStringLiteral("123456789");
    QTest::newRow("typed past ten") << "TxtGewicht"
                                    << "" << -1 << "type"
                                    << "123456789012"
                                    << "1234567890";
    // The first ten characters are kept and the point counts as one: "0." and eight zeros.
    QTest::newRow("typed length past ten") << "TxtLengte"
                                           << "" << -1 << "type"
                                           << "0.000000001234"
                                           << "0.00000000";
    // A full box refuses the new character; it does not make room by pushing out the last one.
    QTest::newRow("full box takes no more") << "TxtGewicht"
                                            << "1234567890" << 3 << "type"
                                            << "x"
                                            << "1234567890";
    // Ten characters but eleven UTF-16 units, so a limit that counts units would lose the emoji or
    // half of it.
    QTest::newRow("pasted emoji as tenth character")
        << "TxtGewicht"
        << "" << -1 << "paste" << nineDigits + kEmoji << nineDigits + kEmoji;
    QTest::newRow("pasted emoji as eleventh character")
        << "TxtLengte"
        << "" << -1 << "paste" << nineDigits + u'0' + kEmoji << nineDigits + u'0';
    QTest::newRow("pasted emoji only")
        << "TxtGewicht"
        << "" << -1 << "paste" << repeated(kEmoji, 11) << repeated(kEmoji, 10);
    // Nine characters leave one place: the emoji goes in at position 4 and the x is dropped. The
    // digits after the cursor stay.
    QTest::newRow("pasted into the middle, what fits")
        << "TxtLengte" << nineDigits << 4 << "paste" << kEmoji + u'x'
        << QStringLiteral("1234") + kEmoji + QStringLiteral("56789");
    // The box holds 18 units but only nine characters, so exactly one of the two pasted emoji
    // fits.
    QTest::newRow("emoji after nine emoji") << "TxtGewicht" << repeated(kEmoji, 9) << -1 << "paste"
                                            << kEmoji + kEmoji << repeated(kEmoji, 10);
    QTest::newRow("assigned by the program")
        << "TxtGewicht"
        << "" << -1 << "assign" << nineDigits + kEmoji + u'0' << nineDigits + kEmoji;
    // Characters of several code points, as a reader counts them: kept or dropped whole.
    const std::pair<const char*, QString> clusters[] = {
        {"accent", QStringLiteral("e\u0301")},
        {"flag", QStringLiteral("\U0001F1E7\U0001F1EA")},
        {"family", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"skin tone", QStringLiteral("\U0001F44D\U0001F3FD")},
        {"keycap", QStringLiteral("1\uFE0F\u20E3")},
    };
    // The clusters differ in length: the accent is two UTF-16 units, the family eight in five code
    // points. Counting code points instead of whole characters would therefore fail here, although
    // it passes the rows with a plain emoji.
    for (const auto& [what, cluster] : clusters) {
        QTest::addRow("pasted %s as tenth character", what)
            << "TxtGewicht"
            << "" << -1 << "paste" << nineDigits + cluster << nineDigits + cluster;
        QTest::addRow("pasted %s as eleventh character", what)
            << "TxtLengte"
            << "" << -1 << "paste" << nineDigits + u'0' + cluster << nineDigits + u'0';
        // Nine digits and two clusters make eleven characters, so the first cluster stays and the
        // second goes entirely.
        QTest::addRow("%s assigned past the limit", what)
            << "TxtGewicht"
            << "" << -1 << "assign" << nineDigits + cluster + cluster << nineDigits + cluster;
        QTest::addRow("%s pasted into a full box", what)
            << "TxtLengte" << nineDigits + u'0' << 4 << "paste" << cluster << nineDigits + u'0';
    }
    // The result box has its own limit of five: the digit and four of the five emoji remain. It is
    // read-only, so only the program can put text there.
    QTest::newRow("result of five characters")
        << "TxtBMI"
        << "" << -1 << "assign" << QStringLiteral("2") + repeated(kEmoji, 5)
        << QStringLiteral("2") + repeated(kEmoji, 4);
}

void TestBmiCalculatorWindow::lengthsCountWholeCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    open();
    // The temporary byte array lives until the end of this statement, so the pointer is valid
    // while box() uses it.
    QLineEdit* b = box(name.toLatin1().constData());
    b->setText(before);
    // The starting text must itself fit the limit, or the row would begin from another state than
    // it describes.
    QCOMPARE(b->text(), before);
    b->setFocus();
    // Cursor positions count UTF-16 units, so the end after nine emoji is 18.
    b->setCursorPosition(cursor < 0 ? int(before.size()) : cursor);
    if (how == u"type") {
        QTest::keyClicks(b, input);
    } else if (how == u"paste") {
        // This is the real clipboard of the session, whose content is replaced by the test.
        QApplication::clipboard()->setText(input);
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    } else {
        b->setText(input);
    }
    QCOMPARE(b->text(), expected);
    for (qsizetype i = 0; i < b->text().size(); ++i) {
        const QChar c = b->text().at(i);
        QVERIFY2(!c.isSurrogate() ||
                     (c.isHighSurrogate() && b->text().at(i + 1).isLowSurrogate()) ||
                     (c.isLowSurrogate() && b->text().at(i - 1).isHighSurrogate()),
                 "no character is cut in half");
    }
}

void TestBmiCalculatorWindow::resultCanBeSelectedNotEdited()
{
    open();
    type("TxtGewicht", QStringLiteral("80"));
    type("TxtLengte", QStringLiteral("1.8"));
    clickBereken();
    QLineEdit* bmi = box("TxtBMI");
    QTest::mouseClick(bmi, Qt::LeftButton);
    // Read-only does not mean out of reach: the box must take the focus on a click so that its
    // text can be selected and copied.
    QCOMPARE(QApplication::focusWidget(), bmi);
    QTest::keyClicks(bmi, QStringLiteral("99"));
    QTest::keyClick(bmi, Qt::Key_Backspace);
    QCOMPARE(bmi->text(), QStringLiteral("24.69"));
    QTest::keyClick(bmi, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(bmi->selectedText(), QStringLiteral("24.69"));
}

void TestBmiCalculatorWindow::reopening()
{
    BmiCalculatorWindow* first = open();
    type("TxtGewicht", QStringLiteral("80"));
    // Minimized on purpose, so that opening again has to restore the window and not merely find
    // it.
    first->showMinimized();

    // While open, opening again shows the same window with its text.
    open();
    QCOMPARE(m_slot.data(), first);
    QVERIFY(!first->isMinimized());
    QCOMPARE(box("TxtGewicht")->text(), QStringLiteral("80"));

    // Closed, it is discarded; the next opening starts empty, even before the deletion ran.
    QPointer<BmiCalculatorWindow> closed = first;
    // close() is true only when the window accepts being closed.
    QVERIFY(first->close());
    BmiCalculatorWindow* second = open();
    QVERIFY(second != first);
    QCOMPARE(box("TxtGewicht")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box("TxtGewicht"));
    QTest::qWait(0);
    // Ordinary event processing may leave deferred deletions waiting, so they are carried out here
    // explicitly before the check that the old window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
    // The late end of the first window must not clear the slot, which by now belongs to the
    // second.
    QCOMPARE(m_slot.data(), second);
}

// A window destroyed by another program (xdotool windowclose) is gone for good: the next click
// on CmdCalc must open a fresh calculator, not show the dead one.
void TestBmiCalculatorWindow::destroyedFromOutsideOpensFresh()
{
    BmiCalculatorWindow* first = open();
    type("TxtGewicht", QStringLiteral("80"));
    // A guarded pointer, because the raw one may dangle once the window is deleted.
    QPointer<BmiCalculatorWindow> destroyed = first;

    // Another window's end changes nothing here.
    deliverDestroyNotify(first->winId() + 1);
    // Gives a wrong reaction to the other window's notice time to show before the window is
    // checked.
    QTest::qWait(20);
    QVERIFY(first->isVisible());
    QCOMPARE(open(), first);

    deliverDestroyNotify(first->winId());
    // The window may already be deleted or only hidden with its deletion still to come; both count
    // as gone for the user.
    QTRY_VERIFY(destroyed.isNull() || destroyed->isHidden());
    BmiCalculatorWindow* second = open();
    // Compared with the guarded pointer and not with first: after a deletion it is null, whereas
    // the new window could have been given the old address.
    QVERIFY(second != destroyed.data());
    QVERIFY(second->isVisible());
    QCOMPARE(box("TxtGewicht")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box("TxtGewicht"));
    // QTRY_VERIFY keeps handling events while it waits, so a deletion that was put off can still
    // happen here.
    QTRY_VERIFY(destroyed.isNull());
}

// This main creates a QApplication, which widgets, focus and the clipboard need.
QTEST_MAIN(TestBmiCalculatorWindow)
#include "tst_bmi_calculator_window.moc"
