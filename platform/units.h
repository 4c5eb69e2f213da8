// Window units: twips, and the run time's rounding of a float to a 16-bit integer.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace kv {

// 1,440 twips to the inch at 96 logical dots per inch.
inline constexpr int kTwipsPerPixel = 15;

constexpr double px_to_twips(double px) { return px * kTwipsPerPixel; }

// Positions are kept in twips and turned into pixels once, at the widget.
inline int twips_to_px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// The nearest whole number, a half going to the even neighbour (100.5 gives 100,
// 101.5 gives 102); nothing when it does not fit 16 bits.
inline std::optional<std::int16_t> to_int16(double x) {
    const double r = std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

}  // namespace kv
