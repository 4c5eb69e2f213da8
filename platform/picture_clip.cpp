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

}  // namespace

void PictureClip::set_picture(QImage picture) { picture_ = std::move(picture); }

QImage PictureClip::cell(int n) const {
    if (picture_.isNull() || n < 0 || n >= Cells) return {};
    const int col = n % Cols;
    const int row = n / Cols;
    const int left = edge(col, picture_.width(), Cols);
    const int right = edge(col + 1, picture_.width(), Cols);
    const int top = edge(row, picture_.height(), Rows);
    const int bottom = edge(row + 1, picture_.height(), Rows);
    // A picture narrower or shorter than 4 pixels leaves some cells empty; QImage::copy
    // of a 0 x 0 rectangle would hand back the whole picture, so they are null images.
    if (right == left || bottom == top) return {};
    return picture_.copy(left, top, right - left, bottom - top);
}

}  // namespace kv
