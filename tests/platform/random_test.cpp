// The deal's random source: reseeded at every deal, so deals made in one second differ.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

std::vector<double> draws_after_reseed(RandomSource& random) {
    random.reseed();
    std::vector<double> out;
    for (int i = 0; i < 15; ++i) out.push_back(random.next());
    return out;
}

TEST(ClockSeededRandom, TwoReseedsInARowGiveDifferentStreamsOfNumbersBelowOne) {
    ClockSeededRandom random;
    const std::vector<double> first = draws_after_reseed(random);
    const std::vector<double> second = draws_after_reseed(random);
    EXPECT_NE(first, second);
    for (const double x : first) {
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

}  // namespace
}  // namespace kv
