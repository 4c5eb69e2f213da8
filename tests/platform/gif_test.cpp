// Tests of loading GIF files: the first frame's colours where the file puts them, and
// frame data that ends early or is damaged, refused. Qt writes no GIF, so each file is
// written here, with an LZW coder of the test's own.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace kv {
namespace {

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr QRgb kTransparent = 0;
const QList<QRgb> kFourColours = {kRed, kGreen, kBlue, kWhite};

struct Frame {
    QRect rect;                          // on the screen
    std::function<int(int, int)> index;  // each pixel's colour index, by x and y in the frame
    QList<QRgb> local_colours = {};      // its own table, if any
    int transparent = -1;                // the graphic control's transparent index
    bool interlaced = false;
    // A damaged frame: how many of its pixels the data holds, and whether the end code follows.
    int pixels_stored = -1;
    bool end_code = true;
};

struct Gif {
    const char* version = "GIF89a";
    QSize screen;
    QList<QRgb> colours;  // the global table
    std::vector<Frame> frames = {};
    bool trailer = true;
};

void put16(QByteArray& out, int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }

// The bits a colour table of this size needs (a table has 2 to 256 entries).
int table_bits(qsizetype size) {
    int bits = 1;
    while ((qsizetype(1) << bits) < size) ++bits;
    return bits;
}

void put_table(QByteArray& out, const QList<QRgb>& colours) {
    if (colours.isEmpty()) return;
    for (QRgb c : colours) out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    out.append(3 * ((qsizetype(1) << table_bits(colours.size())) - colours.size()), '\0');
}

// Every code at one bit more than the minimum code size: a clear code before every few
// pixels keeps the table from growing into longer codes, and any decoder takes that.
QByteArray lzw(int min_size, const std::vector<int>& pixels, bool end_code) {
    const int clear = 1 << min_size, width = min_size + 1;
    const std::size_t group = std::size_t(1) << (min_size - 1);
    QByteArray out;
    std::uint32_t bits = 0;
    int held = 0;
    const auto put = [&](int code) {
        bits |= std::uint32_t(code) << held;
        for (held += width; held >= 8; held -= 8, bits >>= 8) out.append(char(bits & 0xFF));
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % group == 0) put(clear);
        put(pixels[i]);
    }
    if (end_code) put(clear + 1);
    if (held > 0) out.append(char(bits & 0xFF));
    return out;
}

// The pixels in the order the file stores their rows.
std::vector<int> stored_pixels(const Frame& frame) {
    std::vector<int> rows;
    const int height = frame.rect.height();
    if (frame.interlaced) {
        for (auto [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = first; y < height; y += step) rows.push_back(y);
    } else {
        for (int y = 0; y < height; ++y) rows.push_back(y);
    }
    const std::size_t count =
        frame.pixels_stored >= 0 ? std::size_t(frame.pixels_stored) : rows.size() * frame.rect.width();
    std::vector<int> pixels;
    for (std::size_t i = 0; i < count; ++i) {
        const int x = int(i % frame.rect.width()), y = rows[i / frame.rect.width()];
        pixels.push_back(frame.index(x, y));
    }
    return pixels;
}

QByteArray encoded(const Gif& gif) {
    QByteArray out(gif.version);
    put16(out, gif.screen.width());
    put16(out, gif.screen.height());
    out.append(char(gif.colours.isEmpty() ? 0 : 0x80 | (table_bits(gif.colours.size()) - 1))).append(2, '\0');
    put_table(out, gif.colours);
    for (const Frame& frame : gif.frames) {
        if (gif.version == std::string("GIF89a")) {  // graphic control: no delay, and the transparent index
            out.append("\x21\xF9\x04", 3).append(char(frame.transparent >= 0 ? 1 : 0)).append(2, '\0');
            out.append(char(std::max(frame.transparent, 0))).append('\0');
        }
        out.append('\x2C');
        put16(out, frame.rect.x()), put16(out, frame.rect.y());
        put16(out, frame.rect.width()), put16(out, frame.rect.height());
        const QList<QRgb>& colours = frame.local_colours.isEmpty() ? gif.colours : frame.local_colours;
        int flags = frame.interlaced ? 0x40 : 0;
        if (!frame.local_colours.isEmpty()) flags |= 0x80 | (table_bits(colours.size()) - 1);
        out.append(char(flags));
        put_table(out, frame.local_colours);
        const int min_size = std::max(2, table_bits(colours.size()));
        out.append(char(min_size));
        const QByteArray codes = lzw(min_size, stored_pixels(frame), frame.end_code);
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            out.append(char(block.size())).append(block);
        }
        out.append('\0');
    }
    if (gif.trailer) out.append('\x3B');
    return out;
}

