// The exact decimal type: exact digits of products and quotients, rounding half to even at the
// last digit that fits, overflow and division by zero reported, and the text it writes.
#include "calculation/decimal.h"

#include <QTest>

using preop::Decimal;
using preop::DecimalError;
using preop::DecimalResult;

namespace {

// Largest magnitude these tables expect to be held, 29 digits long. One more, ending in 336, is
// expected to come out as overflow, so the boundary rows are built from this number or its near
// neighbours.
const QString kMax = QStringLiteral("79228162514264337593543950335"); // 2^96 - 1

// Builds an operand through fromText in the C locale, so a fault in reading shows up in the
// arithmetic tests too. Operands are therefore typed with "." as the decimal point.
Decimal read(const QString& text)
{
    const DecimalResult r = Decimal::fromText(text, QLocale::c());
    // A bad operand is a mistake in the table, not a result to compare, so it ends the whole run.
    // QVERIFY would not do here: on failure it does a bare return, which a function returning
    // Decimal cannot have.
    if (!r.ok())
        qFatal("test operand %s does not read", qPrintable(text));
    return r.value;
}

// Folds value and error into one string, so that a single expected column can hold either a number
// or a word such as "overflow". The wording must match the tables exactly. Since the C locale is
// used, the text also shows the scale: 4.00 and 4 are different outcomes.
QString written(const DecimalResult& r)
{
    switch (r.error) {
    case DecimalError::None:
        return r.value.toString(QLocale::c());
    case DecimalError::NotNumeric:
        return QStringLiteral("not numeric");
    case DecimalError::Overflow:
        return QStringLiteral("overflow");
    case DecimalError::DivisionByZero:
        return QStringLiteral("division by zero");
    }
    // Reached only by an error value outside the four cases; the empty text then matches no row.
    return {};
}

} // namespace

// QTest pairs each test slot with the slot of the same name plus "_data" and runs it once per row.
// Renaming one of a pair without the other leaves the test without its rows.
class TestDecimal : public QObject {
    Q_OBJECT

private slots:
    void products_data();
    void products();
    void quotients_data();
    void quotients();
    void reading_data();
    void reading();
    void writing_data();
    void writing();
};

void TestDecimal::products_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("product");

    QTest::newRow("square of a length") << "1.8"
                                        << "1.8"
                                        << "3.24";
    // 20 * 20 = 400 with 1 + 1 decimals, hence 4.00: a product keeps the zeros its scales give it,
    // unlike an exact quotient.
    QTest::newRow("scales add") << "2.0"
                                << "2.0"
                                << "4.00";
    QTest::newRow("sign") << "-1.5"
                          << "2"
                          << "-3.0";
    // The scale of the other operand survives (one decimal), but its minus sign does not.
    QTest::newRow("zero is never negative") << "0"
                                            << "-1.5"
                                            << "0.0";
    // 14 + 14 decimals make 28, the most a value carries. The next row would need 30, so its 1 is
    // lost and 28 zero decimals remain.
    QTest::newRow("smallest exact") << "0.00000000000001"
                                    << "0.00000000000001"
                                    << "0.0000000000000000000000000001";
    QTest::newRow("below the smallest rounds to zero") << "0.000000000000001"
                                                       << "0.000000000000001"
                                                       << "0.0000000000000000000000000000";
    // 2.5 units of the 28th decimal lie halfway between 2 and 3 and go to the even 2; 3.5 goes to
    // 4 and 0.5 to 0. Rounding half up would give 3, 4 and 1, so these three rows together tell
    // the two rules apart.
    QTest::newRow("tie to even, down") << "0.0000000000000000000000000001"
                                       << "2.5"
                                       << "0.0000000000000000000000000002";
    QTest::newRow("tie to even, up") << "0.0000000000000000000000000001"
                                     << "3.5"
                                     << "0.0000000000000000000000000004";
    QTest::newRow("tie to even zero") << "0.0000000000000000000000000001"
                                      << "0.5"
                                      << "0.0000000000000000000000000000";
    // The 1 after the 5 puts this past the halfway point, so it goes up to 3 although 2 is even.
    QTest::newRow("above the tie") << "0.0000000000000000000000000001"
                                   << "2.51"
                                   << "0.0000000000000000000000000003";
    // The digits with one decimal would be ten times the maximum, which does not fit. Giving up
    // that decimal, a zero, brings the value back unchanged.
    QTest::newRow("scale dropped to fit") << kMax << "1.0" << kMax;
    // Half the maximum ends in 167.5; no decimal fits beside 29 such digits, and the tie goes to
    // the even 168.
    QTest::newRow("rounded to fit at scale 0") << kMax << "0.5"
                                               << "39614081257132168796771975168";
    // The exact product ends in 334.4 and rounds down to 334, within range. With the operand one
    // higher, in the next row, it ends in 335.6 and rounds to 336, which is 2^96. Range must thus
    // be judged after rounding, not before.
    QTest::newRow("rounds down into range") << "66023468761886947994619958612"
                                            << "1.2"
                                            << "79228162514264337593543950334";
    QTest::newRow("rounds up out of range") << "66023468761886947994619958613"
                                            << "1.2"
                                            << "overflow";
    // The exact product ends in 335.8: its integer part still fits, and only the carry from
    // rounding pushes it out.
    QTest::newRow("rounds up to 2^96") << "72025602285694852357767227578"
                                       << "1.1"
                                       << "overflow";
    QTest::newRow("exactly 2^96") << "39614081257132168796771975168"
                                  << "2"
                                  << "overflow";
    QTest::newRow("far out of range") << "10000000000000000000"
                                      << "10000000000"
                                      << "overflow";
}

