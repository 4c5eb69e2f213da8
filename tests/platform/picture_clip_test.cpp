// Tests of the picture clip: the 4 x 4 cut, its rounding, empty cells and replacing the picture.
#include "platform/picture_clip.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <numeric>

namespace kv {
namespace {

struct CutCase {
    const char* name;
    QSize size;
    // Expected, from the nearest pixel of i * side / 4 with a half going up.
    std::array<int, 4> col_widths;
    std::array<int, 4> row_heights;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

QRgb cell_colour(int n) { return qRgb(10 + 15 * n, 255 - 15 * n, (n * 97) % 256); }

// Paints the region where each cell is expected in that cell's own colour.
QImage painted_grid(const CutCase& c) {
    QImage picture(c.size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    int top = 0;
    for (int row = 0; row < 4; ++row) {
        int left = 0;
        for (int col = 0; col < 4; ++col) {
            painter.fillRect(left, top, c.col_widths[col], c.row_heights[row],
                             QColor(cell_colour(row * 4 + col)));
            left += c.col_widths[col];
        }
        top += c.row_heights[row];
    }
    return picture;
}

class PictureClipCut : public testing::TestWithParam<CutCase> {};

TEST_P(PictureClipCut, CellsTileThePictureWithTheirOwnPixels) {
    const CutCase& c = GetParam();
    ASSERT_EQ(std::accumulate(c.col_widths.begin(), c.col_widths.end(), 0), c.size.width());
    ASSERT_EQ(std::accumulate(c.row_heights.begin(), c.row_heights.end(), 0), c.size.height());

    PictureClip clip;
    clip.set_picture(painted_grid(c));
    for (int n = 0; n < PictureClip::Cells; ++n) {
        SCOPED_TRACE(testing::Message() << "cell " << n);
        const QImage cell = clip.cell(n);
        const QSize expected(c.col_widths[n % 4], c.row_heights[n / 4]);
        if (expected.isEmpty()) {
            EXPECT_TRUE(cell.isNull());
            continue;
        }
        ASSERT_EQ(cell.size(), expected);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                ASSERT_EQ(cell.pixel(x, y), cell_colour(n)) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureClipCut,
    testing::Values(CutCase{"multiple_of_four", {16, 12}, {4, 4, 4, 4}, {3, 3, 3, 3}},
                    // Edges 0, 3, 5, 8, 10 (2.5 and 7.5 go up) and 0, 2, 4, 5, 7.
                    CutCase{"halves_round_up", {10, 7}, {3, 2, 3, 2}, {2, 2, 1, 2}},
                    CutCase{"narrow_strip", {6, 2}, {2, 1, 2, 1}, {1, 0, 1, 0}},
                    CutCase{"three_by_five", {3, 5}, {1, 1, 0, 1}, {1, 2, 1, 1}},
                    CutCase{"one_pixel", {1, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}},
                    CutCase{"game_sized", {480, 321}, {120, 120, 120, 120}, {80, 81, 80, 80}}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(PictureClip, WithoutAPictureEveryCellIsNull) {
    PictureClip clip;
    EXPECT_FALSE(clip.has_picture());
    for (int n = 0; n < PictureClip::Cells; ++n)
        EXPECT_TRUE(clip.cell(n).isNull()) << "cell " << n;
}

TEST(PictureClip, ANewPictureReplacesTheOld) {
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(80, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);

    PictureClip clip;
    clip.set_picture(red);
    clip.set_picture(blue);
    EXPECT_TRUE(clip.has_picture());
    const QImage cell = clip.cell(15);
    EXPECT_EQ(cell.size(), QSize(20, 5));
    EXPECT_EQ(cell.pixel(0, 0), QColor(Qt::blue).rgb());

    clip.set_picture(QImage());
    EXPECT_FALSE(clip.has_picture());
    EXPECT_TRUE(clip.cell(0).isNull());
}

TEST(PictureClip, CuttingTwiceGivesTheSameCellsAndLeavesThePictureAlone) {
    PictureClip clip;
    clip.set_picture(painted_grid({"", {10, 7}, {3, 2, 3, 2}, {2, 2, 1, 2}}));
    for (int n = 0; n < PictureClip::Cells; ++n)
        EXPECT_EQ(clip.cell(n), clip.cell(n)) << "cell " << n;

    // Drawing on a handed-out cell must not reach the held picture.
    QImage cell = clip.cell(0);
    cell.fill(Qt::white);
    EXPECT_EQ(clip.cell(0).pixel(0, 0), cell_colour(0));
}

}  // namespace
}  // namespace kv
