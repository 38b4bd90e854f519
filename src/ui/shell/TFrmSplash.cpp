/*
 * Shows a fixed-size start picture and forces it onto the screen before the caller goes on. The
 * constructor settles the picture, so ShowNow() only has to place and paint the window.
 */
#include "ui/shell/TFrmSplash.h"

#include "ui/common/PictureView.h"
#include "ui/shell/BuiltInPictures.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmSplash::TFrmSplash(const QString& programDir, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(new PictureView(this))
{
    setObjectName(u"FrmSplash"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    setFixedSize(375, 250);
    // The size must be fixed before this call, since size() is passed on as 375 x 250.
    m_picture->SetPicture(BuiltInPictures::Splash(size()));
    m_homePicture = m_picture->LoadFile(QDir(programDir).filePath(u"pic/splash.jpg"_s));
}

void TFrmSplash::ShowNow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a 1920 x 1040 area at 0,0 the centres are 959,519 and 187,124, so the window moves to
        // 772,395.
        move(area.center() - rect().center());
    }
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace velmira