// Only the final product may overflow here; operands have to fit, or read() stops the run.
void TestDecimal::products()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, product);
    QCOMPARE(written(read(a).multipliedBy(read(b))), product);
}

void TestDecimal::quotients_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("quotient");

    // 29 digits fit, two before the point and 27 after. The quotient goes on with 691..., so the
    // last 024 becomes 025.
    QTest::newRow("80 / 3.24") << "80"
                               << "3.24"
                               << "24.691358024691358024691358025";
    QTest::newRow("300 / 2.89") << "300"
                                << "2.89"
                                << "103.80622837370242214532871972";
    QTest::newRow("55 / 2.6244") << "55"
                                 << "2.6244"
                                 << "20.957171162932479804907788447";
    // Below 1 the limit is 28 decimals rather than the size of the digits: 28 sixes would fit, and
    // so would 29.
    QTest::newRow("2 / 3 rounds up") << "2"
                                     << "3"
                                     << "0.6666666666666666666666666667";
    QTest::newRow("1 / 3 rounds down") << "1"
                                       << "3"
                                       << "0.3333333333333333333333333333";
    QTest::newRow("negative dividend") << "-1"
                                       << "3"
                                       << "-0.3333333333333333333333333333";
    QTest::newRow("negative divisor") << "1"
                                      << "-3"
                                      << "-0.3333333333333333333333333333";
    // A quotient that comes out exactly is written in its shortest form, even when the dividend
    // was typed as 100.0 as in the next row.
    QTest::newRow("exact, no trailing zeros") << "100"
                                              << "2"
                                              << "50";
    QTest::newRow("exact despite typed decimals") << "100.0"
                                                  << "2"
                                                  << "50";
    QTest::newRow("exact with decimals") << "1"
                                         << "8"
                                         << "0.125";
    // An exact zero is written as plain 0, while a quotient that rounds to zero, as in "tie to
    // even zero" below, keeps its 28 decimals.
    QTest::newRow("zero dividend") << "0"
                                   << "7"
                                   << "0";
    QTest::newRow("tie below the last digit") << "0.0000000000000000000000000005"
                                              << "2"
                                              << "0.0000000000000000000000000002";
    QTest::newRow("tie to even zero") << "0.0000000000000000000000000001"
                                      << "2"
                                      << "0.0000000000000000000000000000";
    QTest::newRow("largest by one") << kMax << "1" << kMax;
    // 2^96 - 1 is divisible by 3, so all 29 digits are exact.
    QTest::newRow("largest by three") << kMax << "3"
                                      << "26409387504754779197847983445";
    // Dividing by 0.1 moves the point one place and lands exactly on the maximum, which must not
    // be taken for overflow.
    QTest::newRow("back to the largest") << "7922816251426433759354395033.5"
                                         << "0.1" << kMax;
    // About 0.126 of a unit in the 28th decimal, under half, so it rounds to zero without an
    // error.
    QTest::newRow("too small to show") << "1" << kMax << "0.0000000000000000000000000000";
    QTest::newRow("overflow") << kMax << "0.5"
                              << "overflow";
    QTest::newRow("division by zero") << "1"
                                      << "0"
                                      << "division by zero";
    // The divisor is what counts: a zero dividend does not turn this into 0, and a zero typed with
    // decimals is still zero.
    QTest::newRow("zero by zero") << "0"
                                  << "0.0"
                                  << "division by zero";
}

