#pragma once

#include <QWidget>

namespace velmira {

class PictureView;

// The borderless picture shown while the tables are prepared:
// "pic/splash.jpg" of the home when present, else the built-in picture.
class TFrmSplash : public QWidget {
    Q_OBJECT

public:
    explicit TFrmSplash(const QString& programDir, QWidget* parent = nullptr);

    // Shows it centred and paints it at once, before the slow work starts.
    void ShowNow();
    bool ShowsHomePicture() const { return m_homePicture; }

private:
    PictureView* m_picture;
    bool m_homePicture = false;
};

}  // namespace velmira
