#include "wizard/option_page.h"

#include "assessment/answers.h"
#include "language/translations.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/prompts.h"
#include "ui/spoken_text.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace preop {

namespace {

// The options' container: nothing to the eye, a named group to a screen reader.
class OptionGroup final : public QWidget {
public:
    using QWidget::QWidget;
};

QAccessibleInterface* optionGroupAccessible(const QString&, QObject* object)
{
    if (auto* group = dynamic_cast<OptionGroup*>(object))
        return new QAccessibleWidget(group, QAccessible::Grouping);
    return nullptr;
}

} // namespace

OptionPage::OptionPage(const OptionPageTable& table, std::int16_t& field, bool hasPrevious)
    : QuestionPage(table.pageName.toString(), catalogueText(table.question.frameCaption),
                   catalogueText(table.question.question), hasPrevious),
      m_table(table), m_field(field)
{
    m_group = new QButtonGroup(this);
    m_group->setObjectName(table.groupName.toString());
    QList<QWidget*> focusOrder;
    Q_ASSERT(table.options.size() == table.question.options.size());
    Q_ASSERT(!table.options.empty());
    // The options sit in a container of their own, drawn by nothing, named by the question: a
    // screen reader names the group as the focus enters it and not again while the arrow keys
    // move within it. Directly in the frame each option would be labelled by the frame's
    // caption, which a screen reader repeats on every arrow key, since it cannot tell that the
    // option before was of the same group.
    constexpr int kOptionLeft = 600;
    constexpr int kOptionHeight = 495;
    const int top = table.options.front().top;
    int width = 0;
    for (const OptionGeometry& option : table.options)
        width = std::max(width, option.width);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(optionGroupAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto* options = new OptionGroup(frame());
    options->setGeometry(
        twipsRect(kOptionLeft, top, width, table.options.back().top + kOptionHeight - top));
    options->setAccessibleName(spokenText(catalogueText(table.question.question)));
    const int count = int(table.options.size());
    for (int index = 0; index < count; ++index) {
        const OptionGeometry& option = table.options[index];
        auto* button =
            new QRadioButton(catalogueText(table.question.options[index].caption), options);
        button->setObjectName(QStringLiteral("%1_%2").arg(m_group->objectName()).arg(index));
        button->setFont(textFont());
        setSpokenName(button, button->text());
        button->setGeometry(twipsRect(0, option.top - top, option.width, kOptionHeight));
        // The place in the group, read after the option as it takes the focus.
        button->setAccessibleDescription(tr("%1 van %2").arg(index + 1).arg(count));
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
