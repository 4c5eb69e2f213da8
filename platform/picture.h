// Loading picture files at the size the game shows them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <stdexcept>
#include <utility>

namespace kv {

// A file that is missing, unreadable or not a picture; what() names the file and the reason.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A box of the given logical size in device pixels at the ratio, each side rounded up.
QSize device_box(QSizeF logical, double device_pixel_ratio);

// Loads the JPEG, BMP or GIF (its first frame) that the path's bytes name on disk (any
// bytes, UTF-8 or not), for a place on screen of box device pixels that stretches it to
// fill: neither side of the result is larger than the box's, nor than the file's. A JPEG
// stands upright by its EXIF orientation and is decoded at libjpeg's reduced sizes, row
// by row, so it is never held at full size (but for a progressive one's coefficients);
// BMP and GIF are decoded whole, by Qt's reader and by giflib, then shrunk row by row; no
// load waits on Qt's thread pool. The image is RGB32, or premultiplied ARGB32 where the
// picture has transparency. Throws PictureError, whose text is the file's name (its bytes
// read as UTF-8), ": " and the reason in Russian: for a missing or
// unreadable file, a folder, a pipe or device, an empty file, one too large to hold a
// picture, one that is not a picture, and cut-off or corrupt picture data.
QImage load_picture(const QByteArray& path, QSize box);

// The outcome of one read: the picture, or a null one and the reason, as PictureError gives it.
struct PictureRead {
    QImage picture;
    QString error;  // empty when the read succeeded
};

// The load button's two reads of one file, each its own picture for a box of box device
// pixels, run side by side so the player waits for about one; one after the other where
// two_reads_fit_side_by_side says no.
std::pair<PictureRead, PictureRead> load_picture_twice(const QByteArray& path, QSize box);

// Whether two reads of the file together stay within the memory one decode may hold, as its
// headers tell: a large progressive JPEG, held whole while it decodes, does not.
bool two_reads_fit_side_by_side(const QByteArray& path);

}  // namespace kv
