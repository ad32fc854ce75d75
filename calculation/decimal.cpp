// The exact decimal type. Every operation forms its exact result (or, for a quotient, one digit
// more than the largest scale plus whether anything remains) in a wide integer and then rounds it
// once, digit by digit, down to the largest scale at which it fits.
#include "calculation/decimal.h"

#include <QtGlobal>
#include <algorithm>

namespace preop {
namespace {

constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// A quotient is first formed at one scale beyond the largest, so that its rounding digit is known.
constexpr int kGuardScale = Decimal::kMaxScale + 1;
// 2^96 has 29 digits, so no integer part longer than that can fit.
constexpr qsizetype kMaxIntegerDigits = 29;

// An unsigned integer wide enough for every intermediate value: the largest, a 96-bit mantissa
// times 10^57 while dividing, stays below 2^286.
class Wide {
public:
    static constexpr int kWords = 10;

    Wide() = default;
    explicit Wide(const std::array<std::uint32_t, 3>& mantissa)
    {
        std::copy(mantissa.begin(), mantissa.end(), m_words.begin());
    }

    std::array<std::uint32_t, 3> low96() const { return {m_words[0], m_words[1], m_words[2]}; }

    bool isZero() const
    {
        return std::all_of(m_words.begin(), m_words.end(), [](std::uint32_t w) { return w == 0; });
    }
    bool fitsIn96Bits() const
    {
        return std::all_of(m_words.begin() + 3, m_words.end(),
                           [](std::uint32_t w) { return w == 0; });
    }
    bool isOdd() const { return m_words[0] & 1u; }

    // this = this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (auto& word : m_words) {
            const std::uint64_t t = std::uint64_t(word) * factor + carry;
            word = std::uint32_t(t);
            carry = t >> 32;
        }
        Q_ASSERT(carry == 0);
    }

    void multiplyByPowerOfTen(int exponent)
    {
        for (; exponent >= 9; exponent -= 9)
            multiplyAdd(kPowersOfTen[9], 0);
        multiplyAdd(kPowersOfTen[exponent], 0);
    }

    // Divides in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (int i = kWords - 1; i >= 0; --i) {
            const std::uint64_t current = (remainder << 32) | m_words[i];
            m_words[i] = std::uint32_t(current / divisor);
            remainder = current % divisor;
        }
        return std::uint32_t(remainder);
    }

    std::uint32_t remainder(std::uint32_t divisor) const
    {
        Wide copy = *this;
        return copy.divide(divisor);
    }

    void increment()
    {
        for (auto& word : m_words) {
            if (++word != 0)
                return;
        }
        Q_ASSERT(false);
    }

    static Wide product(const Wide& a, const Wide& b)
    {
        Wide result;
        for (int i = 0; i < kWords; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; i + j < kWords; ++j) {
                const std::uint64_t t =
                    std::uint64_t(a.m_words[i]) * b.m_words[j] + result.m_words[i + j] + carry;
                result.m_words[i + j] = std::uint32_t(t);
                carry = t >> 32;
            }
            Q_ASSERT(carry == 0);
        }
        return result;
    }

    // Schoolbook binary long division; the operands are a few hundred bits at most.
    static Wide quotient(const Wide& dividend, const Wide& divisor, Wide* remainder)
    {
        Q_ASSERT(!divisor.isZero());
        Wide q;
        Wide r;
        for (int bit = kWords * 32 - 1; bit >= 0; --bit) {
            r.shiftLeftOne();
            r.m_words[0] |= (dividend.m_words[bit / 32] >> (bit % 32)) & 1u;
            if (!r.lessThan(divisor)) {
                r.subtract(divisor);
                q.m_words[bit / 32] |= 1u << (bit % 32);
            }
        }
        *remainder = r;
        return q;
    }

private:
    void shiftLeftOne()
    {
        Q_ASSERT((m_words[kWords - 1] >> 31) == 0);
        for (int i = kWords - 1; i > 0; --i)
            m_words[i] = (m_words[i] << 1) | (m_words[i - 1] >> 31);
        m_words[0] <<= 1;
    }

    bool lessThan(const Wide& other) const
    {
        for (int i = kWords - 1; i >= 0; --i) {
            if (m_words[i] != other.m_words[i])
                return m_words[i] < other.m_words[i];
        }
        return false;
    }

    void subtract(const Wide& other)
    {
        std::uint64_t borrow = 0;
        for (int i = 0; i < kWords; ++i) {
            const std::uint64_t t = std::uint64_t(m_words[i]) - other.m_words[i] - borrow;
            m_words[i] = std::uint32_t(t);
            borrow = (t >> 32) & 1u;
        }
    }

    std::array<std::uint32_t, kWords> m_words{};
};

} // namespace

