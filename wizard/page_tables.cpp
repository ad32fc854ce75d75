#include "page_tables.h"

namespace preop {

const OptionPageTable& leeftijdTable()
{
    static const OptionPageTable table{
        "FrmLeeftijd",
        "Vraag 1",
        "Leeftijd?",
        "OptLeeftijd",
        {{"< 16", 1080, 855, 1},
         {"16 - 50", 1710, 975, 2},
         {"51 - 60", 2340, 975, 3},
         {"61 - 70", 2970, 975, 4},
         {"> 70", 3600, 855, 5}},
        "Selecteer eerst een leeftijd",
        Exclusion{1, "Dit programma is niet van toepassing voor deze leeftijd.", "leeftijd < 16"},
        ExtraButton::None,
        false,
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
        {{"cardiothoracale", 1080, 1935, 1},
         {"mineure", 1710, 1215, 2},
         {"intermediaire", 2340, 1575, 3},
         {"majeure", 2970, 1215, 4},
         {"urogenitale, heupprothese", 3600, 2775, 5}},
        "Selecteer eerst een heelkunde",
        Exclusion{1, "Dit programma is niet van toepassing voor deze heelkunde.",
                  "cardiothoracale heelkunde"},
        ExtraButton::Info,
        true,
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
        {{"ASA 1", 1080, 975, 1},
         {"ASA 2", 1710, 975, 2},
         {"ASA 3", 2340, 975, 3},
         {"ASA 4", 2970, 975, 4}},
        "Selecteer eerst een ASA-classificatie",
        Exclusion{4, "Dit programma is niet van toepassing voor deze ASA-classificatie.", "ASA 4"},
        ExtraButton::Info,
        true,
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
        {{"nee", 1080, 975, 2}, {"ja", 1710, 855, 1}},
        "Selecteer eerst of de patiënt obees is",
        std::nullopt,
        ExtraButton::Calculator,
        true,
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
        {{"nee", 1080, 975, 2}, {"ja", 1710, 855, 1}},
        "Selecteer eerst of er een voorgeschiedenis van anemie of recent bloedverlies is",
        std::nullopt,
        ExtraButton::None,
        true,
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
        {{"algemene", 1080, 1455, 1},
         {"locoregionale", 1710, 1575, 2},
         {"onbekend", 2340, 1335, 3}},
        "Selecteer eerst een anesthesie",
        std::nullopt,
        ExtraButton::None,
        true,
    };
    return table;
}

} // namespace preop
