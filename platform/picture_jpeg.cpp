// JPEG through libjpeg itself: its reduced-size decode, its own verdict on the data, and a
// row-by-row shrink, so that no picture of any shape is ever held at full size.
#include <QTransform>

#include <jerror.h>
#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture_formats.h"

namespace kv::picture {

namespace {

// Reads the descriptor in large pieces. At the end of the file it hands libjpeg an end
// marker, as libjpeg's own sources do, and notes it: libjpeg then warns only if it still
// needed data, which is what tells a cut-off file from one that merely lacks its end marker.
struct Source {
    jpeg_source_mgr manager;
    int fd;
    bool at_end;
    int read_error;
    JOCTET buffer[64 * 1024];
};

// Warnings once decoding has begun are faults in the data; the first one ends the decode,
// so a frame that claims far more than its scan holds is not decoded to its claimed end.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool decoding;
    int warning;  // libjpeg's message code, or -1
    int error;    // likewise
};

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

boolean fill_input_buffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<Source*>(info->src);
    ssize_t n = 0;
    if (!source->at_end) {
        do n = ::read(source->fd, source->buffer, sizeof source->buffer);
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            source->read_error = errno;
            ERREXIT(info, JERR_FILE_READ);
        }
    }
    if (n == 0) {
        source->at_end = true;
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        n = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = std::size_t(n);
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count) {
    auto* source = reinterpret_cast<Source*>(info->src);
    while (count > long(source->manager.bytes_in_buffer)) {
        count -= long(source->manager.bytes_in_buffer);
        fill_input_buffer(info);
        if (source->at_end) return;  // the end marker stays for libjpeg to find
    }
    if (count > 0) {
        source->manager.next_input_byte += count;
        source->manager.bytes_in_buffer -= std::size_t(count);
    }
}

void error_exit(j_common_ptr info) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    errors->error = info->err->msg_code;
    std::longjmp(errors->jump, 1);
}

void emit_message(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    if (level >= 0 || !errors->decoding) return;
    errors->warning = info->err->msg_code;
    std::longjmp(errors->jump, 1);
}

void output_message(j_common_ptr) {}

// The EXIF orientation (1 to 8) of an APP1 segment, or 1.
int exif_orientation(const jpeg_marker_struct* marker) {
    for (; marker; marker = marker->next) {
        const JOCTET* data = marker->data;
        const unsigned length = marker->data_length;
        if (marker->marker != JPEG_APP0 + 1 || length < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) continue;
        const JOCTET* tiff = data + 6;
        const unsigned size = length - 6;
        const bool little = tiff[0] == 'I' && tiff[1] == 'I';
        if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) continue;
        const auto u16 = [&](unsigned at) {
            return little ? unsigned(tiff[at] | tiff[at + 1] << 8) : unsigned(tiff[at] << 8 | tiff[at + 1]);
        };
        const auto u32 = [&](unsigned at) {
            return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
        };
        const unsigned ifd = u32(4);
        if (ifd > size - 2 || ifd < 8) continue;
        const unsigned entries = u16(ifd);
        for (unsigned i = 0; i < entries && ifd + 2 + (i + 1) * 12 <= size; ++i) {
            const unsigned entry = ifd + 2 + i * 12;
            if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
                const unsigned value = u16(entry + 8);
                return value >= 1 && value <= 8 ? int(value) : 1;
            }
        }
    }
    return 1;
}

// Mirrors and quarter turns are done on this thread by Qt 6.4, never in its thread pool.
QImage turned(QImage image, int orientation) {
    const auto quarter = [](const QImage& i, int degrees) { return i.transformed(QTransform().rotate(degrees)); };
    switch (orientation) {
        case 2:
            return std::move(image).mirrored(true, false);
        case 3:
            return std::move(image).mirrored(true, true);
        case 4:
            return std::move(image).mirrored(false, true);
        case 5:
            return quarter(std::move(image).mirrored(false, true), 90);
        case 6:
            return quarter(image, 90);
        case 7:
            return quarter(std::move(image).mirrored(true, false), 90);
        case 8:
            return quarter(image, 270);
        default:
            return image;
    }
}

struct Decoding {
    jpeg_decompress_struct info;
    Errors errors;
    Source source;  // with its read buffer: too large for a thread's stack, so Decoding lives on the heap
    QImage image;
    Shrinker shrinker;
    std::vector<uchar> rows;    // what libjpeg writes, a few rows at a time
    std::vector<uchar> pixels;  // one row turned to blue, green, red, pad
    int orientation = 1;
    bool scans_missing = false;

    explicit Decoding(int fd) {
        std::memset(&info, 0, sizeof info);
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = error_exit;
        errors.manager.emit_message = emit_message;
        errors.manager.output_message = output_message;
        errors.decoding = false;
        errors.warning = errors.error = -1;
        source.manager.init_source = init_source;
        source.manager.fill_input_buffer = fill_input_buffer;
        source.manager.skip_input_data = skip_input_data;
        source.manager.resync_to_restart = jpeg_resync_to_restart;
        source.manager.term_source = term_source;
        source.manager.next_input_byte = nullptr;
        source.manager.bytes_in_buffer = 0;
        source.fd = fd;
        source.at_end = false;
        source.read_error = 0;
    }
    ~Decoding() { jpeg_destroy_decompress(&info); }
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;
};

