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

// The largest square any picture is drawn into, in logical pixels: the whole-picture
// image over the board (4790 twips).
inline constexpr int kLargestShownSide = 320;

// Loads a JPEG, BMP or GIF (its first frame), turned upright by its EXIF orientation.
// A picture is only ever drawn stretched to a square of at most shown_side logical
// pixels, so it is decoded just large enough for both sides to fill that square at the
// given device pixel ratio (the shorter side becomes ceil(shown_side * ratio), the
// longer keeps the proportions), and never larger than the file: a camera photo then
// decodes at reduced size in milliseconds. The image is RGB32, or premultiplied ARGB32
// where the picture has transparency. A path that Qt decoded from bytes that are not
// UTF-8 (U+FFFD in their place) still finds its file. Throws PictureError for a missing
// file, a folder, an empty, cut-off or unreadable file, or one that is not a picture.
QImage load_picture(const QString& path, double device_pixel_ratio = 1.0, int shown_side = kLargestShownSide);

// A box of the given logical size in device pixels at the ratio, each side rounded up.
QSize device_box(QSizeF logical, double device_pixel_ratio);

// Loads the picture file that the path's bytes name on disk (any bytes, UTF-8 or not),
// for a place on screen of box device pixels that stretches it to fill: neither side of
// the result is larger than the box's, nor than the file's. Throws PictureError, whose
// text names the file (its bytes read as UTF-8) and the reason.
QImage load_picture(const QByteArray& path, QSize box);

// The outcome of one read: the picture, or a null one and the reason, as PictureError gives it.
struct PictureRead {
    QImage picture;
    QString error;  // empty when the read succeeded
};

// The load button's two reads of one file, each its own picture for a box of box device
// pixels, run side by side so the player waits for about one.
std::pair<PictureRead, PictureRead> load_picture_twice(const QByteArray& path, QSize box);

}  // namespace kv
