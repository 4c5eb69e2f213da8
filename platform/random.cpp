// Random numbers reseeded from the high-resolution clock.
#include "platform/random.h"

#include <chrono>

namespace kv {

void ClockSeededRandom::reseed() {
    engine_.seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

// The top 53 bits make a double strictly below 1; uniform_real_distribution may round up to 1.
double ClockSeededRandom::next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

}  // namespace kv
