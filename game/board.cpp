// The board of the fifteen puzzle: the deal, the layout and the tile moves.
#include "game/board.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace kv {

bool even_deal(const std::array<std::int16_t, 17>& order) {
    // Sliding a tile across a row keeps the permutation of the fifteen tiles; sliding
    // one along a column turns it by a cycle of four, an odd one, and moves the gap a
    // row. So with the gap back in the last cell the permutation is even after any
    // play, and every even one can be reached: counting inversions tells them apart.
    int inversions = 0;
    for (int i = 1; i <= 15; ++i)
        for (int j = i + 1; j <= 15; ++j)
            if (order[i] > order[j]) ++inversions;
    return inversions % 2 == 0;
}

void Board::mix_tiles(RandomSource& random) {
    random.reseed();
    order_.fill(0);
    for (std::int16_t t = 1; t <= 15; ++t) {
        int p = 0;
        do {
            p = 1 + static_cast<int>(std::floor(random.next() * 15));
        } while (order_[p] != 0);
        order_[p] = t;
    }
    order_[16] = kGap;
    // About half of all deals cannot be solved. Exchanging two tiles makes an odd deal
    // even, and pairs each odd deal with one even one, so deals stay uniform over the
    // solvable ones.
    if (!even_deal(order_)) std::swap(order_[14], order_[15]);
}

void Board::place_tiles(bool started, bool& secret_on) {
    int i = 0;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            ++i;
            const std::int16_t t = (!started || secret_on) ? static_cast<std::int16_t>(i) : order_[i];
            board_[r][c] = t;
            tile_col_[t] = static_cast<std::int16_t>(c);
            tile_row_[t] = static_cast<std::int16_t>(r);
            tile_left_[t] = cell_left(c);
            tile_top_[t] = cell_top(r);
        }
    }
    secret_on = false;
}

void Board::move_tiles() {
    for (std::int16_t c = 1; c <= 4; ++c) {
        if (board_[click_row_][c] == kGap) {
            blank_row_ = click_row_;
            blank_col_ = c;
            shift_row();
            return;
        }
    }
    for (std::int16_t r = 1; r <= 4; ++r) {
        if (board_[r][click_col_] == kGap) {
            blank_row_ = r;
            blank_col_ = click_col_;
            shift_col();
            return;
        }
    }
}

void Board::shift_row() {
    const int step = blank_col_ < click_col_ ? 1 : -1;
    // The gap walks toward the clicked tile, taking each neighbour's place in turn.
    for (int i = blank_col_; i != click_col_; i += step) {
        const int j = i + step;
        const std::int16_t a = board_[click_row_][i];
        const std::int16_t b = board_[click_row_][j];
        std::swap(tile_col_[a], tile_col_[b]);
        std::swap(tile_left_[a], tile_left_[b]);
        board_[click_row_][i] = b;
        board_[click_row_][j] = a;
    }
}

void Board::shift_col() {
    const int step = blank_row_ < click_row_ ? 1 : -1;
    for (int i = blank_row_; i != click_row_; i += step) {
        const int j = i + step;
        const std::int16_t a = board_[i][click_col_];
        const std::int16_t b = board_[j][click_col_];
        std::swap(tile_row_[a], tile_row_[b]);
        std::swap(tile_top_[a], tile_top_[b]);
        board_[i][click_col_] = b;
        board_[j][click_col_] = a;
    }
}

bool Board::solved() const {
    int position = 0;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (board_[r][c] != ++position) return false;
    return true;
}

std::string Board::invariant_violation() const {
    std::array<int, 17> seen{};
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            const int t = board_[r][c];
            if (t < 1 || t > 16)
                return "cell " + std::to_string(r) + "," + std::to_string(c) + " holds " + std::to_string(t);
            if (++seen[t] > 1) return "tile " + std::to_string(t) + " stands twice";
        }
    }
    for (int t = 1; t <= 16; ++t) {
        const int r = tile_row_[t], c = tile_col_[t];
        if (r < 1 || r > 4 || c < 1 || c > 4 || board_[r][c] != t)
            return "tile " + std::to_string(t) + " is recorded at " + std::to_string(r) + "," + std::to_string(c);
        if (tile_left_[t] != cell_left(c) || tile_top_[t] != cell_top(r))
            return "tile " + std::to_string(t) + " is drawn off its cell";
    }
    return {};
}

std::string Board::grid() const {
    std::ostringstream out;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            const int t = board_[r][c];
            if (t == kGap)
                out << " ..";
            else
                out << (t < 10 ? "  " : " ") << t;
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace kv
