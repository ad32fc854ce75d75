// The two info pop-ups: the ASA classes 1 to 3 and one example procedure per surgery class, each
// with the button that opens its extended table.
#include "reference/reference.h"
#include "reference/reference_window.h"

namespace preop {

namespace {

// The pop-ups' texts are Dutch, shown in the user's language.
constexpr char kContext[] = "preop::InfoPopups";
// Both pop-ups use this caption. QT_TRANSLATE_NOOP only marks the literal for extraction; the
// lookup happens when the window is built, under kContext, so the context written here must equal
// kContext or the Dutch text appears untranslated.
constexpr const char* kUitgebreidCaption =
    QT_TRANSLATE_NOOP("preop::InfoPopups", "uitgebreide lijst met voorbeelden");

// Neighbouring cells overlap by 15 twips, one pixel, so their borders draw as a single line: the
// class column ends at 120 + 855 = 975 and the text column starts at 960. Array order is creation
// order, hence also the order in which Tab and a screen reader's description go through the cells,
// so keep a class before its text.
constexpr CellLayout kAsaInfoCells[] = {
    {u"Label2", 120, 120, 855, 855, CellStyle::InfoClass,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "ASA 1")},
    {u"Label4", 960, 120, 4695, 855, CellStyle::InfoText,
     QT_TRANSLATE_NOOP(
         "preop::InfoPopups",
         "goede gezondheid; geen belangrijke comorbiditeit, medische antecedenten of regelmatig "
         "gebruik van medicatie (uitgezonderd anticonceptie)")},
    {u"Label1", 120, 960, 855, 855, CellStyle::InfoClass,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "ASA 2")},
    {u"Label3", 960, 960, 4695, 855, CellStyle::InfoText,
     QT_TRANSLATE_NOOP("preop::InfoPopups",
                       "mineure aandoening; zonder repercussie op het dagelijks functioneren")},
    {u"Label5", 120, 1800, 855, 855, CellStyle::InfoClass,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "ASA 3")},
    {u"Label6", 960, 1800, 4695, 855, CellStyle::InfoText,
     QT_TRANSLATE_NOOP("preop::InfoPopups",
                       "majeure aandoening; met repercussie op het dagelijks functioneren")},
};

// Centred under the cells: 480 twips remain on the left and 5775 - 480 - 4815 = 480 on the right.
constexpr ButtonLayout kAsaInfoButton = {
    u"CmdUitgebreid", kUitgebreidCaption, 480, 2760, 4815, 495, &showAsaUitgebreid,
};

// The accessible name is marked under preop::ReferenceWindow, not kContext, because the window's
// constructor looks it up in that fixed context.
constexpr WindowLayout kAsaInfo = {
    u"FrmAsaInfo", QT_TRANSLATE_NOOP("preop::ReferenceWindow", "Uitleg ASA-classificatie"),
    5775,          3375,
    kAsaInfoCells, &kAsaInfoButton,
    kContext};

// Rows are 615 high but 600 apart, which gives the same one-pixel border overlap.
constexpr CellLayout kHeelkundeInfoCells[] = {
    {u"Label1", 120, 120, 1455, 615, CellStyle::InfoClass,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "mineur")},
    {u"Label3", 1560, 120, 4095, 615, CellStyle::InfoText,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "vb excisie huidletstel")},
    {u"Label2", 120, 720, 1455, 615, CellStyle::InfoClass,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "intermediair")},
    {u"Label4", 1560, 720, 4095, 615, CellStyle::InfoText,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "vb liesbreuk, varicectomie, polypectomie")},
    {u"Label5", 120, 1320, 1455, 615, CellStyle::InfoClass,
     QT_TRANSLATE_NOOP("preop::InfoPopups", "majeur")},
    {u"Label6", 1560, 1320, 4095, 615, CellStyle::InfoText,
     QT_TRANSLATE_NOOP("preop::InfoPopups",
                       "vb abdominale HRT, thyroidectomie, laminectomie, TURP")},
};

// Opening the extended table moves the focus to it, which closes this pop-up.
constexpr ButtonLayout kHeelkundeInfoButton = {
    u"CmdUitgebreid", kUitgebreidCaption, 480, 2040, 4815, 495, &showHeelkundeUitgebreid,
};

constexpr WindowLayout kHeelkundeInfo = {
    u"FrmHeelkundeInfo",
    QT_TRANSLATE_NOOP("preop::ReferenceWindow", "Uitleg heelkunde"),
    5775,
    2655,
    kHeelkundeInfoCells,
    &kHeelkundeInfoButton,
    kContext};

} // namespace

QWidget* showAsaInfo()
{
    return showReferenceWindow(kAsaInfo);
}

QWidget* showHeelkundeInfo()
{
    return showReferenceWindow(kHeelkundeInfo);
}

} // namespace preop
