#include "medication_page.h"

namespace preop {

MedicationPage::MedicationPage(GeneesmiddelenAnswers& a, bool hasPrevious)
    : QuestionPage(QStringLiteral("FrmGeneesmiddelen"), QStringLiteral("Vraag 6"),
                   QStringLiteral("Welke geneesmiddelen neemt de patiënt?"), hasPrevious)
{
    struct Box {
        QStringView name;
        QStringView caption;
        QRect twips;
        bool* flag; // B-blokkers records nothing: no rule asks for it
    };
    const Box boxes[] = {
        {u"ChkDiuretica", u"diuretica", {600, 1207, 1455, 240}, &a.diuretica},
        {u"ChkLaxativa", u"laxativa", {600, 1837, 1335, 240}, &a.laxativa},
        {u"ChkAnticoagulantia", u"anticoagulantia", {600, 2467, 2055, 240}, &a.anticoagulantia},
        {u"ChkDigitalis", u"digitalis", {600, 3097, 1335, 240}, &a.digitalis},
        {u"ChkCorticoiden", u"corticoiden", {600, 3727, 1575, 240}, &a.corticoiden},
        {u"ChkAnti_aritmica", u"anti-aritmica", {4035, 1207, 1815, 240}, &a.anti_aritmica},
        {u"ChkAntidepressiva",
         u"tricyclische antidepressiva",
         {4035, 1837, 3015, 240},
         &a.antidepressiva},
        {u"ChkNeuroleptica", u"neuroleptica", {4035, 2467, 1935, 240}, &a.neuroleptica},
        {u"ChkAnthracyclines",
         u"voorgeschiedenis van anthracyclines (adriamycine, bleomycine)",
         {4035, 2977, 3735, 480},
         &a.anthracyclines},
        {u"ChkB_Blokkers", u"B-blokkers", {4035, 3750, 1575, 195}, nullptr},
    };
    for (const Box& b : boxes) {
        auto* box = new CheckBox(b.name.toString(), b.caption.toString(), b.twips, frame());
        if (bool* flag = b.flag)
            connect(box, &QCheckBox::toggled, this, [flag](bool checked) { *flag = checked; });
        m_boxes << box;
    }
    setFocusOrder({m_boxes.begin(), m_boxes.end()});
}

void MedicationPage::clearControls()
{
    for (CheckBox* box : m_boxes)
        box->setChecked(false);
}

} // namespace preop
