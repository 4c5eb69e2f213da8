// Loading picture files through Qt's image readers, decoded at the size they are shown.
#include "platform/picture.h"

#include <QFile>
#include <QImageReader>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace kv {

namespace {

// Notes whether its reader wanted bytes that the file did not have. Qt's readers take a
// cut-off file for a whole one: JPEG fills what is missing with grey, BMP with black.
class EndWatchingFile : public QFile {
public:
    void forget_reads() { came_up_short_ = read_at_end_ = false; }
    // Readers that read ahead in fixed chunks (JPEG, GIF) come up short at the end of
    // any file, so for them only a read at the very end tells; BMP asks for exact sizes.
    bool was_cut_off(const QByteArray& format) const { return format == "bmp" ? came_up_short_ : read_at_end_; }

protected:
    qint64 readData(char* data, qint64 max_size) override {
        const qint64 n = QFile::readData(data, max_size);
        came_up_short_ |= n < max_size;
        read_at_end_ |= n == 0 && max_size > 0;
        return n;
    }

private:
    bool came_up_short_ = false;
    bool read_at_end_ = false;
};

PictureError error(const QString& path, const QString& reason) {
    return PictureError((path + QStringLiteral(": ") + reason).toStdString());
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The bytes that name the file on disk. Qt 6 reads file names as UTF-8 and turns bytes
// that are not into U+FFFD, so a name listed from such a file no longer opens it; the
// folder's own listing finds the name it came from (the first, should two fit).
QByteArray on_disk_name(const QString& path) {
    const QByteArray plain = QFile::encodeName(path);
    struct stat status;
    if (!path.contains(QChar::ReplacementCharacter) || ::lstat(plain.constData(), &status) == 0) return plain;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : on_disk_name(path.left(slash));
    if (!name.contains(QChar::ReplacementCharacter)) return joined(folder, QFile::encodeName(name));
    QByteArray found = plain;
    if (DIR* listing = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(listing)) {
            if (QFile::decodeName(entry->d_name) == name) {
                found = joined(folder, entry->d_name);
                break;
            }
        }
        ::closedir(listing);
    }
    return found;
}

// The size both of whose sides fill a target x target square, in the picture's
// proportions, never larger than the picture itself.
QSize decode_size(QSize stored, int target) {
    const long long shorter = std::min(stored.width(), stored.height());
    if (shorter <= target) return stored;
    const auto scaled = [&](int side) {
        return static_cast<int>((side * static_cast<long long>(target) + shorter / 2) / shorter);
    };
    return {scaled(stored.width()), scaled(stored.height())};
}

// The side in device pixels; a hair under a whole number is that number, not the next.
int target_side(double device_pixel_ratio, int shown_side) {
    if (!(device_pixel_ratio > 0) || !std::isfinite(device_pixel_ratio)) device_pixel_ratio = 1.0;
    const double side = std::ceil(std::max(shown_side, 1) * device_pixel_ratio - 1e-6);
    return static_cast<int>(std::clamp(side, 1.0, 1e6));
}

}  // namespace

QImage load_picture(const QString& path, double device_pixel_ratio, int shown_side) {
    const auto system_error = [&](int number) {
        return number == ENOENT ? error(path, QStringLiteral("file not found"))
                                : error(path, QStringLiteral("cannot be opened: ") + qt_error_string(number));
    };
    const QByteArray name = on_disk_name(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0) throw system_error(errno);
    if (S_ISDIR(status.st_mode)) throw error(path, QStringLiteral("is a folder, not a picture"));
    // Opening a pipe or a device could wait for ever.
    if (!S_ISREG(status.st_mode)) throw error(path, QStringLiteral("is not a file, not a picture"));
    if (status.st_size == 0) throw error(path, QStringLiteral("the file is empty"));
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) throw system_error(errno);

    // Unbuffered, so that every read the reader makes reaches the watch as it was asked.
    EndWatchingFile file;
    if (!file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw error(path, QStringLiteral("cannot be opened: ") + file.errorString());
    }

    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid()) throw error(path, QStringLiteral("not a picture: ") + reader.errorString());
    // Asked now: asking after the read would have the reader probe past the end.
    const QByteArray format = reader.format();
    // Qt's JPEG reader turns this into libjpeg's reduced-size decode (1/8 to 8/8) and then
    // scales smoothly to the exact size. The benchmark finds that last step costs next to
    // nothing beside the entropy decoding, so no lower quality is asked for.
    reader.setScaledSize(decode_size(stored, target_side(device_pixel_ratio, shown_side)));

    // Finding the size may scan the whole file (GIF); only the decoding counts.
    file.forget_reads();
    QImage image;
    if (!reader.read(&image)) throw error(path, QStringLiteral("not a picture: ") + reader.errorString());
    if (file.was_cut_off(format)) throw error(path, QStringLiteral("the file is cut off before the picture ends"));

    // The game draws in 32 bits; paletted and grey pictures are turned once, here.
    return image.hasAlphaChannel() ? std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : std::move(image).convertToFormat(QImage::Format_RGB32);
}

QSize device_box(QSizeF logical, double device_pixel_ratio) {
    if (!(device_pixel_ratio > 0) || !std::isfinite(device_pixel_ratio)) device_pixel_ratio = 1.0;
    const auto side = [&](double length) {
        return static_cast<int>(std::clamp(std::ceil(length * device_pixel_ratio - 1e-6), 1.0, 1e6));
    };
    return {side(logical.width()), side(logical.height())};
}

// Interim: the old loader behind the new interface, until the loader reads by bytes itself.
QImage load_picture(const QByteArray& path, QSize box) {
    QImage image = load_picture(QFile::decodeName(path), 1.0, std::max(box.width(), box.height()));
    const QSize kept = image.size().boundedTo(box);
    return kept == image.size() ? image : image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::pair<PictureRead, PictureRead> load_picture_twice(const QByteArray& path, QSize box) {
    const auto read = [&]() -> PictureRead {
        try {
            return {load_picture(path, box), {}};
        } catch (const PictureError& e) {
            return {{}, QString::fromUtf8(e.what())};
        }
    };
    PictureRead first = read();
    PictureRead second = read();
    return {std::move(first), std::move(second)};
}

}  // namespace kv
