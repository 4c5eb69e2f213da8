// GIF through giflib, whose decoder says when a frame's data ends early or is damaged,
// where Qt's reader shows what it got and leaves the rest transparent.
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "platform/picture_formats.h"

namespace kv::picture {

namespace {

constexpr int kBufferSize = 64 * 1024;

// Reads the descriptor in large pieces for giflib's small reads, and notes why a read
// came back short: giflib names a short read in several ways, or not at all.
struct Source {
    int fd;
    std::unique_ptr<GifByteType[]> buffer = std::make_unique<GifByteType[]>(kBufferSize);
    int at = 0, end = 0;
    bool cut_off = false;
    int read_error = 0;
};

int read_source(GifFileType* gif, GifByteType* into, int count) {
    auto& source = *static_cast<Source*>(gif->UserData);
    int given = 0;
    while (given < count) {
        if (source.at == source.end) {
            ssize_t n;
            do n = ::read(source.fd, source.buffer.get(), kBufferSize);
            while (n < 0 && errno == EINTR);
            if (n < 0) source.read_error = errno;
            if (n == 0) source.cut_off = true;
            if (n <= 0) break;
            source.at = 0;
            source.end = int(n);
        }
        const int n = std::min(count - given, source.end - source.at);
        std::memcpy(into + given, source.buffer.get() + source.at, std::size_t(n));
        source.at += n;
        given += n;
    }
    return given;
}

[[noreturn]] void refuse(const Source& source, int error) {
    if (source.read_error != 0) throw system_refusal(Fault::CannotRead, source.read_error);
    if (source.cut_off) throw Refusal{Fault::CutOff};
    switch (error) {
        case D_GIF_ERR_EOF_TOO_SOON:  // the end code before the frame's last pixel
            throw Refusal{Fault::CutOff};
        case D_GIF_ERR_NOT_ENOUGH_MEM:
            throw Refusal{Fault::PictureTooLarge};
        default:  // a code that is no code, a block's end inside the data (a zeroed tail gives one)
            throw Refusal{Fault::Corrupt};
    }
}

struct CloseGif {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// The rows an interlaced frame stores: every eighth from the first, every eighth from the
// fifth, every fourth from the third, then every second from the second.
struct Pass {
    int first, step;
};
constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr Pass kInOrder[] = {{0, 1}};

}  // namespace

QImage read_gif(int fd) {
    Source source{fd};
    int open_error = 0;
    const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&source, read_source, &open_error));
    if (!gif) refuse(source, open_error);
    const auto check = [&](int result) {
        if (result == GIF_ERROR) refuse(source, gif->Error);
    };

    // Only the graphics control before the first frame concerns it.
    int transparent = NO_TRANSPARENT_COLOR;
    for (GifRecordType record;;) {
        check(DGifGetRecordType(gif.get(), &record));
        if (record == TERMINATE_RECORD_TYPE) throw Refusal{Fault::NotAPicture};
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        int code;
        GifByteType* block;
        check(DGifGetExtension(gif.get(), &code, &block));
        GraphicsControlBlock control;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
        while (block) check(DGifGetExtensionNext(gif.get(), &block));
    }
    check(DGifGetImageDesc(gif.get()));

    const GifImageDesc& frame = gif->Image;
    const QRect placed(frame.Left, frame.Top, frame.Width, frame.Height);
    if (placed.isEmpty()) throw Refusal{Fault::NotAPicture};
    // Some writers leave the screen's size at zero; the frame then makes the screen.
    const QSize screen(gif->SWidth > 0 ? gif->SWidth : placed.right() + 1,
                       gif->SHeight > 0 ? gif->SHeight : placed.bottom() + 1);
    check_decoded_size(screen.width(), screen.height());
    check_decoded_size(placed.width(), placed.height());

    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    const int colour_count = map ? map->ColorCount : 0;
    QList<QRgb> colours(colour_count);
    for (int i = 0; i < colour_count; ++i)
        colours[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    if (transparent >= 0 && transparent < colour_count) colours[transparent] = 0;

    // One byte a pixel, the screen outside the frame transparent, as browsers show it (Qt's
    // reader paints it the background colour): the frame's transparent colour shows there,
    // or one added after its table. A full table without a transparent colour leaves no
    // index for it, and the picture is held in 32 bits.
    const bool covered = placed.contains(QRect(QPoint(), screen));
    const int outside = covered ? -1 : transparent >= 0 ? transparent : colour_count < 256 ? colour_count : -1;
    const bool indexed = covered || outside >= 0;
    QImage image(screen, indexed ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    if (image.isNull()) throw Refusal{Fault::PictureTooLarge};
    if (!covered) image.fill(indexed ? uint(outside) : 0u);

    const QRect shown = placed.intersected(image.rect());
    std::vector<GifPixelType> row(std::size_t(frame.Width));
    int largest = 0;
    for (const Pass& pass : frame.Interlace ? std::span<const Pass>(kInterlaced) : std::span<const Pass>(kInOrder)) {
        for (int y = pass.first; y < frame.Height; y += pass.step) {
            check(DGifGetLine(gif.get(), row.data(), frame.Width));
            const int at_y = frame.Top + y;
            if (at_y < shown.top() || at_y > shown.bottom()) continue;
            const GifPixelType* from = row.data() + (shown.left() - frame.Left);
            if (indexed) {
                largest = std::max<int>(largest, *std::max_element(from, from + shown.width()));
                std::memcpy(image.scanLine(at_y) + shown.left(), from, std::size_t(shown.width()));
            } else {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(at_y)) + shown.left();
                for (int x = 0; x < shown.width(); ++x) line[x] = colours[from[x]];
            }
        }
    }
    // An index beyond the frame's table has no colour and shows transparent; the table then
    // covers every index the picture holds.
    if (indexed) {
        colours.resize(std::max({colour_count, largest + 1, outside + 1}), 0);
        image.setColorTable(colours);
    }
    return image;
}

}  // namespace kv::picture
