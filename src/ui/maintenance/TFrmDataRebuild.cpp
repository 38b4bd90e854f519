/*
 * Runs TableRepair from a dialog and shows its verdict. The click handler locks the buttons, sets
 * the wait cursor and passes a progress callback that drives the gauge. An AppError becomes a
 * text, the dialog is put back to its idle state, and then one message is shown: an error, a
 * success note or a warning.
 */
#include "ui/maintenance/TFrmDataRebuild.h"

#include "core/common/AppError.h"
#include "core/maintenance/TableRepair.h"
#include "ui/common/Prompter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmDataRebuild::TFrmDataRebuild(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      Label1(new QLabel(u"데이터를 검사하고 최적화 합니다."_s, this)),
      m_gauge(new QProgressBar(this)),
      btnOk(new QPushButton(u"정리"_s, this)),
      btnClose(new QPushButton(u"닫기"_s, this))
{
    setObjectName(u"FrmDataRebuild"_s);
    setWindowTitle(u"자료정리"_s);
    m_gauge->setObjectName(u"Gauge"_s);
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    btnClose->setObjectName(u"btnClose"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(m_gauge);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(btnOk, &QPushButton::clicked, this, &TFrmDataRebuild::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDataRebuild::btnOkClick()
{
    btnOk->setEnabled(false);
    btnClose->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto progress = [this](int done, int total) {
        // The maximum goes first because QProgressBar ignores a value outside its range: step 5 of
        // 20 would be dropped while the maximum is still 1. A total of 0 is raised to 1, as a 0 to
        // 0 range shows a busy animation.
        m_gauge->setMaximum(std::max(1, total));
        m_gauge->setValue(done);
        // The work holds the data module's connection on this thread; let the gauge paint.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QString failure;
    TableRepairResult result;
    try {
        result = TableRepair::Run(m_dm, progress);
    } catch (const AppError& e) {
        failure = e.message();
    }
    // Override cursors stack, so this one restore matches the one set above. It comes before the
    // message, which would otherwise open under the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    btnOk->setEnabled(true);
    btnClose->setEnabled(true);
    // The failure is tested first: after an AppError, result is still default-built and says
    // nothing about the tables.
    if (!failure.isEmpty())
        Prompter::Current().Error(failure, this);
    else if (result.Sound())
        Prompter::Current().Information(result.Message(), this);
    else
        Prompter::Current().Warning(result.Message(), this);
}

}  // namespace velmira
