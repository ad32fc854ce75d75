#include "wizard/comorbidity_page.h"

#include "assessment/question_catalogue.h"
#include "language/translations.h"
#include "ui/spoken_text.h"

#include <QButtonGroup>
#include <QLabel>

namespace preop {

ComorbidityPage::ComorbidityPage(ComorbiditeitAnswers& answers, bool hasPrevious)
    : QuestionPage(QStringLiteral("FrmComorbiditeit"),
                   catalogueText(catalogue::kComorbiditeit.frameCaption),
                   catalogueText(catalogue::kComorbiditeit.question), hasPrevious),
      m_answers(answers)
{
    // The boxes in the catalogue's order: the left column, then the right. Revascularisatie is
    // indented below heart disease, but an independent box. Heart disease, revascularisation,
    // heart failure, renal and lung disease are wider than their Dutch captions need, for their
    // French ones.
    constexpr BoxPlace places[] = {
        {u"ChkHypertensie", {600, 1215, 2175, 240}},
        {u"ChkHartlijden", {600, 1715, 2535, 240}},
        {u"ChkRevascularisatie", {850, 2065, 2700, 240}},
        {u"ChkHartfalen", {600, 2565, 2295, 255}},
        {u"ChkTia_cva", {600, 3065, 2895, 255}},
        {u"ChkDiabetes", {600, 3565, 1215, 240}},
        {u"ChkNierlijden", {4035, 1215, 1575, 240}},
        {u"ChkLonglijden", {4035, 2615, 2535, 240}},
        {u"ChkAnemie", {4035, 3955, 3375, 480}},
        {u"ChkLeverziekte", {4035, 4695, 2775, 240}},
    };
    static_assert(std::size(places) == std::size(catalogue::kComorbiditeitBoxes));
    m_boxes =
        addBoxes(catalogue::kComorbiditeit, std::span<const BoxPlace>(places), m_answers, frame());

    QList<QWidget*> focusOrder(m_boxes.begin(), m_boxes.end());
    m_insuline =
        addSubGroup(u"Frame2", u"OptInsuline", {850, 3865, 2880, 855},
                    {{0, 0, 2400, 255}, {0, 300, 2055, 255}}, catalogue::kDiabetes, focusOrder);
    m_nierlijden = addSubGroup(u"Frame3", u"OptNierlijden", {4285, 1515, 2775, 975},
                               {{0, 0, 2535, 255}, {0, 300, 2535, 255}, {0, 600, 2415, 255}},
                               catalogue::kNierlijden, focusOrder);
    m_longlijden =
        addSubGroup(u"Frame4", u"OptLonglijden", {4285, 2915, 3255, 855},
                    {{0, 0, 3135, 510}, {0, 540, 1815, 255}}, catalogue::kLonglijden, focusOrder);
    setFocusOrder(focusOrder);
}

CheckBox* ComorbidityPage::boxOf(const catalogue::ComorbidityBox& box) const
{
    return m_boxes[qsizetype(catalogue::kComorbiditeit.indexOf(box))];
}

QButtonGroup* ComorbidityPage::addSubGroup(QStringView frameName, QStringView groupName,
                                           QRect frameTwips, std::initializer_list<QRect> options,
                                           const catalogue::ComorbidityBox& box,
                                           QList<QWidget*>& focusOrder)
{
    Q_ASSERT(options.size() == box.subOptions.size());
    CheckBox* parent = boxOf(box);
    // A frame without border or caption: it keeps the group's arrow-key navigation inside. A
    // plain widget rather than a QFrame, which the accessibility bus reports as a window of its
    // own: a screen reader then takes the options for controls of an inactive window and stays
    // silent.
    auto* container = new QWidget(frame());
    container->setObjectName(frameName.toString());
    container->setGeometry(
        twipsRect(frameTwips.x(), frameTwips.y(), frameTwips.width(), frameTwips.height()));

    auto* group = new QButtonGroup(this);
    group->setObjectName(groupName.toString());
    // The options right after their box: heard after all ten boxes, an option would no longer
    // say which box it refines.
    qsizetype at = focusOrder.indexOf(parent) + 1;
    int index = 0;
    for (const QRect& twips : options) {
        auto* button =
            new OptionButton(QStringLiteral("%1_%2").arg(group->objectName()).arg(index),
                             catalogueText(box.subOptions[std::size_t(index)]), twips, container);
        group->addButton(button, index++);
        focusOrder.insert(at++, button);
        // A screen reader says an option's group from the label that labels the option: the box
        // it refines, heard before it ("diabetes", "niet insulinedependent"). The label is never
        // shown; the box on the page says the same.
        auto* refines = new QLabel(catalogueText(box.caption), container);
        setSpokenName(refines, refines->text());
        refines->setBuddy(button);
        refines->hide();
    }

    // A parent box cleared takes its sub-options and their flags with it.
    connect(parent, &QCheckBox::toggled, this, [this, group, &box](bool checked) {
        if (!checked) {
            clearGroup(group);
            box.clearSubOptions(m_answers);
        }
    });
    // Choosing a sub-option sets its flags, then ticks the parent box (whose own handling then
    // sets the parent flag; a ticked parent leaves the sub-options alone).
    connect(group, &QButtonGroup::idToggled, this, [this, parent, &box](int option, bool checked) {
        if (!checked)
            return;
        box.choose(m_answers, std::size_t(option));
        parent->setChecked(true);
    });
    return group;
}

void ComorbidityPage::clearControls()
{
    // Clearing a parent box runs its own handling, which clears the same sub-options and flags
    // as the steps after it; the wizard resets every answer afterwards in any case.
    for (CheckBox* box : m_boxes)
        box->setChecked(false);
    for (QButtonGroup* group : {m_insuline, m_longlijden, m_nierlijden})
        clearGroup(group);
}

} // namespace preop
