// Checks the generated icons, chooser background and default picture have the promised layout.
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One expected image: `size` is both width and height in pixels, `bits` the colour depth, which
// also fixes the palette at 1 << bits entries.
struct IconEntry {
    int size;
    int bits;
};

// `entries` must be in the file's directory order, because both tests match image i with
// entries[i].
struct IconCase {
    const char* name;
    const char* path;
    std::vector<IconEntry> entries;
    qint64 file_size;
};

// GoogleTest finds this by argument-dependent lookup and prints the path in place of a raw byte
// dump.
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.path; }

// Reads little-endian, low byte first: bytes 01 02 give 0x0201. The cast to an unsigned byte keeps
// values from 0x80 up from sign-extending. The caller must ensure that at + 1 lies inside the
// array.
unsigned u16(const QByteArray& b, qint64 at) {
    return unsigned(std::uint8_t(b[at])) | unsigned(std::uint8_t(b[at + 1])) << 8;
}

std::uint32_t u32(const QByteArray& b, qint64 at) { return u16(b, at) | std::uint32_t(u16(b, at + 2)) << 16; }

// A file that cannot be opened yields an empty array, which the size assertion in the layout test
// rejects before any byte is indexed.
QByteArray read_resource(const char* path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class IconFile : public testing::TestWithParam<IconCase> {};

TEST_P(IconFile, DirectoryAndBitmapsMatchTheLayout) {
    const IconCase& c = GetParam();
    const QByteArray ico = read_resource(c.path);
    ASSERT_EQ(ico.size(), c.file_size);
    EXPECT_EQ(u16(ico, 0), 0u);
    EXPECT_EQ(u16(ico, 2), 1u);  // icon, not cursor
    ASSERT_EQ(u16(ico, 4), c.entries.size());

    // Images follow the directory back to back, in directory order, and fill the file.
    qint64 next = 6 + 16 * qint64(c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        const IconEntry& want = c.entries[i];
        const qint64 entry = 6 + 16 * qint64(i);
        EXPECT_EQ(std::uint8_t(ico[entry]), want.size);
        EXPECT_EQ(std::uint8_t(ico[entry + 1]), want.size);
        // The palette count is a single byte, so 256 colours cannot be stored and are written as
        // 0.
        EXPECT_EQ(std::uint8_t(ico[entry + 2]), want.bits == 4 ? 16 : 0);
        EXPECT_EQ(u16(ico, entry + 4), 1u);
        EXPECT_EQ(u16(ico, entry + 6), unsigned(want.bits));
        const std::uint32_t bytes = u32(ico, entry + 8), offset = u32(ico, entry + 12);
        // Fatal, since the header reads below index from this offset.
        ASSERT_EQ(offset, next);

        // Rows are padded to whole 32-bit words. At 48 pixels and 8 bits, a colour row takes 48
        // bytes and a 1-bit mask row 6, padded to 8.
        const qint64 xor_stride = (want.size * want.bits + 31) / 32 * 4;
        const qint64 and_stride = (want.size + 31) / 32 * 4;
        // Header, four bytes per palette entry, then both bitmaps: 40 + 1024 + 56 * 48 = 3752 for
        // a 48-pixel, 8-bit image.
        EXPECT_EQ(bytes, 40 + 4 * (1 << want.bits) + (xor_stride + and_stride) * want.size);
        EXPECT_EQ(u32(ico, offset), 40u);  // BITMAPINFOHEADER
        EXPECT_EQ(u32(ico, offset + 4), std::uint32_t(want.size));
        // The header's height counts the colour bitmap and the mask stacked together, hence twice
        // the image height.
        EXPECT_EQ(u32(ico, offset + 8), std::uint32_t(2 * want.size));
        EXPECT_EQ(u16(ico, offset + 12), 1u);
        EXPECT_EQ(u16(ico, offset + 14), unsigned(want.bits));
        EXPECT_EQ(u32(ico, offset + 16), 0u);  // uncompressed
        next = offset + bytes;
    }
    EXPECT_EQ(next, c.file_size);
}

// Decodes through Qt's own icon reader, so it catches pixel data that Qt rejects even when the
// header fields match.
TEST_P(IconFile, QtReadsEveryImage) {
    const IconCase& c = GetParam();
    QImageReader reader(c.path);
    ASSERT_EQ(reader.imageCount(), int(c.entries.size()));
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(int(i)));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << "image " << i << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(c.entries[i].size, c.entries[i].size)) << "image " << i;
    }
}

const std::vector<IconEntry> about_set = {{48, 8}, {32, 8}, {16, 8}, {16, 4}, {32, 4}, {48, 4}};

// Sizes include the 6-byte header and 16 bytes per directory entry: 22 + 3752 = 3774 for the
// single-image icon.
INSTANTIATE_TEST_SUITE_P(Icons, IconFile,
                         testing::Values(IconCase{"main", ":/icons/kvadrelo.ico", {{48, 8}}, 3774},
                                         IconCase{"about_window", ":/icons/about_window.ico", about_set, 10134},
                                         IconCase{"about_picture", ":/icons/about_picture.ico", about_set, 10134}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Icons, AboutIconsDiffer) {
    EXPECT_NE(read_resource(":/icons/about_window.ico"), read_resource(":/icons/about_picture.ico"));
}

// The outer frame is light at top and left and dark at bottom and right; the inner frame reverses
// this. Opposite samples mirror each other: columns 13 and 372 both lie 13 pixels from their edge.
TEST(ChooserBackground, FaceAndBevels) {
    const QImage image(":/images/chooser_background.png");
    ASSERT_EQ(image.size(), QSize(386, 446));
    EXPECT_FALSE(image.hasAlphaChannel());
    const QRgb face = qRgb(0, 128, 128), light = qRgb(0, 183, 183), dark = qRgb(0, 94, 94);
    const struct {
        const char* where;
        QPoint at;
        QRgb colour;
    } samples[] = {
        {"centre", {193, 223}, face},
        {"outer top", {193, 0}, light},
        {"outer left", {13, 223}, light},
        {"outer bottom", {193, 445}, dark},
        {"outer right", {372, 223}, dark},
        {"gap below outer top", {193, 14}, face},
        {"gap above inner top", {193, 37}, face},
        {"inner top", {193, 38}, dark},
        {"inner left", {45, 223}, dark},
        {"inner bottom", {193, 407}, light},
        {"inner right", {340, 223}, light},
        {"inside inner frame", {193, 46}, face},
    };
    // The mask drops alpha, leaving just red, green and blue to compare.
    for (const auto& s : samples) EXPECT_EQ(image.pixel(s.at) & 0xffffffu, s.colour & 0xffffffu) << s.where;
}

TEST(DefaultPicture, LoadsAsSquare480) {
    const QImage image(QStringLiteral(KV_DEFAULT_PICTURE));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(480, 480));
}

}  // namespace
