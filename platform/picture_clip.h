// The picture clip: one picture handed out cell by cell over a 4 x 4 grid.
#pragma once

#include <QImage>

namespace kv {

class PictureClip {
public:
    static constexpr int Rows = 4;
    static constexpr int Cols = 4;
    static constexpr int Cells = Rows * Cols;

    // Holds the picture; every later cell() cuts this one.
    void set_picture(QImage picture);
    bool has_picture() const { return !picture_.isNull(); }

    // Cell n, 0 to 15, numbered row by row from the top left, as a copy. Where a side is
    // not a multiple of 4 the edges fall at the nearest pixel of i * side / 4, a half
    // going up (10 pixels: 0, 3, 5, 8, 10), so the cells tile the picture exactly. Along
    // a side shorter than 4 pixels every cell still shows the pixels under its quarter,
    // each as a band of whole pixels, never blended: a 1 x 1 picture fills every cell.
    // A null image while no picture is held. Precondition: 0 <= n < Cells (outside it,
    // a null image).
    QImage cell(int n) const;

private:
    QImage picture_;
};

}  // namespace kv
