// Printouts as the printing tests make them: a list with a fixed composition time and the
// answers it rests on, the fewest and the most a patient can have.
#pragma once

#include "sheet/printout.h"

#include <QDateTime>
#include <QStringList>

namespace preop::testing {

// Fixed, so that a sheet built from it is the same on every run. Day 23 cannot be taken for a
// month, and the one-digit hour and minute show whether zeros are padded.
inline const QDateTime kComposedAt(QDate(2026, 12, 23), QTime(9, 5));
// The same moment written out, 9:05 becoming 09:05; change both together.
inline constexpr char kComposedLine[] = "Opgesteld op 23/12/2026 om 09:05";

// Five answers, the last one a denial: having no anaemia still takes an entry.
inline const QStringList kShortBasis{"leeftijd 16 - 50", "mineure heelkunde", "ASA 1", "niet obees",
                                     "geen anemie of recent bloedverlies"};
// Twenty-five answers, five times the short list. One entry holds a comma of its own, between
// adriamycine and bleomycine, so splitting joined text at commas would miscount.
inline const QStringList kLongBasis{"leeftijd 61 - 70",
                                    "intermediaire heelkunde",
                                    "ASA 3",
                                    "obees",
                                    "ernstige hypertensie",
                                    "ischemisch hartlijden",
                                    "revascularisatie",
                                    "cordecompensatie",
                                    "voorgeschiedenis TIA/CVA",
                                    "diabetes: niet insulinedependent",
                                    "nierlijden: creatinine niet gekend",
                                    "longlijden: ernstig (ASA 3)",
                                    "voorgeschiedenis van anemie of recent bloedverlies",
                                    "leverziekte of ethylabusus",
                                    "diuretica",
                                    "laxativa",
                                    "anticoagulantia",
                                    "digitalis",
                                    "corticoiden",
                                    "anti-aritmica",
                                    "tricyclische antidepressiva",
                                    "neuroleptica",
                                    "voorgeschiedenis van anthracyclines (adriamycine, bleomycine)",
                                    "B-blokkers",
                                    "locoregionale anesthesie"};

// Pass the bare list of examinations: printText puts the heading above it, which composedList in
// the wizard harness takes off again.
inline PrintSheet sheetOf(const QString& onderzoeken, const QStringList& basis = kShortBasis)
{
    // Filled by position, so the order must follow the members of PrintSheet.
    return {printText(onderzoeken), kComposedAt, basis};
}

} // namespace preop::testing
