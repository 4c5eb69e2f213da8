// The board: the start-up layout, the deal and its fairness, and the tile moves.
#include "game/board.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "deal_helpers.h"

namespace kv {
namespace {

using testing::kInOrder;
using testing::ScriptedDeal;
using testing::SeededRandom;

// Checks how the board lays out its tiles, how a draw becomes a solvable deal, and how a click
// slides tiles toward the gap. A test feeds a random source to mix_tiles, calls place_tiles to lay
// the tiles, and then clicks; the helpers bundle those calls. Tile 16 stands for the gap, and
// rows, columns and positions count from 1. Scripted sources give exact orders to compare, while a
// seeded stream drives the statistical check and the long game.
Board running_board(const std::array<int, 15>& deal) {
    Board board;
    ScriptedDeal random(deal);
    board.mix_tiles(random);
    // place_tiles takes the flag by reference and clears it, so it has to be a variable; false
    // asks for the dealt order instead of the home order.
    bool secret_on = false;
    board.place_tiles(true, secret_on);
    return board;
}

std::array<int, 16> cells(const Board& board) {
    std::array<int, 16> out{};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) out[(r - 1) * 4 + c - 1] = board.at(r, c);
    return out;
}

// Plays one click on a tile wherever it now stands. The cell is looked up afresh because earlier
// clicks may have moved the tile, and set_click must come before move_tiles, which takes no
// arguments and works from the cell set there.
void click(Board& board, int tile) {
    board.set_click(board.tile_row(tile), board.tile_col(tile));
    board.move_tiles();
}

// The deal is far from order, so a solved board shows that place_tiles ignores it when the first
// argument is false. The flag is cleared on this path too.
TEST(BoardLayout, StartUpLaysTilesInTheirHomeCellsWhateverWasDealt) {
    Board board;
    ScriptedDeal random({15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    board.mix_tiles(random);
    bool secret_on = true;
    board.place_tiles(false, secret_on);

    EXPECT_TRUE(board.solved()) << board.grid();
    EXPECT_FALSE(secret_on);
    EXPECT_EQ(board.invariant_violation(), "");
    for (int t = 1; t <= 16; ++t) {
        // Cells are 1200 apart and start at 360: tile 7 has column index 6 % 4 = 2 and row index 6
        // / 4 = 1, so its left is 2760 and its top 1560.
        EXPECT_EQ(board.tile_left(t), 360 + 1200 * ((t - 1) % 4)) << "tile " << t;
        EXPECT_EQ(board.tile_top(t), 360 + 1200 * ((t - 1) / 4)) << "tile " << t;
    }
    EXPECT_EQ(board.tile_left(16), 3960);
    EXPECT_EQ(board.tile_top(16), 3960);
}

TEST(BoardLayout, HiddenCodeLaysOneRunningGameInOrder) {
    Board board;
    ScriptedDeal random({2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14});
    board.mix_tiles(random);
    bool secret_on = true;
    board.place_tiles(true, secret_on);
    EXPECT_TRUE(board.solved()) << board.grid();
    EXPECT_FALSE(secret_on) << "the code is used up by one layout";

    // The flag is now false, and the reseed in mix_tiles rewinds the script, so the same deal
    // comes out again and this time reaches the board.
    board.mix_tiles(random);
    board.place_tiles(true, secret_on);
    EXPECT_FALSE(board.solved()) << board.grid();
    EXPECT_EQ(board.at(1, 1), 2);
    EXPECT_EQ(board.invariant_violation(), "");
}

struct DealCase {
    const char* name;
    std::array<int, 15> drawn;
    std::array<int, 15> dealt;
};

void PrintTo(const DealCase& c, std::ostream* out) { *out << c.name; }

// The leading colons matter: inside kv the plain name testing means kv::testing, the helpers'
// namespace, and not GoogleTest's.
class ScriptedDeals : public ::testing::TestWithParam<DealCase> {};

TEST_P(ScriptedDeals, OddDealsExchangeTheirLastTwoTiles) {
    const DealCase& c = GetParam();
    Board board;
    ScriptedDeal random(c.drawn);
    board.mix_tiles(random);
    EXPECT_EQ(random.reseeds, 1) << "every deal reseeds first";
    for (int p = 1; p <= 15; ++p) EXPECT_EQ(board.order(p), c.dealt[p - 1]) << "position " << p;
    EXPECT_EQ(board.order(16), 16);
}

// An inversion is a larger tile ahead of a smaller one. Exchanging 1 and 2 makes one, so that deal
// is odd and its closing 14, 15 become 15, 14. The reversed order has 15 * 14 / 2 = 105, odd
// again, and its closing 2, 1 become 1, 2. The cycle 2, 3, 1 has two inversions and stays.
INSTANTIATE_TEST_SUITE_P(Deals, ScriptedDeals,
                         ::testing::Values(DealCase{"in_order_is_kept", kInOrder, kInOrder},
                                           DealCase{"one_exchange_is_mended",
                                                    {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                                    {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14}},
                                           DealCase{"reversed_is_odd_and_mended",
                                                    {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                                    {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 1, 2}},
                                           DealCase{"even_three_cycle_is_kept",
                                                    {2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                                    {2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Deals, EveryDealIsASolvablePermutationAndDealsAreUniform) {
    constexpr int kDeals = 60000;
    // reseed does nothing in this source, so the stream runs on from deal to deal; a source that
    // restarted would repeat one deal 60000 times.
    SeededRandom random(20261222);
    Board board;
    std::array<std::array<int, 16>, 16> tile_at_position{};  // [position][tile]
    std::map<std::pair<int, int>, int> last_two;
    for (int n = 0; n < kDeals; ++n) {
        board.mix_tiles(random);
        std::array<std::int16_t, 17> order{};
        std::array<bool, 17> seen{};
        for (int p = 1; p <= 16; ++p) {
            order[p] = board.order(p);
            // The range checks come before the lookup because order[p] is the index into seen;
            // ASSERT leaves the test before a bad value could read outside the array.
            ASSERT_GE(order[p], 1);
            ASSERT_LE(order[p], 16);
            ASSERT_FALSE(seen[order[p]]) << "tile " << order[p] << " dealt twice";
            seen[order[p]] = true;
        }
        ASSERT_EQ(order[16], 16);
        ASSERT_TRUE(even_deal(order)) << "deal " << n << " cannot be solved";
        for (int p = 1; p <= 15; ++p) ++tile_at_position[p][order[p]];
        ++last_two[{order[14], order[15]}];
    }

    // Chi-square against a uniform spread; the limits are the 0.1% points, and the
    // stream is seeded, so the test is exact and repeatable.
    for (int p = 1; p <= 15; ++p) {
        const double expected = kDeals / 15.0;
        double chi2 = 0;
        for (int t = 1; t <= 15; ++t)
            chi2 += (tile_at_position[p][t] - expected) * (tile_at_position[p][t] - expected) / expected;
        EXPECT_LT(chi2, 36.1) << "position " << p;  // 14 degrees of freedom
    }
    // The mended positions must not favour any ordered pair of tiles.
    ASSERT_EQ(last_two.size(), 210u);
    const double expected = kDeals / 210.0;
    double chi2 = 0;
    // The map holds only pairs that came up, so a pair that was not dealt would add nothing to
    // this sum; the size check has to come first to rule that out.
    for (const auto& [pair, count] : last_two) chi2 += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi2, 279.0);  // 209 degrees of freedom
}

// blank_row and blank_col are not where the gap ends up in after. They give its cell before the
// last click that moved tiles: one click on 15 takes the gap to (4, 3), while the pair expected is
// (4, 4).
struct MoveCase {
    const char* name;
    std::array<int, 15> deal;
    std::vector<int> clicks;    // the last one is the click under test
    std::array<int, 16> after;  // row by row, 16 is the gap
    int blank_row;
    int blank_col;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, SlideTilesTowardTheGap) {
    const MoveCase& c = GetParam();
    Board board = running_board(c.deal);
    for (const int tile : c.clicks) click(board, tile);
    EXPECT_EQ(cells(board), c.after) << board.grid();
    EXPECT_EQ(board.blank_row(), c.blank_row);
    EXPECT_EQ(board.blank_col(), c.blank_col);
    EXPECT_EQ(board.invariant_violation(), "") << board.grid();
}

// In the column 2 case, clicking 4 brings the gap from (4, 4) up to (1, 4), clicking 2 brings it
// left to (1, 2), and clicking 14 lifts 6, 10 and 14 by one row, leaving the gap at (4, 2). The
// out-of-line case plays 15 first, so the gap is at (4, 3) when tile 1 is clicked.
INSTANTIATE_TEST_SUITE_P(Board, Moves,
                         ::testing::Values(MoveCase{"three_tiles_right_along_row_4",
                                                    {1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 5, 9, 2},
                                                    {5},
                                                    {1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 5, 9, 2},
                                                    4,
                                                    4},
                                           MoveCase{"three_tiles_up_column_2",
                                                    kInOrder,
                                                    {4, 2, 14},
                                                    {1, 6, 2, 3, 5, 10, 7, 4, 9, 14, 11, 8, 13, 16, 15, 12},
                                                    1,
                                                    2},
                                           MoveCase{"three_tiles_down_column_4",
                                                    kInOrder,
                                                    {4},
                                                    {1, 2, 3, 16, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12},
                                                    4,
                                                    4},
                                           MoveCase{"neighbour_exchanges_two_cells",
                                                    kInOrder,
                                                    {15},
                                                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15},
                                                    4,
                                                    4},
                                           MoveCase{"tile_out_of_line_changes_nothing",
                                                    kInOrder,
                                                    {15, 1},
                                                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15},
                                                    4,
                                                    4},
                                           MoveCase{"clicking_the_gap_changes_nothing",
                                                    kInOrder,
                                                    {16},
                                                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                                                    4,
                                                    4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Moves, InvariantsHoldThroughALongGame) {
    SeededRandom random(7);
    Board board;
    board.mix_tiles(random);
    bool secret_on = false;
    board.place_tiles(true, secret_on);
    for (int n = 0; n < 5000; ++n) {
        // next gives at least 0 and less than 1, so the tile is 1 to 15 and not the gap: 0.5 gives
        // 1 + 7 = 8.
        const int tile = 1 + static_cast<int>(random.next() * 15);
        const int gap_row = board.tile_row(16), gap_col = board.tile_col(16);
        const int row = board.tile_row(tile), col = board.tile_col(tile);
        click(board, tile);
        ASSERT_EQ(board.invariant_violation(), "") << "after click " << n << "\n" << board.grid();
        if (row == gap_row || col == gap_col) {
            ASSERT_EQ(board.tile_row(16), row) << "the gap ends where the clicked tile was";
            ASSERT_EQ(board.tile_col(16), col);
        } else {
            ASSERT_EQ(board.tile_row(16), gap_row);
            ASSERT_EQ(board.tile_col(16), gap_col);
        }
    }
}

}  // namespace
}  // namespace kv
