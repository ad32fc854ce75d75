// What a click on "Bereken BMI" does with the two typed texts, as a pure function of them and the
// user's locale, so that it can be tested (and fuzzed) without a window.
#pragma once

#include <QLocale>
#include <QString>

namespace preop {

inline const QString kMsgGeenGewicht = QStringLiteral("Geen gewicht ingegeven");
inline const QString kMsgGewichtNietNumeriek = QStringLiteral("Gewicht is niet numeriek");
inline const QString kMsgGewichtNul = QStringLiteral("Gewicht moet verschillen van 0");
inline const QString kMsgGeenLengte = QStringLiteral("Geen lengte ingegeven");
inline const QString kMsgLengteNietNumeriek = QStringLiteral("Lengte is niet numeriek");
inline const QString kMsgLengteNul = QStringLiteral("Lengte moet verschillen van 0");
inline const QString kMsgGewichtBuitenBereik =
    QStringLiteral("Gewicht valt buiten het rekenbereik");
inline const QString kMsgLengteBuitenBereik = QStringLiteral("Lengte valt buiten het rekenbereik");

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
