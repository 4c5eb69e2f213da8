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

}  // namespace kv::picture
