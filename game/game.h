// Game control: start and restart, tile clicks, the win and its time report, the hidden code.
#pragma once

#include <cstdint>
#include <string>

#include "game/board.h"

namespace kv {

// The ten characters that, typed as decimal character codes one after another, make
// the next layout come out solved: "6", "2", "7", "9" and Enter.
inline constexpr char kHiddenCode[] = "5450555713";

enum class ClickResult {
    NotStarted,  // no game since the program began: the player needs the hint
    Played,      // the move, if any, is made and the board is not solved
    Won,         // the board is solved and the game is over
};

class Game {
public:
    const Board& board() const { return board_; }
    bool started() const { return started_; }
    bool secret_on() const { return secret_on_; }
    const std::string& key_buf() const { return key_buf_; }

    // Start-up: the deal that is never shown, then the tiles in order.
    void mix_tiles(RandomSource& random) { board_.mix_tiles(random); }
    void place_tiles() { board_.place_tiles(started_, secret_on_); }
    void forget_secret() { secret_on_ = false; }

    // Start, or Restart once the player has agreed: deals anew and lays the tiles out,
    // solved if the hidden code asked for it. now is in seconds.
    void start(RandomSource& random, std::int64_t now);

    // A click on tile 1 to 16 of a running game moves what it can, then tests the board.
    // Precondition: 1 <= tile <= 16.
    ClickResult click(int tile);

    // The report of a game won now, in seconds like start().
    std::string report(std::int64_t now) const;

    // One typed character; true when the hidden code has just been typed. The caller
    // tells the player, then calls arm_secret().
    bool key_press(int code);
    void arm_secret() { secret_on_ = true; }

private:
    Board board_;
    bool started_ = false;
    std::int64_t start_time_ = 0;
    std::string key_buf_;
    bool secret_on_ = false;
};

// The text the winner reads: seconds and minutes 0 to 59, then all the whole hours.
std::string win_report(std::int64_t elapsed_seconds);

}  // namespace kv
