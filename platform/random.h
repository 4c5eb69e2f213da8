// Random numbers for the deal: a source the game reseeds at every deal.
#pragma once

#include <random>

namespace kv {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

// Reseeded from a high-resolution clock, so two deals within one second differ.
class ClockSeededRandom final : public RandomSource {
public:
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 engine_{};
};

}  // namespace kv
