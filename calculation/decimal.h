// The exact decimal number the BMI is computed in: a 96-bit unsigned integer with a sign and a
// power-of-ten scale from 0 to 28, which holds 28 to 29 significant digits.
#pragma once

#include "calculation/number_reading.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace preop {

enum class DecimalError {
    None,
    NotNumeric, // the text is not a number under the locale
    Overflow,   // the value does not fit even as an integer
    DivisionByZero,
};

struct DecimalResult;

// Results are exact where they fit; otherwise they are rounded to nearest, ties to even, at the
// largest scale (at most 28) at which the integer fits in 96 bits. A value that does not fit at
// scale 0 is an overflow: it is reported, never wrapped. Zero is never negative.
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;

    // Reads the text with readNumber; more digits than fit are rounded as above.
    static DecimalResult fromText(QStringView text, const QLocale& locale);
    static DecimalResult fromNumber(const ParsedNumber& number);

    // The product keeps the sum of the scales where it fits.
    DecimalResult multipliedBy(const Decimal& factor) const;
    // An exact quotient takes the fewest decimals that make it exact (100 / 2 is 50); any other
    // quotient takes as many as fit.
    DecimalResult dividedBy(const Decimal& divisor) const;

    // Every digit the value holds, in ASCII digits, with the locale's decimal separator, no group
    // separators, no exponent and a leading "-" when negative.
    QString toString(const QLocale& locale) const;

    bool isZero() const { return m_mantissa == std::array<std::uint32_t, 3>{}; }

    // Same digits and the same scale: 1.50 and 1.5 differ.
    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    friend struct DecimalBuilder;

    std::array<std::uint32_t, 3> m_mantissa{}; // least significant word first
    int m_scale = 0;
    bool m_negative = false;
};

struct DecimalResult {
    Decimal value;
    DecimalError error = DecimalError::None;

    bool ok() const { return error == DecimalError::None; }
};

} // namespace preop