// Red top left, green top right, blue bottom left, white bottom right.
Frame quarters(QSize size) {
    const int w = size.width(), h = size.height();
    return {QRect(QPoint(), size), [w, h](int x, int y) { return (x >= w / 2) + 2 * (y >= h / 2); }};
}

Gif quarters_gif(QSize size = {8, 6}) { return {.screen = size, .colours = kFourColours, .frames = {quarters(size)}}; }

using Pixels = std::vector<std::pair<QPoint, QRgb>>;

Pixels quarters_shown(QSize size) {
    const int right = size.width() - 2, bottom = size.height() - 2;
    return {{{1, 1}, kRed}, {{right, 1}, kGreen}, {{1, bottom}, kBlue}, {{right, bottom}, kWhite}};
}

struct GifCase {
    const char* name;
    std::function<QByteArray()> bytes;
    QSize expected;      // empty where the file is refused
    Pixels pixels = {};  // as the loaded picture shows them, unpremultiplied
    const char* reason = "";
};

void PrintTo(const GifCase& c, std::ostream* out) { *out << c.name; }

std::vector<GifCase> gif_cases() {
    const auto file = [](Gif gif) { return [gif] { return encoded(gif); }; };
    const auto cut = [](Gif gif, std::function<qsizetype(qsizetype)> keep) {
        return [gif, keep] {
            const QByteArray bytes = encoded(gif);
            return bytes.left(keep(bytes.size()));
        };
    };
    const QSize big(64, 64);
    return {
        // What loads.
        {"gif87a",
         file([] {
             Gif gif = quarters_gif();
             gif.version = "GIF87a";
             return gif;
         }()),
         {8, 6},
         quarters_shown({8, 6})},
        {"gif89a", file(quarters_gif()), {8, 6}, quarters_shown({8, 6})},
        {"interlaced",
         file({.screen = {3, 10},
               .colours = kFourColours,
               .frames = {{QRect(0, 0, 3, 10), [](int, int y) { return y % 4; }, {}, -1, true}}}),
         {3, 10},
         [] {
             Pixels rows;
             for (int y = 0; y < 10; ++y) rows.push_back({{1, y}, kFourColours[y % 4]});
             return rows;
         }()},
        {"local_colour_table",
         file({.screen = {8, 6},
               .colours = kFourColours,
               .frames = {{QRect(0, 0, 8, 6), quarters({8, 6}).index, {kWhite, kBlue, kGreen, kRed}}}}),
         {8, 6},
         {{{1, 1}, kWhite}, {{6, 1}, kBlue}, {{1, 4}, kGreen}, {{6, 4}, kRed}}},
        // The screen outside the frame shows the transparent colour too.
        {"transparent_index",
         file({.screen = {10, 6},
               .colours = kFourColours,
               .frames = {{QRect(0, 0, 8, 6), [](int x, int) { return x < 4 ? 1 : 2; }, {}, 1}}}),
         {10, 6},
         {{{1, 1}, kTransparent}, {{6, 4}, kBlue}, {{9, 1}, kTransparent}}},
        {"frame_smaller_than_the_screen",
         file({.screen = {20, 10},
               .colours = kFourColours,
               .frames = {{QRect(10, 3, 6, 4), [](int x, int) { return x < 3 ? 0 : 2; }}}}),
         {20, 10},
         {{{10, 3}, kRed}, {{15, 6}, kBlue}, {{9, 3}, kTransparent}, {{16, 6}, kTransparent}, {{12, 7}, kTransparent}}},
        // No index is left for the screen outside the frame.
        {"frame_smaller_than_the_screen_with_a_full_table",
         file({.screen = {8, 8},
               .colours =
                   [] {
                       QList<QRgb> colours;
                       for (int i = 0; i < 256; ++i) colours.append(qRgb(i, 255 - i, 0));
                       return colours;
                   }(),
               .frames = {{QRect(2, 2, 4, 4), [](int x, int) { return x < 2 ? 0 : 255; }}}}),
         {8, 8},
         {{{2, 2}, qRgb(0, 255, 0)}, {{5, 5}, qRgb(255, 0, 0)}, {{1, 1}, kTransparent}, {{6, 2}, kTransparent}}},
        // It has no colour; a table of two entries still takes codes up to 3.
        {"index_beyond_the_table",
         file({.screen = {4, 2},
               .colours = {kRed, kGreen},
               .frames = {{QRect(0, 0, 4, 2), [](int x, int) { return x < 2 ? 1 : 3; }}}}),
         {4, 2},
         {{{0, 0}, kGreen}, {{3, 1}, kTransparent}}},
        {"animated_gives_its_first_frame",
         file([] {
             Gif gif = quarters_gif();
             gif.frames.push_back({QRect(0, 0, 8, 6), [](int, int) { return 3; }});
             return gif;
         }()),
         {8, 6},
         quarters_shown({8, 6})},
        // Its first frame is whole; nothing follows it.
        {"cut_after_the_first_frame",
         file([] {
             Gif gif = quarters_gif();
             gif.trailer = false;
             return gif;
         }()),
         {8, 6},
         quarters_shown({8, 6})},
        {"larger_than_its_box", file(quarters_gif({640, 480})), {320, 320}, quarters_shown({320, 320})},

        // What is refused.
        {"cut_in_its_screen", cut(quarters_gif(), [](qsizetype) { return 10; }), {}, {}, "файл обрезан"},
        {"cut_in_the_frame_data",
         cut(quarters_gif(big), [](qsizetype size) { return size / 2; }),
         {},
         {},
         "файл обрезан"},
        {"frame_data_ends_early",
         file([&] {
             Gif gif = quarters_gif(big);
             gif.frames[0].pixels_stored = 64 * 32;
             return gif;
         }()),
         {},
         {},
         "файл обрезан"},
        {"frame_blocks_end_without_the_end_code",
         file([&] {
             Gif gif = quarters_gif(big);
             gif.frames[0].pixels_stored = 64 * 32;
             gif.frames[0].end_code = false;
             return gif;
         }()),
         {},
         {},
         "файл повреждён"},
        // A download that stopped, its file's length kept.
        {"second_half_zeros",
         [] {
             QByteArray bytes = encoded(quarters_gif({64, 64}));
             return bytes.left(bytes.size() / 2) + QByteArray(bytes.size() - bytes.size() / 2, '\0');
         },
         {},
         {},
         "файл повреждён"},
        // Right after a clear code only the colours' own codes are defined.
        {"undefined_code",
         file({.screen = big,
               .colours = kFourColours,
               .frames = {{QRect(QPoint(), big), [](int x, int y) { return x == 0 && y == 32 ? 7 : 0; }}}}),
         {},
         {},
         "файл повреждён"},
        {"no_frame", file({.screen = {8, 6}, .colours = kFourColours}), {}, {}, "не картинка"},
        {"screen_too_large",
         file({.screen = {30000, 30000}, .colours = kFourColours, .frames = {quarters({8, 6})}}),
         {},
         {},
         "картинка слишком велика"},
        {"frame_too_large",
         file([] {
             Gif gif = quarters_gif();
             gif.frames[0] = quarters({30000, 30000});
             gif.frames[0].pixels_stored = 0;
             return gif;
         }()),
         {},
         {},
         "картинка слишком велика"},
    };
}

