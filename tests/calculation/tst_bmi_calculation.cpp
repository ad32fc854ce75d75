// The click algorithm as a pure function: the order of the checks, the normalisation of the
// separators, the exact result and the cases that cannot be computed, under a locale with ".",
// ones with "," and one whose one half is written with another separator: either separator is
// taken under every locale, and no click ends in silence.
#include "calculation/bmi_calculation.h"

#include <QTest>

using preop::BmiBox;
using preop::BmiOutcome;

// Registers the two enums with Qt's type system, because the test table stores each cell by its
// metatype. The macro specialises a Qt template, so it stands outside every namespace and ahead of
// the first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(BmiOutcome::Kind)
Q_DECLARE_METATYPE(BmiBox)

class TestBmiCalculation : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds tests through the private slots and pairs a slot with its table by the _data
    // suffix: click() runs once per row of click_data(), and separator() once per row of
    // separator_data(). Renaming one of a pair means renaming the other.
    void click_data();
    void click();
    void separator_data();
    void separator();
};

namespace {

// Short names that keep the rows below readable. They hold the real enum values, so their types
// match the kind and focus columns, which Qt Test requires of every streamed cell.
const auto Message = BmiOutcome::Kind::Message;
const auto Result = BmiOutcome::Kind::Result;
const auto Weight = BmiBox::Weight;
const auto Length = BmiBox::Length;

} // namespace

