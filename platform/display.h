// Whether the program can reach a display, asked before Qt starts, which would abort without one.
#pragma once

#include <optional>
#include <string>

namespace kv {

// Where Qt would draw on an X display (QT_QPA_PLATFORM unset or xcb) and none can be reached,
// the reason in the player's words, naming the display; else nothing. Other platforms, Wayland
// named in QT_QPA_PLATFORM among them, are left to Qt.
std::optional<std::string> unreachable_display();

}  // namespace kv
