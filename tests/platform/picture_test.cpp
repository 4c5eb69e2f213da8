// Tests of the picture loader: decoded sizes, EXIF orientation, every format it reads, big
// photos, and the files it must refuse.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <jpeglib.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture_formats.h"

namespace kv {
namespace {

// Red on the left half, blue on the right: shows both the scale and the turn.
QImage halves(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

// Red top left, blue top right, green bottom left, white bottom right: shows a turn, a
// mirror and rows stored upside down.
QImage quarters(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, Qt::red);
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::blue);
    painter.fillRect(0, h / 2, w / 2, h - h / 2, Qt::green);
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return image;
}

// Grey noise, so a JPEG of it has plenty of data to cut short.
QImage noise(QSize size) {
    QImage image(size, QImage::Format_Grayscale8);
    std::mt19937 random(7);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) line[x] = static_cast<uchar>(random());
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// A JPEG carrying an APP1 Exif segment with nothing but the orientation tag.
QByteArray with_orientation(QByteArray jpeg, int orientation) {
    const char exif[] = {'\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,
                         'M',    'M',    0, 42, 0,   0,   0,   8,  // big-endian TIFF header
                         0,      1,                                // one entry
                         0x01,   0x12,   0, 3,  0,   0,   0,   1,   0, static_cast<char>(orientation),
                         0,      0,              // Orientation, SHORT
                         0,      0,      0, 0};  // no next IFD
    return jpeg.insert(2, exif, sizeof exif);    // right after SOI
}

// The same in little-endian order, as many cameras write it.
QByteArray with_little_endian_orientation(QByteArray jpeg, int orientation) {
    const char exif[] = {'\xFF', '\xE1', 0,   34, 'E', 'x', 'i', 'f', 0,
                         0,      'I',    'I', 42, 0,   8,   0,   0,   0,  // little-endian TIFF header
                         1,      0,                                       // one entry
                         0x12,   0x01,   3,   0,  1,   0,   0,   0,   static_cast<char>(orientation),
                         0,      0,      0,        // Orientation, SHORT
                         0,      0,      0,   0};  // no next IFD
    return jpeg.insert(2, exif, sizeof exif);
}

// A GIF whose frames are each one colour of a 4-colour palette. Every two pixels a clear
// code keeps the LZW codes at 3 bits, which any reader takes.
QByteArray gif(QSize size, const std::vector<int>& frame_colours) {
    QByteArray out("GIF89a");
    const auto word = [&](int v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(size.width());
    word(size.height());
    out.append('\x91').append('\0').append('\0');  // 4-colour global table
    out.append(
        "\xFF\0\0"
        "\0\xFF\0"
        "\0\0\xFF"
        "\xFF\xFF\xFF",
        12);
    for (int colour : frame_colours) {
        out.append("\x21\xF9\x04\x04", 4);  // graphic control: keep the frame, 0.1 s
        word(10);
        out.append('\0').append('\0');
        out.append('\x2C');
        word(0), word(0), word(size.width()), word(size.height());
        out.append('\0').append('\x02');  // no local table; LZW minimum code size 2

        QByteArray codes;
        std::uint32_t bits = 0;
        int held = 0;
        const auto put = [&](int code) {
            bits |= std::uint32_t(code) << held;
            for (held += 3; held >= 8; held -= 8, bits >>= 8) codes.append(char(bits & 0xFF));
        };
        for (int i = 0; i < size.width() * size.height(); ++i) {
            if (i % 2 == 0) put(4);
            put(colour);
        }
        put(5);
        if (held > 0) codes.append(char(bits & 0xFF));
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            out.append(char(block.size())).append(block);
        }
        out.append('\0');
    }
    return out.append('\x3B');
}

// Near enough for JPEG's losses, away from any edge.
::testing::AssertionResult near_colour(QRgb actual, QColor expected) {
    const int d = std::abs(qRed(actual) - expected.red()) + std::abs(qGreen(actual) - expected.green()) +
                  std::abs(qBlue(actual) - expected.blue());
    if (d <= 60) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(actual).name().toStdString() << " is not near "
                                         << expected.name().toStdString();
}

QByteArray progressive(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// A JPEG written by libjpeg itself, for what Qt's writer cannot make: setup adjusts the
// defaults, fill writes row y's samples.
QByteArray libjpeg_encoded(QSize size, int components, J_COLOR_SPACE space,
                           const std::function<void(jpeg_compress_struct&)>& setup,
                           const std::function<void(int, JSAMPLE*)>& fill) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long out_size = 0;
    jpeg_mem_dest(&info, &out, &out_size);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    setup(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(size.width()) * components);
    while (info.next_scanline < info.image_height) {
        fill(int(info.next_scanline), row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(out_size));
    std::free(out);
    return bytes;
}

// A CMYK JPEG as Adobe's programs write it, the inks inverted (255 is none); Qt cannot
// write one.
QByteArray cmyk_jpeg(const QImage& image) {
    return libjpeg_encoded(
        image.size(), 4, JCS_CMYK, [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 90, TRUE); },
        [&](int y, JSAMPLE* row) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y).toCmyk();
                JSAMPLE* ink = &row[std::size_t(x) * 4];
                ink[0] = JSAMPLE(255 - c.cyan()), ink[1] = JSAMPLE(255 - c.magenta());
                ink[2] = JSAMPLE(255 - c.yellow()), ink[3] = JSAMPLE(255 - c.black());
            }
        });
}

