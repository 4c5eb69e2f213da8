// Game control: start and restart, tile clicks, the win and its time report, the hidden code.
#include "game/game.h"

#include <algorithm>
#include <cassert>

#include "game/texts.h"

namespace kv {

void Game::start(RandomSource& random, std::int64_t now) {
    started_ = true;
    board_.mix_tiles(random);
    board_.place_tiles(started_, secret_on_);
    start_time_ = now;
}

ClickResult Game::click(int tile) {
    assert(tile >= 1 && tile <= 16);
    if (!started_) return ClickResult::NotStarted;
    board_.set_click(board_.tile_row(tile), board_.tile_col(tile));
    board_.move_tiles();
    if (!board_.solved()) return ClickResult::Played;
    started_ = false;
    return ClickResult::Won;
}

std::string Game::report(std::int64_t now) const {
    // A clock set back during the game must not give a negative time.
    return win_report(std::max<std::int64_t>(0, now - start_time_));
}

bool Game::key_press(int code) {
    key_buf_ += std::to_string(code);
    if (key_buf_.size() < 10) return false;
    key_buf_.erase(0, key_buf_.size() - 10);
    return key_buf_ == kHiddenCode;
}

std::string win_report(std::int64_t elapsed_seconds) {
    const char cr = '\r';
    std::string text = texts::kReportCongratulation;
    text += cr;
    text += cr;
    text += texts::kReportYourTime;
    text += cr;
    text += std::to_string(elapsed_seconds % 60) + texts::kReportSeconds + cr;
    text += std::to_string(elapsed_seconds / 60 % 60) + texts::kReportMinutes + cr;
    text += std::to_string(elapsed_seconds / 3600) + texts::kReportHours;
    return text;
}

}  // namespace kv
