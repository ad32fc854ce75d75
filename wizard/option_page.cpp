#include "option_page.h"

#include "answers.h"
#include "fonts.h"
#include "geometry.h"
#include "prompts.h"
#include "translations.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

namespace preop {

OptionPage::OptionPage(const OptionPageTable& table, std::int16_t& field, bool hasPrevious)
    : QuestionPage(table.pageName.toString(), catalogueText(table.question.frameCaption),
                   catalogueText(table.question.question), hasPrevious),
      m_table(table), m_field(field)
{
    m_group = new QButtonGroup(this);
    m_group->setObjectName(table.groupName.toString());
    QList<QWidget*> focusOrder;
    Q_ASSERT(table.options.size() == table.question.options.size());
    for (int index = 0; index < int(table.options.size()); ++index) {
        const OptionGeometry& option = table.options[index];
        auto* button =
            new QRadioButton(catalogueText(table.question.options[index].caption), frame());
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
    const auto& options = m_table.question.options;
    if (index >= 0 && index < int(options.size()))
        m_field = options[index].code;
}

bool OptionPage::checkBeforeNext(Prompts& prompts)
{
    if (m_field == kNotAnswered) {
        prompts.message(this, catalogueText(m_table.question.missing));
        return false;
    }
    const auto& exclusion = m_table.question.exclusion;
    if (exclusion && m_field == exclusion->code) {
        if (prompts.askToQuit(this, catalogueText(exclusion->title),
                              catalogueText(exclusion->reason)))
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
