// Tests of the picture clip: the 4 x 4 cut, its rounding, pictures too small to cut and replacing the picture.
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
            painter.fillRect(left, top, c.col_widths[col], c.row_heights[row], QColor(cell_colour(row * 4 + col)));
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
        ASSERT_EQ(cell.size(), expected);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                ASSERT_EQ(cell.pixel(x, y), cell_colour(n)) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureClipCut,
                         testing::Values(CutCase{"multiple_of_four", {16, 12}, {4, 4, 4, 4}, {3, 3, 3, 3}},
                                         // Edges 0, 3, 5, 8, 10 (2.5 and 7.5 go up) and 0, 2, 4, 5, 7.
                                         CutCase{"halves_round_up", {10, 7}, {3, 2, 3, 2}, {2, 2, 1, 2}},
                                         CutCase{"game_sized", {480, 321}, {120, 120, 120, 120}, {80, 81, 80, 80}}),
                         [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

struct TinyCase {
    const char* name;
    QSize size;
};

void PrintTo(const TinyCase& c, std::ostream* out) { *out << c.name; }

// Every pixel its own colour.
QImage pixel_grid(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, cell_colour(y * size.width() + x));
    return picture;
}

// The pixel along a side under a point at fraction u (0 to 1) across cell i: on a side of
// 4 pixels or more, the cell's own pixels as the cut rounds them; on a shorter one, the
// pixel under that point of the cell's quarter of the side.
int source_pixel(int i, double u, int side) {
    if (side < 4) return int((i + u) * side / 4);
    const auto edge = [&](int k) { return int((2LL * k * side + 4) / 8); };
    return edge(i) + int(u * (edge(i + 1) - edge(i)));
}

class PictureClipTiny : public testing::TestWithParam<TinyCase> {};

TEST_P(PictureClipTiny, EveryCellShowsThePixelsUnderItsQuarterUnblended) {
    const QSize size = GetParam().size;
    const QImage picture = pixel_grid(size);
    PictureClip clip;
    clip.set_picture(picture);
    for (int n = 0; n < PictureClip::Cells; ++n) {
        SCOPED_TRACE(testing::Message() << "cell " << n);
        const QImage cell = clip.cell(n);
        ASSERT_FALSE(cell.isNull());
        // Eight points across and down each cell, at the middles of its eighths.
        for (int j = 0; j < 8; ++j) {
            for (int k = 0; k < 8; ++k) {
                const double u = (k + 0.5) / 8, v = (j + 0.5) / 8;
                const QRgb expected =
                    picture.pixel(source_pixel(n % 4, u, size.width()), source_pixel(n / 4, v, size.height()));
                ASSERT_EQ(cell.pixel(int(u * cell.width()), int(v * cell.height())), expected)
                    << "at " << u << ", " << v;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureClipTiny,
                         testing::Values(TinyCase{"one_pixel", {1, 1}}, TinyCase{"two_by_two", {2, 2}},
                                         TinyCase{"three_by_three", {3, 3}}, TinyCase{"narrow_strip", {6, 2}},
                                         TinyCase{"three_by_five", {3, 5}}, TinyCase{"one_pixel_column", {1, 40}}),
                         [](const testing::TestParamInfo<TinyCase>& info) { return std::string(info.param.name); });

TEST(PictureClip, ATwoByTwoPicturesTopLeftPixelFillsTheFourTopLeftCells) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(200, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 200, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 200));
    picture.setPixel(1, 1, qRgb(200, 200, 0));
    PictureClip clip;
    clip.set_picture(picture);
    for (const int n : {0, 1, 4, 5}) {
        const QImage cell = clip.cell(n);
        for (const QPoint at : {QPoint(0, 0), QPoint(cell.width() - 1, cell.height() - 1)})
            EXPECT_EQ(cell.pixel(at), qRgb(200, 0, 0)) << "cell " << n;
    }
    EXPECT_EQ(clip.cell(15).pixel(0, 0), qRgb(200, 200, 0));
}

TEST(PictureClip, WithoutAPictureEveryCellIsNull) {
    PictureClip clip;
    EXPECT_FALSE(clip.has_picture());
    for (int n = 0; n < PictureClip::Cells; ++n) EXPECT_TRUE(clip.cell(n).isNull()) << "cell " << n;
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
    for (int n = 0; n < PictureClip::Cells; ++n) EXPECT_EQ(clip.cell(n), clip.cell(n)) << "cell " << n;

    // Drawing on a handed-out cell must not reach the held picture.
    QImage cell = clip.cell(0);
    cell.fill(Qt::white);
    EXPECT_EQ(clip.cell(0).pixel(0, 0), cell_colour(0));
}

}  // namespace
}  // namespace kv
