/*
 * Deletes the cash-book lines of a chosen period, showing progress in a gauge. The period is
 * checked first, then the user is asked, and only then does the deletion start. The dialog is
 * accepted only after a deletion without an AppError.
 */
#include "ui/cashbook/TFrmRebuild.h"

#include "core/cashbook/CashBook.h"
#include "core/common/AppError.h"
#include "ui/cashbook/ProgressGauge.h"
#include "ui/common/DateEdit.h"
#include "ui/common/Prompter.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmRebuild::TFrmRebuild(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_from(new DateEdit(this)),
      m_to(new DateEdit(this)),
      m_gauge(new QProgressBar(this)),
      m_delete(new QPushButton(u"삭제"_s, this)),
      m_cancel(new QPushButton(u"취소"_s, this))
{
    setObjectName(u"FrmRebuild"_s);
    setWindowTitle(u"기간 자료 삭제"_s);
    m_from->SetCaption(u"에서"_s);
    m_to->SetCaption(u"까지"_s);
    // Starts as an empty bar; a range of 0 to 0 would make Qt show a busy indicator instead.
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);

    auto* period = new QGroupBox(u"기간선택"_s, this);
    auto* periodLayout = new QFormLayout(period);
    periodLayout->addRow(u"에서"_s, m_from);
    periodLayout->addRow(u"까지"_s, m_to);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_delete);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addWidget(m_gauge);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(m_delete, &QPushButton::clicked, this, &TFrmRebuild::btnDeleteClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_from->setFocus();
}

void TFrmRebuild::btnDeleteClick()
{
    const QString first = m_from->DateText();
    const QString last = m_to->DateText();
    if (!CashBook::IsPeriod(first, last)) {
        Prompter::Current().Warning(CashBook::PeriodMessage, this);
        return;
    }
    if (!Prompter::Current().AskDestructive(CashBook::DeletePeriodQuestion, this)) {
        // Saying no closes the whole dialog as rejected, whereas a bad period leaves it open for
        // correction.
        reject();
        return;
    }
    // Neither button can be pressed while the deletion is running, so it cannot be started twice
    // or the dialog cancelled halfway through.
    m_delete->setEnabled(false);
    m_cancel->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The error text is kept until the cursor and buttons are restored, so the message does not
    // appear under a wait cursor.
    QString failure;
    try {
        CashBook::DeleteCashPeriod(m_dm, first, last, [this](qint64 position, qint64 total) {
            ProgressGauge::Show(m_gauge, position, total);
        });
    } catch (const AppError& e) {
        failure = e.message();
    }
    // Override cursors are stacked, so the one set above needs exactly one restore, after success
    // and AppError alike.
    QGuiApplication::restoreOverrideCursor();
    m_delete->setEnabled(true);
    m_cancel->setEnabled(true);
    if (!failure.isEmpty()) {
        Prompter::Current().Error(failure, this);
        // After a failure the dialog stays open with its dates, so the user can try again or
        // cancel.
        return;
    }
    accept();
}

}  // namespace velmira
