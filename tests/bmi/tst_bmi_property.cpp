// Seeded random entries of up to ten characters, clicked through the real window under each
// locale: every click ends in exactly one message (with the BMI box empty and the focus in the
// box named) or one result of at most five characters, never in nothing. Results are checked
// against the same quotient in floating point, computed from the entries independently of the
// decimal type and of our number reading.
#include "bmi/bmi_calculator_window.h"
#include "calculation/bmi_calculation.h"
#include "tests/common/recording_prompts.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr int kCasesPerLocale = 4000;
constexpr int kMaxLength = 10;

// The characters a text is drawn from, each a whole character (some are longer than one UTF-16
// unit), grouped so that numbers come out often enough to reach the computation.
struct Alphabet {
    QStringList digits;
    QStringList separators;
    QStringList signs;
    QStringList other;

    static Alphabet of(const QLocale& locale)
    {
        Alphabet a;
        for (char c = '0'; c <= '9'; ++c)
            a.digits << QString(QChar::fromLatin1(c));
        const QString zero = locale.zeroDigit();
        if (zero != u"0" && zero.size() == 1) {
            for (int i = 0; i < 10; ++i)
                a.digits << QString(QChar(zero[0].unicode() + i));
        }
        a.separators << "."
                     << ",";
        if (!a.separators.contains(locale.decimalPoint()))
            a.separators << locale.decimalPoint();
        if (!a.separators.contains(locale.groupSeparator()))
            a.separators << locale.groupSeparator();
        a.signs << "-"
                << "+";
        if (!a.signs.contains(locale.negativeSign()))
            a.signs << locale.negativeSign();
        a.other << " "
                << "\t"
                << "a"
                << "e"
                << "E"
                << "x"
                << "%"
                << "$";
        return a;
    }
};

QString pick(QRandomGenerator& rng, const QStringList& list)
{
    return list[int(rng.bounded(qsizetype(list.size())))];
}

void append(QString& text, const QString& character)
{
    if (text.size() + character.size() <= kMaxLength)
        text += character;
}

QString randomText(QRandomGenerator& rng, const Alphabet& a)
{
    QString text;
    if (rng.bounded(2) == 0) {
        // Shaped like a number: blanks, a sign, digits, a separator, digits, blanks, with a stray
        // character now and then.
        if (rng.bounded(8) == 0)
            append(text, " ");
        if (rng.bounded(5) == 0)
            append(text, pick(rng, a.signs));
        for (int i = int(rng.bounded(5)); i > 0; --i)
            append(text, pick(rng, a.digits));
        if (rng.bounded(3) != 0)
            append(text, pick(rng, a.separators));
        for (int i = int(rng.bounded(5)); i > 0; --i)
            append(text, pick(rng, a.digits));
        if (rng.bounded(6) == 0)
            append(text, pick(rng, rng.bounded(2) ? a.separators : a.other));
        if (rng.bounded(8) == 0)
            append(text, " ");
    } else {
        const int length = int(rng.bounded(kMaxLength + 1));
        while (text.size() < length) {
            const quint32 kind = rng.bounded(20);
            const QStringList& from = kind < 11   ? a.digits
                                      : kind < 15 ? a.separators
                                      : kind < 17 ? a.signs
                                                  : a.other;
            const QString c = pick(rng, from);
            if (text.size() + c.size() > length)
                break;
            text += c;
        }
    }
    return text;
}

// An entry as a double, read without our number reading: the locale's own digits as ASCII, its
// group separator gone, "." and "," and its decimal separator all taken for ".". A text the
// reading accepted holds at most one of them once normalised, so this is its value.
double floatingValue(QString text, const QLocale& locale)
{
    const QString zero = locale.zeroDigit();
    if (zero.size() == 1 && zero != u"0") {
        for (int i = 0; i < 10; ++i)
            text.replace(QChar(zero[0].unicode() + i), QChar(u'0' + i));
    }
    text = text.trimmed();
    const QString group = locale.groupSeparator();
    if (!group.isEmpty() && group != u"." && group != u",") {
        text.remove(group);
        if (group.front().isSpace()) // a plain space stands for it between digits
            text.remove(u' ');
    }
    text.replace(locale.decimalPoint(), QStringLiteral("."));
    const QString sign = locale.negativeSign();
    if (sign != u"-")
        text.replace(sign, QStringLiteral("-"));
    text.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : qQNaN();
}

} // namespace