// RGB32's bytes on a little-endian machine are blue, green, red, pad, so libjpeg writes them
// straight into the picture where no shrinking is needed.
constexpr J_COLOR_SPACE kRgb32Order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The decoded rows of CMYK and grey, turned to blue, green, red, pad.
void to_bgrx(const jpeg_decompress_struct& info, const uchar* in, uchar* out) {
    const int width = int(info.output_width);
    if (info.out_color_space == JCS_GRAYSCALE) {
        for (int x = 0; x < width; ++x, out += 4) out[0] = out[1] = out[2] = in[x];
        return;
    }
    // Adobe's CMYK JPEGs store the inks inverted: 255 is no ink.
    const bool inverted = info.saw_Adobe_marker;
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
        const int k = inverted ? in[3] : 255 - in[3];
        for (int c = 0; c < 3; ++c) out[2 - c] = uchar(((inverted ? in[c] : 255 - in[c]) * k + 127) / 255);
        out[3] = 0xFF;
    }
}

// The headers, up to the first scan. Like decode, holds no object of its own that a long
// jump would skip. False where libjpeg gave up.
bool read_headers(Decoding& d) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use = kMostMemory;
    d.info.src = &d.source.manager;
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.info, TRUE);
    return true;
}

// Everything libjpeg may leave by a long jump; holds no object of its own, so nothing is
// skipped when it does. False where libjpeg gave up.
bool decode(Decoding& d, QSize box) {
    if (!read_headers(d)) return false;
    jpeg_decompress_struct& info = d.info;
    if (setjmp(d.errors.jump)) return false;

    d.orientation = exif_orientation(info.marker_list);
    if (d.orientation >= 5) box.transpose();
    const QSize stored(int(info.image_width), int(info.image_height));
    const QSize wanted = stored.boundedTo(box);

    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            info.out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            break;
        default:
            info.out_color_space = kRgb32Order;
            break;
    }
    // The smallest of libjpeg's scales (1/8 to 8/8) that still covers the box both ways.
    info.scale_denom = 8;
    for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num) {
        jpeg_calc_output_dimensions(&info);
        if (int(info.output_width) >= wanted.width() && int(info.output_height) >= wanted.height()) break;
    }

    d.errors.decoding = true;
    jpeg_start_decompress(&info);
    // A progressive JPEG is read whole by now. One whose file ended without its end marker
    // may have lost whole scans, which leave no warning; it is complete only if every
    // coefficient of every component has come in to its last bit.
    if (info.progressive_mode && d.source.at_end) {
        for (int c = 0; c < info.num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k) d.scans_missing |= info.coef_bits[c][k] != 0;
        if (d.scans_missing) return false;
    }
    const QSize decoded(int(info.output_width), int(info.output_height));
    d.image = QImage(wanted.boundedTo(decoded), QImage::Format_RGB32);
    if (d.image.isNull()) ERREXIT(&info, JERR_OUT_OF_MEMORY);
    const bool direct = info.out_color_space == kRgb32Order && d.image.size() == decoded;
    if (!direct) {
        d.shrinker.start(decoded, &d.image);
        const std::size_t stride = std::size_t(info.output_width) * info.output_components;
        d.rows.resize(stride * info.rec_outbuf_height);
        if (info.out_color_space != kRgb32Order) d.pixels.resize(std::size_t(info.output_width) * 4);
    }
    JSAMPROW rows[4];
    while (info.output_scanline < info.output_height) {
        const int first = int(info.output_scanline);
        const int count = std::min(int(info.output_height) - first, std::min(info.rec_outbuf_height, 4));
        for (int i = 0; i < count; ++i)
            rows[i] = direct ? d.image.scanLine(first + i)
                             : d.rows.data() + std::size_t(i) * info.output_width * info.output_components;
        const int got = int(jpeg_read_scanlines(&info, rows, JDIMENSION(count)));
        if (direct) continue;
        for (int i = 0; i < got; ++i) {
            if (info.out_color_space == kRgb32Order) {
                d.shrinker.add(reinterpret_cast<const QRgb*>(rows[i]));
            } else {
                to_bgrx(info, rows[i], d.pixels.data());
                d.shrinker.add(reinterpret_cast<const QRgb*>(d.pixels.data()));
            }
        }
    }
    // No jpeg_finish_decompress: every row is in, and a missing end marker after the last
    // scan is no fault of the picture.
    return true;
}

}  // namespace

std::int64_t jpeg_memory(int fd) {
    const auto d = std::make_unique<Decoding>(fd);
    if (!read_headers(*d) || !d->info.progressive_mode) return 0;
    std::int64_t bytes = 0;
    for (int c = 0; c < d->info.num_components; ++c) {
        const jpeg_component_info& component = d->info.comp_info[c];
        bytes += std::int64_t(component.width_in_blocks) * component.height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
    }
    return bytes;
}

QImage read_jpeg(int fd, QSize box) {
    const auto decoding = std::make_unique<Decoding>(fd);
    Decoding& d = *decoding;
    if (!decode(d, box)) {
        if (d.source.read_error != 0) throw system_refusal(Fault::CannotRead, d.source.read_error);
        // libjpeg has no files to spill into: more than it may hold ends here.
        if (d.errors.error == JERR_NO_BACKING_STORE || d.errors.error == JERR_OUT_OF_MEMORY)
            throw Refusal{Fault::PictureTooLarge};
        // Data that ends early, at the file's end or at a marker, is cut off; other faults
        // in it are corruption.
        const bool early = d.source.at_end || d.errors.warning == JWRN_HIT_MARKER || d.scans_missing;
        if (d.errors.decoding) throw Refusal{early ? Fault::CutOff : Fault::Corrupt};
        throw Refusal{Fault::NotAPicture};
    }
    QImage upright = turned(std::move(d.image), d.orientation);
    if (upright.isNull()) throw Refusal{Fault::PictureTooLarge};
    return upright;
}

}  // namespace kv::picture