void TestBmiCalculation::click_data()
{
    // The columns fix the order in which each row streams its cells, and click() fetches them by
    // these same names. Plain string literals are converted from UTF-8 to fit the QString columns.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("length");
    QTest::addColumn<BmiOutcome::Kind>("kind");
    QTest::addColumn<QString>("text");
    // Rows that expect a result also fill this column, with Weight, but click() compares it only
    // for messages.
    QTest::addColumn<BmiBox>("focus");

    // Examples, with every digit the decimal type holds.
    QTest::newRow("80 1.8") << "en_US"
                            << "80"
                            << "1.8" << Result << "24.691358024691358024691358025" << Weight;
    // 1.75 squared is 3.0625, and 70 / 3.0625 repeats 142857 without end. After 27 decimals the
    // next digit would be 1, so the last digit stays 7.
    QTest::newRow("70 1.75") << "en_US"
                             << "70"
                             << "1.75" << Result << "22.857142857142857142857142857" << Weight;
    // 150 / 2.25 is 66.666..., so the closing 7 shows that the last digit is rounded, not cut off.
    QTest::newRow("150 1.5") << "en_US"
                             << "150"
                             << "1.5" << Result << "66.666666666666666666666666667" << Weight;
    QTest::newRow("55 1.62") << "en_US"
                             << "55"
                             << "1.62" << Result << "20.957171162932479804907788447" << Weight;
    // Three digits before the separator leave room for 26 decimals, where the two-digit results
    // above have 27: the total number of digits is what is limited.
    QTest::newRow("300 1.7") << "en_US"
                             << "300"
                             << "1.7" << Result << "103.80622837370242214532871972" << Weight;
    QTest::newRow("100 2") << "en_US"
                           << "100"
                           << "2" << Result << "25" << Weight;
    // 100.0 / 4 must give "25", not "25.0": the decimals typed in the weight do not show in the
    // index.
    QTest::newRow("100.0 2") << "en_US"
                             << "100.0"
                             << "2" << Result << "25" << Weight;
    QTest::newRow("blanks and sign")
        << "en_US"
        << " +80 "
        << " 1.8\t" << Result << "24.691358024691358024691358025" << Weight;
    QTest::newRow("negative weight")
        << "en_US"
        << "-80"
        << "1.8" << Result << "-24.691358024691358024691358025" << Weight;
    // The length is squared, so its sign disappears: -1.8 gives 3.24 just as 1.8 does, whereas a
    // negative weight keeps its sign in the index.
    QTest::newRow("negative length")
        << "en_US"
        << "80"
        << "-1.8" << Result << "24.691358024691358024691358025" << Weight;
    // The square is 10 to the power -18, so the quotient is the ten nines followed by 18 zeros,
    // which still fits. The length also shows that no digit is needed before the separator.
    QTest::newRow("smallest typed length")
        << "en_US"
        << "9999999999"
        << ".000000001" << Result << "9999999999000000000000000000" << Weight;

    // The other separator passes the checks and is computed corrected.
    QTest::newRow("comma under en_US")
        << "en_US"
        << "80"
        << "1,75" << Result << "26.122448979591836734693877551" << Weight;
    // The comma is taken for a decimal separator even where the locale groups with it: "1,000" is
    // read as 1.000, and 1 / 4 is 0.25. Read as a thousand, it would give 250.
    QTest::newRow("typed grouping becomes decimals") << "en_US"
                                                     << "1,000"
                                                     << "2" << Result << "0.25" << Weight;
    QTest::newRow("dot under nl_BE")
        << "nl_BE"
        << "80"
        << "1.8" << Result << "24,691358024691358024691358025" << Weight;
    QTest::newRow("comma under nl_BE")
        << "nl_BE"
        << "80"
        << "1,8" << Result << "24,691358024691358024691358025" << Weight;
    QTest::newRow("negative under nl_BE")
        << "nl_BE"
        << "-80"
        << "1,8" << Result << "-24,691358024691358024691358025" << Weight;
    // The entries are 80 and 1.8 in the locale's own digits, but the expected index is written in
    // ASCII digits.
    QTest::newRow("own digits under a dot locale")
        << "ne_NP"
        << "\u096E\u0966"
        << "\u0967.\u096E" << Result << "24.691358024691358024691358025" << Weight;

    // The checks, in order; the length is examined only after the weight passed.
    QTest::newRow("both empty") << "en_US"
                                << ""
                                << "" << Message << "Geen gewicht ingegeven" << Weight;
    // Blanks are not the same as an empty box: only an empty text gives "Geen gewicht ingegeven",
    // so the emptiness check must not trim first.
    QTest::newRow("weight blanks") << "en_US"
                                   << "   "
                                   << "1.8" << Message << "Gewicht is niet numeriek" << Weight;
    QTest::newRow("weight letters") << "en_US"
                                    << "80kg"
                                    << "1.8" << Message << "Gewicht is niet numeriek" << Weight;
    QTest::newRow("weight exponent") << "en_US"
                                     << "8e1"
                                     << "1.8" << Message << "Gewicht is niet numeriek" << Weight;
    // The length is empty here too, yet the message is about the weight. Checking both boxes for
    // emptiness first would break this row.
    QTest::newRow("weight 0") << "en_US"
                              << "0"
                              << "" << Message << "Gewicht moet verschillen van 0" << Weight;
    QTest::newRow("weight 0.0") << "en_US"
                                << "0.0"
                                << "x" << Message << "Gewicht moet verschillen van 0" << Weight;
    QTest::newRow("weight 0,0") << "en_US"
                                << "0,0"
                                << "" << Message << "Gewicht moet verschillen van 0" << Weight;
    // The zero check goes by value, so a sign in front of the zero does not get past it.
    QTest::newRow("weight -0") << "en_US"
                               << "-0"
                               << "" << Message << "Gewicht moet verschillen van 0" << Weight;
    QTest::newRow("weight 0.0 under nl_BE")
        << "nl_BE"
        << "0.0"
        << "" << Message << "Gewicht moet verschillen van 0" << Weight;
    QTest::newRow("length empty") << "en_US"
                                  << "80"
                                  << "" << Message << "Geen lengte ingegeven" << Length;
    QTest::newRow("length blanks") << "en_US"
                                   << "80"
                                   << " " << Message << "Lengte is niet numeriek" << Length;
    QTest::newRow("length 0,00") << "en_US"
                                 << "80"
                                 << "0,00" << Message << "Lengte moet verschillen van 0" << Length;
    // The entry is "-,0": a sign and a separator without a digit before it still read as a number,
    // whose value is zero.
    QTest::newRow("length -.0") << "nl_BE"
                                << "80"
                                << "-,0" << Message << "Lengte moet verschillen van 0" << Length;

    // Numeric as typed, not readable once normalised.
    QTest::newRow("weight 1,2,3") << "en_US"
                                  << "1,2,3"
                                  << "1.8" << Message << "Gewicht is niet numeriek" << Weight;
    QTest::newRow("length 1,2,3") << "en_US"
                                  << "80"
                                  << "1,2,3" << Message << "Lengte is niet numeriek" << Length;
    QTest::newRow("weight 1.2.3 under nl_BE")
        << "nl_BE"
        << "1.2.3"
        << "1,8" << Message << "Gewicht is niet numeriek" << Weight;
    // As typed, the dot can group and the comma can start the decimals. Once both stand for the
    // decimal separator the text has two of them and is refused.
    QTest::newRow("length 1.2,3 under nl_BE")
        << "nl_BE"
        << "80"
        << "1.2,3" << Message << "Lengte is niet numeriek" << Length;

    // Outside the range of the decimal type.
    QTest::newRow("square rounds to zero")
        << "en_US"
        << "80"
        << "0.000000000000001" << Message << "Lengte valt buiten het rekenbereik" << Length;
    // The entry holds a nonzero digit, so although its value rounds to zero the message is about
    // the range, not "Lengte moet verschillen van 0".
    QTest::newRow("length rounds to zero") << "en_US"
                                           << "80"
                                           << "0.00000000000000000000000000001" << Message
                                           << "Lengte valt buiten het rekenbereik" << Length;
    // The length itself can be read; it is its square, with about twice as many digits, that does
    // not fit.
    QTest::newRow("square too large")
        << "en_US"
        << "80"
        << "100000000000000000000" << Message << "Lengte valt buiten het rekenbereik" << Length;
    QTest::newRow("length too large") << "en_US"
                                      << "80"
                                      << "1000000000000000000000000000000" << Message
                                      << "Lengte valt buiten het rekenbereik" << Length;
    // 0.5 squared is 0.25, so the quotient is four times the weight. Both entries and the square
    // fit, and the overflow of the division is reported on the weight.
    QTest::newRow("quotient too large")
        << "en_US"
        << "79228162514264337593543950335"
        << "0.5" << Message << "Gewicht valt buiten het rekenbereik" << Weight;
    QTest::newRow("weight too large")
        << "en_US"
        << "100000000000000000000000000000"
        << "2" << Message << "Gewicht valt buiten het rekenbereik" << Weight;

    // A group separator that is a space: "." is still a decimal separator, as typed on the
    // numeric keypad, and "," the locale's own.
    QTest::newRow("fr_BE 1.80") << "fr_BE"
                                << "80"
                                << "1.80" << Result << "24,691358024691358024691358025" << Weight;
    QTest::newRow("fr_BE 80.5 1,8")
        << "fr_BE"
        << "80.5"
        << "1,8" << Result << "24,845679012345679012345679012" << Weight;
    QTest::newRow("fr_BE grouped") << "fr_BE"
                                   << "1\u202f000"
                                   << "10" << Result << "10" << Weight;
    QTest::newRow("fr_BE 0.0") << "fr_BE"
                               << "0.0"
                               << "1.8" << Message << "Gewicht moet verschillen van 0" << Weight;
    QTest::newRow("fr_BE 1.2.3") << "fr_BE"
                                 << "80"
                                 << "1.2.3" << Message << "Lengte is niet numeriek" << Length;
    QTest::newRow("fr_BE 1.8,0") << "fr_BE"
                                 << "80"
                                 << "1.8,0" << Message << "Lengte is niet numeriek" << Length;

    // One half written with another separator ("٫"): "." and "," are both taken for it, the
    // locale's own digits are read, and the index is written with the locale's separator.
    QTest::newRow("ar_EG ascii") << "ar_EG"
                                 << "80"
                                 << "2" << Result << "20" << Weight;
    // The entries are 80 and 1.80 in the locale's own digits. The index takes over the locale's
    // separator but keeps ASCII digits.
    QTest::newRow("ar_EG own digits")
        << "ar_EG"
        << "\u0668\u0660"
        << "\u0661\u066B\u0668\u0660" << Result << "24\u066B691358024691358024691358025" << Weight;
    QTest::newRow("ar_EG comma") << "ar_EG"
                                 << "80,5"
                                 << "1,80" << Result << "24\u066B845679012345679012345679012"
                                 << Weight;
    // ASCII digits and the locale's own may be mixed within one entry: this one is 80.
    QTest::newRow("ar_EG mixed digits")
        << "ar_EG"
        << "8\u0660"
        << "1.8" << Result << "24\u066B691358024691358024691358025" << Weight;
    // These digits also spell 80, but they are different code points from the locale's own digits
    // and are therefore refused.
    QTest::newRow("ar_EG Persian digits") << "ar_EG"
                                          << "\u06F8\u06F0"
                                          << "2" << Message << "Gewicht is niet numeriek" << Weight;
    QTest::newRow("ar_EG two separators")
        << "ar_EG"
        << "80"
        << "1.8,0" << Message << "Lengte is niet numeriek" << Length;
    QTest::newRow("ar_EG empty") << "ar_EG"
                                 << ""
                                 << "" << Message << "Geen gewicht ingegeven" << Weight;
    QTest::newRow("ar_EG zero") << "ar_EG"
                                << "\u0660"
                                << "2" << Message << "Gewicht moet verschillen van 0" << Weight;
    QTest::newRow("ar_EG dot") << "ar_EG"
                               << "80"
                               << "1.8" << Result << "24\u066B691358024691358024691358025"
                               << Weight;
    // Digits of another script under a locale with "." or ",": not numeric, said so.
    QTest::newRow("nl_BE Arabic digits")
        << "nl_BE"
        << "\u0668\u0660"
        << "1,8" << Message << "Gewicht is niet numeriek" << Weight;
}