struct DecimalBuilder {
    // value * 10^-scale, plus something less than one unit of its last digit when inexact is set
    // (only ever at a scale beyond the largest), rounded half to even at the largest scale that
    // fits.
    static DecimalResult round(Wide value, int scale, bool inexact, bool negative)
    {
        int roundingDigit = -1; // the last digit dropped, -1 while none is
        for (;;) {
            if (scale <= Decimal::kMaxScale) {
                Q_ASSERT(roundingDigit >= 0 || !inexact);
                Wide candidate = value;
                if (roundingDigit > 5 || (roundingDigit == 5 && (inexact || value.isOdd())))
                    candidate.increment();
                if (candidate.fitsIn96Bits())
                    return {make(candidate, scale, negative), DecimalError::None};
            }
            if (scale == 0)
                return {Decimal(), DecimalError::Overflow};
            if (roundingDigit > 0)
                inexact = true;
            roundingDigit = int(value.divide(10));
            --scale;
        }
    }

    static Decimal make(const Wide& mantissa, int scale, bool negative)
    {
        Decimal d;
        d.m_mantissa = mantissa.low96();
        d.m_scale = scale;
        d.m_negative = negative && !d.isZero();
        return d;
    }

    static Wide mantissa(const Decimal& d) { return Wide(d.m_mantissa); }
};

DecimalResult Decimal::fromText(QStringView text, const QLocale& locale)
{
    const std::optional<ParsedNumber> number = readNumber(text, locale);
    if (!number)
        return {Decimal(), DecimalError::NotNumeric};
    return fromNumber(*number);
}

DecimalResult Decimal::fromNumber(const ParsedNumber& number)
{
    const std::string& digits = number.digits;
    const qsizetype integerDigits = qsizetype(digits.size()) - number.scale;
    qsizetype first = 0;
    while (first < integerDigits && digits[first] == '0')
        ++first;
    if (integerDigits - first > kMaxIntegerDigits)
        return {Decimal(), DecimalError::Overflow};

    // Digits beyond the guard scale only decide whether the value is inexact.
    const qsizetype keptScale = std::min<qsizetype>(number.scale, kGuardScale);
    const qsizetype kept = integerDigits + keptScale;
    Wide value;
    for (qsizetype i = first; i < kept; ++i)
        value.multiplyAdd(10, std::uint32_t(digits[i] - '0'));
    const bool inexact =
        std::any_of(digits.begin() + kept, digits.end(), [](char c) { return c != '0'; });
    return DecimalBuilder::round(value, int(keptScale), inexact, number.negative);
}

DecimalResult Decimal::multipliedBy(const Decimal& factor) const
{
    const Wide product =
        Wide::product(DecimalBuilder::mantissa(*this), DecimalBuilder::mantissa(factor));
    return DecimalBuilder::round(product, m_scale + factor.m_scale, false,
                                 m_negative != factor.m_negative);
}

DecimalResult Decimal::dividedBy(const Decimal& divisor) const
{
    if (divisor.isZero())
        return {Decimal(), DecimalError::DivisionByZero};

    // this / divisor * 10^guard = m1 * 10^(guard + s2) / (m2 * 10^s1)
    Wide dividend = DecimalBuilder::mantissa(*this);
    dividend.multiplyByPowerOfTen(kGuardScale + divisor.m_scale);
    Wide denominator = DecimalBuilder::mantissa(divisor);
    denominator.multiplyByPowerOfTen(m_scale);
    Wide remainder;
    Wide quotient = Wide::quotient(dividend, denominator, &remainder);

    const bool inexact = !remainder.isZero();
    int scale = kGuardScale;
    if (!inexact) {
        while (scale > 0 && quotient.remainder(10) == 0) {
            quotient.divide(10);
            --scale;
        }
    }
    return DecimalBuilder::round(quotient, scale, inexact, m_negative != divisor.m_negative);
}

QString Decimal::toString(const QLocale& locale) const
{
    QString digits;
    Wide rest = DecimalBuilder::mantissa(*this);
    do {
        digits.prepend(QChar(u'0' + rest.divide(10)));
    } while (!rest.isZero());
    if (digits.size() <= m_scale)
        digits.prepend(QString(m_scale - digits.size() + 1, u'0'));
    if (m_scale > 0)
        digits.insert(digits.size() - m_scale, locale.decimalPoint());
    if (m_negative)
        digits.prepend(u'-');
    return digits;
}

} // namespace preop
