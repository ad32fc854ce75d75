// The lax locale number reading: what it accepts, what it makes of it, and what it rejects, under
// locales with ".", with ",", with a space-like group separator and with digits of their own.
#include "calculation/number_reading.h"

#include <QTest>

using preop::readNumber;

// Each test slot takes its rows from the "_data" slot of the same name, so the two names must
// change together.
class TestNumberReading : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void zero_data();
    void zero();
};

// Digits are expected as typed, in ASCII, without separators; scale counts those after the decimal
// separator. The value is digits / 10^scale: "1.75" gives 175 and 2.
void TestNumberReading::accepted_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("scale");

    QTest::newRow("plain") << "en_US"
                           << "80" << false << "80" << 0;
    QTest::newRow("decimal") << "en_US"
                             << "1.75" << false << "175" << 2;
    // A comma under en_US is a group separator, so this is 175 and not 1.75. Groups need not be
    // three digits long, as the next row shows.
    QTest::newRow("group ignored") << "en_US"
                                   << "1,75" << false << "175" << 0;
    QTest::newRow("groups anywhere") << "en_US"
                                     << "1,2,3" << false << "123" << 0;
    // The comma is skipped but the 5 behind it still counts as a decimal: 1.25, scale 2.
    QTest::newRow("group in fraction") << "en_US"
                                       << "1.2,5" << false << "125" << 2;
    QTest::newRow("blanks and minus") << "en_US"
                                      << "  -1.5\t" << true << "15" << 1;
    QTest::newRow("plus") << "en_US"
                          << "+0" << false << "0" << 0;
    // No zero is supplied for the absent integer part: the digits are "5", not "05".
    QTest::newRow("no integer part") << "en_US"
                                     << ".5" << false << "5" << 1;
    QTest::newRow("no fraction") << "en_US"
                                 << "5." << false << "5" << 0;
    QTest::newRow("trailing zeros kept") << "en_US"
                                         << "1.50" << false << "150" << 2;
    QTest::newRow("comma decimal") << "nl_BE"
                                   << "1,8" << false << "18" << 1;
    QTest::newRow("dot group") << "nl_BE"
                               << "1.234,5" << false << "12345" << 1;
    // Under nl_BE the dot groups, so a typed 1.8 reads as 18. The same text under en_US would have
    // one decimal.
    QTest::newRow("dot group only") << "nl_BE"
                                    << "1.8" << false << "18" << 0;
    QTest::newRow("narrow nbsp group") << "fr_FR"
                                       << "1\u202F234,5" << false << "12345" << 1;
    // The locale groups with a narrow no-break space, which is hard to type, so an ordinary space
    // between digits is taken for it.
    QTest::newRow("plain space for nbsp") << "fr_FR"
                                          << "1 234,5" << false << "12345" << 1;
    QTest::newRow("unicode minus sign") << "sv_SE"
                                        << "\u22125" << true << "5" << 0;
    QTest::newRow("arabic digits")
        << "ar_EG"
        << "\u0661\u066C\u0662\u0663\u0664\u066B\u0665" << false << "12345" << 1;
    // The sign here is two characters, U+061C followed by "-", so comparing a single character
    // would miss it. The next row shows a bare "-" accepted as well.
    QTest::newRow("arabic sign") << "ar_EG"
                                 << "\u061C-\u0668\u0660" << true << "80" << 0;
    QTest::newRow("ascii digits, arabic separator") << "ar_EG"
                                                    << "-12\u066B5" << true << "125" << 1;
    // These digits take two UTF-16 units each, so reading one QChar at a time would see half a
    // digit.
    QTest::newRow("digits beyond the BMP")
        << "ccp" << QString::fromUcs4(U"\U00011137.\U0001113B") << false << "15" << 1;
    // Reading sets no limit of 28 decimals and strips no leading zeros: all 37 digits come back.
    // Fitting them into a Decimal is a separate step.
    QTest::newRow("long") << "en_US"
                          << "0.000000000000000000000000000000000001" << false
                          << "0000000000000000000000000000000000001" << 36;
}

