// What the picture loader's format readers share: the faults they refuse a file for, the
// memory a decode may hold, and the shrink to the size shown.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace kv::picture {

// Why a file gives no picture; each has its one Russian wording in the loader.
enum class Fault {
    NotFound,
    NoAccess,
    CannotOpen,
    CannotRead,
    Folder,
    NotAFile,
    Empty,
    FileTooLarge,
    PictureTooLarge,
    NotAPicture,
    CutOff,
    Corrupt,
};

struct Refusal {
    Fault fault;
    QByteArray detail = {};
};

// A refusal for a failed system call, naming its error.
Refusal system_refusal(Fault fault, int number);

// What one decode may hold at once. A progressive JPEG is held whole, as coefficients, before
// its first row comes out (two bytes a sample): this lets one of about 180 megapixels in
// full colour through and refuses larger ones, rather than exhaust the machine's memory.
constexpr long kMostMemory = 1L << 30;

// Averages whole blocks of a picture's pixels into each pixel of a smaller one, one row at a
// time, so the picture need never be held whole in 32 bits. Rows come in as RGB32 (or, for
// a picture with transparency, premultiplied ARGB32) pixels, as a QRgb each.
class Shrinker {
public:
    // into is of the size and format wanted: RGB32, or ARGB32_Premultiplied to keep alpha.
    void start(QSize from, QImage* into);
    void add(const QRgb* pixels);

private:
    template <bool kAlpha>
    void add_row(const QRgb* pixels);
    int row_end(int row) const;

    QImage* into_ = nullptr;
    QSize from_;
    std::vector<int> column_start_;
    std::vector<std::uint64_t> sums_;  // blue, green, red, alpha for each column of the result
    int row_in_ = 0, row_out_ = 0, rows_held_ = 0, next_row_end_ = 0;
    bool alpha_ = false;
};

// The picture decoded at full size, in any format, shrunk to no side larger than the box's
// (never enlarged), in RGB32 or, where it has transparency, premultiplied ARGB32. Goes row by
// row and never through Qt's thread pool, whose work may wait for ever for a thread. Throws
// Refusal{Fault::PictureTooLarge} where memory for it runs out.
QImage fit_to_box(QImage decoded, QSize box);

// What libjpeg would hold at once to decode the JPEG open at fd, in bytes, from its headers:
// a progressive one's coefficients; 0 for one decoded a few rows at a time, or one it cannot
// read. Leaves fd where libjpeg stopped reading.
std::int64_t jpeg_memory(int fd);

// Decodes the JPEG open at fd just large enough for box device pixels, upright by its
// EXIF orientation, in RGB32; neither side larger than the box's nor the file's.
// Throws Refusal.
QImage read_jpeg(int fd, QSize box);

// Refuses as too large a picture whose full-size decode would be over Qt's allocation
// limit, which Qt's readers keep to and our GIF decoder too.
void check_decoded_size(qint64 width, qint64 height);

// Decodes the first frame of the GIF open at fd at full size: its logical screen, the frame
// at its place and the rest transparent. Paletted where the palette has room for that
// transparency, else ARGB32. Throws Refusal.
QImage read_gif(int fd);

}  // namespace kv::picture
