// Window animation by the window's mask, growing from or shrinking to its centre.
#include "platform/animate_window.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>

namespace kv {

namespace {

bool can_animate() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Qt keeps its X requests queued in its connection until it next handles the server's
// events, which the animation's loop, leaving out input, may not do for its whole length:
// without this every frame, and the window's painting, reach the screen at once at its end.
// The offscreen platform offers the same interface, without a connection.
void send_to_window_system() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t* connection = x11->connection()) xcb_flush(connection);
}

// Drops the ticks of the program's timers while the animation plays; its own frames
// come from a basic timer, which this lets through.
class TimerTickBlocker final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched)) return true;
        return QObject::eventFilter(watched, event);
    }
};

class Animation final : public QObject {
public:
    Animation(QWidget& window, int duration_ms, bool hiding)
        : window_(window), duration_ms_(std::max(duration_ms, 1)), hiding_(hiding), animate_(can_animate()) {}

    void run() {
        if (!hiding_) {
            if (animate_) set_open_fraction(0.0);
            window_.show();
            window_.raise();
            window_.activateWindow();
            send_to_window_system();
        }
        clock_.start();
        frames_.start(animate_ ? 10 : duration_ms_, Qt::PreciseTimer, this);
        loop_.exec(QEventLoop::ExcludeUserInputEvents);
        if (hiding_) window_.hide();
        window_.clearMask();
        send_to_window_system();
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != frames_.timerId()) return;
        const double t = std::min(1.0, double(clock_.elapsed()) / duration_ms_);
        if (animate_) set_open_fraction(hiding_ ? 1.0 - t : t);
        if (t >= 1.0) {
            frames_.stop();
            loop_.quit();
        }
    }

private:
    void set_open_fraction(double f) {
        // An empty mask would mean no mask at all, so the smallest is one pixel.
        const QSize full = window_.size();
        QRect visible(0, 0, std::max(1, int(full.width() * f)), std::max(1, int(full.height() * f)));
        visible.moveCenter(QRect(QPoint(0, 0), full).center());
        window_.setMask(visible);
        send_to_window_system();
    }

    QWidget& window_;
    const int duration_ms_;
    const bool hiding_;
    const bool animate_;
    QElapsedTimer clock_;
    QBasicTimer frames_;
    QEventLoop loop_;
};

}  // namespace

void animate_window(QWidget& window, int duration_ms, unsigned flags) {
    TimerTickBlocker blocker;
    QCoreApplication::instance()->installEventFilter(&blocker);
    Animation(window, duration_ms, (flags & AW_HIDE) != 0).run();
    QCoreApplication::instance()->removeEventFilter(&blocker);
}

}  // namespace kv
