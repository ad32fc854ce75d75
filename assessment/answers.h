// The record of everything answered about the current patient, grouped by the question page that
// sets each field. Coded answers use 0 for "not answered"; yes/no answers are false until ticked.
#pragma once

#include <cstdint>
#include <optional>

namespace preop {

// The codes of the option questions, named after the options the clinician chooses from (their
// captions are in the question catalogue). Every coded field holds one of these or 0, not
// answered.
inline constexpr std::int16_t kNotAnswered = 0;

namespace Leeftijd {
inline constexpr std::int16_t Onder16 = 1;
inline constexpr std::int16_t Van16Tot50 = 2;
inline constexpr std::int16_t Van51Tot60 = 3;
inline constexpr std::int16_t Van61Tot70 = 4;
inline constexpr std::int16_t Boven70 = 5;
} // namespace Leeftijd

namespace Heelkunde {
inline constexpr std::int16_t Cardiothoracale = 1;
inline constexpr std::int16_t Mineure = 2;
inline constexpr std::int16_t Intermediaire = 3;
inline constexpr std::int16_t Majeure = 4;
inline constexpr std::int16_t Urogenitale = 5;
} // namespace Heelkunde

namespace Asa {
inline constexpr std::int16_t Asa1 = 1;
inline constexpr std::int16_t Asa2 = 2;
inline constexpr std::int16_t Asa3 = 3;
inline constexpr std::int16_t Asa4 = 4;
} // namespace Asa

// The questions after the four every patient answers, by ASA class: ASA 1 the anemia question,
// ASA 2 and 3 the comorbidities, the medication and the anesthesia; each branch has a rule set
// of its own.
enum class AsaBranch { Asa1, Asa23 };

// The branch of the ASA class; none for ASA 4 or no class, which have neither questions after
// obesity nor a list.
constexpr std::optional<AsaBranch> BranchOf(std::int16_t asa)
{
    switch (asa) {
    case Asa::Asa1:
        return AsaBranch::Asa1;
    case Asa::Asa2:
    case Asa::Asa3:
        return AsaBranch::Asa23;
    default:
        return std::nullopt;
    }
}

// What the branch of the ASA class gives, from onAsa1() or onAsa23(); none without a branch.
template <typename OnAsa1, typename OnAsa23>
constexpr auto OnBranch(std::int16_t asa, OnAsa1 onAsa1, OnAsa23 onAsa23)
    -> std::optional<decltype(onAsa1())>
{
    const std::optional<AsaBranch> branch = BranchOf(asa);
    if (!branch)
        return std::nullopt;
    switch (*branch) {
    case AsaBranch::Asa1:
        return onAsa1();
    case AsaBranch::Asa23:
        return onAsa23();
    }
    return std::nullopt;
}

// The two yes/no questions (obesity, history of anemia): yes is 1 although no is the upper
// option.
namespace JaNee {
inline constexpr std::int16_t Ja = 1;
inline constexpr std::int16_t Nee = 2;
} // namespace JaNee

namespace Anesthesie {
inline constexpr std::int16_t Algemene = 1;
inline constexpr std::int16_t Locoregionale = 2;
inline constexpr std::int16_t Onbekend = 3;
} // namespace Anesthesie

struct LeeftijdAnswers {
    std::int16_t leeftijd = 0; // Leeftijd

    friend bool operator==(const LeeftijdAnswers&, const LeeftijdAnswers&) = default;
};

struct HeelkundeAnswers {
    std::int16_t heelkunde = 0; // Heelkunde

    friend bool operator==(const HeelkundeAnswers&, const HeelkundeAnswers&) = default;
};

struct AsaAnswers {
    std::int16_t asa = 0; // Asa

    friend bool operator==(const AsaAnswers&, const AsaAnswers&) = default;
};

struct ObeesAnswers {
    std::int16_t obees = 0; // JaNee

    friend bool operator==(const ObeesAnswers&, const ObeesAnswers&) = default;
};

struct AnemieAnswers {
    std::int16_t anemie = 0; // JaNee

    friend bool operator==(const AnemieAnswers&, const AnemieAnswers&) = default;
};

struct ComorbiditeitAnswers {
    bool hypertensie = false;
    bool hartlijden = false;
    bool revascularisatie = false;
    bool hartfalen = false;
    bool tia_cva = false;
    bool diabetes = false;
    bool insulinedependent = false;
    bool nierlijden = false;
    bool creat_2 = false;
    bool longlijden = false;
    bool matig = false;
    bool ernstig = false;
    bool anemie = false;
    bool leverziekte = false;
    // Which sub-option the page shows chosen, option index + 1, 0 for none: two of the renal
    // options record the same flags, and the diabetes option without insulin the same as no
    // choice. What was entered is shown back; no rule set reads these.
    std::int16_t keuze_insuline = 0;
    std::int16_t keuze_nierlijden = 0;
    std::int16_t keuze_longlijden = 0;

    friend bool operator==(const ComorbiditeitAnswers&, const ComorbiditeitAnswers&) = default;
};

struct GeneesmiddelenAnswers {
    bool diuretica = false;
    bool laxativa = false;
    bool anticoagulantia = false;
    bool digitalis = false;
    bool corticoiden = false;
    bool anti_aritmica = false;
    bool antidepressiva = false;
    bool neuroleptica = false;
    bool anthracyclines = false;
    // The box is shown and ticked like the others, and shown back with what was entered; no
    // rule set reads it.
    bool b_blokkers = false;

    friend bool operator==(const GeneesmiddelenAnswers&, const GeneesmiddelenAnswers&) = default;
};

struct AnesthesieAnswers {
    std::int16_t anesthesie = 0; // Anesthesie

    friend bool operator==(const AnesthesieAnswers&, const AnesthesieAnswers&) = default;
};

struct AssessmentAnswers {
    LeeftijdAnswers FrmLeeftijd;
    HeelkundeAnswers FrmHeelkunde;
    AsaAnswers FrmAsa;
    ObeesAnswers FrmObees;
    AnemieAnswers FrmAnemie;
    ComorbiditeitAnswers FrmComorbiditeit;
    GeneesmiddelenAnswers FrmGeneesmiddelen;
    AnesthesieAnswers FrmAnesthesie;

    friend bool operator==(const AssessmentAnswers&, const AssessmentAnswers&) = default;
};

// Every answer back to 0 or false, ready for the next patient.
void ResetAnswers(AssessmentAnswers& answers);

} // namespace preop
