// Tests of the picture loader: decoded sizes, EXIF orientation, formats, big photos, bad files.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// Red on the left half, blue on the right: shows both the scale and the turn.
QImage halves(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

// Grey noise, so a JPEG of it has plenty of data to cut short.
QImage noise(QSize size) {
    QImage image(size, QImage::Format_Grayscale8);
    std::mt19937 random(7);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            line[x] = static_cast<uchar>(random());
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
    const char exif[] = {
        '\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,
        'M', 'M', 0, 42, 0, 0, 0, 8,                                  // big-endian TIFF header
        0, 1,                                                         // one entry
        0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<char>(orientation), 0, 0,  // Orientation, SHORT
        0, 0, 0, 0};                                                  // no next IFD
    return jpeg.insert(2, exif, sizeof exif);  // right after SOI
}

// A GIF whose frames are each one colour of a 4-colour palette. Every two pixels a clear
// code keeps the LZW codes at 3 bits, which any reader takes.
QByteArray gif(QSize size, const std::vector<int>& frame_colours) {
    QByteArray out("GIF89a");
    const auto word = [&](int v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(size.width());
    word(size.height());
    out.append('\x91').append('\0').append('\0');  // 4-colour global table
    out.append("\xFF\0\0" "\0\xFF\0" "\0\0\xFF" "\xFF\xFF\xFF", 12);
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
            for (held += 3; held >= 8; held -= 8, bits >>= 8)
                codes.append(char(bits & 0xFF));
        };
        for (int i = 0; i < size.width() * size.height(); ++i) {
            if (i % 2 == 0)
                put(4);
            put(colour);
        }
        put(5);
        if (held > 0)
            codes.append(char(bits & 0xFF));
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
    if (d <= 60)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(actual).name().toStdString() << " is not near "
                                         << expected.name().toStdString();
}

class PictureFiles : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
};