// A grey progressive JPEG with every colour component at full resolution (Qt's writer halves
// the colour both ways).
QByteArray full_colour_progressive(QSize size) {
    return libjpeg_encoded(
        size, 3, JCS_RGB,
        [](jpeg_compress_struct& info) {
            for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
            jpeg_simple_progression(&info);
        },
        [&](int, JSAMPLE* row) { std::memset(row, 128, std::size_t(size.width()) * 3); });
}

// The JPEG with the size in its frame header (baseline or progressive) replaced.
QByteArray with_frame_size(QByteArray jpeg, int width, int height) {
    qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0) frame = jpeg.indexOf("\xFF\xC2");
    EXPECT_GE(frame, 0);
    const char size[] = {char(height >> 8), char(height), char(width >> 8), char(width)};
    return jpeg.replace(frame + 5, 4, size, 4);
}

void put16(QByteArray& out, int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void put32(QByteArray& out, std::int64_t v) { put16(out, int(v & 0xFFFF)), put16(out, int((v >> 16) & 0xFFFF)); }

// A BMP's headers and palette before pixel data of data_size bytes.
QByteArray bmp_header(QSize size, bool top_down, int bits, int compression, const QList<QRgb>& palette,
                      qsizetype data_size) {
    QByteArray out("BM");
    const int offset = 14 + 40 + 4 * int(palette.size());
    put32(out, offset + data_size);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, size.width());
    put32(out, top_down ? -size.height() : size.height());
    put16(out, 1);
    put16(out, bits);
    put32(out, compression);
    put32(out, data_size);
    put32(out, 2835), put32(out, 2835);
    put32(out, palette.size()), put32(out, 0);
    for (QRgb c : palette) out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    return out;
}

// An uncompressed BMP of 8 bits (paletted) or 24, stored bottom-up as usual or top-down.
QByteArray bitmap(const QImage& image, int bits, bool top_down = false) {
    QList<QRgb> palette;
    if (bits == 8)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!palette.contains(image.pixel(x, y))) palette.append(image.pixel(x, y));
    const int row = image.width() * bits / 8, stride = (row + 3) / 4 * 4;
    QByteArray data;
    for (int i = 0; i < image.height(); ++i) {
        const int y = top_down ? i : image.height() - 1 - i;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (bits == 8)
                data.append(char(palette.indexOf(c)));
            else
                data.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        }
        data.append(stride - row, '\0');
    }
    return bmp_header(image.size(), top_down, bits, 0, palette, data.size()) + data;
}

// A run-length coded 8-bit BMP (Qt cannot write one): each row its runs, then the end of
// the line, and the end of the picture after the last.
QByteArray rle8_bitmap(const QImage& image) {
    QList<QRgb> palette;
    QByteArray data;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width();) {
            const QRgb c = image.pixel(x, y);
            if (!palette.contains(c)) palette.append(c);
            int run = 1;
            while (x + run < image.width() && run < 255 && image.pixel(x + run, y) == c) ++run;
            data.append(char(run)).append(char(palette.indexOf(c)));
            x += run;
        }
        data.append(y == 0 ? QByteArray("\0\1", 2) : QByteArray("\0\0", 2));
    }
    return bmp_header(image.size(), false, 8, 1, palette, data.size()) + data;
}

// A 32-bit BMP whose header (BITMAPV4HEADER) gives the fourth byte of each pixel as alpha:
// the image's ARGB32 pixels as they are.
QByteArray bitmap_with_alpha(const QImage& argb) {
    const QImage image = argb.convertToFormat(QImage::Format_ARGB32);
    const qsizetype data_size = qsizetype(image.width()) * image.height() * 4;
    QByteArray out("BM");
    const int offset = 14 + 108;
    put32(out, offset + data_size);
    put32(out, 0);
    put32(out, offset);
    put32(out, 108);
    put32(out, image.width());
    put32(out, image.height());
    put16(out, 1);
    put16(out, 32);
    put32(out, 3);  // bit fields
    put32(out, data_size);
    put32(out, 2835), put32(out, 2835), put32(out, 0), put32(out, 0);
    put32(out, 0x00FF0000), put32(out, 0x0000FF00), put32(out, 0x000000FF), put32(out, 0xFF000000);
    put32(out, 0x73524742);  // sRGB
    out.append(48, '\0');    // end points and gammas, unused with sRGB
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) put32(out, image.pixel(x, y));
    return out;
}

// The image with every pixel's alpha set.
QImage with_alpha(const QImage& image, int alpha) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) line[x] = (line[x] & 0x00FFFFFF) | QRgb(alpha) << 24;
    }
    return out;
}

// An 8-bit BMP with OS/2's first header (12 bytes) and its palette of three bytes a colour.
QByteArray os2_bitmap(const QImage& image) {
    QList<QRgb> palette;
    QByteArray data;
    const int stride = (image.width() + 3) / 4 * 4;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (!palette.contains(c)) palette.append(c);
            data.append(char(palette.indexOf(c)));
        }
        data.append(stride - image.width(), '\0');
    }
    while (palette.size() < 256) palette.append(qRgb(0, 0, 0));
    QByteArray out("BM");
    const int offset = 14 + 12 + 3 * 256;
    put32(out, offset + data.size());
    put32(out, 0);
    put32(out, offset);
    put32(out, 12);
    put16(out, image.width()), put16(out, image.height()), put16(out, 1), put16(out, 8);
    for (QRgb c : palette) out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
    return out + data;
}

