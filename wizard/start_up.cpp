#include "wizard/start_up.h"

#include "resources/picture_icon.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

// Outside any namespace: the macro declares the resource's own function.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace preop {

void preparePictures()
{
    registerPictures();
    cacheGroupBoxFrame();
}

void warmUpFirstPaint(QWidget* window)
{
    // The image has the screen's scale, so that the pictures decoded are the ones it shows.
    QImage onePixel(1, 1, QImage::Format_RGB32);
    onePixel.setDevicePixelRatio(window->devicePixelRatio());
    window->render(&onePixel, QPoint(), QRegion(window->rect()));
}

} // namespace preop