struct SizeCase {
    const char* name;
    QSize stored;
    double device_pixel_ratio;
    int shown_side;
    const char* format;
    QSize expected;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class PictureSize : public PictureFiles, public testing::WithParamInterface<SizeCase> {};

TEST_P(PictureSize, DecodesJustLargeEnoughToFillTheShownSquare) {
    const SizeCase& c = GetParam();
    const QString path = write(QStringLiteral("picture"), encoded(halves(c.stored), c.format));

    const QImage image = load_picture(path, c.device_pixel_ratio, c.shown_side);
    EXPECT_EQ(image.size(), c.expected);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    EXPECT_TRUE(near_colour(image.pixel(w / 4, h / 2), Qt::red));
    EXPECT_TRUE(near_colour(image.pixel(w * 3 / 4, h / 2), Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureSize,
    testing::Values(
        SizeCase{"landscape", {1600, 1200}, 1.0, kLargestShownSide, "jpeg", {427, 320}},
        SizeCase{"portrait", {1200, 1600}, 1.0, kLargestShownSide, "jpeg", {320, 427}},
        SizeCase{"square", {2000, 2000}, 1.0, kLargestShownSide, "jpeg", {320, 320}},
        SizeCase{"double_ratio", {1600, 1200}, 2.0, kLargestShownSide, "jpeg", {853, 640}},
        SizeCase{"fractional_ratio", {1600, 1200}, 1.25, kLargestShownSide, "jpeg", {533, 400}},
        SizeCase{"small_shown_side", {1600, 1200}, 1.0, 80, "jpeg", {107, 80}},
        // Never enlarged: a side shorter than the square keeps the file's size.
        SizeCase{"smaller_than_shown", {200, 150}, 1.0, kLargestShownSide, "jpeg", {200, 150}},
        SizeCase{"one_side_short", {1000, 300}, 1.0, kLargestShownSide, "jpeg", {1000, 300}},
        SizeCase{"bitmap", {800, 640}, 1.0, kLargestShownSide, "bmp", {400, 320}}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    int orientation;
    QSize expected;
    // Where the stored left (red) half ends up, as a point in 0..1 of the shown picture.
    QPointF red_at;
    QPointF blue_at;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class PictureTurn : public PictureFiles, public testing::WithParamInterface<TurnCase> {};

TEST_P(PictureTurn, StandsUprightByItsExifOrientation) {
    const TurnCase& c = GetParam();
    const QString path =
        write(QStringLiteral("turned.jpg"), with_orientation(encoded(halves({1600, 800}), "jpeg"), c.orientation));

    const QImage image = load_picture(path);
    ASSERT_EQ(image.size(), c.expected);
    const auto at = [&](QPointF p) { return image.pixel(int(p.x() * image.width()), int(p.y() * image.height())); };
    EXPECT_TRUE(near_colour(at(c.red_at), Qt::red));
    EXPECT_TRUE(near_colour(at(c.blue_at), Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, PictureTurn,
    testing::Values(TurnCase{"as_stored", 1, {640, 320}, {0.25, 0.5}, {0.75, 0.5}},
                    TurnCase{"half_turn", 3, {640, 320}, {0.75, 0.5}, {0.25, 0.5}},
                    TurnCase{"quarter_turn_right", 6, {320, 640}, {0.5, 0.25}, {0.5, 0.75}},
                    TurnCase{"quarter_turn_left", 8, {320, 640}, {0.5, 0.75}, {0.5, 0.25}}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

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

    const QImage image = load_picture(path_);
    EXPECT_EQ(image.size(), QSize(427, 320));
    EXPECT_TRUE(near_colour(image.pixel(200, 40), QColor(200, 30, 30)));
    EXPECT_TRUE(near_colour(image.pixel(200, 280), QColor(30, 30, 200)));
}

TEST_F(PictureFiles, GifGivesItsFirstFrame) {
    const QString path = write(QStringLiteral("moving.gif"), gif({30, 20}, {0, 2}));
    const QImage image = load_picture(path);
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixel(15, 10), QColor(Qt::red).rgb());
}

TEST_F(PictureFiles, NameWithSpacesAndQuotesLoads) {
    const QString path = write(QStringLiteral("it's a \"summer\" photo 1.jpg"), encoded(halves({64, 64}), "jpeg"));
    EXPECT_EQ(load_picture(path).size(), QSize(64, 64));
}

// Qt 6 decodes such names with U+FFFD in place of the stray bytes, as it does for the
// program's own folder and its arguments.
TEST_F(PictureFiles, NamesOfBytesThatAreNotUtf8Load) {
    const QByteArray jpeg = encoded(halves({64, 64}), "jpeg");
    const QByteArray root = QFile::encodeName(dir_.path());
    ASSERT_EQ(::mkdir((root + "/Fotos \xE9t\xE9").constData(), 0700), 0);
    for (const char* name : {"caf\xE9 \xFF.jpg", "Fotos \xE9t\xE9/girl.jpg"}) {
        const QByteArray on_disk = root + '/' + name;
        std::ofstream(on_disk.constData(), std::ios::binary).write(jpeg.constData(), jpeg.size());
        EXPECT_EQ(load_picture(QFile::decodeName(on_disk)).size(), QSize(64, 64)) << name;
    }
    // QTemporaryDir cannot remove names it cannot decode.
    ::unlink((root + "/caf\xE9 \xFF.jpg").constData());
    ::unlink((root + "/Fotos \xE9t\xE9/girl.jpg").constData());
    ::rmdir((root + "/Fotos \xE9t\xE9").constData());
}

TEST_F(PictureFiles, BadFilesGiveAnErrorNamingTheFileAndTheReason) {
    const QByteArray jpeg = encoded(noise({256, 256}), "jpeg");
    const QByteArray bitmap = encoded(halves({64, 64}), "bmp");
    const QByteArray moving = gif({64, 64}, {0, 1});
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.jpg")));
    const struct {
        const char* name;
        QString path;
        const char* reason;
    } cases[] = {
        {"missing", dir_.filePath(QStringLiteral("missing.jpg")), "file not found"},
        {"folder", dir_.filePath(QStringLiteral("folder.jpg")), "folder"},
        {"empty", write(QStringLiteral("empty.jpg"), {}), "empty"},
        {"text", write(QStringLiteral("notes.jpg"), "Not a picture at all.\n"), "not a picture"},
        {"jpeg_cut_in_its_header", write(QStringLiteral("header.jpg"), jpeg.left(60)), "not a picture"},
        {"jpeg_cut_in_its_data", write(QStringLiteral("half.jpg"), jpeg.left(jpeg.size() / 2)), "cut off"},
        {"bitmap_cut", write(QStringLiteral("half.bmp"), bitmap.left(bitmap.size() / 2)), "cut off"},
        {"gif_cut", write(QStringLiteral("half.gif"), moving.left(moving.size() / 4)), "cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            load_picture(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const PictureError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.path.toStdString() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace kv
