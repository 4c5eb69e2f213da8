// Window animation by the window's mask, growing from or shrinking to its centre; the frame asked for before opening.
#include "platform/animate_window.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/xcb_reply.h"

namespace kv {

namespace {

bool can_animate() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Qt's own connection to the X server; none elsewhere. The offscreen platform offers the
// same interface, without a connection.
xcb_connection_t* x11_connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Qt keeps its X requests queued in its connection until it next handles the server's
// events, which the animation's loop, leaving out input, may not do for its whole length:
// without this every frame, and the window's painting, reach the screen at once at its end.
void send_to_window_system() {
    if (xcb_connection_t* connection = x11_connection()) xcb_flush(connection);
}

// How long a window manager that offers to tell a frame before mapping may take to answer.
constexpr int kFrameWaitMs = 500;

using xcb::atom;
using xcb::Reply;

// A property of 32-bit values, or none when the window has not got it.
std::optional<std::vector<std::uint32_t>> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                                    xcb_atom_t type, std::uint32_t count) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, count), nullptr));
    if (!reply || reply->type != type || reply->format != 32) return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + reply->value_len);
}

}  // namespace

QMargins frame_to_come(QWidget& window) {
    xcb_connection_t* c = x11_connection();
    if (!c) return {};
    const auto id = xcb_window_t(window.winId());  // makes the window on the server, not yet mapped
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry) return {};
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // Without a window manager that offers it, no answer would come.
    const auto supported = cardinals(c, geometry->root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (!supported || std::find(supported->begin(), supported->end(), request) == supported->end()) return {};

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(c, 0, geometry->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // Asked by round trips, without Qt's event loop, so no input is handled meanwhile.
    QElapsedTimer waited;
    waited.start();
    do {
        if (const auto found = cardinals(c, id, extents, XCB_ATOM_CARDINAL, 4); found && found->size() == 4) {
            // Left, right, top, bottom, in the screen's pixels.
            const QMarginsF frame((*found)[0], (*found)[2], (*found)[1], (*found)[3]);
            return (frame / window.devicePixelRatioF()).toMargins();
        }
        QThread::msleep(5);
    } while (waited.elapsed() < kFrameWaitMs);
    return {};
}

namespace {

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
