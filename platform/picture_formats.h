// What the picture loader's format readers share: the faults they refuse a file for.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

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

// Decodes the JPEG open at fd just large enough for box device pixels, upright by its
// EXIF orientation, in RGB32; neither side larger than the box's nor the file's.
// Throws Refusal.
QImage read_jpeg(int fd, QSize box);

// Refuses as too large a picture whose full-size decode, at so many bytes a pixel, would be
// over Qt's allocation limit, which Qt's readers keep to.
void check_decoded_size(qint64 width, qint64 height, int bytes_per_pixel);

// Decodes the first frame of the GIF open at fd at full size: its logical screen, the frame
// at its place and the rest transparent. Paletted where the palette has room for that
// transparency, else ARGB32. Throws Refusal.
QImage read_gif(int fd);

// The decoded picture shrunk to fit the box where it is larger, in RGB32, or premultiplied
// ARGB32 where it has transparency.
QImage fit_to_box(QImage decoded, QSize box);

}  // namespace kv::picture
