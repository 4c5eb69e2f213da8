// Loading picture files at the size they are shown: JPEG through libjpeg, GIF through
// giflib, BMP through Qt's reader once its header shows the data is all there.
#include "platform/picture.h"

#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/picture_formats.h"

namespace kv {

using picture::check_decoded_size;
using picture::Fault;
using picture::fit_to_box;
using picture::Refusal;

// The system's name for the error (ENOENT and the like), which reads the same in any language.
Refusal picture::system_refusal(Fault fault, int number) {
    const char* name = strerrorname_np(number);
    return {fault, name ? QByteArray(name) : QByteArray::number(number)};
}

// BMP and GIF are decoded at full size; one that Qt would refuse to allocate is named for
// what it is. Qt counts four bytes a pixel against its limit whatever the format, since
// most pictures are turned to 32 bits once decoded.
void picture::check_decoded_size(qint64 width, qint64 height) {
    const double limit = double(QImageReader::allocationLimit()) * (1 << 20);
    if (limit > 0 && double(width) * double(height) * 4 > limit) throw Refusal{Fault::PictureTooLarge};
}

namespace {

// Far above any file that holds a picture the loader can decode: BMP and GIF decode within
// Qt's allocation limit (128 MB of pixels), and no BMP or GIF takes much more than two
// bytes of file a pixel; a JPEG of libjpeg's largest frame, 65500 pixels square, takes
// about 1 GB at a camera's quality, and one near this size would take a minute to decode.
// Anything larger is refused before a byte is read, rather than read to its end.
constexpr qint64 kLargestFile = qint64(4) << 30;

// Every reason a file gives no picture, worded once.
QString reason(Fault fault) {
    switch (fault) {
        case Fault::NotFound:
            return QStringLiteral("файл не найден");
        case Fault::NoAccess:
            return QStringLiteral("нет доступа к файлу");
        case Fault::CannotOpen:
            return QStringLiteral("не удалось открыть файл");
        case Fault::CannotRead:
            return QStringLiteral("не удалось прочитать файл");
        case Fault::Folder:
            return QStringLiteral("это папка, а не картинка");
        case Fault::NotAFile:
            return QStringLiteral("это не обычный файл");
        case Fault::Empty:
            return QStringLiteral("файл пуст");
        case Fault::FileTooLarge:
            return QStringLiteral("файл слишком велик для картинки");
        case Fault::PictureTooLarge:
            return QStringLiteral("картинка слишком велика");
        case Fault::NotAPicture:
            return QStringLiteral("не картинка");
        case Fault::CutOff:
            return QStringLiteral("файл обрезан");
        case Fault::Corrupt:
            return QStringLiteral("файл повреждён");
    }
    return {};
}

QString reason(const Refusal& refusal) {
    if (refusal.detail.isEmpty()) return reason(refusal.fault);
    return reason(refusal.fault) + QStringLiteral(" (") + QString::fromLatin1(refusal.detail) + u')';
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Opens without waiting (a pipe or a device put at the path must not block us), then asks
// the open file, not the path, what it is.
int open_picture_file(const QByteArray& path, qint64* size) {
    int fd;
    do fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int number = errno;
        if (number == ENOENT || number == ENOTDIR) throw Refusal{Fault::NotFound};
        if (number == EACCES || number == EPERM) throw Refusal{Fault::NoAccess};
        throw system_refusal(Fault::CannotOpen, number);
    }
    Descriptor file(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0) throw system_refusal(Fault::CannotRead, errno);
    if (S_ISDIR(status.st_mode)) throw Refusal{Fault::Folder};
    if (!S_ISREG(status.st_mode)) throw Refusal{Fault::NotAFile};
    if (status.st_size == 0) throw Refusal{Fault::Empty};
    if (status.st_size > kLargestFile) throw Refusal{Fault::FileTooLarge};
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) throw system_refusal(Fault::CannotRead, errno);
    *size = status.st_size;
    return file.release();
}

// Reads the file through a buffer of its own, by position, so the reader that decodes it
// afterwards still starts at the beginning.
class FileBytes {
public:
    FileBytes(int fd, qint64 size) : fd_(fd), size_(size) {}

    qint64 size() const { return size_; }

    // The next byte, or -1 at the end of the file.
    int next() {
        if (at_ == end_ && !fill()) return -1;
        return buffer_[at_++];
    }

    // False where the file ends first.
    bool skip(qint64 count) {
        const qint64 to = start_ + at_ + count;
        if (to > size_) return false;
        if (to <= start_ + end_) {
            at_ += int(count);
        } else {
            start_ = to;
            at_ = end_ = 0;
        }
        return true;
    }

