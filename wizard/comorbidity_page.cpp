#include "comorbidity_page.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace preop {

ComorbidityPage::ComorbidityPage(ComorbiditeitAnswers& answers, bool hasPrevious,
                                 const bool& maximaal)
    : QuestionPage(QStringLiteral("FrmComorbiditeit"), QStringLiteral("Vraag 5"),
                   QStringLiteral("Welke comorbiditeit heeft de patiënt?"), hasPrevious, maximaal),
      m_answers(answers)
{
    auto& a = m_answers;
    addBox(u"ChkHypertensie", u"ernstige hypertensie", {600, 1215, 2175, 240}, &a.hypertensie);
    addBox(u"ChkHartlijden", u"ischemisch hartlijden", {600, 1715, 2175, 240}, &a.hartlijden);
    // Indented below heart disease, but an independent box.
    addBox(u"ChkRevascularisatie", u"revascularisatie", {850, 2065, 1800, 240},
           &a.revascularisatie);
    addBox(u"ChkHartfalen", u"cordecompensatie", {600, 2565, 2055, 255}, &a.hartfalen);
    addBox(u"ChkTia_cva", u"voorgeschiedenis TIA/CVA", {600, 3065, 2895, 255}, &a.tia_cva);
    CheckBox* diabetes = addBox(u"ChkDiabetes", u"diabetes", {600, 3565, 1215, 240}, &a.diabetes);
    CheckBox* nierlijden =
        addBox(u"ChkNierlijden", u"nierlijden", {4035, 1215, 1215, 240}, &a.nierlijden);
    CheckBox* longlijden =
        addBox(u"ChkLonglijden", u"longlijden", {4035, 2615, 1335, 240}, &a.longlijden);
    addBox(u"ChkAnemie", u"voorgeschiedenis van anemie of recent bloedverlies",
           {4035, 3955, 3375, 480}, &a.anemie);
    addBox(u"ChkLeverziekte", u"leverziekte of ethylabusus", {4035, 4695, 2775, 240},
           &a.leverziekte);

    // Each group's flags for the selected option; index -1: none selected.
    m_insuline =
        addSubGroup(u"Frame2", u"OptInsuline", {850, 3865, 2880, 855},
                    {{u"niet insulinedependent", {0, 0, 2400, 255}},
                     {u"insulinedependent", {0, 300, 2055, 255}}},
                    diabetes, [this](int index) { m_answers.insulinedependent = index == 1; });
    m_nierlijden = addSubGroup(u"Frame3", u"OptNierlijden", {4285, 1515, 2775, 975},
                               {{u"gekend creatinine <= 2", {0, 0, 2535, 255}},
                                {u"gekend creatinine > 2", {0, 300, 2535, 255}},
                                {u"creatinine niet gekend", {0, 600, 2415, 255}}},
                               nierlijden, [this](int index) { m_answers.creat_2 = index == 1; });
    m_longlijden = addSubGroup(u"Frame4", u"OptLonglijden", {4285, 2915, 3255, 855},
                               {{u"matige COPD, astma, restrictief longlijden", {0, 0, 3135, 510}},
                                {u"ernstig (ASA 3)", {0, 540, 1815, 255}}},
                               longlijden, [this](int index) {
                                   m_answers.matig = index == 0;
                                   m_answers.ernstig = index == 1;
                               });

    // Each group's options right after its box: heard after all ten boxes, an option would no
    // longer say which box it refines.
    const std::pair<CheckBox*, QButtonGroup*> refined[] = {
        {diabetes, m_insuline}, {nierlijden, m_nierlijden}, {longlijden, m_longlijden}};
    QList<QWidget*> focusOrder;
    for (CheckBox* box : std::as_const(m_boxes)) {
        focusOrder << box;
        for (const auto& [parent, group] : refined) {
            if (parent == box)
                for (QAbstractButton* option : group->buttons())
                    focusOrder << option;
        }
    }
    setFocusOrder(focusOrder);
}

CheckBox* ComorbidityPage::addBox(QStringView name, QStringView caption, QRect twips, bool* flag)
{
    auto* box = new CheckBox(name.toString(), caption.toString(), twips, frame());
    connect(box, &QCheckBox::toggled, this, [flag](bool checked) { *flag = checked; });
    m_boxes << box;
    return box;
}

QButtonGroup*
ComorbidityPage::addSubGroup(QStringView frameName, QStringView groupName, QRect frameTwips,
                             std::initializer_list<std::pair<QStringView, QRect>> options,
                             CheckBox* parent, std::function<void(int)> setFlags)
{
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
    int index = 0;
    for (const auto& [caption, twips] : options) {
        auto* button = new OptionButton(QStringLiteral("%1_%2").arg(group->objectName()).arg(index),
                                        caption.toString(), twips, container);
        group->addButton(button, index++);
    }

    // A parent box cleared takes its sub-options and their flags with it.
    connect(parent, &QCheckBox::toggled, this, [group, setFlags](bool checked) {
        if (!checked) {
            clearGroup(group);
            setFlags(-1);
        }
    });
    // Choosing a sub-option sets its flags, then ticks the parent box (whose own handling then
    // sets the parent flag; a ticked parent leaves the sub-options alone).
    connect(group, &QButtonGroup::idToggled, this, [parent, setFlags](int index, bool checked) {
        if (!checked)
            return;
        setFlags(index);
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
