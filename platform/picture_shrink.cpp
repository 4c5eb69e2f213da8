// The shrink every format shares: a box filter, one row at a time, on this thread alone.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/picture_formats.h"

namespace kv::picture {

// The target is kept by pointer, so it must stay in place until its last row is written, and it
// must be neither empty nor larger than the source in either direction.
void Shrinker::start(QSize from, QImage* into) {
    into_ = into;
    from_ = from;
    alpha_ = into->format() == QImage::Format_ARGB32_Premultiplied;
    const int width = into->width();
    column_start_.resize(std::size_t(width) + 1);
    // Target column x averages the source columns from its own bound up to, but not including, the
    // next: 10 pixels shrunk to 4 give the bounds 0, 2, 5, 7, 10.
    for (int x = 0; x <= width; ++x) column_start_[x] = int(std::int64_t(x) * from.width() / width);
    sums_.assign(std::size_t(width) * 4, 0);
    row_in_ = row_out_ = rows_held_ = 0;
    next_row_end_ = row_end(0);
}

void Shrinker::add(const QRgb* pixels) {
    if (alpha_)
        add_row<true>(pixels);
    else
        add_row<false>(pixels);
}

// Adds one source row to running sums, so a single row of totals is all that is held; the target
// row is written once the last source row of its band has arrived.
template <bool kAlpha>
void Shrinker::add_row(const QRgb* pixels) {
    const int width = into_->width();
    std::uint64_t* sum = sums_.data();
    for (int x = 0; x < width; ++x, sum += 4) {
        std::uint64_t b = 0, g = 0, r = 0, a = 0;
        for (int k = column_start_[x]; k < column_start_[x + 1]; ++k) {
            const QRgb pixel = pixels[k];
            b += pixel & 0xFF;
            g += (pixel >> 8) & 0xFF;
            r += (pixel >> 16) & 0xFF;
            if constexpr (kAlpha) a += pixel >> 24;
        }
        sum[0] += b, sum[1] += g, sum[2] += r;
        if constexpr (kAlpha) sum[3] += a;
    }
    ++rows_held_;
    // Once the last target row is written, row_out_ equals the height and further rows write
    // nothing.
    if (++row_in_ < next_row_end_ || row_out_ >= into_->height()) return;
    auto* line = reinterpret_cast<QRgb*>(into_->scanLine(row_out_));
    sum = sums_.data();
    for (int x = 0; x < width; ++x, sum += 4) {
        // Never zero while the target is no wider than the source, as each column then spans at
        // least one pixel. Adding half of it rounds to nearest: a sum of 7 over 2 pixels gives 4.
        const std::uint64_t count = std::uint64_t(column_start_[x + 1] - column_start_[x]) * rows_held_;
        const auto mean = [&](std::uint64_t s) { return int((s + count / 2) / count); };
        // Averaged premultiplied values stay premultiplied: no colour exceeds its alpha.
        line[x] = kAlpha ? qRgba(mean(sum[2]), mean(sum[1]), mean(sum[0]), mean(sum[3]))
                         : qRgb(mean(sum[2]), mean(sum[1]), mean(sum[0]));
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rows_held_ = 0;
    next_row_end_ = row_end(++row_out_);
}

// The source row just past the band of a target row: 10 rows shrunk to 4 end at 2, 5, 7 and 10, so
// the last band always reaches the final source row.
int Shrinker::row_end(int row) const { return int(std::int64_t(row + 1) * from_.height() / into_->height()); }

// Each side is bounded on its own and never enlarged: 100 by 50 in a box of 40 by 60 becomes 40 by
// 50. Pictures with alpha are averaged premultiplied, so transparent pixels lend no colour to
// their neighbours.
QImage fit_to_box(QImage decoded, QSize box) {
    if (decoded.isNull()) throw Refusal{Fault::PictureTooLarge};
    const QImage::Format format =
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QSize kept = decoded.size().boundedTo(box);
    if (kept == decoded.size() && decoded.format() == format) return decoded;
    QImage fitted(kept, format);
    if (fitted.isNull()) throw Refusal{Fault::PictureTooLarge};
    Shrinker shrinker;
    shrinker.start(decoded.size(), &fitted);
    const int width = decoded.width();

    if (decoded.format() == format) {
        for (int y = 0; y < decoded.height(); ++y)
            shrinker.add(reinterpret_cast<const QRgb*>(decoded.constScanLine(y)));
        return fitted;
    }
    if (decoded.format() == QImage::Format_Indexed8) {
        // Looked up here, the palette turned once; an index past its end is black.
        std::vector<QRgb> palette(256, format == QImage::Format_RGB32 ? qRgb(0, 0, 0) : 0);
        const QList<QRgb> colours = decoded.colorTable();
        // An index is one byte, so entries past 256 could not be reached.
        for (qsizetype i = 0; i < std::min<qsizetype>(colours.size(), 256); ++i)
            palette[std::size_t(i)] =
                format == QImage::Format_RGB32 ? colours[i] | 0xFF000000 : qPremultiply(colours[i]);
        std::vector<QRgb> row(static_cast<std::size_t>(decoded.width()));
        for (int y = 0; y < decoded.height(); ++y) {
            const uchar* indexes = decoded.constScanLine(y);
            for (int x = 0; x < width; ++x) row[std::size_t(x)] = palette[indexes[x]];
            shrinker.add(row.data());
        }
        return fitted;
    }
    // Any other format through Qt's converters, one row at a time: a single row is never
    // split between threads.
    const QList<QRgb> colours = decoded.colorTable();
    for (int y = 0; y < decoded.height(); ++y) {
        // Wraps the row's bytes without copying them, so decoded must outlive it; the colour table
        // does not come with the bytes and is set separately.
        QImage line(decoded.constScanLine(y), width, 1, decoded.bytesPerLine(), decoded.format());
        if (!colours.isEmpty()) line.setColorTable(colours);
        const QImage converted = line.convertToFormat(format);
        if (converted.isNull()) throw Refusal{Fault::PictureTooLarge};
        shrinker.add(reinterpret_cast<const QRgb*>(converted.constScanLine(0)));
    }
    return fitted;
}

}  // namespace kv::picture