    void seek(qint64 to) {
        start_ = std::min(to, size_);
        at_ = end_ = 0;
    }

private:
    bool fill() {
        start_ += end_;
        at_ = end_ = 0;
        ssize_t n;
        do n = ::pread(fd_, buffer_.data(), buffer_.size(), start_);
        while (n < 0 && errno == EINTR);
        if (n < 0) throw system_refusal(Fault::CannotRead, errno);
        end_ = int(n);
        return n > 0;
    }

    int fd_;
    qint64 size_;
    qint64 start_ = 0;  // the file position of buffer_[0]
    int at_ = 0, end_ = 0;
    std::vector<uchar> buffer_ = std::vector<uchar>(64 * 1024);  // too large for a thread's stack
};

enum class Format { Jpeg, Bmp, Gif };

Format format_of(FileBytes& bytes) {
    uchar head[6];
    int n = 0;
    for (int c; n < 6 && (c = bytes.next()) >= 0;) head[n++] = uchar(c);
    bytes.seek(0);
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Format::Jpeg;
    if (n >= 2 && head[0] == 'B' && head[1] == 'M') return Format::Bmp;
    if (n == 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)) return Format::Gif;
    throw Refusal{Fault::NotAPicture};
}

// Reads count little-endian bytes, or -1 where the file ends first.
qint64 little_endian(FileBytes& bytes, int count) {
    qint64 value = 0;
    for (int i = 0; i < count; ++i) {
        const int c = bytes.next();
        if (c < 0) return -1;
        value |= qint64(c) << (8 * i);
    }
    return value;
}

// Qt's BMP reader takes a file that ends early for a whole one and leaves the rest black,
// so the header decides: it says how much pixel data there must be. Gives the bytes of
// padding the last row lacks.
qint64 check_bmp(FileBytes& bytes) {
    if (!bytes.skip(10)) throw Refusal{Fault::CutOff};
    const qint64 offset = little_endian(bytes, 4);
    const qint64 header_size = little_endian(bytes, 4);
    qint64 width, height, bits, compression = 0;
    if (header_size == 12) {  // OS/2's first header
        width = little_endian(bytes, 2);
        height = little_endian(bytes, 2);
        little_endian(bytes, 2);
        bits = little_endian(bytes, 2);
    } else if (header_size >= 16) {
        width = qint32(little_endian(bytes, 4));
        height = qint32(little_endian(bytes, 4));
        little_endian(bytes, 2);
        bits = little_endian(bytes, 2);
        if (header_size >= 20) compression = little_endian(bytes, 4);
    } else {
        throw Refusal{header_size < 0 ? Fault::CutOff : Fault::NotAPicture};
    }
    if (offset < 0 || bits < 0 || compression < 0) throw Refusal{Fault::CutOff};
    // A negative height stores the rows top-down.
    height = std::abs(height);
    if (width <= 0 || height == 0 || width > INT_MAX || height > INT_MAX) throw Refusal{Fault::NotAPicture};
    check_decoded_size(width, height);

    constexpr int kRle8 = 1, kRle4 = 2;
    if (compression != kRle8 && compression != kRle4) {
        // Every row padded to four bytes, but for the last, whose padding a writer may leave out.
        const qint64 row = (width * bits + 7) / 8;
        const qint64 stride = (width * bits + 31) / 32 * 4;
        // Sizes beyond any file's are cut off as well, and their product would overflow.
        if (double(stride) * double(height) > double(bytes.size())) {
            if (double(stride) * double(height - 1) + double(row) > double(bytes.size())) throw Refusal{Fault::CutOff};
        }
        if (bytes.size() < offset + stride * (height - 1) + row) throw Refusal{Fault::CutOff};
        return std::max<qint64>(0, offset + stride * height - bytes.size());
    }
    // Run-length data is whole when its end-of-picture mark lies within the file.
    bytes.seek(offset);
    for (;;) {
        const int count = bytes.next();
        const int code = bytes.next();
        if (code < 0) throw Refusal{Fault::CutOff};
        if (count > 0 || code == 0) continue;  // a run, or the end of a line
        if (code == 1) return 0;
        qint64 length = 2;  // a move by code 2
        if (code > 2) {     // code pixels as they are, padded to a whole word
            length = compression == kRle8 ? code : (code + 1) / 2;
            length += length & 1;
        }
        if (!bytes.skip(length)) throw Refusal{Fault::CutOff};
    }
}

