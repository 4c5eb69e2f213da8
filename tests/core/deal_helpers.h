// Random sources for tests: one that deals a chosen order, one seeded for many deals.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/random.h"

namespace kv::testing {

// Yields, for tiles 1 to 15 in turn, a number that lands on the position the test
// chose for that tile: deals exactly the given order (positions 1 to 15).
class ScriptedDeal final : public RandomSource {
public:
    explicit ScriptedDeal(const std::array<int, 15>& tiles_by_position) {
        std::array<int, 16> position_of{};
        for (int p = 1; p <= 15; ++p) position_of[tiles_by_position[p - 1]] = p;
        for (int t = 1; t <= 15; ++t) draws_.push_back((position_of[t] - 0.5) / 15.0);
    }
    void reseed() override {
        ++reseeds;
        next_ = 0;
    }
    double next() override { return draws_.at(next_++ % draws_.size()); }
    int reseeds = 0;

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

// A seeded stream that goes on across reseeds, so that every deal differs.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    void reseed() override {}
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

inline constexpr std::array<int, 15> kInOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace kv::testing