// Runs one row through computeBmi() and compares the outcome. A failing QCOMPARE leaves the
// function at once, so the kind is settled before the text and the focus are looked at.
void TestBmiCalculation::click()
{
    QFETCH(QString, locale);
    QFETCH(QString, weight);
    QFETCH(QString, length);
    QFETCH(BmiOutcome::Kind, kind);
    QFETCH(QString, text);
    QFETCH(BmiBox, focus);

    // The locale is built from the row and passed in, so the outcome does not depend on the
    // language settings of the machine running the test.
    const BmiOutcome outcome = preop::computeBmi(weight, length, QLocale(locale));
    QCOMPARE(outcome.kind, kind);
    // Compared as text, so every digit, the separator and the wording of a message must match
    // exactly.
    QCOMPARE(outcome.text, text);
    if (kind == Message)
        QCOMPARE(outcome.focus, focus);
}

// Expected separators for normalisingSeparator(), the character that typed "." and "," are turned
// into before an entry is read for the computation.
void TestBmiCalculation::separator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");

    QTest::newRow("en_US") << "en_US"
                           << ".";
    QTest::newRow("nl_BE") << "nl_BE"
                           << ",";
    QTest::newRow("ar_EG") << "ar_EG"
                           << "\u066B";
    // Its digits lie outside the Basic Multilingual Plane: the separator is the second
    // character, not the second half of the first digit.
    QTest::newRow("ccp") << "ccp"
                         << ".";
}

void TestBmiCalculation::separator()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QCOMPARE(preop::normalisingSeparator(QLocale(locale)), separator);
}

// The functions under test need no window, so the guiless main creates only a core application and
// the test runs without a display.
QTEST_GUILESS_MAIN(TestBmiCalculation)
#include "tst_bmi_calculation.moc"
