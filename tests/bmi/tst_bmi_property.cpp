// Seeded random entries of up to ten characters, clicked through the real window under each
// locale: every click ends in exactly one message (with the BMI box empty and the focus in the
// box named) or one result of at most five characters, or, under a locale whose one half has
// another separator, in nothing at all. Results are checked against the same quotient in floating
// point, computed from the entries independently of the decimal type.
#include "bmi_calculation.h"
#include "bmi_calculator_window.h"
#include "recording_prompts.h"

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

// The normalised entry as a double, read without our number reading.
double floatingValue(QString text, QChar separator)
{
    text.replace(separator, u'.');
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
}

void TestBmiProperty::everyClickEndsInOneOutcome()
{
    QFETCH(QString, locale);
    QFETCH(quint32, seed);
    const QLocale l(locale);
    const QString separator = preop::normalisingSeparator(l);
    const bool computes = separator == u"." || separator == u",";

    RecordingPrompts prompts;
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
        prompts.messages.clear();

        QTest::mouseClick(button, Qt::LeftButton);
        const preop::BmiOutcome outcome = preop::computeBmi(weight, length, l);

        switch (outcome.kind) {
        case preop::BmiOutcome::Kind::Message: {
            QVERIFY2(prompts.messages.size() == 1, what.constData());
            const RecordedMessage& m = prompts.messages.first();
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
            QVERIFY2(computes && prompts.messages.isEmpty(), what.constData());
            QVERIFY2(!bmiBox->text().isEmpty() && bmiBox->text().size() <= 5, what.constData());
            QVERIFY2(bmiBox->text() == outcome.text.left(5), what.constData());
            const QChar sep = separator[0];
            const QChar other = sep == u'.' ? u',' : u'.';
            const double w = floatingValue(QString(weight).replace(other, sep), sep);
            const double h = floatingValue(QString(length).replace(other, sep), sep);
            const double expected = w / (h * h);
            const double shown = floatingValue(outcome.text, sep);
            QVERIFY2(qAbs(shown - expected) <= 1e-12 * qAbs(expected) + 1e-28,
                     (what + " gives " + outcome.text.toUtf8()).constData());
            ++outcomes[QStringLiteral("result")];
            break;
        }
        case preop::BmiOutcome::Kind::Nothing:
            QVERIFY2(!computes && prompts.messages.isEmpty() && bmiBox->text().isEmpty(),
                     what.constData());
            ++outcomes[QStringLiteral("nothing")];
            break;
        }
    }

    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        qInfo("%s: %d", qPrintable(it.key()), it.value());
    // The generator must reach the computation, or the test proves nothing about it.
    QVERIFY(outcomes.value(computes ? QStringLiteral("result") : QStringLiteral("nothing")) >
            kCasesPerLocale / 20);
}

QTEST_MAIN(TestBmiProperty)
#include "tst_bmi_property.moc"
