// The BMI click. The checks read the typed texts (or, where the locale cannot read them as typed,
// the normalised ones), the computation reads the normalised copies; both go through the same
// number reading, which is why a value typed with the other separator passes the checks and is
// then computed with the separator corrected.
#include "calculation/bmi_calculation.h"

#include "calculation/decimal.h"
#include "calculation/number_reading.h"

#include <optional>

namespace preop {
namespace {

// Turns the typed weight and length into either a message naming the box to correct or the BMI as
// text. Each text first passes check, weight before length, and is then normalised and read again
// as a decimal, with failure translating decimal errors into the same box's messages. The two
// BoxTexts constants let both boxes share these helpers, and the first problem found ends the
// computation.
struct BoxTexts {
    BmiBox box;
    const char* missing;
    const char* notNumeric;
    const char* zero;
    const char* outOfRange;
};

constexpr BoxTexts kWeightTexts{BmiBox::Weight, kMsgGeenGewicht, kMsgGewichtNietNumeriek,
                                kMsgGewichtNul, kMsgGewichtBuitenBereik};
constexpr BoxTexts kLengthTexts{BmiBox::Length, kMsgGeenLengte, kMsgLengteNietNumeriek,
                                kMsgLengteNul, kMsgLengteBuitenBereik};

BmiOutcome message(const char* text, BmiBox box)
{
    return {BmiOutcome::Kind::Message, QCoreApplication::translate(kMsgContext, text), box};
}

// An empty optional means the text passed; otherwise it holds the outcome to return at once.
// Emptiness is tested before reading, so an empty box gets its own message instead of the
// not-numeric one.
std::optional<BmiOutcome> check(const QString& text, const BoxTexts& texts, const QLocale& locale)
{
    if (text.isEmpty())
        return message(texts.missing, texts.box);
    const std::optional<ParsedNumber> number = readTypedNumber(text, locale);
    if (!number)
        return message(texts.notNumeric, texts.box);
    if (number->isZero())
        return message(texts.zero, texts.box);
    return std::nullopt;
}

std::optional<BmiOutcome> failure(DecimalError error, const BoxTexts& texts)
{
    switch (error) {
    case DecimalError::None:
        return std::nullopt;
    case DecimalError::NotNumeric:
        return message(texts.notNumeric, texts.box);
    // Both leave the switch for the out-of-range message below.
    case DecimalError::Overflow:
    case DecimalError::DivisionByZero:
        break;
    }
    return message(texts.outOfRange, texts.box);
}

} // namespace

QString normalisingSeparator(const QLocale& locale)
{
    // One half is exact in binary, so the text has a single decimal: "0,5" under a comma locale
    // yields ",".
    const QString half = locale.toString(1.0 / 2);
    // The length of the first character is also the index where the second one starts.
    const qsizetype second = characterLength(half, 0);
    return half.mid(second, characterLength(half, second));
}

namespace {

// The separator found in one half, or the locale's decimal point should one half show none.
QString separatorOf(const QLocale& locale)
{
    const QString found = normalisingSeparator(locale);
    return found.isEmpty() ? locale.decimalPoint() : found;
}

} // namespace

QString normalisedText(const QString& text, const QString& separator)
{
    QString normalised = text;
    if (separator == u".")
        return normalised.replace(u',', u'.');
    if (separator == u",")
        return normalised.replace(u'.', u',');
    // Replacing with an empty separator would delete the points and commas, turning 1.75 into 175.
    if (separator.isEmpty())
        return normalised;
    return normalised.replace(u'.', separator).replace(u',', separator);
}

std::optional<ParsedNumber> readTypedNumber(const QString& text, const QLocale& locale)
{
    if (std::optional<ParsedNumber> asTyped = readNumber(text, locale))
        return asTyped;
    // Reached only when the locale cannot read the text as typed.
    return readNumber(normalisedText(text, separatorOf(locale)), locale);
}

BmiOutcome computeBmi(const QString& weight, const QString& length, const QLocale& locale)
{
    if (auto outcome = check(weight, kWeightTexts, locale))
        return *outcome;
    if (auto outcome = check(length, kLengthTexts, locale))
        return *outcome;

    const QString separator = separatorOf(locale);
    const QString normalisedWeight = normalisedText(weight, separator);
    const QString normalisedLength = normalisedText(length, separator);

    // The check may have accepted the text as typed, so reading the normalised copy can still fail
    // here.
    const DecimalResult w = Decimal::fromText(normalisedWeight, locale);
    if (auto outcome = failure(w.error, kWeightTexts))
        return *outcome;
    const DecimalResult l = Decimal::fromText(normalisedLength, locale);
    if (auto outcome = failure(l.error, kLengthTexts))
        return *outcome;

    const DecimalResult square = l.value.multipliedBy(l.value);
    // A tiny non-zero length passes its check, yet its square can round to zero. Stopping here
    // keeps zero out of the division and puts the focus on the length, not the weight.
    if (!square.ok() || square.value.isZero())
        return message(kMsgLengteBuitenBereik, BmiBox::Length);
    // For 70 and 1.75 the square is 3.0625 and the quotient about 22.857.
    const DecimalResult bmi = w.value.dividedBy(square.value);
    if (auto outcome = failure(bmi.error, kWeightTexts))
        return *outcome;
    return {BmiOutcome::Kind::Result, bmi.value.toString(locale), BmiBox::Weight};
}

} // namespace preop
