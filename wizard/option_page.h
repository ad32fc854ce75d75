// The pages that ask one question with a group of options (age, surgery, ASA class, obesity,
// anemia, anesthesia): one class, configured by a table entry per page.
#pragma once

#include "assessment/question_catalogue.h"
#include "wizard/question_page.h"

#include <QStringView>
#include <cstdint>
#include <vector>

class QButtonGroup;

namespace preop {

// Where an option sits: its caption, code and order come from the question catalogue.
struct OptionGeometry {
    int top;   // twips, in Frame1
    int width; // twips
};

enum class ExtraButton { None, Info, Calculator };

struct OptionPageTable {
    QStringView pageName;
    QStringView groupName;
    const catalogue::OptionQuestion& question;
    std::vector<OptionGeometry> options; // one per option of the question, in its order
    ExtraButton extra;
};

class OptionPage : public QuestionPage {
    Q_OBJECT
public:
    // field is the answer this page sets; it lives in the wizard's answer record.
    OptionPage(const OptionPageTable& table, std::int16_t& field, bool hasPrevious);

    bool checkBeforeNext(Prompts& prompts) override;
    void clearControls() override;

signals:
    void infoClicked();
    void calculatorClicked();

private:
    void optionSelected(int index);

    const OptionPageTable& m_table;
    std::int16_t& m_field;
    QButtonGroup* m_group;
};

} // namespace preop