// Whether the picture's quarters, top left to bottom right, show these colours.
::testing::AssertionResult shows(const QImage& image, std::array<QColor, 4> colours) {
    const QPointF spots[] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    for (int i = 0; i < 4; ++i) {
        const QRgb pixel = image.pixel(int(spots[i].x() * image.width()), int(spots[i].y() * image.height()));
        if (auto near = near_colour(pixel, colours[i]); !near)
            return near << " at " << spots[i].x() << ", " << spots[i].y();
    }
    return ::testing::AssertionSuccess();
}

// Whether quarters() shows as it was made.
::testing::AssertionResult shows_quarters(const QImage& image) {
    return shows(image, {Qt::red, Qt::blue, Qt::green, Qt::white});
}

class PictureFiles : public testing::Test {
public:
    QByteArray write(const char* name, const QByteArray& bytes) {
        const QByteArray path = at(name);
        std::ofstream(path.constData(), std::ios::binary).write(bytes.constData(), bytes.size());
        return path;
    }
    QByteArray at(const char* name) const { return QFile::encodeName(dir_.path()) + '/' + name; }

protected:
    QTemporaryDir dir_;
};

constexpr QSize kBox(320, 320);

struct SizeCase {
    const char* name;
    QSize stored;
    QSizeF shown;  // logical pixels
    double device_pixel_ratio;
    const char* format;
    QSize expected;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class PictureSize : public PictureFiles, public testing::WithParamInterface<SizeCase> {};

TEST_P(PictureSize, DecodesNoSideLargerThanItsBoxNorTheFile) {
    const SizeCase& c = GetParam();
    const QByteArray path = write("picture", encoded(halves(c.stored), c.format));

    const QImage image = load_picture(path, device_box(c.shown, c.device_pixel_ratio));
    EXPECT_EQ(image.size(), c.expected);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    EXPECT_TRUE(near_colour(image.pixel(w / 4, h / 2), Qt::red));
    EXPECT_TRUE(near_colour(image.pixel(w * 3 / 4, h / 2), Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureSize,
    testing::Values(SizeCase{"landscape", {1600, 1200}, {320, 320}, 1.0, "jpeg", {320, 320}},
                    SizeCase{"portrait", {1200, 1600}, {320, 320}, 1.0, "jpeg", {320, 320}},
                    SizeCase{"square", {2000, 2000}, {320, 320}, 1.0, "jpeg", {320, 320}},
                    SizeCase{"double_ratio", {1600, 1200}, {320, 320}, 2.0, "jpeg", {640, 640}},
                    SizeCase{"fractional_ratio", {1600, 1200}, {320, 320}, 1.25, "jpeg", {400, 400}},
                    SizeCase{"tile_box", {1600, 1200}, {80, 80}, 1.0, "jpeg", {80, 80}},
                    // The chooser's preview, 2895 x 2535 twips.
                    SizeCase{"preview_box", {1600, 1200}, {193, 169}, 1.5, "jpeg", {290, 254}},
                    // Never enlarged: a side shorter than the box keeps the file's size.
                    SizeCase{"smaller_than_shown", {200, 150}, {320, 320}, 1.0, "jpeg", {200, 150}},
                    SizeCase{"one_side_short", {1000, 300}, {320, 320}, 1.0, "jpeg", {320, 300}},
                    // The longer side is not kept at the file's size either.
                    SizeCase{"long_strip", {12000, 40}, {320, 320}, 1.0, "jpeg", {320, 40}},
                    SizeCase{"bitmap", {800, 640}, {320, 320}, 1.0, "bmp", {320, 320}}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(DeviceBox, RoundsEachSideUpToWholeDevicePixels) {
    EXPECT_EQ(device_box({320, 320}, 1.0), QSize(320, 320));
    EXPECT_EQ(device_box({193, 169}, 1.5), QSize(290, 254));
    EXPECT_EQ(device_box({320, 320}, 1.1), QSize(352, 352)) << "a hair over a whole number is that number";
    EXPECT_EQ(device_box({320, 320}, 0.0), QSize(320, 320)) << "a ratio that is no ratio counts as 1";
}

struct TurnCase {
    const char* name;
    int orientation;
    QSize box;
    // Where the stored left (red) half ends up, as a point in 0..1 of the shown picture.
    QPointF red_at;
    QPointF blue_at;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class PictureTurn : public PictureFiles, public testing::WithParamInterface<TurnCase> {};

TEST_P(PictureTurn, StandsUprightByItsExifOrientation) {
    const TurnCase& c = GetParam();
    const QByteArray path = write("turned.jpg", with_orientation(encoded(halves({1600, 800}), "jpeg"), c.orientation));

    const QImage image = load_picture(path, c.box);
    ASSERT_EQ(image.size(), c.box);
    const auto at = [&](QPointF p) { return image.pixel(int(p.x() * image.width()), int(p.y() * image.height())); };
    EXPECT_TRUE(near_colour(at(c.red_at), Qt::red));
    EXPECT_TRUE(near_colour(at(c.blue_at), Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Orientations, PictureTurn,
                         testing::Values(TurnCase{"as_stored", 1, {640, 320}, {0.25, 0.5}, {0.75, 0.5}},
                                         TurnCase{"half_turn", 3, {640, 320}, {0.75, 0.5}, {0.25, 0.5}},
                                         TurnCase{"quarter_turn_right", 6, {320, 640}, {0.5, 0.25}, {0.5, 0.75}},
                                         TurnCase{"quarter_turn_left", 8, {320, 640}, {0.5, 0.75}, {0.5, 0.25}},
                                         TurnCase{"mirrored", 2, {640, 320}, {0.75, 0.5}, {0.25, 0.5}},
                                         // Turned first, then fitted: the box's long side takes the stored short one.
                                         TurnCase{
                                             "quarter_turn_in_a_wide_box", 6, {640, 320}, {0.5, 0.25}, {0.5, 0.75}}),
                         [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// What a file must give: a picture of the expected size, or a refusal naming the reason.
struct FileCase {
    const char* name;
    std::function<QByteArray(PictureFiles&)> make;  // writes the file, gives its path
    QSize expected;                                 // empty where the file is refused
    std::function<::testing::AssertionResult(const QImage&)> shows = {};
    const char* reason = "";
};

QByteArray noisy_jpeg() { return encoded(noise({256, 256}), "jpeg"); }
QByteArray quarters_jpeg() { return encoded(quarters({640, 480}), "jpeg"); }
QByteArray moving_gif() { return gif({64, 64}, {0, 1}); }

std::vector<FileCase> file_cases() {
    const auto file = [](const char* name, std::function<QByteArray()> bytes) {
        return [name, bytes](PictureFiles& t) { return t.write(name, bytes()); };
    };
    const auto colour = [](QColor expected) {
        return [expected](const QImage& image) {
            return near_colour(image.pixel(image.width() / 2, image.height() / 2), expected);
        };
    };
    const auto grey = [](const QImage& image) {
        if (!near_colour(image.pixel(image.width() / 4, image.height() / 2), QColor(40, 40, 40)))
            return ::testing::AssertionFailure() << "left is not dark grey";
        return near_colour(image.pixel(image.width() * 3 / 4, image.height() / 2), QColor(220, 220, 220));
    };
    return {
        // What loads.
        {"jpeg", file("photo.jpg", quarters_jpeg), kBox, shows_quarters},
        {"jpeg_exif_turned", file("turned.jpg", [] { return with_orientation(quarters_jpeg(), 3); }), kBox,
         [](const QImage& image) {
             return shows(image, {Qt::white, Qt::green, Qt::blue, Qt::red});
         }},
        // The two orientations that turn and mirror: rows become columns, as they are or reversed.
        {"jpeg_exif_transposed", file("transposed.jpg", [] { return with_orientation(quarters_jpeg(), 5); }), kBox,
         [](const QImage& image) {
             return shows(image, {Qt::red, Qt::green, Qt::blue, Qt::white});
         }},
        {"jpeg_exif_transversed", file("transversed.jpg", [] { return with_orientation(quarters_jpeg(), 7); }), kBox,
         [](const QImage& image) {
             return shows(image, {Qt::white, Qt::blue, Qt::green, Qt::red});
         }},
        {"jpeg_exif_little_endian",
         file("little_endian.jpg", [] { return with_little_endian_orientation(quarters_jpeg(), 6); }), kBox,
         [](const QImage& image) {
             return shows(image, {Qt::green, Qt::red, Qt::white, Qt::blue});
         }},
        {"jpeg_progressive",
         file("progressive.jpg",
              [] {
                  return progressive(quarters({640, 480}));
              }),
         kBox, shows_quarters},
        {"jpeg_cmyk",
         file("cmyk.jpg",
              [] {
                  return cmyk_jpeg(quarters({640, 480}));
              }),
         kBox, shows_quarters},
        {"jpeg_grey",
         file("grey.jpg",
              [] {
                  QImage image(400, 300, QImage::Format_Grayscale8);
                  image.fill(220);
                  QPainter(&image).fillRect(0, 0, 200, 300, QColor(40, 40, 40));
                  return encoded(image, "jpeg");
              }),
         {320, 300},
         grey},
        // Every row is there; only the end marker after them is missing.
        {"jpeg_without_final_end_marker", file("no_end.jpg", [] { return quarters_jpeg().chopped(2); }), kBox,
         shows_quarters},
        {"jpeg_progressive_without_final_end_marker",
         file("progressive_no_end.jpg",
              [] {
                  return progressive(quarters({640, 480})).chopped(2);
              }),
         kBox, shows_quarters},
        {"bmp_8_bits",
         file("eight.bmp",
              [] {
                  return bitmap(quarters({64, 48}), 8);
              }),
         {64, 48},
         shows_quarters},
        {"bmp_24_bits",
         file("colour.bmp",
              [] {
                  return bitmap(quarters({640, 480}), 24);
              }),
         kBox, shows_quarters},
        {"bmp_run_length",
         file("rle.bmp",
              [] {
                  return rle8_bitmap(quarters({600, 400}));
              }),
         kBox, shows_quarters},
        {"bmp_os2_header",
         file("os2.bmp",
              [] {
                  return os2_bitmap(quarters({64, 48}));
              }),
         {64, 48},
         shows_quarters},
        // Alpha bytes all zero, as writers that take the fourth byte for padding leave them.
        {"bmp_alpha_all_zero",
         file("padded_alpha.bmp",
              [] {
                  return bitmap_with_alpha(with_alpha(quarters({640, 480}), 0));
              }),
         kBox, shows_quarters},
        {"bmp_top_down",
         file("top_down.bmp",
              [] {
                  return bitmap(quarters({64, 48}), 24, true);
              }),
         {64, 48},
         shows_quarters},
        // The top row is stored last; a writer may leave out its padding (33 pixels: 99 bytes of 100).
        {"bmp_last_row_unpadded",
         file("unpadded.bmp",
              [] {
                  return bitmap(quarters({33, 30}), 24).chopped(1);
              }),
         {33, 30},
         [](const QImage& image) {
             if (auto near = near_colour(image.pixel(4, 0), Qt::red); !near) return near << " in the top row";
             if (auto near = near_colour(image.pixel(28, 0), Qt::blue); !near) return near << " in the top row";
             return shows_quarters(image);
         }},
        {"gif",
         file("still.gif",
              [] {
                  return gif({30, 20}, {2});
              }),
         {30, 20},
         colour(Qt::blue)},
        {"gif_animated_gives_its_first_frame",
         file("moving.gif",
              [] {
                  return gif({30, 20}, {0, 1});
              }),
         {30, 20},
         colour(Qt::red)},
        // The frame it shows is whole; what is missing comes after it.
        {"gif_cut_in_a_later_frame",
         file("later.gif",
              [] {
                  const QByteArray moving = gif({30, 20}, {0, 1});
                  return moving.left(moving.size() - 40);
              }),
         {30, 20},
         colour(Qt::red)},

        // What is refused.
        {"jpeg_cut_in_its_header", file("header.jpg", [] { return noisy_jpeg().left(60); }), {}, {}, "не картинка"},
        {"jpeg_cut_in_its_data",
         file("half.jpg", [] { return noisy_jpeg().left(noisy_jpeg().size() / 2); }),
         {},
         {},
         "файл обрезан"},
        // Shown grey in its lower half, once.
        {"jpeg_half_then_end_marker",
         file("half_end.jpg", [] { return noisy_jpeg().left(noisy_jpeg().size() / 2) + "\xFF\xD9"; }),
         {},
         {},
         "файл обрезан"},
        // Its frame claims far more than its scan holds: the whole board went grey.
        {"jpeg_frame_larger_than_its_scan",
         file("claims.jpg",
              [] {
                  return with_frame_size(encoded(noise({640, 480}), "jpeg"), 30000, 30000);
              }),
         {},
         {},
         "файл обрезан"},
        // Its last scan lost: every row decodes, blurred, without a warning.
        {"jpeg_progressive_cut_between_scans",
         file("progressive_cut.jpg",
              [] {
                  const QByteArray jpeg = progressive(quarters({640, 480}));
                  return jpeg.left(jpeg.lastIndexOf("\xFF\xDA"));
              }),
         {},
         {},
         "файл обрезан"},
        // A progressive JPEG is held whole before its first row: one of 30000 x 30000 would take 5 GB.
        {"jpeg_progressive_too_large_to_hold",
         file("huge_progressive.jpg",
              [] {
                  return with_frame_size(progressive(noise({640, 480})), 30000, 30000);
              }),
         {},
         {},
         "картинка слишком велика"},
        // Qt's BMP reader decodes at full size, and would not allocate 3.6 GB.
        {"bmp_too_large_to_decode",
         file("wide.bmp",
              [] {
                  const QByteArray header = bmp_header({30000, 30000}, false, 24, 0, {}, 90000LL * 30000);
                  return header + QByteArray(4096, '\0');
              }),
         {},
         {},
         "картинка слишком велика"},
        // Paletted, yet over Qt's limit, which counts four bytes for every pixel.
        {"bmp_8_bits_too_large_to_decode",
         file("wide8.bmp",
              [] {
                  const QByteArray header = bmp_header({5800, 5800}, false, 8, 0, {qRgb(0, 0, 0)}, 5800LL * 5800);
                  return header + QByteArray(4096, '\0');
              }),
         {},
         {},
         "картинка слишком велика"},
        {"bmp_1_bit_too_large_to_decode",
         file("wide1.bmp",
              [] {
                  const QByteArray header =
                      bmp_header({5800, 5800}, false, 1, 0, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 728LL * 5800);
                  return header + QByteArray(4096, '\0');
              }),
         {},
         {},
         "картинка слишком велика"},
        {"bmp_cut",
         file("half.bmp",
              [] {
                  return bitmap(quarters({64, 64}), 24).left(3000);
              }),
         {},
         {},
         "файл обрезан"},
        {"bmp_run_length_cut",
         file("half_rle.bmp",
              [] {
                  const QByteArray rle = rle8_bitmap(noise({64, 64}).convertToFormat(QImage::Format_RGB32));
                  return rle.left(rle.size() - 100);
              }),
         {},
         {},
         "файл обрезан"},
        {"gif_cut",
         file("half.gif", [] { return moving_gif().left(moving_gif().size() / 4); }),
         {},
         {},
         "файл обрезан"},
        {"empty", file("empty.jpg", [] { return QByteArray(); }), {}, {}, "файл пуст"},
        {"text", file("notes.jpg", [] { return QByteArray("Not a picture at all.\n"); }), {}, {}, "не картинка"},
        {"folder",
         [](PictureFiles& t) {
             EXPECT_EQ(::mkdir(t.at("folder.jpg").constData(), 0700), 0);
             return t.at("folder.jpg");
         },
         {},
         {},
         "это папка, а не картинка"},
        // Opening it to read would wait for a writer for ever.
        {"fifo",
         [](PictureFiles& t) {
             EXPECT_EQ(::mkfifo(t.at("pipe.jpg").constData(), 0600), 0);
             return t.at("pipe.jpg");
         },
         {},
         {},
         "это не обычный файл"},
        // 8 GB that begins like a JPEG, sparse, so the test writes four bytes.
        {"huge",
         [](PictureFiles& t) {
             const QByteArray path = t.write("huge.jpg", "\xFF\xD8\xFF\xE0");
             EXPECT_EQ(::truncate(path.constData(), qint64(8) << 30), 0);
             return path;
         },
         {},
         {},
         "файл слишком велик для картинки"},
        {"missing", [](PictureFiles& t) { return t.at("missing.jpg"); }, {}, {}, "файл не найден"},
    };
}

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class PictureFile : public PictureFiles, public testing::WithParamInterface<FileCase> {};

TEST_P(PictureFile, LoadsOrIsRefusedWithItsReason) {
    const FileCase& c = GetParam();
    const QByteArray path = c.make(*this);
    if (c.expected.isEmpty()) {
        try {
            const QImage image = load_picture(path, kBox);
            ADD_FAILURE() << "loaded, " << image.width() << " x " << image.height();
        } catch (const PictureError& e) {
            EXPECT_EQ(e.what(), (QFile::decodeName(path) + ": " + QString::fromUtf8(c.reason)).toStdString());
        }
        return;
    }
    const QImage image = load_picture(path, kBox);
    ASSERT_EQ(image.size(), c.expected);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(c.shows(image));
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFile, testing::ValuesIn(file_cases()),
                         [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// 48 megapixels in colour is 192 MB decoded, over what Qt's readers allocate at full size.
class BigPhoto : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        // Paletted, so the test holds 48 MB rather than 192 while writing it.
        QImage image(8000, 6000, QImage::Format_Indexed8);
        image.setColorTable({qRgb(200, 30, 30), qRgb(30, 30, 200)});
        for (int y = 0; y < image.height(); ++y)
            std::memset(image.scanLine(y), y < image.height() / 2 ? 0 : 1, image.width());
        path_ = dir_->filePath(QStringLiteral("photo.jpg"));
        QImageWriter writer(path_, "jpeg");
        writer.setQuality(50);
        ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QString path_;
};

TEST_F(BigPhoto, LoadsAtReducedSizeWhereAFullDecodeIsRefused) {
    ASSERT_TRUE(QImageReader(path_).read().isNull()) << "the full-size decode should be over Qt's limit";

    const QImage image = load_picture(QFile::encodeName(path_), kBox);
    EXPECT_EQ(image.size(), QSize(320, 320));
    EXPECT_TRUE(near_colour(image.pixel(200, 40), QColor(200, 30, 30)));
    EXPECT_TRUE(near_colour(image.pixel(200, 280), QColor(30, 30, 200)));
}

TEST_F(PictureFiles, NameWithSpacesAndQuotesLoads) {
    const QByteArray path = write("it's a \"summer\" photo 1.jpg", encoded(halves({64, 64}), "jpeg"));
    EXPECT_EQ(load_picture(path, kBox).size(), QSize(64, 64));
}

// The path's bytes name the file as they are; its error text reads them as UTF-8.
TEST_F(PictureFiles, NamesOfBytesThatAreNotUtf8Load) {
    const QByteArray jpeg = encoded(halves({64, 64}), "jpeg");
    const QByteArray root = QFile::encodeName(dir_.path());
    ASSERT_EQ(::mkdir((root + "/Fotos \xE9t\xE9").constData(), 0700), 0);
    for (const char* name : {"caf\xE9 \xFF.jpg", "Fotos \xE9t\xE9/girl.jpg"}) {
        EXPECT_EQ(load_picture(write(name, jpeg), kBox).size(), QSize(64, 64)) << name;
    }
    try {
        load_picture(root + "/caf\xE9 missing.jpg", kBox);
        ADD_FAILURE() << "loaded";
    } catch (const PictureError& e) {
        EXPECT_EQ(e.what(), (dir_.path() + QStringLiteral("/caf\uFFFD missing.jpg: файл не найден")).toStdString());
    }
    // QTemporaryDir cannot remove names it cannot decode.
    ::unlink((root + "/caf\xE9 \xFF.jpg").constData());
    ::unlink((root + "/Fotos \xE9t\xE9/girl.jpg").constData());
    ::rmdir((root + "/Fotos \xE9t\xE9").constData());
}

// The load button's two reads: each its own picture, or each the same reason.
TEST_F(PictureFiles, ReadTwiceGivesTwoPicturesOrTwoReasons) {
    const QByteArray good = write("photo.jpg", quarters_jpeg());
    const auto [first, second] = load_picture_twice(good, kBox);
    EXPECT_EQ(first.picture.size(), kBox);
    EXPECT_EQ(second.picture.size(), kBox);
    EXPECT_TRUE(first.error.isEmpty() && second.error.isEmpty());
    EXPECT_NE(first.picture.constBits(), second.picture.constBits()) << "the two share one picture";
    EXPECT_TRUE(shows_quarters(first.picture) && shows_quarters(second.picture));

    const QByteArray bad = write("notes.jpg", "Not a picture at all.\n");
    const auto [bad_first, bad_second] = load_picture_twice(bad, kBox);
    EXPECT_TRUE(bad_first.picture.isNull() && bad_second.picture.isNull());
    EXPECT_EQ(bad_first.error.toStdString(), (QFile::decodeName(bad) + QStringLiteral(": не картинка")).toStdString());
    EXPECT_EQ(bad_second.error.toStdString(), bad_first.error.toStdString());
}

// A BMP with real alpha values keeps them, and the shrink averages them premultiplied.
TEST_F(PictureFiles, BitmapWithAlphaKeepsIt) {
    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 320, 480, QColor(255, 0, 0, 128));
    painter.end();
    const QImage loaded = load_picture(write("alpha.bmp", bitmap_with_alpha(image)), kBox);
    ASSERT_EQ(loaded.size(), kBox);
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32_Premultiplied);
    const QRgb left = loaded.pixel(80, 160), right = loaded.pixel(240, 160);
    EXPECT_NEAR(qAlpha(left), 128, 2);
    EXPECT_TRUE(near_colour(qUnpremultiply(left), Qt::red)) << "unpremultiplied, the left half is red";
    EXPECT_EQ(right, qRgb(0, 0, 255));
}

// What the shrink gives for each format a reader may decode to.
TEST(FitToBox, TurnsAnyFormatTo32BitsKeepingTransparency) {
    const auto two_halves = [](QImage image, uint left, uint right) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, x < image.width() / 2 ? left : right);
        return image;
    };
    const auto argb = [](QRgb left, QRgb right) {
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(right);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, 200, 300, QColor::fromRgba(left));
        return image;
    };
    QImage paletted(400, 300, QImage::Format_Indexed8);
    paletted.setColorTable({qRgba(255, 0, 0, 0), qRgb(0, 0, 255)});
    QImage one_bit(400, 300, QImage::Format_Mono);
    one_bit.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    QImage small(100, 80, QImage::Format_RGB888);
    small.fill(Qt::green);
    const struct {
        const char* name;
        QImage image;
        QSize expected;
        QImage::Format format;
        QRgb left, right;  // premultiplied where the format is
    } cases[] = {
        {"paletted with a transparent entry",
         two_halves(paletted, 0, 1),
         {200, 150},
         QImage::Format_ARGB32_Premultiplied,
         0,
         qRgb(0, 0, 255)},
        {"one bit", two_halves(one_bit, 0, 1), {200, 150}, QImage::Format_RGB32, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"half transparent",
         argb(qRgba(255, 0, 0, 128), qRgb(0, 255, 0)),
         {200, 150},
         QImage::Format_ARGB32_Premultiplied,
         qRgba(128, 0, 0, 128),
         qRgb(0, 255, 0)},
        {"smaller than the box", small, {100, 80}, QImage::Format_RGB32, qRgb(0, 255, 0), qRgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        const QImage fitted = picture::fit_to_box(c.image, {200, 150});
        ASSERT_EQ(fitted.size(), c.expected) << c.name;
        EXPECT_EQ(fitted.format(), c.format) << c.name;
        const auto* line = reinterpret_cast<const QRgb*>(fitted.constScanLine(fitted.height() / 2));
        for (const auto& [got, wanted] :
             {std::pair{line[fitted.width() / 4], c.left}, std::pair{line[fitted.width() * 3 / 4], c.right}}) {
            EXPECT_NEAR(qRed(got), qRed(wanted), 1) << c.name;
            EXPECT_NEAR(qGreen(got), qGreen(wanted), 1) << c.name;
            EXPECT_NEAR(qBlue(got), qBlue(wanted), 1) << c.name;
            EXPECT_NEAR(qAlpha(got), qAlpha(wanted), 1) << c.name;
        }
    }
}

// Qt's thread pool with every thread it may have kept busy until the test lets them go, as
// when no thread can be started: work handed to it never runs.
class BlockedPool : public PictureFiles {
protected:
    static constexpr int kThreads = 2;

    void SetUp() override {
        pool_->setMaxThreadCount(kThreads);
        for (int i = 0; i < kThreads; ++i)
            pool_->start([this] {
                started_.release();
                release_.acquire();
            });
        ASSERT_TRUE(started_.tryAcquire(kThreads, 10000));
    }
    void TearDown() override {
        release();
        pool_->waitForDone();
        pool_->setMaxThreadCount(saved_);
    }
    void release() {
        if (!released_) release_.release(kThreads);
        released_ = true;
    }

    QThreadPool* pool_ = QThreadPool::globalInstance();
    const int saved_ = pool_->maxThreadCount();
    QSemaphore started_, release_;
    bool released_ = false;
};

TEST_F(BlockedPool, LoadsLargerThanTheirBoxFinishWithoutIt) {
    const struct {
        const char* name;
        QByteArray path;
        QSize box;
    } loads[] = {
        {"8-bit BMP", write("eight.bmp", bitmap(quarters({1000, 1000}), 8)), kBox},
        {"BMP with alpha", write("alpha.bmp", bitmap_with_alpha(with_alpha(quarters({1000, 1000}), 200))), kBox},
        {"GIF", write("big.gif", gif({1000, 1000}, {2})), kBox},
        {"turned JPEG", write("turned.jpg", with_orientation(encoded(quarters({1600, 1600}), "jpeg"), 6)), {640, 640}},
    };
    std::vector<std::string> outcomes;
    std::promise<void> done;
    std::thread loader([&] {
        for (const auto& load : loads) {
            try {
                const QImage image = load_picture(load.path, load.box);
                outcomes.push_back(std::to_string(image.width()) + " x " + std::to_string(image.height()));
            } catch (const PictureError& e) {
                outcomes.push_back(e.what());
            }
        }
        done.set_value();
    });
    // Generous: a load takes well under a second, while one that waits on the pool waits for ever.
    if (done.get_future().wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "a load waits on Qt's thread pool after " << outcomes.size() << " loads";
        release();
    }
    loader.join();
    ASSERT_EQ(outcomes.size(), std::size(loads));
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const QSize box = loads[i].box;
        EXPECT_EQ(outcomes[i], std::to_string(box.width()) + " x " + std::to_string(box.height())) << loads[i].name;
    }
}

// Loads the picture for a box as large as it, under a memory limit that leaves room for its
// decode at 8 bits, not for the picture turned to 32. The exit code says what happened: 0
// refused as too large, 1 no limit set, 2 an empty picture, 3 a picture, 4 refused for
// another reason.
[[noreturn]] void load_with_room_for_the_decode_alone(const QByteArray& path) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key && key != "VmSize:") status.ignore(1 << 10, '\n');
    status >> kb;
    const rlim_t limit = rlim_t(kb) * 1024 + (rlim_t(90) << 20);
    const rlimit memory{limit, limit};
    if (kb == 0 || ::setrlimit(RLIMIT_AS, &memory) != 0) std::_Exit(1);
    try {
        const QImage image = load_picture(path, {6000, 6000});
        std::_Exit(image.isNull() ? 2 : 3);
    } catch (const PictureError& e) {
        std::_Exit(std::string(e.what()).ends_with(": картинка слишком велика") ? 0 : 4);
    }
}

// Where memory runs out after the decode, the load is refused as too large, never a success
// with an empty picture.
TEST_F(PictureFiles, OutOfMemoryIsRefusedAsTooLarge) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 5700 x 5700 in runs of one colour: 32 MB decoded at 8 bits, 130 MB in 32.
    constexpr int kSide = 5700;
    QByteArray data;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; x += 255) data.append(char(std::min(255, kSide - x))).append('\0');
        data.append(y == kSide - 1 ? QByteArray("\0\1", 2) : QByteArray("\0\0", 2));
    }
    const QByteArray path =
        write("huge_rle.bmp", bmp_header({kSide, kSide}, false, 8, 1, {qRgb(0, 128, 0)}, data.size()) + data);
    EXPECT_EXIT(load_with_room_for_the_decode_alone(path), testing::ExitedWithCode(0), "");
}

// The load button's two reads run side by side only where both fit within what one decode
// may hold.
TEST_F(PictureFiles, TwoReadsGoSideBySideOnlyWithinOneDecodesMemory) {
    const QByteArray full_colour = full_colour_progressive({640, 480});
    const QByteArray halved_colour = progressive(quarters({640, 480}));
    const struct {
        const char* name;
        QByteArray bytes;
        bool side_by_side;
    } cases[] = {
        // Held whole as coefficients, two bytes a sample: 1014 MB for one read.
        {"progressive 13000 x 13000 in full colour", with_frame_size(full_colour, 13000, 13000), false},
        {"progressive 9000 x 9000 in full colour", with_frame_size(full_colour, 9000, 9000), true},
        // 507 MB for one read.
        {"progressive 13000 x 13000, colour halved", with_frame_size(halved_colour, 13000, 13000), true},
        {"progressive 640 x 480", halved_colour, true},
        // Decoded a few rows at a time.
        {"baseline 13000 x 13000", with_frame_size(quarters_jpeg(), 13000, 13000), true},
        {"BMP", bitmap(quarters({64, 48}), 24), true},
        {"not a picture", "Not a picture at all.\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(two_reads_fit_side_by_side(write("picture", c.bytes)), c.side_by_side) << c.name;
}

// Under a small stack (ulimit -s 128, which the load button's second thread gets as well), the
// loads keep their large buffers elsewhere.
TEST_F(PictureFiles, LoadsOnASmallStack) {
    const QByteArray jpeg = write("photo.jpg", quarters_jpeg());
    const QByteArray bmp = write("colour.bmp", bitmap(quarters({640, 480}), 24));
    const QByteArray gif_path = write("still.gif", gif({30, 20}, {2}));
    struct Loads {
        QByteArray jpeg, bmp, gif;
        QSize jpeg_size, bmp_size, gif_size, first_size, second_size;
    } loads{jpeg, bmp, gif_path, {}, {}, {}, {}, {}};
    const auto run = [](void* argument) -> void* {
        auto& l = *static_cast<Loads*>(argument);
        l.jpeg_size = load_picture(l.jpeg, kBox).size();
        l.bmp_size = load_picture(l.bmp, kBox).size();
        l.gif_size = load_picture(l.gif, kBox).size();
        const auto [first, second] = load_picture_twice(l.jpeg, kBox);
        l.first_size = first.picture.size(), l.second_size = second.picture.size();
        return nullptr;
    };
    pthread_attr_t small, saved;
    ASSERT_EQ(pthread_attr_init(&small), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&small, 128 * 1024), 0);
    // std::thread takes the default attributes, as it takes ulimit -s.
    ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
    ASSERT_EQ(pthread_setattr_default_np(&small), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &small, run, &loads), 0);
    pthread_join(thread, nullptr);
    pthread_setattr_default_np(&saved);
    pthread_attr_destroy(&small);
    pthread_attr_destroy(&saved);
    EXPECT_EQ(loads.jpeg_size, kBox);
    EXPECT_EQ(loads.bmp_size, kBox);
    EXPECT_EQ(loads.gif_size, QSize(30, 20));
    EXPECT_EQ(loads.first_size, kBox);
    EXPECT_EQ(loads.second_size, kBox);
}

}  // namespace
}  // namespace kv
