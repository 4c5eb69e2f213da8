// The controls the game's windows are made of, as the Windows run time had them:
// an image that stretches its picture, a label, a command button and a window surface with mouse events.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

namespace kv {

// Mouse button codes as the game reads them; a move passes the sum of the buttons held.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;

int button_code(Qt::MouseButtons buttons);

// An image control: draws its picture stretched to its rectangle. While enabled it
// takes the mouse over its own rectangle and raises clicked() for a left click; while
// disabled or hidden the mouse goes through to the window beneath.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setBorder(bool on);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QPixmap pixmap_;
    bool border_ = false;
};

// A label that, while enabled, takes the mouse over its rectangle like the run time's
// labels do; Qt's own labels would pass it on to the window.
class LabelControl : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A command button: a click, Space or Enter while it has the focus presses it, in any window.
// Qt's push buttons take Enter only inside a dialog, and there by becoming its default button;
// this one takes it without being anyone's default. Enter presses on the key going down, Space
// on its release, as the run time's buttons did; a key held down presses once. Esc is left to
// the window.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Where a drag of a window by its client area began, in whole twips of the client area.
struct DragPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// A press of any button stores its point, a half going to the even neighbour; a point that
// does not fit (the mouse captured far outside the window) keeps the last one.
void store_press(DragPoint& point, double x, double y);

// A move with the left button alone brings the stored point back under the cursor, across
// first, then down; any other buttons move nothing.
void drag_window(QWidget& window, const DragPoint& point, int button, double x, double y);

// A window's client area: raises the window's own mouse events with the run time's
// button codes and positions in twips from its top-left corner.
class FormSurface : public QWidget {
    Q_OBJECT
public:
    explicit FormSurface(QWidget* parent = nullptr);

signals:
    void mouse_down(int button, Qt::KeyboardModifiers shift, double x, double y);
    void mouse_move(int button, Qt::KeyboardModifiers shift, double x, double y);
    void mouse_up(int button, Qt::KeyboardModifiers shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kv
