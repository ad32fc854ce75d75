#include "page_tables.h"

#include "answers.h"

namespace preop {

const OptionPageTable& leeftijdTable()
{
    static const OptionPageTable table{
        "FrmLeeftijd",
        "Vraag 1",
        "Leeftijd?",
        "OptLeeftijd",
        {{"< 16", 1080, 855, Leeftijd::Onder16},
         {"16 - 50", 1710, 975, Leeftijd::Van16Tot50},
         {"51 - 60", 2340, 975, Leeftijd::Van51Tot60},
         {"61 - 70", 2970, 975, Leeftijd::Van61Tot70},
         {"> 70", 3600, 855, Leeftijd::Boven70}},
        "Selecteer eerst een leeftijd",
        Exclusion{Leeftijd::Onder16, "Dit programma is niet van toepassing voor deze leeftijd.",
                  "leeftijd < 16"},
        ExtraButton::None,
    };
    return table;
}

const OptionPageTable& heelkundeTable()
{
    static const OptionPageTable table{
        "FrmHeelkunde",
        "Vraag 2",
        "Welke heelkunde?",
        "OptHeelkunde",
        {{"cardiothoracale", 1080, 1935, Heelkunde::Cardiothoracale},
         {"mineure", 1710, 1215, Heelkunde::Mineure},
         {"intermediaire", 2340, 1575, Heelkunde::Intermediaire},
         {"majeure", 2970, 1215, Heelkunde::Majeure},
         {"urogenitale, heupprothese", 3600, 2775, Heelkunde::Urogenitale}},
        "Selecteer eerst een heelkunde",
        Exclusion{Heelkunde::Cardiothoracale,
                  "Dit programma is niet van toepassing voor deze heelkunde.",
                  "cardiothoracale heelkunde"},
        ExtraButton::Info,
    };
    return table;
}

const OptionPageTable& asaTable()
{
    static const OptionPageTable table{
        "FrmAsa",
        "Vraag 3",
        "Welke ASA-classificatie?",
        "OptAsa",
        {{"ASA 1", 1080, 975, Asa::Asa1},
         {"ASA 2", 1710, 975, Asa::Asa2},
         {"ASA 3", 2340, 975, Asa::Asa3},
         {"ASA 4", 2970, 975, Asa::Asa4}},
        "Selecteer eerst een ASA-classificatie",
        Exclusion{Asa::Asa4, "Dit programma is niet van toepassing voor deze ASA-classificatie.",
                  "ASA 4"},
        ExtraButton::Info,
    };
    return table;
}

// On both yes/no questions "nee" is the upper option, yet "ja" has code 1.
const OptionPageTable& obeesTable()
{
    static const OptionPageTable table{
        "FrmObees",
        "Vraag 4",
        "Is de patiënt obees? (BMI > 30)",
        "OptObees",
        {{"nee", 1080, 975, JaNee::Nee}, {"ja", 1710, 855, JaNee::Ja}},
        "Selecteer eerst of de patiënt obees is",
        std::nullopt,
        ExtraButton::Calculator,
    };
    return table;
}

const OptionPageTable& anemieTable()
{
    static const OptionPageTable table{
        "FrmAnemie",
        "Vraag 5",
        "Is er een voorgeschiedenis van anemie of is er recent bloedverlies?",
        "OptAnemie",
        {{"nee", 1080, 975, JaNee::Nee}, {"ja", 1710, 855, JaNee::Ja}},
        "Selecteer eerst of er een voorgeschiedenis van anemie of recent bloedverlies is",
        std::nullopt,
        ExtraButton::None,
    };
    return table;
}

const OptionPageTable& anesthesieTable()
{
    static const OptionPageTable table{
        "FrmAnesthesie",
        "Vraag 7",
        "Welke anesthesie?",
        "OptAnesthesie",
        {{"algemene", 1080, 1455, Anesthesie::Algemene},
         {"locoregionale", 1710, 1575, Anesthesie::Locoregionale},
         {"onbekend", 2340, 1335, Anesthesie::Onbekend}},
        "Selecteer eerst een anesthesie",
        std::nullopt,
        ExtraButton::None,
    };
    return table;
}

} // namespace preop
