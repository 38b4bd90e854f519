#include "ui/maintenance/TFrmAutoBackup.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/maintenance/ArchiveWriter.h"
#include "core/maintenance/BackupFolder.h"
#include "ui/common/Prompter.h"
#include "ui/maintenance/ArchiveProgressPanel.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmAutoBackup::TFrmAutoBackup(Dm& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_dm(dm),
      m_panel(new ArchiveProgressPanel(u"압축파일"_s, this)),
      btnFinish(new QPushButton(u"종료"_s, this))
{
    setObjectName(u"FrmAutoBackup"_s);
    setWindowTitle(u"자료저장"_s);
    btnFinish->setObjectName(u"btnFinish"_s);
    btnFinish->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFinish);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    resize(480, 320);

    connect(btnFinish, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmAutoBackup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &TFrmAutoBackup::FormActivate);  // once the form has painted
    }
}

void TFrmAutoBackup::reject()
{
    if (!m_running)
        QDialog::reject();
}

void TFrmAutoBackup::FormActivate()
{
    m_running = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    ArchiveResult result;
    try {
        const QString target = QDir(BackupFolder::Ensure(m_dm)).filePath(BackupFolder::DailyName(Clock::Today()));
        const DataFolders folders = DataFolders::OfHome();
        m_panel->Run(ArchiveProgressPanel::Work::Pack, true, [&folders, &target, &result](const ArchiveEvents& ev) {
            result = ArchiveWriter::Write(folders, target, ev);
        });
        m_succeeded = true;
    } catch (const AppError& e) {
        failure = e.message();
    }
    QGuiApplication::restoreOverrideCursor();
    m_running = false;
    if (m_succeeded)
        m_panel->SetStatus(u" %1 개의 파일을 압축하였습니다."_s.arg(result.files));
    else
        Prompter::Current().Error(failure, this);
    btnFinish->setVisible(true);
    btnFinish->setDefault(true);
    btnFinish->setFocus();
}

}  // namespace velmira
