// Game control: start, clicks, the win, the time report and the hidden code.
#include "game/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deal_helpers.h"

namespace kv {
namespace {

using testing::kInOrder;
using testing::ScriptedDeal;

// Plays games through Game and checks what a click answers, what ends a game, and how the win
// report and the hidden code behave. Clicks count only between a start and a win; start deals,
// lays the tiles and takes the time that report later measures from. Typed key codes can arm a
// flag that the next start uses up, laying the tiles in order instead of as dealt. The scripted
// source rewinds at each reseed, so repeated starts in a test draw the same order.
constexpr std::int64_t kTenFifteenForty = 1'800'000'000;  // any moment will do

// Types the keys whose character codes are given.
int type(Game& game, const std::vector<int>& codes) {
    int matches = 0;
    for (const int code : codes) {
        // key_press answers true on the key that completes the code; the loop then arms the flag
        // and goes on, so one list of keys can match more than once.
        if (game.key_press(code)) {
            ++matches;
            game.arm_secret();
        }
    }
    return matches;
}

const std::vector<int> kCodeKeys{'6', '2', '7', '9', 13};

TEST(GameControl, ClicksBeforeTheFirstStartOnlyAskForTheHint) {
    Game game;
    ScriptedDeal random(kInOrder);
    game.mix_tiles(random);
    game.place_tiles();
    for (const int tile : {15, 12, 1}) EXPECT_EQ(game.click(tile), ClickResult::NotStarted);
    EXPECT_TRUE(game.board().solved());
    EXPECT_EQ(game.board().at(4, 4), 16);
}

TEST(GameControl, AWinEndsTheGameAndTheNextStartDealsAgain) {
    Game game;
    ScriptedDeal random({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    game.start(random, kTenFifteenForty);
    ASSERT_TRUE(game.started());
    // This deal leaves the board in order from the start, so the first click on 15 moves it into
    // the gap and the second moves it back, which solves the board.
    EXPECT_EQ(game.click(15), ClickResult::Played);
    EXPECT_EQ(game.click(15), ClickResult::Won);
    EXPECT_FALSE(game.started());
    EXPECT_EQ(game.click(15), ClickResult::NotStarted);
    game.start(random, kTenFifteenForty);
    EXPECT_TRUE(game.started());
    EXPECT_EQ(random.reseeds, 2);
}

// Assertions are on in every build, so a tile number out of range stops the program at once.
TEST(GameControlDeathTest, AClickOnATileOutsideOneToSixteenBreaksItsPrecondition) {
    Game game;
    // EXPECT_DEATH runs the click in a child process and matches its error output against the
    // pattern. No game has been started, so the range check has to come ahead of the NotStarted
    // answer.
    for (const int tile : {0, 17}) EXPECT_DEATH(game.click(tile), "tile >= 1 && tile <= 16") << "tile " << tile;
}

struct SolvedStartClick {
    int tile;
    ClickResult result;
};

void PrintTo(const SolvedStartClick& c, std::ostream* out) { *out << "tile " << c.tile; }

class AfterTheHiddenCode : public ::testing::TestWithParam<SolvedStartClick> {};

TEST_P(AfterTheHiddenCode, StartLaysTheTilesInOrderAndAClickOffRowAndColumnFourWins) {
    Game game;
    // This order has two inversions, so it is kept as drawn and would leave the board unsolved; a
    // solved board after start can only come from the code.
    ScriptedDeal random({3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    ASSERT_EQ(type(game, kCodeKeys), 1);
    game.start(random, kTenFifteenForty);
    ASSERT_TRUE(game.board().solved());
    EXPECT_FALSE(game.secret_on());
    EXPECT_EQ(game.click(GetParam().tile), GetParam().result) << "tile " << GetParam().tile << "\n"
                                                              << game.board().grid();
}

// Tiles 1 to 3, 5 to 7 and 9 to 11 share no row or column with the gap, so clicking them moves
// nothing and the untouched board counts as solved. The six tiles in row or column 4 do slide,
// which spoils the order.
INSTANTIATE_TEST_SUITE_P(
    Tiles, AfterTheHiddenCode,
    ::testing::Values(SolvedStartClick{1, ClickResult::Won}, SolvedStartClick{2, ClickResult::Won},
                      SolvedStartClick{3, ClickResult::Won}, SolvedStartClick{5, ClickResult::Won},
                      SolvedStartClick{6, ClickResult::Won}, SolvedStartClick{7, ClickResult::Won},
                      SolvedStartClick{9, ClickResult::Won}, SolvedStartClick{10, ClickResult::Won},
                      SolvedStartClick{11, ClickResult::Won}, SolvedStartClick{4, ClickResult::Played},
                      SolvedStartClick{8, ClickResult::Played}, SolvedStartClick{12, ClickResult::Played},
                      SolvedStartClick{13, ClickResult::Played}, SolvedStartClick{14, ClickResult::Played},
                      SolvedStartClick{15, ClickResult::Played}));

TEST(GameControl, TheHiddenCodeIsUsedUpByOneStartOnly) {
    Game game;
    ScriptedDeal random({3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    type(game, kCodeKeys);
    game.start(random, kTenFifteenForty);
    EXPECT_TRUE(game.board().solved());
    game.start(random, kTenFifteenForty);
    EXPECT_FALSE(game.board().solved()) << game.board().grid();
}

struct ReportCase {
    const char* name;
    std::int64_t elapsed;
    int seconds;
    int minutes;
    int hours;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class Reports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Reports, TellTheTrueElapsedTime) {
    const ReportCase& c = GetParam();
    const std::string expected = std::string("ПОЗДРАВЛЯЮ ВАС, ВЫ ПОБЕДИЛИ!!!\r\rВаше время: \r") +
                                 std::to_string(c.seconds) + " Сек.\r" + std::to_string(c.minutes) + " Мин.\r" +
                                 std::to_string(c.hours) + " Часов.";
    EXPECT_EQ(win_report(c.elapsed), expected);
}

// Hours do not wrap at 24: 25 * 3600 + 61 seconds read as 25 hours, 1 minute and 1 second. For
// 1190 the parts are 19 minutes, which is 1140, and 50 seconds.
INSTANTIATE_TEST_SUITE_P(Game, Reports,
                         ::testing::Values(ReportCase{"within_the_second_of_the_deal", 0, 0, 0, 0},
                                           ReportCase{"ten_fifteen_forty_to_ten_seventeen_five", 85, 25, 1, 0},
                                           ReportCase{"ten_fifty_thirty_to_eleven_ten_twenty", 1190, 50, 19, 0},
                                           ReportCase{"nine_fifty_nine_fifty_nine_to_ten", 2, 2, 0, 0},
                                           ReportCase{"an_hour_and_a_second", 3601, 1, 0, 1},
                                           ReportCase{"over_midnight", 20, 20, 0, 0},
                                           ReportCase{"a_day_and_more", 25 * 3600 + 61, 1, 1, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameControl, TheReportCountsFromTheStartAndNeverBackward) {
    Game game;
    ScriptedDeal random(kInOrder);
    game.start(random, kTenFifteenForty);
    EXPECT_EQ(game.report(kTenFifteenForty + 85), win_report(85));
    // A clock 30 seconds behind the start would give an elapsed time of -30, which is held at 0.
    EXPECT_EQ(game.report(kTenFifteenForty - 30), win_report(0)) << "the clock was set back";
}

struct KeyCase {
    const char* name;
    std::vector<int> codes;
    int matches;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class HiddenCode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HiddenCode, MatchesTheLastTenCharactersOfTheTypedCodes) {
    Game game;
    EXPECT_EQ(type(game, GetParam().codes), GetParam().matches);
    EXPECT_LE(game.key_buf().size(), 10u);
    EXPECT_EQ(game.secret_on(), GetParam().matches > 0);
}

// The codes are joined as decimal digits: 54, 50, 55, 57 and 13 make 5450555713, ten characters.
// So 5, 4, 50, 55, 57, 13 match as well, and 1545, 0, 55, 57, 13 make 15450555713, whose last ten
// characters are the same. With 'q', which is 113, the last ten are 4505557113 and do not match.
INSTANTIATE_TEST_SUITE_P(
    Game, HiddenCode,
    ::testing::Values(KeyCase{"the_code", {'6', '2', '7', '9', 13}, 1},
                      KeyCase{"anything_typed_before_does_not_matter", {'a', 'x', ' ', '6', '2', '7', '9', 13}, 1},
                      KeyCase{"fewer_than_ten_characters", {'6', '2', '7', '9'}, 0},
                      KeyCase{"a_wrong_last_key", {'6', '2', '7', '9', 'q'}, 0},
                      KeyCase{"twice", {'6', '2', '7', '9', 13, '6', '2', '7', '9', 13}, 2},
                      KeyCase{"made_of_other_codes", {5, 4, 50, 55, 57, 13}, 1},
                      KeyCase{"beginning_inside_an_earlier_code", {1545, 0, 55, 57, 13}, 1},
                      KeyCase{"typed_further", {'6', '2', '7', '9', 13, '1'}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
