// Small helpers for speaking to the X server through xcb: replies freed on their own, atoms by name.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kv::xcb {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// xcb hands out each reply to be freed with free().
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace kv::xcb
