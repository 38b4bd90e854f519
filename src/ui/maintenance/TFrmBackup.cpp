#include "ui/maintenance/TFrmBackup.h"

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
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmBackup::TFrmBackup(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      lblPath(new QLabel(this)),
      m_panel(new ArchiveProgressPanel(u"압축파일"_s, this)),
      btnSave(new QPushButton(u"저장"_s, this)),
      btnClose(new QPushButton(u"닫기"_s, this))
{
    setObjectName(u"FrmBackup"_s);
    setWindowTitle(u"자료저장"_s);
    lblPath->setObjectName(u"lblPath"_s);
    btnSave->setObjectName(u"btnSave"_s);
    btnClose->setObjectName(u"btnClose"_s);
    btnSave->setDefault(true);

    auto* path = new QHBoxLayout;
    path->addWidget(new QLabel(u"저장경로"_s, this));
    path->addWidget(lblPath, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(path);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    resize(480, 360);

    connect(btnSave, &QPushButton::clicked, this, &TFrmBackup::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmBackup::btnSaveClick()
{
    btnClose->setEnabled(false);
    btnSave->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->Clear();
    QString failure;
    ArchiveResult result;
    try {
        const QString target = QDir(BackupFolder::Ensure(m_dm)).filePath(BackupFolder::DailyName(Clock::Today()));
        lblPath->setText(QDir::toNativeSeparators(target));
        const DataFolders folders = DataFolders::OfHome();
        m_panel->Run(ArchiveProgressPanel::Work::Pack, true, [&folders, &target, &result](const ArchiveEvents& ev) {
            result = ArchiveWriter::Write(folders, target, ev);
        });
    } catch (const AppError& e) {
        failure = e.message();
    }
    QGuiApplication::restoreOverrideCursor();
    if (failure.isEmpty())
        Prompter::Current().Information(u"%1 개의 파일을 압축하였습니다."_s.arg(result.files), this);
    else
        Prompter::Current().Error(failure, this);
    btnSave->setEnabled(true);
    btnClose->setEnabled(true);
}

}  // namespace velmira
