#include "ui/maintenance/ArchiveProgressPanel.h"

#include "core/maintenance/BackgroundJob.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStatusBar>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Gauges run 0..1000 so that byte counts of any size fit.
int Permille(qint64 done, qint64 total)
{
    return total <= 0 ? 1000 : int(std::min<qint64>(1000, done * 1000 / total));
}

}  // namespace

ArchiveProgressPanel::ArchiveProgressPanel(const QString& listCaption, QWidget* parent)
    : QWidget(parent),
      m_whole(new QProgressBar(this)),
      m_file(new QProgressBar(this)),
      m_list(new QListWidget(this)),
      m_status(new QStatusBar(this))
{
    m_whole->setObjectName(u"GaugeAll"_s);
    m_file->setObjectName(u"GaugeFile"_s);
    m_list->setObjectName(u"FileList"_s);
    m_status->setObjectName(u"StatusBar"_s);
    m_status->setSizeGripEnabled(false);
    for (QProgressBar* gauge : {m_whole, m_file}) {
        gauge->setRange(0, 1000);
        gauge->setValue(0);
        gauge->setTextVisible(false);
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(u"전체"_s, this), 0, 0);
    grid->addWidget(m_whole, 0, 1);
    grid->addWidget(new QLabel(u"파일"_s, this), 1, 0);
    grid->addWidget(m_file, 1, 1);
    grid->addWidget(new QLabel(listCaption, this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_list, 2, 1);
    grid->addWidget(m_status, 3, 0, 1, 2);
}

void ArchiveProgressPanel::Clear()
{
    m_list->clear();
    m_whole->setValue(0);
    m_file->setValue(0);
    SetStatus({});
}

void ArchiveProgressPanel::SetStatus(const QString& text)
{
    if (text.isEmpty())
        m_status->clearMessage();
    else
        m_status->showMessage(text);
}

QString ArchiveProgressPanel::Status() const
{
    return m_status->currentMessage();
}

void ArchiveProgressPanel::Run(Work kind, bool listNames, const std::function<void(const ArchiveEvents&)>& work)
{
    ArchiveEvents events;
    const QString doing = kind == Work::Pack ? u" 파일 압축중..."_s : u" 파일 압축해제 중..."_s;
    events.fileStarted = [this, listNames, doing](const QString& name) {
        if (listNames) {
            m_list->addItem(name);
            m_list->scrollToBottom();
        }
        m_file->setValue(0);
        SetStatus(u" "_s + name + doing);
    };
    events.fileProgress = [this](qint64 done, qint64 total) { m_file->setValue(Permille(done, total)); };
    events.archiveProgress = [this](qint64 done, qint64 total) { m_whole->setValue(Permille(done, total)); };
    events.saving = [this] { SetStatus(u"압축 파일 저장 중입니다.  잠시만 기다려 주세요."_s); };
    const ArchiveEvents posted = events.PostedTo(this);
    try {
        RunInBackground([&work, &posted] { work(posted); });
    } catch (...) {
        SetStatus({});
        throw;
    }
    SetStatus({});
}

}  // namespace velmira