// The file with as many zero bytes after its end as a BMP's last row lacks of its
// padding: Qt's reader asks for whole padded rows, and leaves a row it cannot have whole
// undecoded.
class PaddedFile : public QFile {
public:
    explicit PaddedFile(qint64 padding) : padding_(padding) {}
    qint64 size() const override { return QFile::size() + padding_; }

protected:
    qint64 readData(char* data, qint64 max_size) override {
        const qint64 n = QFile::readData(data, max_size);
        if (n != 0 || padding_given_ == padding_) return n;
        const qint64 zeros = std::min(max_size, padding_ - padding_given_);
        std::memset(data, 0, std::size_t(zeros));
        padding_given_ += zeros;
        return zeros;
    }

private:
    qint64 padding_;
    qint64 padding_given_ = 0;
};

// Many programs write a 32-bit BMP's fourth byte as padding yet give an alpha mask in its
// header: with every alpha zero, the picture is opaque, as web browsers show it.
void make_opaque_if_alpha_all_zero(QImage& image) {
    if (image.format() != QImage::Format_ARGB32) return;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0) return;
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] |= 0xFF000000;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage read_bmp(int fd, QSize box, qint64 padding) {
    PaddedFile file(padding);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) throw Refusal{Fault::CannotRead};
    QImageReader reader(&file, "bmp");
    QImage image;
    if (!reader.read(&image)) throw Refusal{Fault::NotAPicture};
    // A BMP's palette has no transparency; Qt's reader leaves the entries it does not use
    // transparent.
    if (image.colorCount() > 0) {
        QList<QRgb> colours = image.colorTable();
        for (QRgb& c : colours) c |= 0xFF000000;
        image.setColorTable(colours);
    }
    make_opaque_if_alpha_all_zero(image);
    return fit_to_box(std::move(image), box);
}

QImage read_picture(const QByteArray& path, QSize box) {
    qint64 size = 0;
    const Descriptor file(open_picture_file(path, &size));
    FileBytes bytes(file.get(), size);
    switch (format_of(bytes)) {
        case Format::Jpeg:
            return picture::read_jpeg(file.get(), box);
        case Format::Bmp:
            return read_bmp(file.get(), box, check_bmp(bytes));
        case Format::Gif:
            return fit_to_box(picture::read_gif(file.get()), box);
    }
    return {};
}

PictureRead read_once(const QByteArray& path, QSize box) {
    try {
        return {load_picture(path, box), {}};
    } catch (const PictureError& e) {
        return {{}, QString::fromUtf8(e.what())};
    }
}

}  // namespace

QSize device_box(QSizeF logical, double device_pixel_ratio) {
    if (!(device_pixel_ratio > 0) || !std::isfinite(device_pixel_ratio)) device_pixel_ratio = 1.0;
    const auto side = [&](double length) {
        return static_cast<int>(std::clamp(std::ceil(length * device_pixel_ratio - 1e-6), 1.0, 1e6));
    };
    return {side(logical.width()), side(logical.height())};
}

QImage load_picture(const QByteArray& path, QSize box) {
    box = box.expandedTo({1, 1});
    Refusal refusal;
    try {
        return read_picture(path, box);
    } catch (const Refusal& given) {
        refusal = given;
    } catch (const std::bad_alloc&) {
        refusal = {Fault::PictureTooLarge};
    }
    throw PictureError((QFile::decodeName(path) + QStringLiteral(": ") + reason(refusal)).toStdString());
}

// A BMP or GIF is decoded within Qt's allocation limit (128 MB), far under the cap, and a
// baseline JPEG a few rows at a time: only a large progressive JPEG needs much.
bool two_reads_fit_side_by_side(const QByteArray& path) {
    try {
        qint64 size = 0;
        const Descriptor file(open_picture_file(path, &size));
        FileBytes bytes(file.get(), size);
        if (format_of(bytes) != Format::Jpeg) return true;
        return 2 * picture::jpeg_memory(file.get()) <= picture::kMostMemory;
    } catch (const Refusal&) {
        return true;  // each read is refused at once
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::pair<PictureRead, PictureRead> load_picture_twice(const QByteArray& path, QSize box) {
    PictureRead second;
    std::thread other;
    try {
        if (two_reads_fit_side_by_side(path)) other = std::thread([&] { second = read_once(path, box); });
    } catch (const std::system_error&) {
        // no thread to be had: one after the other
    }
    if (!other.joinable()) second = read_once(path, box);
    PictureRead first = read_once(path, box);
    if (other.joinable()) other.join();
    return {std::move(first), std::move(second)};
}

}  // namespace kv
