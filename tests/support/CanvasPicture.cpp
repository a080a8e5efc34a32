/*
 * Makes a Picture of a canvas at the canvas's size, first filled with the background colour. When
 * the canvas has a native widget, the window's pixels under the widget are grabbed and drawn into
 * the picture's image. Otherwise the canvas paints itself through paintInto. renderToPng renders
 * the same picture and saves it.
 */
#include "tests/support/CanvasPicture.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/gui/Canvas.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"

namespace pf::testsupport {

Ref<Picture> CanvasPicture::render(Canvas& canvas, Color background) {
    Ref<Picture> picture = Picture::create(canvas.Width(), canvas.Height());
    // Picture::create gives nil for a canvas with no area, and that nil is passed on; renderToPng
    // then returns false.
    if (!picture) return nullptr;
    Ref<Graphics> g = picture->Graphics();
    g->setForeColor(background);
    g->FillRect(0, 0, picture->Width(), picture->Height());
    if (QWidget* w = detail::NativeBridge::widget(canvas)) {
        // The widget as the window shows it: the window's background, then the canvas's paint.
        QWidget* window = w->window();
        const QImage shot =
            window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size())).toImage();
        QImage& img = detail::NativeBridge::image(*detail::NativeBridge::plane(*picture));
        QPainter p(&img);
        p.drawImage(0, 0, shot);
        p.end();
        // The image was painted directly rather than through Graphics, so the plane is passed to
        // touched afterwards.
        detail::NativeBridge::touched(*detail::NativeBridge::plane(*picture));
        return picture;
    }
    canvas.paintInto(*g);
    return picture;
}

bool CanvasPicture::renderToPng(Canvas& canvas, const String& path, Color background) {
    Ref<Picture> picture = render(canvas, background);
    return picture && picture->saveAsPng(path);
}

}  // namespace pf::testsupport
