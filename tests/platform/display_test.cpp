// The display check before Qt starts: which platforms it asks about, and what it says.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/display.h"

namespace kv {
namespace {

// The three variables the check reads, set for one case and put back afterwards.
class Environment {
public:
    // A variable that is not set leaves its entry empty, which keeps it distinct from one set to
    // an empty string.
    Environment() {
        for (int i = 0; i < 3; ++i)
            if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
    }
    ~Environment() {
        for (int i = 0; i < 3; ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value removes the variable, while "" sets it to nothing; the cases no_display and
    // empty_display need both.
    static void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[3] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    // Holds copies, because the pointer getenv returns may not outlive a later setenv or unsetenv.
    std::optional<std::string> saved_[3];
};

// A display that no server holds, as the X servers mark theirs.
std::string unused_display() {
    struct stat info;
    for (int n = 400;; ++n) {
        const std::string number = std::to_string(n);
        // Both the lock file and the socket must be missing. If 400 has either one, 401 is tried
        // next, and so on without an upper limit.
        if (::stat(("/tmp/.X" + number + "-lock").c_str(), &info) != 0 &&
            ::stat(("/tmp/.X11-unix/X" + number).c_str(), &info) != 0)
            return ':' + number;
    }
}

TEST(DisplayCheck, AsksOnlyWhereQtWouldUseAnXDisplayAndNamesTheOneItCannotReach) {
    // Must outlive the table below, whose rows keep pointers into this string.
    const std::string unused = unused_display();
    struct Case {
        const char* name;
        const char* platform;
        const char* display;
        const char* wayland;
        const char* says;  // nullptr: left to Qt
    };
    const Case cases[] = {
        {"offscreen", "offscreen", nullptr, nullptr, nullptr},
        {"wayland_named", "wayland", nullptr, nullptr, nullptr},
        {"wayland_alone_is_no_x_display", nullptr, nullptr, "wayland-0", "дисплея X: переменная DISPLAY"},
        {"xcb_named_with_wayland_only", "xcb", nullptr, "wayland-0", "DISPLAY"},
        {"no_display", nullptr, nullptr, nullptr, "DISPLAY"},
        {"empty_display", nullptr, "", nullptr, "DISPLAY"},
        {"no_server", nullptr, unused.c_str(), nullptr, unused.c_str()},
        {"no_server_xcb_named", "xcb", unused.c_str(), nullptr, unused.c_str()},
    };
    // Its destructor puts the variables back even when an ASSERT leaves the test early.
    Environment restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment::set("QT_QPA_PLATFORM", c.platform);
        Environment::set("DISPLAY", c.display);
        Environment::set("WAYLAND_DISPLAY", c.wayland);
        const std::optional<std::string> problem = unreachable_display();
        // A null says expects no problem at all, so the search below runs only where there is text
        // to find.
        ASSERT_EQ(problem.has_value(), c.says != nullptr);
        if (problem) {
            // Only a part of the message is looked for, such as ":400" when that is the unused
            // display.
            EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
        }
    }
}

}  // namespace
}  // namespace kv
