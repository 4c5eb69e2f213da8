// The picture clip: cuts the held picture into the 4 x 4 grid of cells.
#include "platform/picture_clip.h"

#include <utility>

namespace kv {

namespace {

// Edge i (0 to count) along a side: the nearest pixel of i * side / count, a half going
// up as std::lround does, so a 10-pixel side has edges 0, 3, 5, 8, 10. Whole numbers
// only, so no side is too long for a double to hold the half exactly.
int edge(int i, int side, int count) {
    return static_cast<int>((2 * static_cast<long long>(i) * side + count) / (2 * count));
}

// A side shorter than the grid would leave cells with no pixel. Repeating each pixel this
// often gives every cell a whole share of 32 pixels for each quarter pixel it covers, so
// the share shows as it lies, and stretching the cell to its tile blurs only its edges.
constexpr int kShortSideRepeat = 4 * 32;

// The picture with each pixel repeated along its sides shorter than the grid's.
QImage widened(const QImage& picture) {
    const bool narrow = picture.width() < PictureClip::Cols;
    const bool short_ = picture.height() < PictureClip::Rows;
    if (!narrow && !short_) return picture;
    // Both 32-bit formats the loader gives copy as they are.
    const QImage from = picture.format() == QImage::Format_RGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int x_repeat = narrow ? kShortSideRepeat : 1;
    const int y_repeat = short_ ? kShortSideRepeat : 1;
    QImage to(from.width() * x_repeat, from.height() * y_repeat, from.format());
    if (to.isNull()) return picture;
    for (int y = 0; y < to.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(y / y_repeat));
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
        for (int x = 0; x < to.width(); ++x) out[x] = in[x / x_repeat];
    }
    return to;
}

}  // namespace

void PictureClip::set_picture(QImage picture) { picture_ = widened(std::move(picture)); }

QImage PictureClip::cell(int n) const {
    if (picture_.isNull() || n < 0 || n >= Cells) return {};
    const int col = n % Cols;
    const int row = n / Cols;
    const int left = edge(col, picture_.width(), Cols);
    const int right = edge(col + 1, picture_.width(), Cols);
    const int top = edge(row, picture_.height(), Rows);
    const int bottom = edge(row + 1, picture_.height(), Rows);
    return picture_.copy(left, top, right - left, bottom - top);
}

}  // namespace kv
