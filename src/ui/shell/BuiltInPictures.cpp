/*
 * Paints a vertical colour gradient with the program title on it, at whatever size is asked for.
 * Both pictures share one routine and differ in colours, title size and subtitle.
 */
#include "ui/shell/BuiltInPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The title is centred in the whole picture, or in its upper two thirds when a subtitle follows.
// At 150 by 100 with titlePixels 20, the title area ends at y = 66 and a 10 pixel subtitle starts
// at y = 50.
QPixmap Draw(const QSize& size, const QColor& top, const QColor& bottom, int titlePixels, bool subtitle)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(pixmap.rect(), gradient);

    p.setPen(QColor(255, 255, 255, 230));
    QFont font = p.font();
    font.setPixelSize(titlePixels);
    font.setBold(true);
    p.setFont(font);
    QRect title = pixmap.rect();
    if (subtitle)
        title.setBottom(size.height() * 2 / 3);
    p.drawText(title, Qt::AlignCenter, u"Velmira"_s);
    if (subtitle) {
        font.setPixelSize(titlePixels / 2);
        font.setBold(false);
        p.setFont(font);
        p.drawText(QRect(0, size.height() / 2, size.width(), size.height() / 2), Qt::AlignHCenter | Qt::AlignTop,
                   u"고객관리"_s);
    }
    return pixmap;
}

}  // namespace

QPixmap BuiltInPictures::Splash(const QSize& size)
{
    return Draw(size, QColor(0x8e, 0x44, 0x6d), QColor(0x3c, 0x1f, 0x3a), size.height() / 5, true);
}

QPixmap BuiltInPictures::Main(const QSize& size)
{
    return Draw(size, QColor(0xf4, 0xe9, 0xef), QColor(0xc9, 0xa7, 0xbb), size.height() / 8, false);
}

}  // namespace velmira
