// The board of the fifteen puzzle: the deal, the layout and the tile moves.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

#include "platform/random.h"

namespace kv {

// Tile t (1 to 16) belongs at row 1 + (t - 1) / 4, column 1 + (t - 1) % 4; tile 16 is
// the gap's own piece. Rows, columns and positions count from 1, as the game has
// always counted them; index 0 of every array is unused.
inline constexpr std::int16_t kGap = 16;

// Cells are 1,200 twips apart, the first one 360 twips from the client area's corner.
inline constexpr int kCellPitch = 1200;
inline constexpr int kBoardMargin = 360;
inline constexpr int kTileSide = 1180;
// The whole-picture image over the board: every cell and gap, and 10 twips beyond the last.
inline constexpr int kWholePictureSide = 4790;

constexpr std::int16_t cell_left(int col) { return static_cast<std::int16_t>((col - 1) * kCellPitch + kBoardMargin); }
constexpr std::int16_t cell_top(int row) { return static_cast<std::int16_t>((row - 1) * kCellPitch + kBoardMargin); }

class Board {
public:
    // Deals tiles 1 to 15 into positions 1 to 15 at random, the gap into 16. Only
    // solvable deals are kept (see the body).
    void mix_tiles(RandomSource& random);

    // Lays all sixteen tiles out: in order while no game runs or when the hidden code
    // asks for it, else as dealt. Uses up the hidden code.
    void place_tiles(bool started, bool& secret_on);

    // Slides the tiles between the clicked one and the gap, when the gap lies in the
    // clicked tile's row (searched first) or column, one cell toward the gap.
    void move_tiles();

    // The clicked tile's cell, set before move_tiles. Precondition: both 1 to 4.
    void set_click(std::int16_t row, std::int16_t col) {
        assert(row >= 1 && row <= 4 && col >= 1 && col <= 4);
        click_row_ = row;
        click_col_ = col;
    }

    // Every row r, column c holds (r - 1) * 4 + c.
    bool solved() const;

    std::int16_t at(int row, int col) const { return board_[row][col]; }
    std::int16_t order(int position) const { return order_[position]; }
    std::int16_t tile_row(int tile) const { return tile_row_[tile]; }
    std::int16_t tile_col(int tile) const { return tile_col_[tile]; }
    std::int16_t tile_left(int tile) const { return tile_left_[tile]; }
    std::int16_t tile_top(int tile) const { return tile_top_[tile]; }
    std::int16_t blank_row() const { return blank_row_; }
    std::int16_t blank_col() const { return blank_col_; }

    // What breaks the board's invariants, or empty when they hold: each tile once, and
    // the tile records agree with the board and the cell geometry.
    std::string invariant_violation() const;

    // The board as a 4 x 4 grid of tile numbers, the gap as "..", for failure messages.
    std::string grid() const;

private:
    void shift_row();
    void shift_col();

    std::array<std::array<std::int16_t, 5>, 5> board_{};
    std::array<std::int16_t, 17> order_{};
    std::int16_t click_col_ = 0;
    std::int16_t click_row_ = 0;
    std::int16_t blank_col_ = 0;
    std::int16_t blank_row_ = 0;
    std::array<std::int16_t, 17> tile_col_{};
    std::array<std::int16_t, 17> tile_row_{};
    std::array<std::int16_t, 17> tile_left_{};
    std::array<std::int16_t, 17> tile_top_{};
};

// True when tiles 1 to 15 in positions 1 to 15 stand in an even permutation of their
// order, which with the gap in the last cell is exactly when the deal can be solved.
bool even_deal(const std::array<std::int16_t, 17>& order);

}  // namespace kv
