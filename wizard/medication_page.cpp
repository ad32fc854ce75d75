#include "medication_page.h"

namespace preop {

MedicationPage::MedicationPage(GeneesmiddelenAnswers& a, bool hasPrevious, const bool& maximaal)
    : QuestionPage(QStringLiteral("FrmGeneesmiddelen"), QStringLiteral("Vraag 6"),
                   QStringLiteral("Welke geneesmiddelen neemt de patiënt?"), hasPrevious, maximaal)
{
    struct Box {
        const char* name;
        const char* caption;
        QRect twips;
        bool* flag; // B-blokkers records nothing: no rule asks for it
    };
    const Box boxes[] = {
        {"ChkDiuretica", "diuretica", {600, 1207, 1455, 240}, &a.diuretica},
        {"ChkLaxativa", "laxativa", {600, 1837, 1335, 240}, &a.laxativa},
        {"ChkAnticoagulantia", "anticoagulantia", {600, 2467, 2055, 240}, &a.anticoagulantia},
        {"ChkDigitalis", "digitalis", {600, 3097, 1335, 240}, &a.digitalis},
        {"ChkCorticoiden", "corticoiden", {600, 3727, 1575, 240}, &a.corticoiden},
        {"ChkAnti_aritmica", "anti-aritmica", {4035, 1207, 1815, 240}, &a.anti_aritmica},
        {"ChkAntidepressiva",
         "tricyclische antidepressiva",
         {4035, 1837, 3015, 240},
         &a.antidepressiva},
        {"ChkNeuroleptica", "neuroleptica", {4035, 2467, 1935, 240}, &a.neuroleptica},
        {"ChkAnthracyclines",
         "voorgeschiedenis van anthracyclines (adriamycine, bleomycine)",
         {4035, 2977, 3735, 480},
         &a.anthracyclines},
        {"ChkB_Blokkers", "B-blokkers", {4035, 3750, 1575, 195}, nullptr},
    };
    for (const Box& b : boxes) {
        auto* box =
            new CheckBox(QString::fromUtf8(b.name), QString::fromUtf8(b.caption), b.twips, frame());
        if (bool* flag = b.flag)
            connect(box, &QCheckBox::toggled, this, [flag](bool checked) { *flag = checked; });
        boxes_ << box;
    }
    setFocusOrder({boxes_.begin(), boxes_.end()});
}

void MedicationPage::clearControls()
{
    for (CheckBox* box : boxes_)
        box->setChecked(false);
}

} // namespace preop
