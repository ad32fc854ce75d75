// The BMI calculator window. Controls sit at fixed places (no layout): they keep their places
// when the window is resized.
#include "frm_calc.h"

#include "bmi_calculation.h"
#include "fonts.h"
#include "geometry.h"
#include "prompts.h"
#include "side_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace preop {
namespace {

constexpr qreal kFontSize = 9.75;

void makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(msSansSerif(kFontSize, bold));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

QLineEdit* makeBox(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry,
                   int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFont(msSansSerif(kFontSize));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaxLength(maxLength);
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

FrmCalc::FrmCalc(Prompts& prompts) : QWidget(nullptr), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FrmCalc"));
    setWindowTitle(QStringLiteral("BMI calculator"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsSize(5655, 1800));

    makeLabel(this, "Label1", QStringLiteral("gewicht in kg :"), twipsRect(120, 240, 1695, 255),
              false);
    m_txtGewicht = makeBox(this, "TxtGewicht", QStringLiteral("gewicht in kg"),
                           twipsRect(1920, 120, 1455, 375), 10);
    makeLabel(this, "Label2", QStringLiteral("lengte in m :"), twipsRect(120, 720, 1695, 255),
              false);
    m_txtLengte = makeBox(this, "TxtLengte", QStringLiteral("lengte in m"),
                          twipsRect(1920, 600, 1455, 375), 10);

    m_cmdBereken = new QPushButton(QStringLiteral("Bereken BMI"), this);
    m_cmdBereken->setObjectName(QStringLiteral("CmdBereken"));
    m_cmdBereken->setGeometry(twipsRect(4080, 120, 1335, 855));
    m_cmdBereken->setFont(msSansSerif(kFontSize, true));
    // Enter in a box must not compute: the button is never a default button.
    m_cmdBereken->setAutoDefault(false);
    m_cmdBereken->setDefault(false);

    makeLabel(this, "Label3", QStringLiteral("BMI :"), twipsRect(120, 1380, 1695, 255), true);
    // Locked, not disabled: the user can still focus the result and select it to copy it.
    m_txtBmi = makeBox(this, "TxtBMI", QStringLiteral("BMI"), twipsRect(1920, 1260, 1455, 375), 5);
    m_txtBmi->setReadOnly(true);

    setTabOrder(m_txtGewicht, m_txtLengte);
    setTabOrder(m_txtLengte, m_cmdBereken);
    setTabOrder(m_cmdBereken, m_txtBmi);
    m_txtGewicht->setFocus();

    connect(m_cmdBereken, &QPushButton::clicked, this, &FrmCalc::cmdBerekenClick);
}

void FrmCalc::showEvent(QShowEvent* event)
{
    // Shown again after a minimise or from the wizard, the window stays where the user put it.
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        centreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void FrmCalc::cmdBerekenClick()
{
    m_txtBmi->clear();
    const BmiOutcome outcome = computeBmi(m_txtGewicht->text(), m_txtLengte->text(), locale());
    switch (outcome.kind) {
    case BmiOutcome::Kind::Nothing:
        break;
    case BmiOutcome::Kind::Message:
        m_prompts.message(this, outcome.text);
        (outcome.focus == BmiBox::Weight ? m_txtGewicht : m_txtLengte)->setFocus();
        break;
    case BmiOutcome::Kind::Result:
        m_txtBmi->setText(outcome.text); // the box keeps its first five characters
        break;
    }
}

void showCalculator(QPointer<FrmCalc>& slot, Prompts& prompts)
{
    // A closed calculator is hidden until its deferred deletion; it no longer counts as open.
    if (slot && slot->isHidden())
        slot.clear();
    if (slot) {
        slot->setWindowState(slot->windowState() & ~Qt::WindowMinimized);
        slot->show();
        slot->raise();
    } else {
        slot = new FrmCalc(prompts);
        slot->show();
    }
    slot->activateWindow();
}

} // namespace preop