class TestBmiProperty : public QObject {
    Q_OBJECT

private slots:
    void everyClickEndsInOneOutcome_data();
    void everyClickEndsInOneOutcome();
};

void TestBmiProperty::everyClickEndsInOneOutcome_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint32>("seed");

    QTest::newRow("en_US") << "en_US" << 20240101u;
    QTest::newRow("nl_BE") << "nl_BE" << 20240202u;
    QTest::newRow("ar_EG") << "ar_EG" << 20240303u;
    QTest::newRow("fr_BE") << "fr_BE" << 20240404u;
}

void TestBmiProperty::everyClickEndsInOneOutcome()
{
    QFETCH(QString, locale);
    QFETCH(quint32, seed);
    const QLocale l(locale);
    const QString separator = preop::normalisingSeparator(l);

    preop::testing::RecordingPrompts prompts;
    preop::BmiCalculatorWindow window(prompts);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setLocale(l);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* weightBox = window.findChild<QLineEdit*>(QStringLiteral("TxtGewicht"));
    auto* lengthBox = window.findChild<QLineEdit*>(QStringLiteral("TxtLengte"));
    auto* bmiBox = window.findChild<QLineEdit*>(QStringLiteral("TxtBMI"));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("CmdBereken"));
    QVERIFY(weightBox && lengthBox && bmiBox && button);

    const Alphabet alphabet = Alphabet::of(l);
    QRandomGenerator rng(seed);
    QMap<QString, int> outcomes;
    for (int i = 0; i < kCasesPerLocale; ++i) {
        const QString weight = randomText(rng, alphabet);
        const QString length = randomText(rng, alphabet);
        const QByteArray what = QStringLiteral("case %1: weight \"%2\" length \"%3\"")
                                    .arg(i)
                                    .arg(weight, length)
                                    .toUtf8();
        weightBox->setText(weight);
        lengthBox->setText(length);
        prompts.prompts.clear();

        QTest::mouseClick(button, Qt::LeftButton);
        const preop::BmiOutcome outcome = preop::computeBmi(weight, length, l);

        switch (outcome.kind) {
        case preop::BmiOutcome::Kind::Message: {
            QVERIFY2(prompts.prompts.size() == 1, what.constData());
            const preop::testing::RecordingPrompts::Prompt& m = prompts.prompts.first();
            QVERIFY2(m.parent == &window, what.constData());
            QVERIFY2(m.text == outcome.text, what.constData());
            QVERIFY2(m.bmiWhileShown.isEmpty() && bmiBox->text().isEmpty(), what.constData());
            QVERIFY2(window.focusWidget() ==
                         (outcome.focus == preop::BmiBox::Weight ? weightBox : lengthBox),
                     what.constData());
            ++outcomes[m.text];
            break;
        }
        case preop::BmiOutcome::Kind::Result: {
            QVERIFY2(prompts.prompts.isEmpty(), what.constData());
            QVERIFY2(!bmiBox->text().isEmpty() && bmiBox->text().size() <= 5, what.constData());
            QVERIFY2(bmiBox->text() == outcome.text.left(5), what.constData());
            const double w = floatingValue(weight, l);
            const double h = floatingValue(length, l);
            const double expected = w / (h * h);
            const double shown = floatingValue(outcome.text, l);
            QVERIFY2(qAbs(shown - expected) <= 1e-12 * qAbs(expected) + 1e-28,
                     (what + " gives " + outcome.text.toUtf8()).constData());
            ++outcomes[QStringLiteral("result")];
            break;
        }
        }
    }

    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        qInfo("%s: %d", qPrintable(it.key()), it.value());
    // The generator must reach the computation, or the test proves nothing about it.
    QVERIFY(outcomes.value(QStringLiteral("result")) > kCasesPerLocale / 20);
}

QTEST_MAIN(TestBmiProperty)
#include "tst_bmi_property.moc"
