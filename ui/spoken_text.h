// What a screen reader is given to say, as against what the screen shows. A voice reads
// punctuation by its own rules: Orca's default punctuation level has the hyphen of "16 - 50" said
// as "min" (or "tiret"), ">" and "<" as their symbol names, and a voice reads an abbreviation that
// could be a word as that word ("COPD" as "kopt"). The screen keeps the text as it stands; what a
// screen reader reads of it (accessible names and descriptions) is its spoken form.
#pragma once

#include <QString>

class QWidget;

namespace preop {

// The spoken form of a text as the program shows it, in the language installed (the words come
// from the translations, context "preop::SpokenText"):
// - the age classes at either end in words: "< 16" "jonger dan 16" ("moins de 16"), "> 70" "ouder
//   dan 70" ("plus de 70"), also inside a longer text ("leeftijd > 70");
// - a range of numbers in words: "16 - 50" "16 tot 50" ("16 à 50");
// - a comparison with a number in words: "> 2" "meer dan 2", "< 2" "minder dan 2", "<= 2" "ten
//   hoogste 2", ">= 2" "ten minste 2" ("plus de", "moins de", "au plus", "au moins");
// - the "- " that begins a line of required tests left out: "- neem EKG" is "neem E K G";
// - a hyphen between two letters a space ("B-blokkers" "B blokkers"); the French euphonic t goes
//   with the pronoun after it ("a-t-il" "a til"), as it is pronounced;
// - an abbreviation that a voice would read as a word spelt out as its letters, spaced capitals
//   ("COPD" "C O P D"), which every voice says one by one.
// A text with none of these comes back as it is. Cheap enough to call for every control built.
QString spokenText(const QString& shown);

// Gives the widget the spoken form of shown, the text it shows, as its accessible name; where the
// two are the same, the name stays empty so that it follows the text shown.
void setSpokenName(QWidget* widget, const QString& shown);

} // namespace preop
