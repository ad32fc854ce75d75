// Lines of answers that a reader cannot misread: a line breaks only between two answers, after
// their separator, never inside one (at a space, a hyphen, a slash or before a comparison), so
// that "> 2" never starts a line as if it were an item of its own and "B-" never ends one.
#pragma once

#include <QString>
#include <QStringList>

class QFontMetricsF;

namespace preop {

// The answers joined by separator, each one kept whole on its line: its spaces made no-break
// spaces and a word joiner after each hyphen and slash. An answer wider than a whole line of
// lineWidth in metrics is the one exception: it starts a line of its own and wraps there.
QString answersKeptWhole(const QStringList& answers, const QString& separator,
                         const QFontMetricsF& metrics, qreal lineWidth);

} // namespace preop
