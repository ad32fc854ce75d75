// libFuzzer target over the BMI click: the first byte picks a locale, the rest is the weight and
// the length in UTF-8, split at the first line feed. Whatever the texts, the click must end in
// one well-formed outcome, with no memory error or undefined behaviour on the way.
#include "calculation/bmi_calculation.h"
#include "calculation/number_reading.h"

#include <QByteArray>
#include <QLocale>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

const QLocale& localeFor(std::uint8_t selector)
{
    // ".", ",", a separator of its own, space-like and other group separators, a minus sign
    // that is not "-", and digits of their own inside and outside the Basic Multilingual Plane.
    static const QLocale locales[] = {
        QLocale(QStringLiteral("en_US")),
        QLocale(QStringLiteral("nl_BE")),
        QLocale(QStringLiteral("ar_EG")),
        QLocale(QStringLiteral("fr_FR")),
        QLocale(QStringLiteral("de_CH")),
        QLocale(QStringLiteral("sv_SE")),
        QLocale(QStringLiteral("ne_NP")),
        QLocale(QStringLiteral("ccp")),
        QLocale::c(),
    };
    return locales[selector % std::size(locales)];
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isMessageFor(const QString& text, preop::BmiBox box)
{
    using namespace preop;
    if (box == BmiBox::Weight)
        return text == kMsgGeenGewicht || text == kMsgGewichtNietNumeriek ||
               text == kMsgGewichtNul || text == kMsgGewichtBuitenBereik;
    return text == kMsgGeenLengte || text == kMsgLengteNietNumeriek || text == kMsgLengteNul ||
           text == kMsgLengteBuitenBereik;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QLocale& locale = localeFor(data[0]);
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype split = rest.indexOf('\n');
    const QString weight = QString::fromUtf8(split < 0 ? rest : rest.left(split));
    const QString length = split < 0 ? QString() : QString::fromUtf8(rest.mid(split + 1));

    const preop::BmiOutcome outcome = preop::computeBmi(weight, length, locale);
    const QString separator = preop::normalisingSeparator(locale);
    switch (outcome.kind) {
    case preop::BmiOutcome::Kind::Message:
        require(isMessageFor(outcome.text, outcome.focus));
        require((outcome.text == preop::kMsgGeenGewicht) == weight.isEmpty());
        break;
    case preop::BmiOutcome::Kind::Result: {
        // Written in the locale's own terms: the same reading accepts it, and only a negative
        // weight gives a negative index. Both entries were read, as typed or normalised.
        require(preop::readNumber(outcome.text, locale).has_value());
        const auto w = preop::readTypedNumber(weight, locale);
        require(w && preop::readTypedNumber(length, locale).has_value());
        require(preop::readNumber(preop::normalisedText(weight, separator), locale).has_value());
        require(!outcome.text.startsWith(u'-') || w->negative);
        break;
    }
    }
    return 0;
}
