// Image, label, command button and window surface controls.
#include "platform/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/units.h"

namespace kv {

// Turns Qt's mouse and key events into clicks, or into button codes with positions in twips, and
// paints pictures. Image and label controls keep the mouse events they receive, while the surface
// re-emits its own as signals. Those carry the values store_press and drag_window take: a press
// stores a point, and later moves shift the window by the distance from it.
int button_code(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? vbLeftButton : 0) | (buttons & Qt::RightButton ? vbRightButton : 0) |
           (buttons & Qt::MiddleButton ? vbMiddleButton : 0);
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

// picture() returns the image and painting uses the pixmap, so both must change together; a null
// picture leaves only the border to draw.
void ImageControl::setPicture(const QImage& picture) {
    picture_ = picture;
    pixmap_ = QPixmap::fromImage(picture);
    update();
}

void ImageControl::setBorder(bool on) {
    border_ = on;
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!pixmap_.isNull()) {
        // A picture of a pixel or three a side shows its pixels as blocks, as its tiles do,
        // not blended into one another.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, pixmap_.width() >= 4 && pixmap_.height() >= 4);
        painter.drawPixmap(rect(), pixmap_);
    }
    if (border_) {
        painter.setPen(palette().color(QPalette::WindowText));
        // The outline's far edges fall at left + width and top + height, so a control 100 pixels
        // wide needs 99 to keep its right edge visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageControl::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ImageControl::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
// The release after this still reaches mouseReleaseEvent, so a double click raises clicked()
// twice.
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A click is a left press and release over the control; the press captured the mouse.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void LabelControl::mousePressEvent(QMouseEvent* event) { event->accept(); }
void LabelControl::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void LabelControl::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void LabelControl::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void store_press(DragPoint& point, double x, double y) {
    // Both coordinates must convert before either is stored, so a point never mixes two presses.
    if (const auto px = to_int16(x), py = to_int16(y); px && py) point = {*px, *py};
}

void drag_window(QWidget& window, const DragPoint& point, int button, double x, double y) {
    if (button != vbLeftButton) return;
    // x is measured in the client area, which moves with the window, so the stored point stays
    // valid throughout a drag: frame at 1500, press at 300, cursor at 450 gives 1500 - (300 - 450)
    // = 1650. move() places the frame, hence frameGeometry().
    const double left = px_to_twips(window.frameGeometry().x()) - (point.x - x);
    const double top = px_to_twips(window.frameGeometry().y()) - (point.y - y);
    window.move(twips_to_px(left), twips_to_px(top));
}

FormSurface::FormSurface(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);  // moves with no button held reach the window too
}

void FormSurface::mousePressEvent(QMouseEvent* event) {
    emit mouse_down(button_code(event->button()), event->modifiers(), px_to_twips(event->position().x()),
                    px_to_twips(event->position().y()));
}

void FormSurface::mouseMoveEvent(QMouseEvent* event) {
    // A move has no button of its own, so the held ones are read: left and right give 3, which
    // drag_window ignores.
    emit mouse_move(button_code(event->buttons()), event->modifiers(), px_to_twips(event->position().x()),
                    px_to_twips(event->position().y()));
}

void FormSurface::mouseReleaseEvent(QMouseEvent* event) {
    emit mouse_up(button_code(event->button()), event->modifiers(), px_to_twips(event->position().x()),
                  px_to_twips(event->position().y()));
}

}  // namespace kv
