// Opening and closing a window with an animation from and toward its centre, where it will stay.
#pragma once

#include <QMargins>

class QWidget;

namespace kv {

inline constexpr unsigned AW_CENTER = 0x10;
inline constexpr unsigned AW_HIDE = 0x10000;
inline constexpr unsigned AW_ACTIVATE = 0x20000;

// Shows (AW_ACTIVATE, also activating the window) or hides (AW_HIDE) the window over
// duration_ms by growing or shrinking its visible rectangle from its centre, and
// returns when that has ended. Each frame goes to the window system as it is made, so
// the player sees it; no user input, timer tick or menu command is handled meanwhile:
// input waits until the animation is over. Where the window system cannot
// animate (the offscreen platform), the window is shown or hidden at once and the call
// still takes the same time.
void animate_window(QWidget& window, int duration_ms, unsigned flags);

// The frame the window manager will draw around the window, asked for before the window
// is first shown, so it can be placed where it will stay; waits up to half a second for the
// answer, handling no input meanwhile. None where no window manager tells it beforehand.
QMargins frame_to_come(QWidget& window);

// How a window plays its animations: tests see each one and what surrounds it.
class WindowAnimator {
public:
    virtual ~WindowAnimator() = default;
    virtual void animate(QWidget& window, int duration_ms, unsigned flags) = 0;
};

class ScreenAnimator final : public WindowAnimator {
public:
    void animate(QWidget& window, int duration_ms, unsigned flags) override {
        animate_window(window, duration_ms, flags);
    }
};

}  // namespace kv
