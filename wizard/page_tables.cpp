#include "page_tables.h"

#include "answers.h"

namespace preop {

const OptionPageTable& leeftijdTable()
{
    static const OptionPageTable table{
        u"FrmLeeftijd",
        u"Vraag 1",
        u"Leeftijd?",
        u"OptLeeftijd",
        {{u"< 16", 1080, 855, Leeftijd::Onder16},
         {u"16 - 50", 1710, 975, Leeftijd::Van16Tot50},
         {u"51 - 60", 2340, 975, Leeftijd::Van51Tot60},
         {u"61 - 70", 2970, 975, Leeftijd::Van61Tot70},
         {u"> 70", 3600, 855, Leeftijd::Boven70}},
        u"Selecteer eerst een leeftijd",
        Exclusion{Leeftijd::Onder16, u"Dit programma is niet van toepassing voor deze leeftijd.",
                  u"leeftijd < 16"},
        ExtraButton::None,
    };
    return table;
}

const OptionPageTable& heelkundeTable()
{
    static const OptionPageTable table{
        u"FrmHeelkunde",
        u"Vraag 2",
        u"Welke heelkunde?",
        u"OptHeelkunde",
        {{u"cardiothoracale", 1080, 1935, Heelkunde::Cardiothoracale},
         {u"mineure", 1710, 1215, Heelkunde::Mineure},
         {u"intermediaire", 2340, 1575, Heelkunde::Intermediaire},
         {u"majeure", 2970, 1215, Heelkunde::Majeure},
         {u"urogenitale, heupprothese", 3600, 2775, Heelkunde::Urogenitale}},
        u"Selecteer eerst een heelkunde",
        Exclusion{Heelkunde::Cardiothoracale,
                  u"Dit programma is niet van toepassing voor deze heelkunde.",
                  u"cardiothoracale heelkunde"},
        ExtraButton::Info,
    };
    return table;
}

const OptionPageTable& asaTable()
{
    static const OptionPageTable table{
        u"FrmAsa",
        u"Vraag 3",
        u"Welke ASA-classificatie?",
        u"OptAsa",
        {{u"ASA 1", 1080, 975, Asa::Asa1},
         {u"ASA 2", 1710, 975, Asa::Asa2},
         {u"ASA 3", 2340, 975, Asa::Asa3},
         {u"ASA 4", 2970, 975, Asa::Asa4}},
        u"Selecteer eerst een ASA-classificatie",
        Exclusion{Asa::Asa4, u"Dit programma is niet van toepassing voor deze ASA-classificatie.",
                  u"ASA 4"},
        ExtraButton::Info,
    };
    return table;
}

// On both yes/no questions "nee" is the upper option, yet "ja" has code 1.
const OptionPageTable& obeesTable()
{
    static const OptionPageTable table{
        u"FrmObees",
        u"Vraag 4",
        u"Is de patiënt obees? (BMI > 30)",
        u"OptObees",
        {{u"nee", 1080, 975, JaNee::Nee}, {u"ja", 1710, 855, JaNee::Ja}},
        u"Selecteer eerst of de patiënt obees is",
        std::nullopt,
        ExtraButton::Calculator,
    };
    return table;
}

const OptionPageTable& anemieTable()
{
    static const OptionPageTable table{
        u"FrmAnemie",
        u"Vraag 5",
        u"Is er een voorgeschiedenis van anemie of is er recent bloedverlies?",
        u"OptAnemie",
        {{u"nee", 1080, 975, JaNee::Nee}, {u"ja", 1710, 855, JaNee::Ja}},
        u"Selecteer eerst of er een voorgeschiedenis van anemie of recent bloedverlies is",
        std::nullopt,
        ExtraButton::None,
    };
    return table;
}

const OptionPageTable& anesthesieTable()
{
    static const OptionPageTable table{
        u"FrmAnesthesie",
        u"Vraag 7",
        u"Welke anesthesie?",
        u"OptAnesthesie",
        {{u"algemene", 1080, 1455, Anesthesie::Algemene},
         {u"locoregionale", 1710, 1575, Anesthesie::Locoregionale},
         {u"onbekend", 2340, 1335, Anesthesie::Onbekend}},
        u"Selecteer eerst een anesthesie",
        std::nullopt,
        ExtraButton::None,
    };
    return table;
}

} // namespace preop
