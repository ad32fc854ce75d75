// What a click on "Bereken BMI" does with the two typed texts, as a pure function of them and the
// user's locale, so that it can be tested (and fuzzed) without a window.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace preop {

inline constexpr QStringView kMsgGeenGewicht = u"Geen gewicht ingegeven";
inline constexpr QStringView kMsgGewichtNietNumeriek = u"Gewicht is niet numeriek";
inline constexpr QStringView kMsgGewichtNul = u"Gewicht moet verschillen van 0";
inline constexpr QStringView kMsgGeenLengte = u"Geen lengte ingegeven";
inline constexpr QStringView kMsgLengteNietNumeriek = u"Lengte is niet numeriek";
inline constexpr QStringView kMsgLengteNul = u"Lengte moet verschillen van 0";
inline constexpr QStringView kMsgGewichtBuitenBereik = u"Gewicht valt buiten het rekenbereik";
inline constexpr QStringView kMsgLengteBuitenBereik = u"Lengte valt buiten het rekenbereik";

enum class BmiBox { Weight, Length };

struct BmiOutcome {
    enum class Kind {
        Nothing, // the locale's decimal separator is neither "." nor ","
        Message, // show text, then put the focus in focus
        Result,  // text is the whole BMI; the box keeps its first five characters
    };

    Kind kind = Kind::Nothing;
    QString text;
    BmiBox focus = BmiBox::Weight;
};

// The decimal separator the texts are normalised to: the second character of one half written
// under the locale. Characters are code points, so a digit outside the Basic Multilingual Plane
// counts as one.
QString normalisingSeparator(const QLocale& locale);

// The whole click after the BMI box has been emptied: the checks of the weight and then the
// length, the normalisation of both texts to the locale's decimal separator, and
// weight / (length * length) in exact decimal arithmetic, written under the locale. Entries that
// pass the checks but cannot be computed are reported as well: a normalised text the decimal type
// cannot read as "niet numeriek", a length whose square does not fit or rounds to zero, and a
// weight that does not fit or gives a quotient that does not fit, as "valt buiten het
// rekenbereik".
BmiOutcome computeBmi(const QString& weight, const QString& length, const QLocale& locale);

} // namespace preop
