// What a click on "Bereken BMI" does with the two typed texts, as a pure function of them and the
// user's locale, so that it can be tested (and fuzzed) without a window.
#pragma once

#include "calculation/number_reading.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

namespace preop {

// The messages in Dutch; a message shown is in the user's language (context kMsgContext).
inline constexpr char kMsgContext[] = "preop::BmiCalculation";
inline constexpr char kMsgGeenGewicht[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Geen gewicht ingegeven");
inline constexpr char kMsgGewichtNietNumeriek[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Gewicht is niet numeriek");
inline constexpr char kMsgGewichtNul[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Gewicht moet verschillen van 0");
inline constexpr char kMsgGeenLengte[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Geen lengte ingegeven");
inline constexpr char kMsgLengteNietNumeriek[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Lengte is niet numeriek");
inline constexpr char kMsgLengteNul[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Lengte moet verschillen van 0");
inline constexpr char kMsgGewichtBuitenBereik[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Gewicht valt buiten het rekenbereik");
inline constexpr char kMsgLengteBuitenBereik[] =
    QT_TRANSLATE_NOOP("preop::BmiCalculation", "Lengte valt buiten het rekenbereik");

enum class BmiBox { Weight, Length };

struct BmiOutcome {
    enum class Kind {
        Message, // show text, then put the focus in focus
        Result,  // text is the whole BMI; the box keeps its first five characters
    };

    Kind kind = Kind::Message;
    QString text;
    BmiBox focus = BmiBox::Weight;
};

// The decimal separator the texts are normalised to: the second character of one half written
// under the locale. Characters are code points, so a digit outside the Basic Multilingual Plane
// counts as one.
QString normalisingSeparator(const QLocale& locale);

// The text with the decimal separator the user may type in place of the locale's turned into
// the separator: "," into "." where the locale writes ".", "." into "," where it writes ",", and
// both into the locale's own where it writes neither (Arabic "٫"), for a numeric keypad types "."
// whatever the locale.
QString normalisedText(const QString& text, const QString& separator);

// A typed text as the calculator reads it: under the locale as typed ("1.80" under nl_BE, 180
// with a group separator), or else normalised ("1.80" under fr_BE, whose group separator is a
// space). The same reading decides the numeric and the zero check. Nothing when neither reads it.
std::optional<ParsedNumber> readTypedNumber(const QString& text, const QLocale& locale);

// The whole click after the BMI box has been emptied: the checks of the weight and then the
// length, the normalisation of both texts to the locale's decimal separator (whatever it is), and
// weight / (length * length) in exact decimal arithmetic, written under the locale. Every click
// ends in a result or a message, never in silence. Entries that
// pass the checks but cannot be computed are reported as well: a normalised text the decimal type
// cannot read as "niet numeriek", a length whose square does not fit or rounds to zero, and a
// weight that does not fit or gives a quotient that does not fit, as "valt buiten het
// rekenbereik".
BmiOutcome computeBmi(const QString& weight, const QString& length, const QLocale& locale);

} // namespace preop
