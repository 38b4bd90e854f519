#pragma once

#include <QPixmap>

namespace velmira {

// The pictures the program shows when the home has none of its own
// ("pic/splash.jpg", "pic/main.jpg"). Drawn, so no image file ships.
class BuiltInPictures {
public:
    static QPixmap Splash(const QSize& size);
    static QPixmap Main(const QSize& size);
};

}  // namespace velmira
