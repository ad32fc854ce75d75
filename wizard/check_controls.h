// Check boxes and option buttons for the answer pages, and the boxes of a box question. A Qt check
// box or option button never wraps its caption; where a caption needs two lines, the button carries
// a word-wrapping label beside its indicator, and the whole area, label included, toggles the
// button.
#pragma once

#include "assessment/question_catalogue.h"
#include "language/translations.h"
#include "ui/fonts.h"
#include "ui/geometry.h"
#include "ui/spoken_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <span>
#include <type_traits>

namespace preop {

template <typename Button> class CaptionedButton : public Button {
public:
    // twips: left, top, width, height in the parent. A control drawn taller than one line (300
    // twips) has its caption on two lines.
    CaptionedButton(const QString& objectName, const QString& caption, QRect twips, QWidget* parent)
        : Button(parent)
    {
        this->setObjectName(objectName);
        this->setFont(textFont());
        QRect area = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
        // A box drawn lower than its own indicator would show the indicator cut off: it keeps
        // its top and grows just enough.
        area.setHeight(std::max(area.height(), indicatorHeight() + 2));
        this->setGeometry(area);
        if (twips.height() <= 300) {
            this->setText(caption);
            setSpokenName(this, caption);
            return;
        }
        this->setAccessibleName(spokenText(caption));
        m_label = new QLabel(caption, this);
        setSpokenName(m_label, caption);
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        const int indent = indicatorWidth() + spacing();
        m_label->setGeometry(indent, 0, this->width() - indent, this->height());
    }

protected:
    bool hitButton(const QPoint& pos) const override
    {
        return m_label ? this->rect().contains(pos) : Button::hitButton(pos);
    }

private:
    // The style's measure for a check box or for an option button, whichever this is.
    int metric(QStyle::PixelMetric checkBox, QStyle::PixelMetric optionButton) const
    {
        return this->style()->pixelMetric(
            std::is_base_of_v<QCheckBox, Button> ? checkBox : optionButton, nullptr, this);
    }
    int indicatorWidth() const
    {
        return metric(QStyle::PM_IndicatorWidth, QStyle::PM_ExclusiveIndicatorWidth);
    }
    int indicatorHeight() const
    {
        return metric(QStyle::PM_IndicatorHeight, QStyle::PM_ExclusiveIndicatorHeight);
    }
    int spacing() const
    {
        return metric(QStyle::PM_CheckBoxLabelSpacing, QStyle::PM_RadioButtonLabelSpacing);
    }

    QLabel* m_label = nullptr;
};

using CheckBox = CaptionedButton<QCheckBox>;
using OptionButton = CaptionedButton<QRadioButton>;

// Where a box of a box question sits and what it is called; its caption and flag are the
// catalogue's.
struct BoxPlace {
    QStringView name;
    QRect twips;
};

// The boxes of a question, one per place in the catalogue's order, each keeping its flag equal to
// its tick at every moment.
template <typename Group>
QList<CheckBox*> addBoxes(const catalogue::BoxQuestion<Group>& question,
                          std::span<const BoxPlace> places, Group& answers, QWidget* parent)
{
    Q_ASSERT(places.size() == question.boxes.size());
    QList<CheckBox*> boxes;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& entry = question.boxes[i];
        auto* box = new CheckBox(places[i].name.toString(), catalogueText(entry.caption),
                                 places[i].twips, parent);
        bool* flag = &(answers.*entry.flag);
        QObject::connect(box, &QCheckBox::toggled, box, [flag](bool checked) { *flag = checked; });
        boxes << box;
    }
    return boxes;
}

} // namespace preop
