#include "ui/spoken_text.h"

#include "assessment/question_catalogue.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>

namespace preop {

namespace {

constexpr char kContext[] = "preop::SpokenText";

QString words(const char* dutch)
{
    return QCoreApplication::translate(kContext, dutch);
}

// The age classes at either end, which a number alone does not say: "ouder dan 70" rather than
// "meer dan 70". Found by their captions as the catalogue shows them.
struct Override {
    const char* shown; // in the catalogue's context
    const char* spoken;
};
constexpr Override kOverrides[] = {
    {catalogue::kLeeftijdOptions[0].caption,
     QT_TRANSLATE_NOOP("preop::SpokenText", "jonger dan 16")},
    {catalogue::kLeeftijdOptions[4].caption,
     QT_TRANSLATE_NOOP("preop::SpokenText", "ouder dan 70")},
};

// The abbreviations of the texts that a voice reads as a word: espeak-ng, speech-dispatcher's
// voice on Debian, says "COPD" "kopt", "BPCO" "bpko", "AIT" "ajt" (French: "è"), "AVC" "afk",
// "RTUP" "rtup", "IMC" "imk", "BMI" "bmi", "ASA" "aza", "EKG" and "ECG" "ekg", "CI" "si", "TIA"
// "tia", "CVA" "kva". The ear form is the letters, spaced; where a language's voice misreads a
// letter standing alone, its own spelling of the letters: Dutch espeak-ng says a lone "S" between
// two letters as the "s" of "'s", so "ASA" is "A es A" in Dutch. Left as they are: what voices
// already spell (HRT, RX, RxTx, K+) and what is said as a word ("TURP", "Cofo").
struct Abbreviation {
    const char* letters;
    const char* spoken = nullptr; // null: the letters, spaced
};
constexpr Abbreviation kAbbreviations[] = {
    {"ASA", QT_TRANSLATE_NOOP("preop::SpokenText", "A es A")},
    {"BMI"},
    {"IMC"},
    {"COPD"},
    {"BPCO"},
    {"TIA"},
    {"CVA"},
    {"AIT"},
    {"AVC"},
    {"EKG"},
    {"ECG"},
    {"CI"},
    {"RTUP"},
};

QString spaced(const char* letters)
{
    QString out;
    for (const char* c = letters; *c; ++c) {
        if (!out.isEmpty())
            out += u' ';
        out += QLatin1Char(*c);
    }
    return out;
}

// Every pattern once, at first use.
struct Patterns {
    // A number, a hyphen and a number, standing alone: not the digits inside a name ("Ward-3-4").
    QRegularExpression range{QStringLiteral("(?<![\\w-])(\\d+(?:[.,]\\d+)?)\\s*-\\s*(\\d+(?:[.,]"
                                            "\\d+)?)(?![\\w-])")};
    QRegularExpression comparison{QStringLiteral("(<=|>=|<|>)\\s*(\\d+(?:[.,]\\d+)?)")};
    // The "- " of a line of required tests, at the start of the text or of a line in it.
    QRegularExpression leadingDash{QStringLiteral("(^|[\\r\\n])- +")};
    QRegularExpression euphonicT{QStringLiteral("(?<=\\p{L})-t-(?=\\p{L})")};
    QRegularExpression hyphen{QStringLiteral("(?<=\\p{L})-(?=\\p{L})")};
    QList<QRegularExpression> abbreviations;

    Patterns()
    {
        for (const Abbreviation& abbreviation : kAbbreviations)
            abbreviations << QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])%1(?![\\p{L}\\d])")
                                                    .arg(QLatin1String(abbreviation.letters)));
    }
};

const Patterns& patterns()
{
    static const Patterns compiled;
    return compiled;
}

// Replaces every match of pattern in text by what replacement makes of it.
template <typename Replacement>
void replaceAll(QString& text, const QRegularExpression& pattern, Replacement replacement)
{
    QString out;
    qsizetype from = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += replacement(match);
        from = match.capturedEnd();
    }
    if (from == 0)
        return;
    out += QStringView(text).mid(from);
    text = out;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// The override's caption wherever it stands as a whole, not inside a longer number or word.
void replaceCaption(QString& text, const QString& caption, const QString& spoken)
{
    for (qsizetype at = text.indexOf(caption); at >= 0; at = text.indexOf(caption, at)) {
        const qsizetype end = at + caption.size();
        const bool whole = (at == 0 || !isWordCharacter(text.at(at - 1))) &&
                           (end == text.size() || !isWordCharacter(text.at(end)));
        if (!whole) {
            at = end;
            continue;
        }
        text.replace(at, caption.size(), spoken);
        at += spoken.size();
    }
}

} // namespace

QString spokenText(const QString& shown)
{
    // Most texts have nothing to say otherwise: no digit, hyphen, comparison or capital pair.
    const bool mayChange = std::any_of(shown.cbegin(), shown.cend(), [](QChar c) {
        return c.isDigit() || c == u'-' || c == u'<' || c == u'>' || c.isUpper();
    });
    if (!mayChange)
        return shown;

    QString text = shown;
    for (const Override& override : kOverrides)
        replaceCaption(text, QCoreApplication::translate(catalogue::kContext, override.shown),
                       words(override.spoken));

    const Patterns& p = patterns();
    replaceAll(text, p.leadingDash, [](const QRegularExpressionMatch& m) { return m.captured(1); });
    replaceAll(text, p.range, [](const QRegularExpressionMatch& m) {
        return words(QT_TRANSLATE_NOOP("preop::SpokenText", "%1 tot %2"))
            .arg(m.captured(1), m.captured(2));
    });
    replaceAll(text, p.comparison, [](const QRegularExpressionMatch& m) {
        const QString sign = m.captured(1);
        const char* pattern =
            sign == u"<="   ? QT_TRANSLATE_NOOP("preop::SpokenText", "ten hoogste %1")
            : sign == u">=" ? QT_TRANSLATE_NOOP("preop::SpokenText", "ten minste %1")
            : sign == u"<"  ? QT_TRANSLATE_NOOP("preop::SpokenText", "minder dan %1")
                            : QT_TRANSLATE_NOOP("preop::SpokenText", "meer dan %1");
        return words(pattern).arg(m.captured(2));
    });
    replaceAll(text, p.euphonicT,
               [](const QRegularExpressionMatch&) { return QStringLiteral(" t"); });
    replaceAll(text, p.hyphen, [](const QRegularExpressionMatch&) { return QStringLiteral(" "); });
    for (qsizetype i = 0; i < p.abbreviations.size(); ++i) {
        const Abbreviation& abbreviation = kAbbreviations[i];
        const QString spoken =
            abbreviation.spoken ? words(abbreviation.spoken) : spaced(abbreviation.letters);
        replaceAll(text, p.abbreviations[i],
                   [&spoken](const QRegularExpressionMatch&) { return spoken; });
    }
    return text;
}

void setSpokenName(QWidget* widget, const QString& shown)
{
    const QString spoken = spokenText(shown);
    widget->setAccessibleName(spoken == shown ? QString() : spoken);
}

} // namespace preop
