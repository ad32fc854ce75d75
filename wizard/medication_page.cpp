/*
 * Builds the medication check boxes from a table of positions and hands it, with the answers, to
 * addBoxes; the list that comes back gives the focus order and is what clearing later walks
 * through.
 */
#include "wizard/medication_page.h"

namespace preop {

MedicationPage::MedicationPage(GeneesmiddelenAnswers& a, bool hasPrevious)
    : QuestionPage(QStringLiteral("FrmGeneesmiddelen"),
                   catalogueText(catalogue::kGeneesmiddelen.frameCaption),
                   catalogueText(catalogue::kGeneesmiddelen.question), hasPrevious)
{
    // The boxes in the catalogue's order: the left column, then the right.
    constexpr BoxPlace places[] = {
        {u"ChkDiuretica", {600, 1207, 1455, 240}},
        {u"ChkLaxativa", {600, 1837, 1335, 240}},
        {u"ChkAnticoagulantia", {600, 2467, 2055, 240}},
        {u"ChkDigitalis", {600, 3097, 1335, 240}},
        {u"ChkCorticoiden", {600, 3727, 1575, 240}},
        {u"ChkAnti_aritmica", {4035, 1207, 1815, 240}},
        {u"ChkAntidepressiva", {4035, 1837, 3015, 240}},
        {u"ChkNeuroleptica", {4035, 2467, 1935, 240}},
        {u"ChkAnthracyclines", {4035, 2977, 3735, 480}},
        {u"ChkB_Blokkers", {4035, 3750, 1575, 195}},
    };
    // Compares only the counts: a place too few or too many stops the build, but two swapped
    // places still compile.
    static_assert(std::size(places) == std::size(catalogue::kGeneesmiddelenBoxes));
    m_boxes = addBoxes(catalogue::kGeneesmiddelen, std::span<const BoxPlace>(places), a, frame());
    setFocusOrder({m_boxes.begin(), m_boxes.end()});
}

void MedicationPage::clearControls()
{
    // Unchecks the boxes and writes no answer itself: the page keeps no reference to the answers,
    // which went to addBoxes in the constructor.
    for (CheckBox* box : m_boxes)
        box->setChecked(false);
}

} // namespace preop
