/*
 * Leads the user through replacing the data with an archive. After a confirmation and a file
 * choice, one DataRestore object unpacks and checks the archive, writes the safety archive and
 * then applies the new data, in that order. The panel shows the first two steps. An AppError in
 * any of the three ends the sequence, and the dialog returns to its idle state before the result
 * is shown.
 */
#include "ui/maintenance/TFrmRestore.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/maintenance/BackupFolder.h"
#include "core/maintenance/DataRestore.h"
#include "core/shell/LoginState.h"
#include "core/shell/SetupSettings.h"
#include "ui/common/Prompter.h"
#include "ui/maintenance/ArchiveProgressPanel.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmRestore::TFrmRestore(Dm& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_dm(dm),
      m_panel(new ArchiveProgressPanel(u"복구파일"_s, this)),
      btnRestore(new QPushButton(u"복구"_s, this)),
      btnClose(new QPushButton(u"닫기"_s, this))
{
    setObjectName(u"FrmRestore"_s);
    setWindowTitle(u"자료 복구"_s);
    btnRestore->setObjectName(u"btnRestore"_s);
    btnClose->setObjectName(u"btnClose"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRestore);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    resize(480, 360);

    connect(btnRestore, &QPushButton::clicked, this, &TFrmRestore::btnRestoreClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Esc also arrives here, even with btnClose disabled, so the flag is what keeps the dialog open
// during a restore.
void TFrmRestore::reject()
{
    if (!m_running)
        QDialog::reject();
}

void TFrmRestore::btnRestoreClick()
{
    Prompter& prompter = Prompter::Current();
    if (!prompter.AskDestructive(u"기존의 사용중인 모든 자료가 삭제됩니다.\r\r복구 하시겠습니까?."_s, this))
        return;
    const std::optional<SetupSettings> setup = SetupSettings::Load(m_dm);
    // Without stored settings an empty path goes to Resolve, together with the program folder.
    const QString folder = BackupFolder::Resolve(setup ? setup->backupPath : QString(), HomeFolders::ProgramDir());
    const QString archive = prompter.OpenFileName(u"자료 복구"_s, folder, u"압축 파일 (*.zip *.ZIP)"_s, this);
    // A cancelled choice ends here, before the dialog is locked or anything is unpacked.
    if (archive.isEmpty())
        return;

    m_running = true;
    btnRestore->setEnabled(false);
    btnClose->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->Clear();
    // The same object serves all three steps, since Apply takes no archive and relies on the
    // earlier Prepare.
    DataRestore restore(DataFolders::OfHome());
    ExtractedArchive contents;
    DataRestore::Outcome outcome = DataRestore::Outcome::Restored;
    QString failure;
    try {
        // Unpacked and checked first: a bad archive stops here with nothing changed.
        m_panel->Run(
            ArchiveProgressPanel::Work::Unpack, true,
            [&restore, &archive, &contents](const ArchiveEvents& ev) { contents = restore.Prepare(archive, ev); });
        // Worked out inside the try block, so an AppError from here is reported like the others
        // and Apply is not reached.
        const QString safety = QDir(BackupFolder::Ensure(m_dm)).filePath(BackupFolder::AutoName(Clock::Today()));
        m_panel->Run(ArchiveProgressPanel::Work::Pack, false,
                     [&restore, &safety](const ArchiveEvents& ev) { restore.WriteSafetyArchive(safety, ev); });
        // Must stay last: the old data has to be in the safety archive before it is replaced.
        outcome = restore.Apply(m_dm);
    } catch (const AppError& e) {
        failure = e.message();
    }
    QGuiApplication::restoreOverrideCursor();
    m_running = false;
    btnRestore->setEnabled(true);
    btnClose->setEnabled(true);
    // After an AppError, outcome still holds its starting value Restored, so the failure has to be
    // handled before the switch.
    if (!failure.isEmpty()) {
        prompter.Error(failure, this);
        return;
    }
    switch (outcome) {
        case DataRestore::Outcome::Restored:
            prompter.Information(u"압축 풀기 완료 : %1"_s.arg(contents.Count()), this);
            break;
        // RolledBack and Lost show the same text, but only Lost logs the user out.
        case DataRestore::Outcome::RolledBack:
            prompter.Error(DataRestore::ReopenFailedText(), this);
            break;
        case DataRestore::Outcome::Lost:
            // Without data the main window closes at its next activation, without a backup.
            prompter.Error(DataRestore::ReopenFailedText(), this);
            LoginState::LogOut();
            break;
    }
}

}  // namespace velmira