void TestNumberReading::accepted()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, negative);
    QFETCH(QString, digits);
    QFETCH(int, scale);

    const auto number = readNumber(text, QLocale(locale));
    // Must come before the fields are used, as a rejected text leaves nothing to dereference.
    QVERIFY(number);
    QCOMPARE(number->negative, negative);
    QCOMPARE(QString::fromStdString(number->digits), digits);
    QCOMPARE(number->scale, scale);
}

// Rows come in families: no digit at all, misplaced separators, foreign characters, misplaced
// blanks and signs, and separators of another locale.
void TestNumberReading::rejected_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "en_US"
                           << "";
    QTest::newRow("blanks") << "en_US"
                            << "   ";
    QTest::newRow("sign only") << "en_US"
                               << "-";
    QTest::newRow("separator only") << "en_US"
                                    << ".";
    QTest::newRow("two decimal points") << "en_US"
                                        << "1.2.3";
    // This row and the three after it fix the rule for groups: a group separator needs a digit
    // directly on both sides. That is why "1,2,3" passes above and "1,,5" does not.
    QTest::newRow("leading group") << "en_US"
                                   << ",5";
    QTest::newRow("trailing group") << "en_US"
                                    << "5,";
    QTest::newRow("double group") << "en_US"
                                  << "1,,5";
    QTest::newRow("group after point") << "en_US"
                                       << "1.,5";
    QTest::newRow("exponent") << "en_US"
                              << "1e5";
    QTest::newRow("currency") << "en_US"
                              << "$5";
    QTest::newRow("letters") << "en_US"
                             << "12a";
    // Blanks are dropped only at the ends. Inside, a space passes only where it can stand for the
    // group separator, as under fr_FR.
    QTest::newRow("blank inside") << "en_US"
                                  << "1 5";
    // The sign must touch the number, occur once and stand in front, as this row and the next two
    // show.
    QTest::newRow("blank after sign") << "en_US"
                                      << "- 5";
    QTest::newRow("two signs") << "en_US"
                               << "--5";
    QTest::newRow("trailing sign") << "en_US"
                                   << "5-";
    QTest::newRow("foreign digits") << "en_US"
                                    << "\u0668\u0660";
    // Accepted under en_US as three grouped digits; here each comma is a decimal separator, and
    // two are one too many.
    QTest::newRow("two commas") << "nl_BE"
                                << "1,2,3";
    // Neither "." nor "," has a role in this locale, so they are refused rather than guessed at.
    // The same holds for "." under French.
    QTest::newRow("dot under arabic") << "ar_EG"
                                      << "1.5";
    QTest::newRow("comma under arabic") << "ar_EG"
                                        << "1,5";
    QTest::newRow("dot under french") << "fr_FR"
                                      << "1.5";
}

// Checks only that nothing is returned; the reading gives no reason for a refusal.
void TestNumberReading::rejected()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QVERIFY(!readNumber(text, QLocale(locale)));
}

// Has no locale column: zero() reads under en_US, so "0,0" is a grouped 00 and "1,000" is one
// thousand.
void TestNumberReading::zero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zero");

    QTest::newRow("0") << "0" << true;
    QTest::newRow("0.0") << "0.0" << true;
    QTest::newRow("0,0") << "0,0" << true;
    // The sign plays no part in being zero.
    QTest::newRow("-0") << "-0" << true;
    QTest::newRow(".000") << ".000" << true;
    QTest::newRow("0.01") << "0.01" << false;
    QTest::newRow("1,000") << "1,000" << false;
}

void TestNumberReading::zero()
{
    QFETCH(QString, text);
    QFETCH(bool, zero);
    const auto number = readNumber(text, QLocale(QStringLiteral("en_US")));
    QVERIFY(number);
    // Asks about the digits, not the text: "0.0" and ".000" are zero at different scales, while
    // the single 1 in "0.01" is enough to say no.
    QCOMPARE(number->isZero(), zero);
}

// Locale data and text need no window, so this runs without a display.
QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_number_reading.moc"
