#pragma once

#include <QPixmap>
#include <QWidget>

namespace velmira {

// A picture stretched over the whole widget.
class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    // Shows the picture file when it exists and can be read; false otherwise
    // (the current picture stays).
    bool LoadFile(const QString& path);
    const QPixmap& Picture() const { return m_picture; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

}  // namespace velmira
