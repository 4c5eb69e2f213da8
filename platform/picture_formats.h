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
    CannotOpen,  // with the system's error name
    CannotRead,  // with the system's error name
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

// Decodes the JPEG open at fd just large enough for box device pixels, upright by its
// EXIF orientation, in RGB32; neither side larger than the box's nor the file's.
// Throws Refusal.
QImage read_jpeg(int fd, QSize box);

}  // namespace kv::picture
