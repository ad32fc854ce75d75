// The record of everything answered about the current patient, grouped by the question page that
// sets each field. Coded answers use 0 for "not answered"; yes/no answers are false until ticked.
#pragma once

#include <cstdint>

namespace preop {

// The codes of the option questions, named after the captions the clinician chooses from. Every
// coded field holds one of these or 0, not answered.
inline constexpr std::int16_t kNotAnswered = 0;

namespace Leeftijd {
inline constexpr std::int16_t Onder16 = 1;    // "< 16"
inline constexpr std::int16_t Van16Tot50 = 2; // "16 - 50"
inline constexpr std::int16_t Van51Tot60 = 3; // "51 - 60"
inline constexpr std::int16_t Van61Tot70 = 4; // "61 - 70"
inline constexpr std::int16_t Boven70 = 5;    // "> 70"
} // namespace Leeftijd

namespace Heelkunde {
inline constexpr std::int16_t Cardiothoracale = 1;
inline constexpr std::int16_t Mineure = 2;
inline constexpr std::int16_t Intermediaire = 3;
inline constexpr std::int16_t Majeure = 4;
inline constexpr std::int16_t Urogenitale = 5; // "urogenitale, heupprothese"
} // namespace Heelkunde

namespace Asa {
inline constexpr std::int16_t Asa1 = 1;
inline constexpr std::int16_t Asa2 = 2;
inline constexpr std::int16_t Asa3 = 3;
inline constexpr std::int16_t Asa4 = 4;
} // namespace Asa

// The two yes/no questions (obesity, history of anemia): "ja" is 1 although "nee" is the upper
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
    std::int16_t leeftijd = 0; // 1 "< 16", 2 "16 - 50", 3 "51 - 60", 4 "61 - 70", 5 "> 70"

    friend bool operator==(const LeeftijdAnswers&, const LeeftijdAnswers&) = default;
};

struct HeelkundeAnswers {
    // 1 cardiothoracale, 2 mineure, 3 intermediaire, 4 majeure, 5 urogenitale/heupprothese
    std::int16_t heelkunde = 0;

    friend bool operator==(const HeelkundeAnswers&, const HeelkundeAnswers&) = default;
};

struct AsaAnswers {
    std::int16_t asa = 0; // ASA class 1 to 4

    friend bool operator==(const AsaAnswers&, const AsaAnswers&) = default;
};

struct ObeesAnswers {
    std::int16_t obees = 0; // 1 ja, 2 nee

    friend bool operator==(const ObeesAnswers&, const ObeesAnswers&) = default;
};

struct AnemieAnswers {
    std::int16_t anemie = 0; // 1 ja, 2 nee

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

    friend bool operator==(const GeneesmiddelenAnswers&, const GeneesmiddelenAnswers&) = default;
};

struct AnesthesieAnswers {
    std::int16_t anesthesie = 0; // 1 algemene, 2 locoregionale, 3 onbekend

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
