#include "result_page.h"

#include "fonts.h"
#include "geometry.h"
#include "navigation_button.h"
#include "rules.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace preop {

ResultPage::ResultPage(const AssessmentAnswers& answers, const bool& maximaal)
    : WizardPage(QStringLiteral("FrmOnderzoeken"), QString(),
                 QStringLiteral("Vereiste onderzoeken:"), maximaal),
      answers_(answers)
{
    result_ = new QLabel(frame());
    result_->setObjectName(QStringLiteral("LblOnderzoeken"));
    result_->setFont(msSansSerif(9.75));
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_->setTextFormat(Qt::PlainText);
    // Selectable with the mouse, to copy into a patient record, without joining the focus order.
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setGeometry(twipsRect(600, 1200, 7050, 3735));

    start_ = new NavigationButton(QStringLiteral("START"), frame());
    start_->setObjectName(QStringLiteral("CmdStart"));
    start_->setFont(msSansSerif(9.75, true));
    start_->setAutoDefault(false);
    start_->setGeometry(twipsRect(6480, 5040, 1215, 615));
    connect(start_, &QPushButton::clicked, this, &ResultPage::startClicked);

    // On the window itself, in front of the frame.
    print_ = makePictureButton(this, QStringLiteral("CmdPrint"), QStringLiteral("Afdrukken"),
                               QStringLiteral(":/pictures/printer.png"), QSize(51, 38), false);
    print_->setGeometry(twipsRect(5520, 5160, 855, 615));
    print_->raise();
    connect(print_, &QPushButton::clicked, this, &ResultPage::printClicked);

    QWidget::setTabOrder(start_, print_);
    start_->setFocus();
}

void ResultPage::onActivate()
{
    WizardPage::onActivate();
    result_->clear();
    const auto asa = answers_.FrmAsa.asa;
    if (asa == 1)
        onderzoeken_ = QString::fromStdString(ComputeTestsAsa1(answers_));
    else if (asa == 2 || asa == 3)
        onderzoeken_ = QString::fromStdString(ComputeTestsAsa23(answers_));
    else
        return;
    result_->setText(onderzoeken_);
}

} // namespace preop
