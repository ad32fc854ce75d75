// The lax locale number reading. It walks the text by code point, so that digits outside the
// Basic Multilingual Plane (a locale's own digits may be) are single digits, and it matches the
// locale's separators and signs as whole texts, since Qt gives them as strings that can be longer
// than one character (Arabic signs carry a direction mark).
#include "calculation/number_reading.h"

#include <QChar>
#include <QString>

namespace preop {
namespace {

char32_t codePointAt(QStringView text, qsizetype pos, qsizetype* length)
{
    *length = characterLength(text, pos);
    return *length == 2 ? QChar::surrogateToUcs4(text[pos], text[pos + 1]) : text[pos].unicode();
}

class Reader {
public:
    Reader(QStringView text, const QLocale& locale)
        : m_text(text), m_decimalPoint(locale.decimalPoint()),
          m_groupSeparator(locale.groupSeparator()), m_signs{{locale.negativeSign(), true},
                                                             {locale.positiveSign(), false},
                                                             {QStringLiteral("-"), true},
                                                             {QStringLiteral("+"), false}}
    {
        const QString zero = locale.zeroDigit();
        qsizetype length = 0;
        m_zeroDigit = zero.isEmpty() ? U'0' : codePointAt(zero, 0, &length);
        qsizetype groupLength = 0;
        m_spaceGroups = !m_groupSeparator.isEmpty() &&
                        QChar::isSpace(codePointAt(m_groupSeparator, 0, &groupLength));
    }

    std::optional<ParsedNumber> read()
    {
        ParsedNumber number;
        skipBlanks();
        for (const auto& [sign, negative] : m_signs) {
            if (consume(sign)) {
                number.negative = negative;
                break;
            }
        }

        bool seenDecimalPoint = false;
        bool previousWasDigit = false;
        while (m_pos < m_text.size()) {
            if (const int digit = digitAt(m_pos); digit >= 0) {
                number.digits.push_back(char('0' + digit));
                if (seenDecimalPoint)
                    ++number.scale;
                m_pos += m_length;
                previousWasDigit = true;
            } else if (!seenDecimalPoint && consume(m_decimalPoint)) {
                seenDecimalPoint = true;
                previousWasDigit = false;
            } else if (const qsizetype skip = groupSeparatorLength();
                       skip > 0 && previousWasDigit && digitAt(m_pos + skip) >= 0) {
                m_pos += skip;
                previousWasDigit = false;
            } else {
                break;
            }
        }
        skipBlanks();

        if (m_pos != m_text.size() || number.digits.empty())
            return std::nullopt;
        return number;
    }

private:
    // The value of the digit at pos, or -1; sets m_length to its length in UTF-16 units.
    int digitAt(qsizetype pos)
    {
        if (pos >= m_text.size())
            return -1;
        const char32_t c = codePointAt(m_text, pos, &m_length);
        if (c >= U'0' && c <= U'9')
            return int(c - U'0');
        if (c >= m_zeroDigit && c <= m_zeroDigit + 9)
            return int(c - m_zeroDigit);
        return -1;
    }

    qsizetype groupSeparatorLength() const
    {
        const QStringView rest = m_text.sliced(m_pos);
        if (!m_groupSeparator.isEmpty() && rest.startsWith(m_groupSeparator))
            return m_groupSeparator.size();
        if (m_spaceGroups && rest.startsWith(u' '))
            return 1;
        return 0;
    }

    bool consume(const QString& token)
    {
        if (token.isEmpty() || !m_text.sliced(m_pos).startsWith(token))
            return false;
        m_pos += token.size();
        return true;
    }

    void skipBlanks()
    {
        qsizetype length = 0;
        while (m_pos < m_text.size() && QChar::isSpace(codePointAt(m_text, m_pos, &length)))
            m_pos += length;
    }

    QStringView m_text;
    QString m_decimalPoint;
    QString m_groupSeparator;
    std::pair<QString, bool> m_signs[4];
    char32_t m_zeroDigit = U'0';
    bool m_spaceGroups = false;
    qsizetype m_pos = 0;
    qsizetype m_length = 0;
};

} // namespace

std::optional<ParsedNumber> readNumber(QStringView text, const QLocale& locale)
{
    return Reader(text, locale).read();
}

} // namespace preop
