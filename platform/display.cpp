// The display check: a connection to the X server tried and dropped again.
#include "platform/display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace kv {

namespace {

constexpr char kNoDisplay[] = "нет дисплея X: переменная DISPLAY не задана";
constexpr char kCannotConnect[] = "не удаётся подключиться к дисплею «";
constexpr char kCannotConnectEnd[] = "»";

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::optional<std::string> unreachable_display() {
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform != "xcb") return std::nullopt;
    const std::string display(environment("DISPLAY"));
    // Wayland alone is no display: the game runs through XWayland.
    if (display.empty()) return kNoDisplay;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (!failed) return std::nullopt;
    return kCannotConnect + display + kCannotConnectEnd;
}

}  // namespace kv
