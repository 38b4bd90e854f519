/*
 * Runs the yearly solar-date recalculation from a small dialog. A click on btnOk calls
 * RecalcBirthDays on the user-interface thread, which reports back through a callback that moves
 * the gauge. The outcome is kept in a string and shown only once the buttons work again.
 */
#include "ui/maintenance/TFrmBirthDayCalcu.h"

#include "core/common/AppError.h"
#include "core/maintenance/BirthDayRecalc.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmBirthDayCalcu::TFrmBirthDayCalcu(Dm& dm, ShowMessage showInformation, ShowMessage showError, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_showInformation(std::move(showInformation)), m_showError(std::move(showError))
{
    setWindowTitle(u"금년 생일 정리"_s);

    Label1 = new QLabel(u"금년 생일과 기념일을 양력으로 정리합니다."_s, this);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(u"Gauge"_s);
    // A range of 0 to 0 would make QProgressBar show a busy animation, so the idle range ends at
    // 1.
    Gauge->setRange(0, 1);
    Gauge->setValue(0);
    Gauge->setVisible(false);
    btnOk = new QPushButton(u"정리"_s, this);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    btnClose = new QPushButton(u"닫기"_s, this);
    btnClose->setObjectName(u"btnClose"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Gauge);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(btnOk, &QPushButton::clicked, this, &TFrmBirthDayCalcu::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmBirthDayCalcu::btnOkClick()
{
    // Both buttons stay off while the callback pumps events, so neither a second run nor a close
    // can start from them.
    btnOk->setEnabled(false);
    btnClose->setEnabled(false);
    // Called with the position reached and the total: 3 of 12 fills a quarter of the gauge. The
    // first call also makes the gauge visible.
    const auto progress = [this](int position, int total) {
        Gauge->setVisible(true);
        Gauge->setMaximum(total);
        Gauge->setValue(position);
        // The run holds the user-interface thread; let the gauge paint.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QString failure;
    try {
        RecalcBirthDays(m_dm, progress);
    } catch (const AppError& e) {
        failure = e.message();
    }
    btnOk->setEnabled(true);
    btnClose->setEnabled(true);
    // An empty failure stands for a completed run. Calling an empty std::function throws, so each
    // one is tested first.
    if (!failure.isEmpty()) {
        if (m_showError)
            m_showError(failure);
        return;
    }
    if (m_showInformation)
        m_showInformation(u"완료 되었습니다."_s);
}

}  // namespace velmira
