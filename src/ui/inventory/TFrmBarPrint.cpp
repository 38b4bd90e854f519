/*
 * Prints barcode labels in two steps: refill the label queue, then show the sheet built from it.
 * Open() is the way in and shows the dialog only if there are working lines. btnPrnClick() must
 * refill before it builds the sheet, and it closes the dialog only after both have succeeded; an
 * AppError in either leaves it open for another try.
 */
#include "ui/inventory/TFrmBarPrint.h"

#include "core/common/AppError.h"
#include "core/inventory/BarcodeLabelQueue.h"
#include "core/inventory/BarcodeLabelSheet.h"
#include "ui/common/Prompter.h"
#include "ui/reports/ReportPreview.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmBarPrint::TFrmBarPrint(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_blanks(new QSpinBox(this)),
      m_lines(new QProgressBar(this)),
      m_labels(new QProgressBar(this)),
      m_print(new QPushButton(u"출력"_s, this))
{
    setObjectName(u"FrmBarPrint"_s);
    setWindowTitle(u"바코드 출력"_s);

    m_blanks->setObjectName(u"라벨 공란수"_s);
    m_blanks->setRange(0, BarcodeLabelQueue::MaxBlanks);
    m_blanks->setValue(0);
    for (QProgressBar* bar : {m_lines, m_labels}) {
        // A range of 0 to 0 would make QProgressBar show a busy animation, so the idle bars use 0
        // to 1.
        bar->setRange(0, 1);
        bar->setValue(0);
    }
    m_print->setObjectName(u"출력"_s);
    m_print->setDefault(true);
    auto* cancel = new QPushButton(u"취소"_s, this);
    cancel->setObjectName(u"취소"_s);

    auto* fields = new QFormLayout;
    fields->addRow(u"라벨 공란수"_s, m_blanks);
    fields->addRow(m_lines);
    fields->addRow(m_labels);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, &TFrmBarPrint::btnPrnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_blanks->setFocus();
}

void TFrmBarPrint::Open(Dm& dm, QWidget* parent)
{
    try {
        if (!BarcodeLabelQueue::HasWorkingLines(dm)) {
            // The dialog does not exist yet, so messages belong to the parent window.
            Prompter::Current().Warning(BarcodeLabelQueue::EmptyListMessage(), parent);
            return;
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), parent);
        return;
    }
    TFrmBarPrint form(dm, parent);
    form.exec();
}

void TFrmBarPrint::btnPrnClick()
{
    BarcodeLabelRefill refill;
    try {
        // Refill() reports its progress through this callback, which sets the range each time
        // because the number of labels differs from line to line.
        refill = BarcodeLabelQueue::Refill(m_dm, m_blanks->value(), [this](int line, int lines, int label, int labels) {
            m_lines->setRange(0, lines);
            m_lines->setValue(line);
            // A line with 0 labels gets the range 0 to 1, again to avoid the busy animation; a
            // line with 5 gets 0 to 5.
            m_labels->setRange(0, std::max(labels, 1));
            m_labels->setValue(label);
        });
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        return;
    }
    // Products without bars are only reported; the sheet is still built and shown.
    if (!refill.withoutBars.isEmpty())
        Prompter::Current().Warning(BarcodeLabelQueue::WithoutBarsMessage(refill.withoutBars), this);
    try {
        ReportPreview::Current().Show(BarcodeLabelSheet::Build(m_dm), this);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    accept();
}

}  // namespace velmira
