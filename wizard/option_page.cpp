#include "option_page.h"

#include "answers.h"
#include "fonts.h"
#include "geometry.h"
#include "prompts.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

namespace preop {

OptionPage::OptionPage(const OptionPageTable& table, std::int16_t& field, bool hasPrevious,
                       const bool& maximaal)
    : QuestionPage(table.pageName.toString(), table.frameCaption.toString(),
                   table.question.toString(), hasPrevious, maximaal),
      m_table(table), m_field(field)
{
    m_group = new QButtonGroup(this);
    m_group->setObjectName(table.groupName.toString());
    QList<QWidget*> focusOrder;
    for (int index = 0; index < int(table.options.size()); ++index) {
        const OptionEntry& option = table.options[index];
        auto* button = new QRadioButton(option.caption.toString(), frame());
        button->setObjectName(QStringLiteral("%1_%2").arg(m_group->objectName()).arg(index));
        button->setFont(textFont());
        button->setGeometry(twipsRect(600, option.top, option.width, 495));
        m_group->addButton(button, index);
        focusOrder << button;
    }
    // toggled, not clicked: keyboard, mouse and accessibility actions all end up here, and
    // clearing a button never does.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            optionSelected(index);
    });

    if (table.extra != ExtraButton::None) {
        QPushButton* extra;
        if (table.extra == ExtraButton::Info) {
            extra = makeQuestionMarkButton(frame(), QStringLiteral("CmdInfo"), tr("Uitleg"), 3735,
                                           1080);
            connect(extra, &QPushButton::clicked, this, &OptionPage::infoClicked);
        } else {
            extra = makePictureButton(frame(), QStringLiteral("CmdCalc"), tr("BMI berekenen"),
                                      QStringLiteral(":/pictures/calculator.png"), QSize(32, 22),
                                      false);
            extra->setGeometry(twipsRect(3735, 1080, 615, 615));
            connect(extra, &QPushButton::clicked, this, &OptionPage::calculatorClicked);
        }
        focusOrder << extra;
    }
    setFocusOrder(focusOrder);
}

void OptionPage::optionSelected(int index)
{
    if (index >= 0 && index < int(m_table.options.size()))
        m_field = m_table.options[index].code;
}

bool OptionPage::checkBeforeNext(Prompts& prompts)
{
    if (m_field == kNotAnswered) {
        prompts.message(this, m_table.missingMessage.toString());
        return false;
    }
    if (m_table.exclusion && m_field == m_table.exclusion->code) {
        if (prompts.askToQuit(this, m_table.exclusion->title.toString(),
                              m_table.exclusion->reason.toString()))
            prompts.quit();
        return false;
    }
    return true;
}

void OptionPage::clearControls()
{
    clearGroup(m_group);
}

} // namespace preop