void TestDecimal::quotients()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, quotient);
    QCOMPARE(written(read(a).dividedBy(read(b))), quotient);
}

void TestDecimal::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    QTest::newRow("scale kept") << "1.50"
                                << "1.50";
    // Leading zeros take up no room, however many are typed.
    QTest::newRow("leading zeros") << "0000000000000000000000000000000001.50"
                                   << "1.50";
    QTest::newRow("negative zero") << "-0.0"
                                   << "0.0";
    QTest::newRow("largest") << kMax << kMax;
    QTest::newRow("2^96") << "79228162514264337593543950336"
                          << "overflow";
    QTest::newRow("too many integer digits") << "100000000000000000000000000000"
                                             << "overflow";
    // A tie after the odd 335 goes up to 336 and so out of range; the tie after the even 334, two
    // rows down, stays in.
    QTest::newRow("rounds up to 2^96") << "79228162514264337593543950335.5"
                                       << "overflow";
    QTest::newRow("tie at the largest") << "79228162514264337593543950334.5"
                                        << "79228162514264337593543950334";
    // One decimal would mean 79228162514264337593543950336 as digits, just too large, so both
    // decimals go and .55 rounds the integer up to 034.
    QTest::newRow("decimals dropped to fit") << "7922816251426433759354395033.55"
                                             << "7922816251426433759354395034";
    QTest::newRow("29th decimal, tie to zero") << "0.00000000000000000000000000005"
                                               << "0.0000000000000000000000000000";
    QTest::newRow("29th decimal, tie to even") << "0.00000000000000000000000000025"
                                               << "0.0000000000000000000000000002";
    QTest::newRow("29th decimal, tie up") << "0.00000000000000000000000000015"
                                          << "0.0000000000000000000000000002";
    // Digits far behind the 29th decimal still count: without the final 1 this would be the tie of
    // "tie to even" and give 2.
    QTest::newRow("digits beyond break the tie") << "0.000000000000000000000000000250000001"
                                                 << "0.0000000000000000000000000003";
    QTest::newRow("two points") << "1.2.3"
                                << "not numeric";
}

// Calls fromText directly, since read() would end the run on the rows that expect an error.
void TestDecimal::reading()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(written(Decimal::fromText(text, QLocale::c())), value);
}

void TestDecimal::writing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    // Grouping is accepted on the way in but not put back on the way out.
    QTest::newRow("no group separators") << "en_US"
                                         << "1,234.5"
                                         << "1234.5";
    QTest::newRow("comma") << "nl_BE"
                           << "1.234,5"
                           << "1234,5";
    QTest::newRow("leading zero") << "nl_BE"
                                  << "-,05"
                                  << "-0,05";
    // Arabic digits are read but ASCII ones written, while the decimal separator stays the
    // locale's own U+066B.
    QTest::newRow("ascii digits, arabic separator") << "ar_EG"
                                                    << "\u0661\u066C\u0662\u0663\u0664\u066B\u0665"
                                                    << "1234\u066B5";
}

// Text is read and written under the same locale. The fetched column is a local variable named
// written, which hides the helper above, so toString is called directly.
void TestDecimal::writing()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, written);
    const QLocale l(locale);
    const DecimalResult r = Decimal::fromText(text, l);
    QVERIFY(r.ok());
    QCOMPARE(r.value.toString(l), written);
}

// Needs no display: this main creates a core application without a GUI.
QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
