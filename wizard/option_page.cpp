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
      table_(table), field_(field)
{
    group_ = new QButtonGroup(this);
    group_->setObjectName(table.groupName.toString());
    QList<QWidget*> focusOrder;
    for (int index = 0; index < int(table.options.size()); ++index) {
        const OptionEntry& option = table.options[index];
        auto* button = new QRadioButton(option.caption.toString(), frame());
        button->setObjectName(QStringLiteral("%1_%2").arg(group_->objectName()).arg(index));
        button->setFont(msSansSerif(9.75));
        button->setGeometry(twipsRect(600, option.top, option.width, 495));
        group_->addButton(button, index);
        focusOrder << button;
    }
    // toggled, not clicked: keyboard, mouse and accessibility actions all end up here, and
    // clearing a button never does.
    connect(group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            optionSelected(index);
    });

    if (table.extra != ExtraButton::None) {
        QPushButton* extra;
        if (table.extra == ExtraButton::Info) {
            extra = new QPushButton(QStringLiteral("?"), frame());
            extra->setObjectName(QStringLiteral("CmdInfo"));
            extra->setFont(franklinGothicMedium(21.75, true));
            extra->setAccessibleName(QStringLiteral("Uitleg"));
            connect(extra, &QPushButton::clicked, this, &OptionPage::infoClicked);
        } else {
            extra = makePictureButton(
                frame(), QStringLiteral("CmdCalc"), QStringLiteral("BMI berekenen"),
                QStringLiteral(":/pictures/calculator.png"), QSize(32, 22), false);
            connect(extra, &QPushButton::clicked, this, &OptionPage::calculatorClicked);
        }
        extra->setAutoDefault(false);
        extra->setGeometry(twipsRect(3735, 1080, 615, 615));
        focusOrder << extra;
    }
    setFocusOrder(focusOrder);
}

void OptionPage::optionSelected(int index)
{
    if (index >= 0 && index < int(table_.options.size()))
        field_ = table_.options[index].code;
}

bool OptionPage::checkBeforeNext(Prompts& prompts)
{
    if (field_ == kNotAnswered) {
        prompts.message(this, table_.missingMessage.toString());
        return false;
    }
    if (table_.exclusion && field_ == table_.exclusion->code) {
        if (prompts.askToQuit(this, table_.exclusion->title.toString(),
                              table_.exclusion->reason.toString()))
            prompts.quit();
        return false;
    }
    return true;
}

void OptionPage::clearControls()
{
    clearGroup(group_);
}

} // namespace preop
