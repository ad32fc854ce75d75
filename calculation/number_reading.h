// The one lax reading of a typed number under a locale: the numeric check, the zero check and the
// conversion to the exact decimal type all go through it, so they can never disagree.
#pragma once

#include <QLocale>
#include <QStringView>
#include <optional>
#include <string>

namespace preop {

// A number as typed, with its separators resolved: the digits in ASCII, integer part first, and
// how many of them stood after the decimal separator.
struct ParsedNumber {
    bool negative = false;
    std::string digits;
    qsizetype scale = 0;

    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// Accepts surrounding blanks, one optional leading sign ("+", "-" or the locale's own sign
// texts), digits (ASCII or the locale's own digits, which may be mixed), at most one decimal
// separator of the locale, and the locale's group separator between two digits, which is
// skipped wherever it stands. Where the locale groups with a space-like character, a plain space
// between digits counts as that separator, since that is what people type. Nothing else: no
// exponent, no currency or percent sign. Returns nothing when the text is not a number.
std::optional<ParsedNumber> readNumber(QStringView text, const QLocale& locale);

// How many UTF-16 units the character at pos takes: 2 for a surrogate pair, else 1; 0 at the end.
inline qsizetype characterLength(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return 0;
    return text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()
               ? 2
               : 1;
}

} // namespace preop
