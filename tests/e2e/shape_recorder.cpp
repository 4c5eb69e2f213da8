// Records when top-level windows appear, change shape and go, so a test can see an animation's frames.
//
// Usage: shape_recorder LOG. Writes one line an event, its time first (microseconds since
// the epoch, the clock that bash's EPOCHREALTIME reads):
//   T ready                          watching; start the program now
//   T name WINDOW TEXT               the window's title
//   T size WINDOW WIDTH HEIGHT       its size
//   T map WINDOW / T unmap WINDOW
//   T shape WINDOW SHAPED X Y W H RGB LEFT TOP
//                                    its bounding shape (SHAPED 0: none, the whole window shows),
//                                    the colour on the screen at the window's centre then, and
//                                    where the window's top-left stands on the screen then
// The window manager reparents the program's windows, so each window is watched itself
// from its creation on; what it did before that is read at once.
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "platform/xcb_reply.h"

namespace {

std::FILE* out = nullptr;

long long now_us() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

template <typename... Args>
void log_line(const char* format, Args... args) {
    std::fprintf(out, "%lld ", now_us());
    std::fprintf(out, format, args...);
    std::fputc('\n', out);
    std::fflush(out);
}

using kv::xcb::atom;
using kv::xcb::Reply;

class Recorder {
public:
    explicit Recorder(xcb_connection_t* c) : c_(c) {
        net_wm_name_ = atom(c, "_NET_WM_NAME");
        utf8_string_ = atom(c, "UTF8_STRING");
    }

    void watch(xcb_window_t window) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
        xcb_shape_select_input(c_, window, 1);
        log_name(window);
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
        if (geometry) log_line("size %u %u %u", window, geometry->width, geometry->height);
        Reply<xcb_shape_query_extents_reply_t> shape(
            xcb_shape_query_extents_reply(c_, xcb_shape_query_extents(c_, window), nullptr));
        if (shape && shape->bounding_shaped)
            log_line("shape %u 1 %d %d %u %u %06x %s", window, shape->bounding_shape_extents_x,
                     shape->bounding_shape_extents_y, shape->bounding_shape_extents_width,
                     shape->bounding_shape_extents_height, centre_colour(window), place(window).c_str());
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) log_line("map %u", window);
    }

    void log_name(xcb_window_t window) {
        for (const auto& [property, type] : {std::pair{net_wm_name_, utf8_string_},
                                             std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
            Reply<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 256), nullptr));
            if (!reply || xcb_get_property_value_length(reply.get()) <= 0) continue;
            const std::string text(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                   std::size_t(xcb_get_property_value_length(reply.get())));
            log_line("name %u %s", window, text.c_str());
            return;
        }
    }

    // What the screen shows at the window's centre: whether the window has been painted there.
    unsigned centre_colour(xcb_window_t window) {
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
        if (!geometry) return 0;
        Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, window, geometry->root, geometry->width / 2, geometry->height / 2),
            nullptr));
        if (!at) return 0;
        Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, geometry->root, at->dst_x, at->dst_y, 1, 1, ~0u),
            nullptr));
        if (!image || xcb_get_image_data_length(image.get()) < 4) return 0;
        const std::uint8_t* bgr = xcb_get_image_data(image.get());
        return unsigned(bgr[2]) << 16 | unsigned(bgr[1]) << 8 | bgr[0];
    }

    // Where the window's top-left stands on the screen, as "LEFT TOP"; the window manager's
    // frame holds it, so its own position is relative to the frame.
    std::string place(xcb_window_t window) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        Reply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root, 0, 0), nullptr));
        return at ? std::to_string(at->dst_x) + ' ' + std::to_string(at->dst_y) : std::string("? ?");
    }

    bool is_name(xcb_atom_t property) const { return property == net_wm_name_ || property == XCB_ATOM_WM_NAME; }

private:
    xcb_connection_t* c_;
    xcb_atom_t net_wm_name_;
    xcb_atom_t utf8_string_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOG\n", argv[0]);
        return 2;
    }
    out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "shape_recorder: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* shape_extension = xcb_get_extension_data(c, &xcb_shape_id);
    if (!shape_extension || !shape_extension->present) {
        std::fprintf(stderr, "shape_recorder: the X server has no Shape extension\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    Recorder recorder(c);
    // A round trip, so the server applies the mask before anyone is told to start.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    log_line("ready");

    const std::uint8_t shape_notify = shape_extension->first_event + XCB_SHAPE_NOTIFY;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (e->parent == root) recorder.watch(e->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (e->event == e->window) log_line("map %u", e->window);
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (e->event == e->window) log_line("unmap %u", e->window);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (e->event == e->window) log_line("size %u %u %u", e->window, e->width, e->height);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (recorder.is_name(e->atom)) recorder.log_name(e->window);
        } else if (type == shape_notify) {
            const auto* e = reinterpret_cast<xcb_shape_notify_event_t*>(event);
            if (e->shape_kind == XCB_SHAPE_SK_BOUNDING)
                log_line("shape %u %d %d %d %u %u %06x %s", e->affected_window, e->shaped ? 1 : 0, e->extents_x,
                         e->extents_y, e->extents_width, e->extents_height, recorder.centre_colour(e->affected_window),
                         recorder.place(e->affected_window).c_str());
        }
        std::free(event);
    }
    return 0;
}
