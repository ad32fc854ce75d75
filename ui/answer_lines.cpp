#include "ui/answer_lines.h"

#include <QFontMetricsF>

namespace preop {

namespace {

constexpr QChar kNoBreakSpace(0x00a0);
constexpr QChar kWordJoiner(0x2060);
constexpr QChar kLineSeparator(0x2028);

QString keptWhole(const QString& answer)
{
    QString whole;
    whole.reserve(answer.size() + 4);
    for (const QChar c : answer) {
        whole += c == u' ' ? kNoBreakSpace : c;
        // A hyphen or a slash lets a line break after it: a joiner after it holds the answer
        // together, the glyph unchanged.
        if (c == u'-' || c == u'/')
            whole += kWordJoiner;
    }
    return whole;
}

} // namespace

QString answersKeptWhole(const QStringList& answers, const QString& separator,
                         const QFontMetricsF& metrics, qreal lineWidth)
{
    QString joined;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const QString& answer = answers.at(i);
        const QString whole = keptWhole(answer);
        if (i > 0)
            joined += separator;
        if (metrics.horizontalAdvance(whole + separator) <= lineWidth) {
            joined += whole;
            continue;
        }
        // Too wide for any line: on a line of its own, wrapping where its words allow.
        if (i > 0)
            joined += kLineSeparator;
        joined += answer;
    }
    return joined;
}

} // namespace preop
