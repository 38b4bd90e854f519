/*
 * Builds a sheet of address labels for a recipient list and opens it in the report preview. While
 * LabelSheet::Build runs, it calls back with its progress, and Advance turns that into the
 * positions of the two bars. The dialog stays open after the preview, so another sheet can be made
 * with a different number of blanks.
 */
#include "ui/customers/TFrmLabelPrint.h"

#include "core/analysis/LabelSheet.h"
#include "core/common/AppError.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"
#include "ui/reports/ReportPreview.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// A bar counts in per mille of its total, so any number of customers fits.
void Advance(QProgressBar* bar, qint64 done, qint64 total)
{
    // 37 of 250 gives 37000 / 250 = 148. A total of 0 counts as finished and fills the bar, which
    // also avoids dividing by zero; the clamp holds counts beyond the total at 1000.
    const int value = total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 1000;
    if (value != bar->value()) {
        bar->setValue(value);
        // Build runs on the GUI thread, so the bars need this to repaint. Leaving out user input
        // keeps a second click on the print button from starting another run inside this one.
        // Calling it just when the value changes limits the cost for long lists.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QProgressBar* NewBar(const QString& name, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 1000);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

TFrmLabelPrint::TFrmLabelPrint(RecipientList recipients, QWidget* parent)
    : QDialog(parent),
      m_recipients(std::move(recipients)),
      m_blanks(new QSpinBox(this)),
      m_blankBar(NewBar(u"ProgressBar1"_s, this)),
      m_customerBar(NewBar(u"ProgressBar2"_s, this))
{
    setObjectName(u"FrmLabelPrint"_s);
    setWindowTitle(u"DM 라벨 출력"_s);
    m_blanks->setObjectName(u"SpinEdit1"_s);
    // More blanks than a sheet holds would only waste paper.
    m_blanks->setRange(0, 15);
    m_blanks->setValue(0);

    auto* fields = new QFormLayout;
    fields->addRow(u"라벨 공란수"_s, m_blanks);
    fields->addRow(m_blankBar);
    fields->addRow(m_customerBar);
    auto* print = new QPushButton(u"출력"_s, this);
    auto* close = new QPushButton(u"닫기"_s, this);
    connect(print, &QPushButton::clicked, this, &TFrmLabelPrint::btnPrintClick);
    connect(close, &QPushButton::clicked, this, &TFrmLabelPrint::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(m_blanks, print);
    setTabOrder(print, close);
    new FormKeys(this);
    resize(360, sizeHint().height());
    m_blanks->setFocus();
}

void TFrmLabelPrint::btnPrintClick()
{
    // Both bars go back to zero because an earlier run leaves them full.
    m_blankBar->setValue(0);
    m_customerBar->setValue(0);
    // Read once, so the sheet and the progress total use the same number.
    const int blanks = m_blanks->value();
    try {
        const qint64 customers = m_recipients.Count();
        PreparedReport sheet =
            LabelSheet::Build(m_recipients, blanks, [this, blanks, customers](int blanksDone, qint64 customersDone) {
                Advance(m_blankBar, blanksDone, blanks);
                Advance(m_customerBar, customersDone, customers);
                return true;
            });
        // Fills both bars whatever the last progress call reported. If Build throws, this is
        // skipped and they stay where they stopped.
        m_blankBar->setValue(m_blankBar->maximum());
        m_customerBar->setValue(m_customerBar->maximum());
        ReportPreview::Current().Show(std::move(sheet), this);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmLabelPrint::btnCloseClick()
{
    accept();
}

}  // namespace velmira
