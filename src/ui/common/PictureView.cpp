/*
 * Keeps one pixmap and paints it scaled to the widget's whole area, without keeping its
 * proportions. SetPicture() and a successful LoadFile() replace the pixmap and ask for a repaint,
 * and a left button released inside the widget emits clicked().
 */
#include "ui/common/PictureView.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace velmira {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

bool PictureView::LoadFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    QPixmap picture;
    if (!picture.load(path))
        return false;
    SetPicture(picture);
    return true;
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Without a picture the area gets the palette's window colour, so the widget looks like empty
    // background.
    if (m_picture.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged out of the widget and released there does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace velmira