class GifFile : public testing::TestWithParam<GifCase> {
protected:
    QTemporaryDir dir_;
};

TEST_P(GifFile, LoadsItsFirstFrameOrIsRefusedWithItsReason) {
    const GifCase& c = GetParam();
    const QByteArray path = QFile::encodeName(dir_.path()) + "/picture.gif";
    const QByteArray bytes = c.bytes();
    std::ofstream(path.constData(), std::ios::binary).write(bytes.constData(), bytes.size());
    if (c.expected.isEmpty()) {
        try {
            const QImage image = load_picture(path, {320, 320});
            ADD_FAILURE() << "loaded, " << image.width() << " x " << image.height();
        } catch (const PictureError& e) {
            EXPECT_EQ(e.what(), (QFile::decodeName(path) + ": " + QString::fromUtf8(c.reason)).toStdString());
        }
        return;
    }
    const QImage image = load_picture(path, {320, 320});
    ASSERT_EQ(image.size(), c.expected);
    const bool transparent =
        std::any_of(c.pixels.begin(), c.pixels.end(), [](auto p) { return qAlpha(p.second) < 255; });
    EXPECT_EQ(image.format(), transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (const auto& [at, colour] : c.pixels)
        EXPECT_EQ(QColor::fromRgba(image.pixel(at)).name(QColor::HexArgb).toStdString(),
                  QColor::fromRgba(colour).name(QColor::HexArgb).toStdString())
            << "at " << at.x() << ", " << at.y();
}

INSTANTIATE_TEST_SUITE_P(Gifs, GifFile, testing::ValuesIn(gif_cases()),
                         [](const testing::TestParamInfo<GifCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
