#include "ui/inventory/TFrmSelectPrnSangIpgo.h"

#include "core/common/Clock.h"
#include "core/inventory/StockReportPeriod.h"
#include "ui/common/DateEdit.h"
#include "ui/inventory/TFrmRepCompanyIO.h"
#include "ui/inventory/TFrmRepSangIO.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmSelectPrnSangIpgo::TFrmSelectPrnSangIpgo(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_start(new DateEdit(this)),
      m_end(new DateEdit(this)),
      m_period(new QRadioButton(u"기간 거래내역 출력"_s, this)),
      m_supplier(new QRadioButton(u"거래처 거래 내역 출력"_s, this))
{
    setObjectName(u"FrmSelectPrnSangIpgo"_s);
    setWindowTitle(u"출력 선택"_s);

    m_start->setObjectName(u"시 작"_s);
    m_start->SetCaption(u"시 작"_s);
    m_end->setObjectName(u"종 료"_s);
    m_end->SetCaption(u"종 료"_s);
    auto* period = new QGroupBox(u"기간 선택"_s, this);
    auto* dates = new QFormLayout(period);
    dates->addRow(u"시 작"_s, m_start);
    dates->addRow(u"종 료"_s, m_end);

    m_period->setChecked(true);
    auto* choice = new QGroupBox(u"레포트 선택"_s, this);
    auto* choices = new QVBoxLayout(choice);
    choices->addWidget(m_period);
    choices->addWidget(m_supplier);

    auto* print = new QPushButton(u"출력"_s, this);
    print->setObjectName(u"출력"_s);
    print->setDefault(true);
    auto* cancel = new QPushButton(u"취소"_s, this);
    cancel->setObjectName(u"취소"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addWidget(choice);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(print, &QPushButton::clicked, this, &TFrmSelectPrnSangIpgo::btnPrintClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelectPrnSangIpgo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TFrmSelectPrnSangIpgo::FormActivate()
{
    const StockReportPeriod month = StockReportPeriod::MonthOf(Clock::Today());
    m_start->SetDate(month.from);
    m_end->SetDate(month.to);
}

void TFrmSelectPrnSangIpgo::btnPrintClick()
{
    if (m_supplier->isChecked()) {
        if (TFrmRepCompanyIO(m_dm, this).Preview())
            accept();
        return;
    }
    if (!DateEdit::CheckAll(this))
        return;
    if (TFrmRepSangIO(m_dm, this).Preview(m_start->Date(), m_end->Date()))
        accept();
}

}  // namespace velmira
