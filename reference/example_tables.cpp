// The two extended example tables: ASA grades 2 and 3 by condition, and example procedures for
// minor, intermediate and major surgery. Their texts are English, unlike the rest of the program.
#include "reference/reference.h"
#include "reference/reference_window.h"

namespace preop {

namespace {

// FrmAsaUitgebreid: a condition column and one column per grade; the cells of a row share its
// top and height, except the stacked cardiovascular heading.
constexpr int kConditionLeft = 0;
// Positions and sizes are in twips, 1440 to the inch, so 15 twips make one pixel at 96 dpi. This
// column ends at 0 + 1815 = 1815, 15 past the left edge of the grade 2 column at 1800:
// neighbouring cells overlap by 15 instead of just touching.
constexpr int kConditionWidth = 1815;
constexpr int kGrade2Left = 1800;
constexpr int kGrade3Left = 6480;
// Shared by both grade columns. Grade 2 ends at 1800 + 4695 = 6495, again 15 past the start of
// grade 3 at 6480, and grade 3 ends at 6480 + 4695 = 11175, the window's width. A wider grade
// column therefore also moves kGrade3Left and changes the width in kAsaUitgebreid.
constexpr int kGradeWidth = 4695;

// Each row after the first starts 15 twips above the bottom of the one before: the definition row
// ends at 240 + 375 = 615 and the cardiovascular row starts at 600. The two stacked headings
// there, 600 to 1095 and 1080 to 1335, span the same height as the grade cells beside them, 600 +
// 735 = 1335. A taller row thus shifts the top of every later row and the window's height. Label1
// and Label28 have no text and hold their place as empty cells. The label numbers do not follow
// the layout, so they do not tell a cell's position.
constexpr CellLayout kAsaUitgebreidCells[] = {
    {u"Label1", kConditionLeft, 0, kConditionWidth, 255, CellStyle::Heading},
    {u"Label8", kGrade2Left, 0, kGradeWidth, 255, CellStyle::Heading, "ASA GRADE 2"},
    {u"Label9", kGrade3Left, 0, kGradeWidth, 255, CellStyle::Heading, "ASA GRADE 3"},

    {u"Label2", kConditionLeft, 240, kConditionWidth, 375, CellStyle::Heading, "ASA definition"},
    {u"Label6", kGrade2Left, 240, kGradeWidth, 375, CellStyle::Body,
     "A patient with mild systemic disease"},
    {u"Label7", kGrade3Left, 240, kGradeWidth, 375, CellStyle::Body,
     "A patient with severe systemic disease"},

    {u"Label3", kConditionLeft, 600, kConditionWidth, 495, CellStyle::Heading,
     "Cardiovascular (CVD):"},
    {u"Label4", kConditionLeft, 1080, kConditionWidth, 255, CellStyle::Heading, "Current angina"},
    {u"Label10", kGrade2Left, 600, kGradeWidth, 735, CellStyle::Body,
     "Occasional use of glyceryl trinitrate (GTN) spray (two to three times per month). Does "
     "not include patients with unstable angina who would be ASA grade 3"},
    {u"Label13", kGrade3Left, 600, kGradeWidth, 735, CellStyle::Body,
     "Regular use of GTN spray (two or three times per week) or unstable angina"},

    {u"Label5", kConditionLeft, 1320, kConditionWidth, 375, CellStyle::Heading,
     "Exercise tolerance"},
    {u"Label11", kGrade2Left, 1320, kGradeWidth, 375, CellStyle::Body, "Not limiting activity"},
    {u"Label12", kGrade3Left, 1320, kGradeWidth, 375, CellStyle::Body, "Limiting activity"},

    {u"Label14", kConditionLeft, 1680, kConditionWidth, 375, CellStyle::Heading, "Hypertension"},
    {u"Label18", kGrade2Left, 1680, kGradeWidth, 375, CellStyle::Body,
     "Well controlled using a single antihypertensive medication"},
    {u"Label26", kGrade3Left, 1680, kGradeWidth, 375, CellStyle::Body,
     "Not well controlled, requiring multiple antihypertensive medications"},

    {u"Label15", kConditionLeft, 2040, kConditionWidth, 495, CellStyle::Heading, "Diabetes"},
    {u"Label19", kGrade2Left, 2040, kGradeWidth, 495, CellStyle::Body,
     "Well controlled, no obvious diabetic complications"},
    {u"Label27", kGrade3Left, 2040, kGradeWidth, 495, CellStyle::Body,
     "Not well controlled, diabetic complications, eg claudication, impaired renal function"},

    {u"Label16", kConditionLeft, 2520, kConditionWidth, 495, CellStyle::Heading,
     "Previous coronary revascularisation"},
    {u"Label20", kGrade2Left, 2520, kGradeWidth, 495, CellStyle::Body,
     "Not directly relevant - depends on current signs and symptoms"},
    {u"Label28", kGrade3Left, 2520, kGradeWidth, 495, CellStyle::Body},

    {u"Label17", kConditionLeft, 3000, kConditionWidth, 735, CellStyle::Heading, "COAD/COPD"},
    {u"Label21", kGrade2Left, 3000, kGradeWidth, 735, CellStyle::Body,
     "Productive cough, wheeze well controlled by inhalers, occasional episodes of acute chest "
     "infection"},
    {u"Label29", kGrade3Left, 3000, kGradeWidth, 735, CellStyle::Body,
     "Breathlessness on minimal exertion, eg stair climbing, carrying shopping, distressingly "
     "wheezy much of the time, several episodes per year of acute chest infection"},

    {u"Label23", kConditionLeft, 3720, kConditionWidth, 735, CellStyle::Heading, "Asthma"},
    {u"Label25", kGrade2Left, 3720, kGradeWidth, 735, CellStyle::Body,
     "Well controlled by medications/inhalers, not limiting lifestyle"},
    {u"Label30", kGrade3Left, 3720, kGradeWidth, 735, CellStyle::Body,
     "Poorly controlled, limiting lifestyle - on high dose of inhaler/oral steroids, frequent "
     "hospital admission on account of asthma exacerbation"},

    {u"Label24", kConditionLeft, 4440, kConditionWidth, 495, CellStyle::Heading, "Renal disease"},
    // Two blanks after "Elevated"; the micro sign is U+00B5.
    {u"Label22", kGrade2Left, 4440, kGradeWidth, 495, CellStyle::Body,
     "Elevated  creatinine (creatinine > 100 \u00b5mol/L and < 200 \u00b5mol/L), some dietary "
     "restrictions"},
    {u"Label31", kGrade3Left, 4440, kGradeWidth, 495, CellStyle::Body,
     "Documented poor renal function (creatinine > 200 \u00b5mol/L), regular dialysis programme "
     "(peritoneal or haemodialysis)"},
};

constexpr WindowLayout kAsaUitgebreid = {
    .name = u"FrmAsaUitgebreid",
    .accessibleName = QT_TRANSLATE_NOOP("preop::ReferenceWindow", "Voorbeelden ASA-classificatie"),
    .width = 11175,
    .height = 4935,
    .cells = kAsaUitgebreidCells,
    // In Liberation Sans at 8.25 pt the hypertension row's grade 3 text wraps to a second line
    // that its 375 twips cannot hold; 7.75 pt is the largest quarter point at which every cell of
    // the table holds its text, at a display scale of 1 and of 2, with room kept clear of the
    // lines between the grades.
    .standInPoints = 7.75,
    .bodyMargin = 45};

// FrmHeelkundeUitgebreid: each entry after the first carries the one leading blank that indents
// it on screen.
constexpr QStringView kMinorEntries[] = {
    u"Release of entrapment of peripheral nerve at wrist",
    u" Clearance of external auditory canal",
    u" Drainage of middle ear",
    u" Operations on septum of nose",
    u" Operations on external nose",
    u" Diagnostic endoscopic examination of larynx",
    u" Endoscopic operations on bronchus",
    u" Simple extraction of tooth",
    u" Diagnostic fibreoptic endoscopic examination/oesophagus",
    u" Diagnostic fibreoptic endoscopic exam/upper gastrointe", // the whole entry
    u" Diagnostic endoscopic examination of bladder",
    u" Operations on hydrocele sac",
    u" Excision of vas deferens",
    u" Operations on prepuce",
    u" Operations on bartholin gland",
    u" Extirpation of lesion of skin or subcutaneous tissue",
    u" Suture of skin or subcutaneous tissue",
    u" Incision of skin or subcutaneous tissue",
};

// The longest of the three lists, with 39 entries against 18 and 22, so it decides how much room
// the cells need: at one line each, 7695 twips leave about 197 per entry, and a fortieth would
// bring that down to 192. A new entry needs its own leading blank, since the blank is part of the
// text; one put in front of the first entry also means giving the old first entry a blank.
constexpr QStringView kIntermediateEntries[] = {
    u"Extracranial extirpation of vagus nerve",
    u" Electroconvulsive therapy",
    u" Other excision of breast",
    u" Extraction of lens",
    u" Prosthesis of lens",
    u" Operations on mastoid",
    u" Repair of eardrum",
    u" Operations on adenoids",
    u" Microtherapeutic endoscopic operations on larynx",
    u" Other therapeutic endoscopic operations on larynx",
    u" Surgical removal of tooth",
    u" Excision of tonsil",
    u" Excision of salivary gland",
    u" Endoscopic operations on oesophagus",
    u" Endoscopic operations on upper gastrointestinal tract",
    u" Endoscopic operations on colon",
    u" Operations on haemorrhoid",
    u" Endoscopic operations on bile and pancreatic ducts",
    u" Transluminal operations on coronary artery",
    u" Operations on varicose vein of leg",
    u" Endoscopic operations on kidney",
    u" Endoscopic operations on ureter",
    u" Endoscopic operations on bladder",
    u" Placement of testis in scrotum",
    u" Operations on cervix uteri",
    u" Evacuation of contents of uterus",
    u" Open occlusion of fallopian tube",
    u" Endoscopic occlusion of fallopian tube",
    u" Skin graft operations",
    u" Operations on inguinal hernia",
    u" Operations on other abdominal hernia",
    u" Endoscopic operations on peritoneum",
    u" Division of bone",
    u" Reduction of fracture of bone",
    u" Graft of bone marrow",
    u" Reduction of traumatic dislocation of joint",
    u" Open operations on semilunar cartilage",
    u" Endoscopic operations on joint",
    u" Compensation for renal failure",
};

// Holds the longest single entry of the three lists, the therapeutic operations on the outlet of
// the male bladder, and goes into the widest column, 4815 twips. The views point into string
// literals, which last as long as the program, so the array owns no text.
constexpr QStringView kMajorEntries[] = {
    u"Excision of thyroid gland",
    u" Total excision of breast",
    u" Operations on trachea",
    u" Operations on diaphragmatic hernia",
    u" Open operations on bladder",
    u" Operations on outlet of female bladder",
    u" Open excision of prostate",
    u" Endoscopic resection of outlet of male bladder",
    u" Other therapeutic endoscopic operations on outlet of male bladder",
    u" Other therapeutic endoscopic operations on prostate",
    u" Repair of prolapse of vagina",
    u" Excision of uterus",
    u" Excision of adnexa of uterus",
    u" Other endoscopic operations on fallopian tube",
    u" Caesarean delivery",
    u" Excision of bone",
    u" Prosthetic replacement of head of femur",
    u" Prosthetic replacement of other articulation",
    u" Fixation of joint",
    u" Amputation",
    u" Operations for sexual transformation",
    u" Corrections of congenital deformity of limb",
};

// The lists are built in this order, minor first.
constexpr CellLayout kHeelkundeUitgebreidCells[] = {
    {u"Label1", 0, 0, 4335, 255, CellStyle::Heading, "MINOR"},
    {u"LblMinor", 0, 240, 4335, 7695, CellStyle::Body, {}, kMinorEntries},
    {u"Label2", 4320, 0, 3975, 255, CellStyle::Heading, "INTERMEDIATE"},
    {u"LblIntermediate", 4320, 240, 3975, 7695, CellStyle::Body, {}, kIntermediateEntries},
    {u"Label3", 8280, 0, 4815, 255, CellStyle::Heading, "MAJOR"},
    {u"LblMajor", 8280, 240, 4815, 7695, CellStyle::Body, {}, kMajorEntries},
};

constexpr WindowLayout kHeelkundeUitgebreid = {
    .name = u"FrmHeelkundeUitgebreid",
    .accessibleName = QT_TRANSLATE_NOOP("preop::ReferenceWindow", "Voorbeelden heelkunde"),
    .width = 13110,
    .height = 7935,
    .cells = kHeelkundeUitgebreidCells,
    // The longest entries fill their column's line: in Liberation Sans at 8.25 pt
    // "examination/oesophagus" and "gastrointestinal tract" reach the line to the next column,
    // and with room kept clear beside it they would wrap onto a line of their own that reads as
    // an entry. At 7.75 pt, with 45 twips clear around the lists, every entry holds one line and
    // the intermediate list its cell, at a display scale of 1, 1.5 and 2.
    .standInPoints = 7.75,
    .bodyMargin = 45};

} // namespace

// The window is described entirely by the constant layout, so a change of text or size belongs in
// the tables above and not here. The layout has static storage and outlives whatever window is
// made from it.
QWidget* showAsaUitgebreid()
{
    return showReferenceWindow(kAsaUitgebreid);
}

// Takes the same path as the ASA table with the other layout; the pointer from showReferenceWindow
// is passed on unchanged and not kept here.
QWidget* showHeelkundeUitgebreid()
{
    return showReferenceWindow(kHeelkundeUitgebreid);
}

} // namespace preop
