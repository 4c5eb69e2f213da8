// Build-time generator of Kvadrelo's icons, chooser background and default puzzle picture.
//   make_resources icons <dir>      writes <dir>/icons/*.ico and <dir>/images/chooser_background.png
//   make_resources picture <file>   writes the default puzzle picture as a JPEG
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <vector>

namespace kv {
namespace {

// ---------------------------------------------------------------------------------------------
// ICO encoding

using Palette = std::vector<QRgb>;

// Emits the low byte first, as the ICO and DIB formats require, whatever the byte order of the
// build machine. Bits above the sixteenth are dropped without notice, so callers must pass values
// that fit.
void put16(QByteArray& out, unsigned v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

// The low half goes first, so the four bytes come out little-endian: 0x01020304 is written as 04
// 03 02 01.
void put32(QByteArray& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// An icon mask has one bit per pixel, so partial alpha must be cut somewhere. The histogram, the
// index map and the AND mask all go through this one test; if they disagreed, a visible pixel
// could end up with the masked colour or a masked one could use up palette space.
bool is_opaque(QRgb c) { return qAlpha(c) >= 128; }

// Squared distance is enough because callers only compare results. Its maximum is 3 * 255 * 255 =
// 195075, well within an int. Alpha plays no part.
int distance2(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

// The palette must not be empty, since index 0 is the starting guess. The strict comparison keeps
// the lowest index on a tie, so the black padding at the end of a palette is never chosen over the
// identical entry 0.
int nearest(const Palette& palette, QRgb c) {
    int best = 0;
    for (int i = 1; i < int(palette.size()); ++i)
        if (distance2(palette[i], c) < distance2(palette[best], c)) best = i;
    return best;
}

// Median cut over the opaque pixels, so each image gets the colours it needs most.
// Entry 0 stays black: masked pixels point at it.
Palette median_cut_palette(const QImage& art, int size) {
    // One distinct colour and the number of pixels that use it. The count weights both the split
    // point and the averaged colour.
    struct Entry {
        std::array<int, 3> rgb;
        int count;
    };
    // Alpha is forced to 255 in the key, so pixels that differ only in how opaque they are count
    // as one colour. The map also hands the colours over in a fixed order.
    std::map<QRgb, int> histogram;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            if (const QRgb c = art.pixel(x, y); is_opaque(c)) ++histogram[c | 0xff000000u];
    std::vector<Entry> entries;
    for (const auto& [c, n] : histogram) entries.push_back({{qRed(c), qGreen(c), qBlue(c)}, n});

    // A half-open range of entries. The boxes together cover all entries without overlap, which is
    // why a box can be sorted in place without disturbing the others.
    struct Box {
        std::size_t begin, end;
    };
    // Returns the channel with the largest spread inside the box and passes the spread back
    // through range. Starting at -1 lets a spread of 0 still select a channel; on a tie the
    // earlier of red, green and blue wins.
    const auto widest_channel = [&](const Box& box, int& range) {
        int channel = 0;
        range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, entries[i].rgb[ch]);
                hi = std::max(hi, entries[i].rgb[ch]);
            }
            if (hi - lo > range) range = hi - lo, channel = ch;
        }
        return channel;
    };

    // A fully transparent image has no entries and so no box. The loop below then stops at once
    // and the palette comes out all black.
    std::vector<Box> boxes;
    if (!entries.empty()) boxes.push_back({0, entries.size()});
    // One slot is kept back for the black entry 0, so 4-bit images get at most 15 boxes and 8-bit
    // images at most 255.
    while (int(boxes.size()) < size - 1) {
        int best = -1, best_range = 0, best_channel = 0;
        for (int b = 0; b < int(boxes.size()); ++b) {
            // A box with a single colour can't be divided. A box with two or more has a spread of
            // at least 1, because its colours are distinct, so it beats the initial best_range of
            // 0.
            if (boxes[b].end - boxes[b].begin < 2) continue;
            int range = 0;
            const int channel = widest_channel(boxes[b], range);
            if (range > best_range) best = b, best_range = range, best_channel = channel;
        }
        // Every box is down to one colour, so the image has fewer distinct colours than slots and
        // each one is kept exactly.
        if (best < 0) break;
        Box& box = boxes[best];
        // Sorting along the widest channel makes the cut below separate the darker part of that
        // channel from the brighter part.
        std::sort(entries.begin() + long(box.begin), entries.begin() + long(box.end),
                  [&](const Entry& a, const Entry& b) { return a.rgb[best_channel] < b.rgb[best_channel]; });
        // The cut falls where about half the pixels, not half the colours, lie on each side.
        // Counts 1, 1, 1, 5 total 8: seen grows 1, 2, 3 and the split stops at the fourth colour,
        // giving {1, 1, 1} and {5}. Counts 5, 1, 1, 1 stop straight away, giving {5} and {1, 1,
        // 1}. Starting at begin + 1 and testing split + 1 < end keeps both halves non-empty.
        int total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) total += entries[i].count;
        std::size_t split = box.begin + 1;
        for (int seen = entries[box.begin].count; split + 1 < box.end && seen * 2 < total; ++split)
            seen += entries[split].count;
        // push_back may move the vector's storage and leave the reference box dangling. The old
        // end is read before that happens, and the shortened end is then written through
        // boxes[best] instead of box.
        boxes.push_back({split, box.end});
        boxes[best].end = split;
    }

    Palette palette{qRgb(0, 0, 0)};
    for (const Box& box : boxes) {
        // Each box becomes the average of its colours weighted by pixel count. The divisor n can't
        // be zero, because a box holds at least one entry and each entry was counted at least
        // once.
        long sum[3] = {0, 0, 0}, n = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += long(entries[i].rgb[ch]) * entries[i].count;
            n += entries[i].count;
        }
        palette.push_back(qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)));
    }
    // Pads with black to exactly 1 << bits entries. The header written by encode_dib gives no
    // colour count, so readers expect a full table, and a shorter one would shift the pixel data.
    palette.resize(std::size_t(size), qRgb(0, 0, 0));
    return palette;
}

// Palette indices row by row; masked pixels take entry 0.
std::vector<int> map_nearest(const QImage& art, const Palette& palette) {
    // The order is top row first, left to right, so pixel (x, y) sits at y * w + x. encode_dib
    // relies on that when it looks indices up.
    std::vector<int> indices;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            const QRgb c = art.pixel(x, y);
            indices.push_back(is_opaque(c) ? nearest(palette, c) : 0);
        }
    return indices;
}

// One icon image as a DIB: header, palette, bottom-up XOR bitmap, bottom-up AND mask.
QByteArray encode_dib(const QImage& art, int bits) {
    // bits has to be 4 or 8: the packing below writes either one byte per pixel or two pixels per
    // byte. The palette is built for this image alone, so each size and depth gets its own.
    const Palette palette = median_cut_palette(art, 1 << bits);
    const int w = art.width(), h = art.height();
    // Bitmap rows are padded to whole 32-bit words. For a width of 48 an 8-bit row takes 48 bytes
    // and a 4-bit row 24. The mask needs only 6 bytes for 48 bits but is padded to 8.
    const int xor_stride = (w * bits + 31) / 32 * 4;
    const int and_stride = (w + 31) / 32 * 4;

    QByteArray dib;
    // The header begins with its own length. The fields up to the palette, nine 32-bit and two
    // 16-bit values, add up to these 40 bytes, so a field can't be added or dropped here.
    put32(dib, 40);
    put32(dib, std::uint32_t(w));
    put32(dib, std::uint32_t(2 * h));  // the XOR and AND bitmaps stacked
    put16(dib, 1);
    put16(dib, unsigned(bits));
    put32(dib, 0);
    // Counts the pixel data and the mask but not the header or palette. For 48 x 48 at 8 bits this
    // is (48 + 8) * 48 = 2688.
    put32(dib, std::uint32_t((xor_stride + and_stride) * h));
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    // Palette entries are stored as blue, green, red and a zero byte, the reverse of the order in
    // which the colours are usually spoken of.
    for (QRgb c : palette) {
        dib.append(char(qBlue(c)));
        dib.append(char(qGreen(c)));
        dib.append(char(qRed(c)));
        dib.append('\0');
    }

    const std::vector<int> indices = map_nearest(art, palette);
    QByteArray xor_bits, and_bits;
    // Rows are written from the bottom up, as a positive height demands, while indices and art are
    // still addressed from the top. Only the order of appending is reversed.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray xor_row(xor_stride, '\0'), and_row(and_stride, '\0');
        for (int x = 0; x < w; ++x) {
            const int index = indices[std::size_t(y * w + x)];
            // A set mask bit means transparent, and the leftmost pixel is the highest bit: x = 10
            // sets 0x20 in byte 1. Such a pixel also has colour index 0, black, so combining it
            // with the screen by XOR leaves the background unchanged.
            if (!is_opaque(art.pixel(x, y))) and_row[x / 8] = char(and_row[x / 8] | (0x80 >> (x % 8)));
            if (bits == 8)
                xor_row[x] = char(index);
            else
                xor_row[x / 2] = char(xor_row[x / 2] | (x % 2 ? index : index << 4));
        }
        xor_bits += xor_row;
        and_bits += and_row;
    }
    return dib + xor_bits + and_bits;
}

// One image wanted in an icon file: edge length in pixels and colour depth. The depth must be one
// that encode_dib can pack, and the size goes into single bytes of the directory.
struct IconImage {
    int size;
    int bits;
};

// Every size is derived from the one 48-pixel drawing.
QByteArray encode_ico(const QImage& art48, const std::vector<IconImage>& images) {
    // All images are encoded before anything is written, because the directory at the front of the
    // file needs their byte lengths and offsets.
    std::vector<QByteArray> dibs;
    for (const IconImage& image : images) {
        // The 48-pixel image is used as drawn, since resampling could only blur it. Smooth scaling
        // to the smaller sizes creates half-transparent edge pixels, which is_opaque later sorts
        // into visible or masked.
        const QImage scaled = image.size == art48.width() ? art48
                                                          : art48.scaled(image.size, image.size, Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation);
        // The drawings are premultiplied. Converting to plain ARGB stores the true colours beside
        // the alpha, which is what the palette and the index map should see.
        dibs.push_back(encode_dib(scaled.convertToFormat(QImage::Format_ARGB32), image.bits));
    }
    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1);  // icon, not cursor
    put16(ico, unsigned(images.size()));
    // The first image follows a 6-byte header and a 16-byte directory entry per image: offset 22
    // for a single image, 102 for six.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        ico.append(char(images[i].size));
        ico.append(char(images[i].size));
        // This byte can't hold 256, so 8-bit images write 0 here and give their depth through the
        // bit count that follows.
        ico.append(char(images[i].bits == 4 ? 16 : 0));
        ico.append('\0');
        put16(ico, 1);
        put16(ico, unsigned(images[i].bits));
        put32(ico, std::uint32_t(dibs[i].size()));
        put32(ico, offset);
        // Each offset is the running sum of the lengths before it, so the loop below has to append
        // the images in the same order as their directory entries.
        offset += std::uint32_t(dibs[i].size());
    }
    for (const QByteArray& dib : dibs) ico += dib;
    return ico;
}

// ---------------------------------------------------------------------------------------------
// Icon designs, each drawn once at 48 x 48

QImage blank_icon() {
    // New image memory is uninitialised, so it has to be cleared before painting. Whatever a
    // design leaves untouched, such as the area outside rounded corners, stays transparent and
    // becomes part of the icon's mask.
    QImage art(48, 48, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    return art;
}

// A 4 x 4 board of warm tiles on teal, one cell empty.
QImage draw_main_icon() {
    QImage art = blank_icon();
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient frame(0, 0, 48, 48);
    frame.setColorAt(0, QColor(0, 178, 178));
    frame.setColorAt(1, QColor(0, 92, 96));
    p.setPen(QPen(QColor(0, 60, 64), 1));
    p.setBrush(frame);
    // A one-pixel pen is centred on the outline. The half-pixel inset therefore puts the stroke
    // exactly on the outermost pixels instead of smearing it over two.
    p.drawRoundedRect(QRectF(0.5, 0.5, 47, 47), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 76));
    p.drawRoundedRect(QRectF(3, 3, 42, 42), 3, 3);

    // The tiles lie on whole pixels and their one-pixel edges should stay hard, so smoothing is
    // turned off from here on.
    p.setRenderHint(QPainter::Antialiasing, false);
    constexpr int empty_col = 2, empty_row = 2;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            if (col == empty_col && row == empty_row) continue;
            // Tiles are 8 pixels wide at a pitch of 10. They run from 5 to 43, which leaves 2
            // pixels inside the 3 to 45 well on both sides, the same as the gap between tiles.
            const int x = 5 + col * 10, y = 5 + row * 10;
            // Yellow at the top left warming to red at the bottom right.
            const double t = (col + row) / 6.0;
            // t runs from 0 at the first tile to 1 at the last, so green falls from 0.85 to 0.35
            // and blue from 0.25 to 0.10 while red stays full.
            const QColor face = QColor::fromRgbF(1.0, 0.85 - 0.5 * t, 0.25 - 0.15 * t);
            p.fillRect(x, y, 8, 8, face);
            // The light edges are drawn before the dark ones, so the top-right and bottom-left
            // corner pixels, which belong to both, end up dark.
            p.fillRect(x, y, 8, 1, face.lighter(135));
            p.fillRect(x, y, 1, 8, face.lighter(135));
            p.fillRect(x, y + 7, 8, 1, face.darker(150));
            p.fillRect(x + 7, y, 1, 8, face.darker(150));
            p.fillRect(x + 3, y + 3, 2, 2, face.darker(120));
        }
    return art;
}

// A raised orange puzzle tile carrying a question mark built from square pixels.
QImage draw_about_window_icon() {
    QImage art = blank_icon();
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 48, 48);
    face.setColorAt(0, QColor(255, 214, 110));
    face.setColorAt(1, QColor(232, 108, 36));
    p.setPen(Qt::NoPen);
    // Three stacked plates make the tile look raised. The pale one and the face share their right
    // and bottom edges at 45 but start at 2 and 4, so pale shows only at the top and left, while
    // the dark plate shows more at the right and bottom.
    p.setBrush(QColor(120, 50, 10));
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
    p.setBrush(QColor(255, 240, 190));
    p.drawRoundedRect(QRectF(2, 2, 43, 43), 7, 7);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(4, 4, 41, 41), 6, 6);

    static constexpr const char* mark[] = {
        ".####.",  //
        "##..##",  //
        "....##",  //
        "...##.",  //
        "..##..",  //
        "..##..",  //
        "......",  //
        "..##..",  //
    };
    p.setRenderHint(QPainter::Antialiasing, false);
    // Six by eight blocks of 4 pixels make a mark of 24 by 32. Starting at (12, 8) centres it in
    // the 48-pixel icon, and these numbers must change together.
    constexpr int block = 4, left = 12, top = 8;
    for (int pass = 0; pass < 2; ++pass)  // shadow first, then the mark itself
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 6; ++col)
                if (mark[row][col] == '#') {
                    const int x = left + col * block + (pass == 0 ? 1 : 0);
                    const int y = top + row * block + (pass == 0 ? 1 : 0);
                    p.fillRect(x, y, block, block, pass == 0 ? QColor(140, 60, 10) : QColor(0, 104, 110));
                }
    return art;
}

// A white "i" in a teal disc with a golden rim.
QImage draw_about_picture_icon() {
    QImage art = blank_icon();
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 120, 20));
    p.drawEllipse(QRectF(1, 1, 46, 46));
    p.setBrush(QColor(255, 205, 80));
    p.drawEllipse(QRectF(2, 2, 43, 43));
    // The gradient's centre lies up and to the left of the disc's centre at (24, 24), which makes
    // the flat disc look like a lit dome.
    QRadialGradient disc(QPointF(18, 16), 34);
    disc.setColorAt(0, QColor(60, 215, 215));
    disc.setColorAt(1, QColor(0, 96, 110));
    p.setBrush(disc);
    p.drawEllipse(QRectF(5, 5, 38, 38));
    // The first pass paints the letter's shadow one pixel down and to the right, and the second
    // paints the letter over it.
    for (int pass = 0; pass < 2; ++pass) {
        const double d = pass == 0 ? 1.0 : 0.0;
        p.setBrush(pass == 0 ? QColor(0, 60, 70) : QColor(255, 255, 245));
        p.drawEllipse(QRectF(20.5 + d, 10.5 + d, 7, 7));
        p.drawRoundedRect(QRectF(20.5 + d, 20 + d, 7, 18), 2, 2);
    }
    return art;
}

// ---------------------------------------------------------------------------------------------
// Picture chooser background

void bevel(QImage& image, int inset, int width, QRgb top_left, QRgb bottom_right) {
    const int w = image.width(), h = image.height();
    for (int y = inset; y < h - inset; ++y)
        for (int x = inset; x < w - inset; ++x) {
            // These are distances to the four sides of the rectangle left after the inset, 0
            // meaning on its edge. With inset 38 and width 8, a pixel at x = 40 in mid-height is 2
            // from the left and gets painted, while x = 50 is 12 away and keeps its colour.
            const int to_left = x - inset, to_top = y - inset;
            const int to_right = w - 1 - inset - x, to_bottom = h - 1 - inset - y;
            const int nearest_edge = std::min({to_left, to_top, to_right, to_bottom});
            if (nearest_edge >= width) continue;
            // Mitred corners: the nearer edge owns the pixel, ties go to the top and left.
            const bool light = std::min(to_left, to_top) <= std::min(to_right, to_bottom);
            image.setPixel(x, y, light ? top_left : bottom_right);
        }
}

// The outer bevel is light at the top left and looks raised; the inner one swaps the colours and
// looks sunken. The inner one starts 24 flat pixels after the 14-pixel outer bevel, and the field
// inside it is 294 by 354 pixels. The final conversion drops the unused fourth byte of each pixel.
QImage draw_chooser_background() {
    const QRgb face = qRgb(0, 128, 128), light = qRgb(0, 183, 183), dark = qRgb(0, 94, 94);
    QImage image(386, 446, QImage::Format_RGB32);
    image.fill(face);
    bevel(image, 0, 14, light, dark);
    bevel(image, 14 + 24, 8, dark, light);
    return image.convertToFormat(QImage::Format_RGB888);
}

// ---------------------------------------------------------------------------------------------
// Default puzzle picture: a girl in a summer landscape. Every 120-pixel cell gets its own motif.

QColor rgb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

// Paints only down to y = 300. Everything lower has to be covered by draw_hills, because the image
// isn't cleared first.
void draw_sky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0.0, rgb(46, 112, 206));
    sky.setColorAt(0.5, rgb(118, 186, 246));
    sky.setColorAt(0.85, rgb(196, 226, 246));
    sky.setColorAt(1.0, rgb(255, 222, 178));
    p.fillRect(0, 0, 480, 300, sky);
}

void draw_sun(QPainter& p, QPointF c) {
    QRadialGradient glow(c, 110);
    // The glow fades to zero alpha exactly at the ellipse's edge, so no rim is visible against the
    // sky.
    glow.setColorAt(0, rgb(255, 250, 200, 200));
    glow.setColorAt(1, rgb(255, 240, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 110, 110);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart, turned by 0.2 radians so that none points straight
        // along an axis. Even ones reach 92 and odd ones 74. Their bases sit at radius 44, just
        // clear of the disc of radius 40 drawn last.
        const double a = i * std::numbers::pi / 6 + 0.2;
        const double spread = 0.11, r0 = 44, r1 = i % 2 ? 74 : 92;
        QPainterPath ray;
        ray.moveTo(c + QPointF(r0 * std::cos(a - spread), r0 * std::sin(a - spread)));
        ray.lineTo(c + QPointF(r1 * std::cos(a), r1 * std::sin(a)));
        ray.lineTo(c + QPointF(r0 * std::cos(a + spread), r0 * std::sin(a + spread)));
        p.setBrush(i % 2 ? rgb(255, 170, 40, 220) : rgb(255, 214, 60, 230));
        p.drawPath(ray);
    }
    QRadialGradient disc(c - QPointF(10, 10), 48);
    disc.setColorAt(0, rgb(255, 252, 210));
    disc.setColorAt(0.6, rgb(255, 214, 70));
    disc.setColorAt(1, rgb(255, 150, 30));
    p.setBrush(disc);
    p.drawEllipse(c, 40, 40);
}

// All offsets and radii are multiplied by s, so one shape serves for clouds of different sizes.
// The outline width isn't scaled.
void draw_cloud(QPainter& p, QPointF c, double s) {
    QPainterPath cloud;
    cloud.addEllipse(c + QPointF(-46, 4) * s, 30 * s, 22 * s);
    cloud.addEllipse(c + QPointF(-14, -16) * s, 34 * s, 30 * s);
    cloud.addEllipse(c + QPointF(22, -8) * s, 30 * s, 26 * s);
    cloud.addEllipse(c + QPointF(50, 8) * s, 24 * s, 18 * s);
    cloud.addRoundedRect(QRectF(c + QPointF(-66, 0) * s, c + QPointF(70, 26) * s), 13 * s, 13 * s);
    // With the default odd-even rule the places where two lobes overlap would become holes.
    // Winding fill joins them, and simplified() then merges the lobes into one contour so the pen
    // doesn't trace the edges inside the cloud.
    cloud.setFillRule(Qt::WindingFill);
    QLinearGradient shade(c + QPointF(0, -46) * s, c + QPointF(0, 26) * s);
    shade.setColorAt(0, rgb(255, 255, 255));
    shade.setColorAt(0.7, rgb(238, 244, 252));
    shade.setColorAt(1, rgb(190, 206, 232));
    p.setPen(QPen(rgb(170, 190, 220), 1.5));
    p.setBrush(shade);
    p.drawPath(cloud.simplified());
}

void draw_kite(QPainter& p) {
    const QPointF top(62, 148), right(92, 178), bottom(58, 222), left(30, 176);
    const QPointF centre(61, 179);
    const QColor colours[] = {rgb(240, 60, 60), rgb(255, 200, 40), rgb(60, 170, 90), rgb(80, 110, 230)};
    const QPointF corners[] = {top, right, bottom, left};
    p.setPen(QPen(rgb(90, 40, 30), 1.5));
    // Each panel is a triangle from the crossing point to two neighbouring corners. The modulo
    // closes the ring: the fourth panel joins left back to top.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawPolygon(QPolygonF({centre, corners[i], corners[(i + 1) % 4]}));
    }
    // Tail and string
    QPainterPath tail(bottom);
    tail.cubicTo(QPointF(40, 250), QPointF(90, 262), QPointF(66, 296));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(90, 40, 30), 1.5));
    p.drawPath(tail);
    QPainterPath string(right);
    string.cubicTo(QPointF(120, 200), QPointF(130, 236), QPointF(150, 250));
    p.setPen(QPen(rgb(250, 250, 250, 200), 1));
    p.drawPath(string);
    const QColor bow_colours[] = {rgb(255, 90, 160), rgb(255, 220, 40), rgb(60, 200, 220)};
    for (int i = 0; i < 3; ++i) {
        // The bows are placed by distance along the tail, at 0.25, 0.52 and 0.79 of its length, so
        // they follow the curve if it is reshaped.
        const QPointF at = tail.pointAtPercent(0.25 + 0.27 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(bow_colours[i]);
        p.drawPolygon(QPolygonF({at, at + QPointF(-9, -5), at + QPointF(-9, 5)}));
        p.drawPolygon(QPolygonF({at, at + QPointF(9, -5), at + QPointF(9, 5)}));
    }
}

void draw_birds(QPainter& p) {
    p.setPen(QPen(rgb(40, 50, 90), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF at[] = {{372, 140}, {410, 124}, {440, 150}, {398, 168}};
    const double size[] = {9, 11, 7, 8};
    for (int i = 0; i < 4; ++i) {
        const double s = size[i];
        // A bird is two arcs, wing tip to body and body to the other tip, all proportional to s.
        // at[i] is the point where the wings meet.
        QPainterPath bird(at[i] + QPointF(-s, -s * 0.3));
        bird.quadTo(at[i] + QPointF(-s * 0.5, -s * 0.9), at[i]);
        bird.quadTo(at[i] + QPointF(s * 0.5, -s * 0.9), at[i] + QPointF(s, -s * 0.3));
        p.drawPath(bird);
    }
}

void draw_mountains(QPainter& p) {
    // The flat base at y = 310 is hidden by the hills, whose far ridge stays above 294. The hills
    // must therefore be painted afterwards.
    QPainterPath range(QPointF(0, 310));
    range.lineTo(0, 262);
    range.lineTo(48, 238);
    range.lineTo(96, 262);
    range.lineTo(150, 246);
    // This level stretch lies behind the girl's head and hair, so a ridge drawn in detail here
    // wouldn't be seen.
    range.lineTo(330, 246);
    range.lineTo(372, 214);
    range.lineTo(420, 178);
    range.lineTo(456, 214);
    range.lineTo(480, 206);
    range.lineTo(480, 310);
    range.closeSubpath();
    QLinearGradient haze(0, 178, 0, 310);
    haze.setColorAt(0, rgb(106, 112, 190));
    haze.setColorAt(1, rgb(180, 176, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawPath(range);
    // The snow caps start from the peaks at (420, 178) and (48, 238) of the ridge above. Moving a
    // peak means moving its cap too.
    p.setBrush(rgb(250, 252, 255));
    p.drawPolygon(QPolygonF({QPointF(420, 178), QPointF(444, 200), QPointF(432, 198), QPointF(424, 206),
                             QPointF(412, 196), QPointF(398, 202), QPointF(406, 188)}));
    p.drawPolygon(QPolygonF({QPointF(48, 238), QPointF(62, 245), QPointF(52, 246), QPointF(40, 242)}));
}

void draw_hills(QPainter& p) {
    // The control points of this ridge lie between y = 258 and 294, so its top edge stays above
    // the end of the sky at 300. The shape then runs down to the bottom of the picture, so no
    // unpainted strip remains.
    QPainterPath back(QPointF(0, 292));
    back.cubicTo(QPointF(80, 262), QPointF(170, 286), QPointF(240, 290));
    back.cubicTo(QPointF(320, 294), QPointF(400, 258), QPointF(480, 272));
    back.lineTo(480, 480);
    back.lineTo(0, 480);
    back.closeSubpath();
    QLinearGradient back_fill(0, 260, 0, 400);
    back_fill.setColorAt(0, rgb(168, 214, 96));
    back_fill.setColorAt(1, rgb(96, 168, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(back_fill);
    p.drawPath(back);

    QPainterPath front(QPointF(0, 350));
    front.cubicTo(QPointF(100, 320), QPointF(200, 372), QPointF(300, 366));
    front.cubicTo(QPointF(380, 362), QPointF(430, 330), QPointF(480, 338));
    front.lineTo(480, 480);
    front.lineTo(0, 480);
    front.closeSubpath();
    QLinearGradient front_fill(0, 330, 480, 480);
    front_fill.setColorAt(0, rgb(70, 160, 70));
    front_fill.setColorAt(0.5, rgb(40, 130, 60));
    front_fill.setColorAt(1, rgb(80, 150, 40));
    p.setBrush(front_fill);
    p.drawPath(front);

    // A path winding down to the cottage
    QPainterPath lane(QPointF(78, 318));
    // The lane begins at y = 318, two pixels above the cottage's foot. The cottage is painted
    // later and hides the join at its door.
    lane.cubicTo(QPointF(70, 330), QPointF(120, 340), QPointF(96, 358));
    lane.lineTo(124, 358);
    lane.cubicTo(QPointF(140, 340), QPointF(90, 330), QPointF(92, 318));
    lane.closeSubpath();
    p.setBrush(rgb(226, 196, 140));
    p.drawPath(lane);
}

void draw_cottage(QPainter& p) {
    // The chimney comes first so that the roof covers its foot, and the wall comes before the roof
    // so that the eaves overlap it.
    p.setPen(QPen(rgb(90, 50, 30), 1.5));
    p.setBrush(rgb(150, 70, 50));
    p.drawRect(QRectF(74, 258, 10, 22));  // chimney
    p.setBrush(rgb(246, 228, 184));
    p.drawRect(QRectF(34, 282, 66, 38));
    QLinearGradient roof(0, 250, 0, 288);
    roof.setColorAt(0, rgb(230, 70, 50));
    roof.setColorAt(1, rgb(170, 40, 40));
    p.setBrush(roof);
    p.drawPolygon(QPolygonF({QPointF(26, 286), QPointF(67, 250), QPointF(108, 286)}));
    p.setBrush(rgb(120, 70, 40));
    p.drawRect(QRectF(72, 296, 14, 24));
    p.setBrush(rgb(150, 210, 250));
    p.drawRect(QRectF(42, 292, 18, 14));
    p.drawLine(QPointF(51, 292), QPointF(51, 306));
    p.drawLine(QPointF(42, 299), QPointF(60, 299));
    // Smoke
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // Each puff is farther right, higher, larger and fainter: alpha falls from 200 to 80, and
        // the last is centred at (101, 217).
        p.setBrush(rgb(250, 250, 255, 200 - 40 * i));
        p.drawEllipse(QPointF(80 + 7 * i, 250 - 11 * i), 5 + 2 * i, 4 + 2 * i);
    }
}

void draw_tree(QPainter& p) {
    // The gradient runs only from left to right, which rounds the trunk. The crown is painted
    // afterwards and hides the trunk's flat top at y = 270.
    QLinearGradient trunk(398, 0, 420, 0);
    trunk.setColorAt(0, rgb(140, 90, 50));
    trunk.setColorAt(1, rgb(90, 55, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(trunk);
    QPainterPath stem(QPointF(396, 356));
    stem.cubicTo(QPointF(402, 330), QPointF(400, 300), QPointF(404, 270));
    stem.lineTo(416, 270);
    stem.cubicTo(QPointF(418, 300), QPointF(416, 330), QPointF(426, 356));
    stem.closeSubpath();
    p.drawPath(stem);
    const QPointF blobs[] = {{386, 262}, {434, 258}, {410, 236}, {380, 238}, {440, 236}, {410, 276}};
    const double radii[] = {26, 26, 30, 20, 22, 22};
    for (int i = 0; i < 6; ++i) {
        // Every clump has its brightest point up and to the left of its centre, matching the side
        // the sun is on.
        QRadialGradient leaf(blobs[i] - QPointF(8, 10), radii[i] * 1.4);
        leaf.setColorAt(0, rgb(130, 200, 80));
        leaf.setColorAt(1, rgb(30, 110, 50));
        p.setBrush(leaf);
        p.drawEllipse(blobs[i], radii[i], radii[i]);
    }
    const QPointF apples[] = {{392, 250}, {424, 244}, {436, 268}, {402, 272}, {412, 226}, {374, 262}};
    for (const QPointF& a : apples) {
        p.setBrush(rgb(230, 40, 40));
        p.drawEllipse(a, 5, 5);
        p.setBrush(rgb(255, 170, 160));
        p.drawEllipse(a - QPointF(1.5, 1.5), 1.5, 1.5);
    }
}

void draw_flower(QPainter& p, QPointF c, double r, QColor petal, QColor centre, int petals) {
    p.setPen(QPen(rgb(30, 100, 40), 2));
    // The stem goes first so that the petals and the centre cover its upper end. It is three times
    // r long, so the size of the head also sets the height.
    p.drawLine(c, c + QPointF(0, r * 3));
    p.setPen(QPen(petal.darker(130), 1));
    p.setBrush(petal);
    for (int i = 0; i < petals; ++i) {
        const double a = 2 * std::numbers::pi * i / petals;
        // Each petal is the same ellipse pushed out along a rotated x axis. Without save and
        // restore the shifts and turns would add up from petal to petal. Petals reach 1.65 r from
        // the centre, and the disc drawn last covers their inner ends.
        p.save();
        p.translate(c);
        p.rotate(a * 180 / std::numbers::pi);
        p.drawEllipse(QPointF(r * 0.9, 0), r * 0.75, r * 0.42);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(centre);
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

void draw_tulip(QPainter& p, QPointF c, double r, QColor colour) {
    p.setPen(QPen(rgb(30, 100, 40), 2.5));
    p.drawLine(c, c + QPointF(0, r * 3));
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(50, 140, 50));
    p.drawEllipse(c + QPointF(r * 0.5, r * 2), r * 0.3, r * 0.8);
    // The rim is a zigzag with three tips, the middle one slightly higher. The two curves then run
    // down to c, where the stem begins, and back up to the starting tip.
    QPainterPath cup(c + QPointF(-r, -r));
    cup.lineTo(c + QPointF(-r * 0.4, -r * 0.4));
    cup.lineTo(c + QPointF(0, -r * 1.1));
    cup.lineTo(c + QPointF(r * 0.4, -r * 0.4));
    cup.lineTo(c + QPointF(r, -r));
    cup.cubicTo(c + QPointF(r, r * 0.4), c + QPointF(r * 0.6, r * 0.7), c);
    cup.cubicTo(c + QPointF(-r * 0.6, r * 0.7), c + QPointF(-r, r * 0.4), c + QPointF(-r, -r));
    QLinearGradient shade(c + QPointF(-r, 0), c + QPointF(r, 0));
    shade.setColorAt(0, colour.lighter(130));
    shade.setColorAt(1, colour.darker(130));
    p.setBrush(shade);
    p.drawPath(cup);
}

void draw_meadow(QPainter& p) {
    std::mt19937 rng(20240611);  // fixed seed: the picture must not change between builds
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Grass blades
    for (int i = 0; i < 260; ++i) {
        // Roots lie between y = 360 and 485, so some blades grow from below the picture's edge;
        // being at least 8 tall, they still show. All random values come from one sequence, so an
        // added or removed draw changes everything painted after it.
        const double x = unit(rng) * 480, y = 360 + unit(rng) * 125;
        const double lean = (unit(rng) - 0.5) * 10, height = 8 + unit(rng) * 10;
        p.setPen(QPen(unit(rng) < 0.5 ? rgb(30, 110, 40) : rgb(120, 190, 70), 1.5));
        p.drawLine(QPointF(x, y), QPointF(x + lean, y - height));
    }
    // Warm tulips and daisies on the left, cool blue and violet ones on the right.
    const QColor warm[] = {rgb(240, 50, 60), rgb(255, 200, 30), rgb(255, 120, 40)};
    for (int i = 0; i < 9; ++i) {
        // A grid of three by three, shaken a little by random offsets. i % 3 is the column and i /
        // 3 the row, so lower rows are painted later and overlap those behind. Even and odd
        // indices alternate like a chessboard between tulips and daisies.
        const QPointF c(12 + (i % 3) * 40 + unit(rng) * 14, 380 + (i / 3) * 34 + unit(rng) * 10);
        if (i % 2 == 0)
            draw_tulip(p, c, 9, warm[i % 3]);
        else
            draw_flower(p, c, 9, rgb(255, 255, 250), rgb(250, 190, 30), 8);
    }
    const QColor cool[] = {rgb(80, 120, 240), rgb(170, 80, 220), rgb(240, 110, 200)};
    for (int i = 0; i < 9; ++i) {
        const QPointF c(372 + (i % 3) * 38 + unit(rng) * 12, 386 + (i / 3) * 32 + unit(rng) * 10);
        draw_flower(p, c, 8 + unit(rng) * 3, cool[i % 3], rgb(255, 230, 80), 5 + i % 2);
    }
    // A few small ones scattered over the hills
    for (int i = 0; i < 14; ++i) {
        // The position is drawn before the test below, so a skipped flower uses up the same random
        // numbers as a painted one and the later ones stay where they are.
        const QPointF c(unit(rng) * 480, 330 + unit(rng) * 30);
        if (c.x() > 120 && c.x() < 360) continue;  // the girl stands there
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? rgb(255, 240, 120) : rgb(255, 180, 220));
        p.drawEllipse(c, 3, 3);
    }
}

void draw_butterfly(QPainter& p, QPointF c) {
    // The insect is drawn around (0, 0) and moved and tilted as a whole. The side factor mirrors
    // the wings, and the body follows them so that it covers the place where they meet.
    p.save();
    p.translate(c);
    p.rotate(-18);
    p.setPen(QPen(rgb(60, 30, 50), 1.5));
    for (int side : {-1, 1}) {
        QRadialGradient wing(QPointF(side * 12, -8), 16);
        wing.setColorAt(0, rgb(255, 210, 60));
        wing.setColorAt(1, rgb(240, 110, 30));
        p.setBrush(wing);
        p.drawEllipse(QPointF(side * 12, -8), 13, 11);
        p.setBrush(rgb(170, 70, 200));
        p.drawEllipse(QPointF(side * 9, 8), 8, 7);
        p.setBrush(rgb(255, 255, 255));
        p.drawEllipse(QPointF(side * 15, -10), 3, 3);
    }
    p.setBrush(rgb(60, 30, 50));
    p.drawEllipse(QPointF(0, 0), 3, 13);
    p.drawLine(QPointF(0, -12), QPointF(-6, -22));
    p.drawLine(QPointF(0, -12), QPointF(6, -22));
    p.restore();
}

QColor hair_light() { return rgb(196, 110, 50); }
QColor hair_dark() { return rgb(110, 52, 24); }

// The gradient is fixed in picture coordinates from corner to corner of area, so area should
// enclose the shape to be filled. Outside it the end colours simply continue.
QBrush hair_brush(QRectF area) {
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, hair_light());
    g.setColorAt(1, hair_dark());
    return g;
}

void draw_bow(QPainter& p, QPointF c, double s, double angle, QColor colour) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    // Scaling applies to the pen as well: at 0.42 the 2-pixel outline becomes 0.84 pixels, so a
    // small bow keeps the look of a large one.
    p.scale(s, s);
    p.setPen(QPen(colour.darker(160), 2));
    for (int side : {-1, 1}) {
        QPainterPath loop(QPointF(0, 0));
        loop.cubicTo(QPointF(side * 20, -34), QPointF(side * 48, -26), QPointF(side * 46, 0));
        loop.cubicTo(QPointF(side * 48, 26), QPointF(side * 20, 30), QPointF(0, 0));
        QLinearGradient shade(QPointF(0, -30), QPointF(0, 30));
        shade.setColorAt(0, colour.lighter(135));
        shade.setColorAt(1, colour.darker(125));
        p.setBrush(shade);
        p.drawPath(loop);
        p.drawLine(QPointF(side * 8, 0), QPointF(side * 30, 0));  // fold
    }
    // The knot is painted after both loops because it hides the point where they come together.
    p.setBrush(colour.darker(115));
    p.drawRoundedRect(QRectF(-9, -10, 18, 20), 5, 5);
    p.restore();
}

void draw_braid(QPainter& p, QPointF from, QPointF control, QPointF to, QColor ribbon) {
    QPainterPath line(from);
    line.quadTo(control, to);
    p.setPen(QPen(hair_dark().darker(130), 1.5));
    constexpr int knots = 8;
    for (int i = 0; i < knots; ++i) {
        // Dividing by knots - 1 puts the first knot at the start of the curve and the last exactly
        // at its end. The radius shrinks from 21 to 13 on the way.
        const double t = i / double(knots - 1);
        const QPointF at = line.pointAtPercent(t);
        const double r = 21 - 8 * t;
        QRadialGradient g(at - QPointF(r * 0.4, r * 0.4), r * 1.5);
        g.setColorAt(0, hair_light().lighter(110));
        g.setColorAt(1, hair_dark());
        p.setBrush(g);
        p.save();
        p.translate(at);
        // The alternating tilt, with each knot partly covering the one before, is what makes a row
        // of ellipses read as a plait.
        p.rotate(i % 2 ? 28 : -28);
        p.drawEllipse(QPointF(0, 0), r * 0.8, r);
        p.restore();
    }
    // Loose tuft under the ribbon
    const QPointF end = line.pointAtPercent(1.0);
    QPainterPath tuft(end + QPointF(-8, 4));
    tuft.quadTo(end + QPointF(-14, 30), end + QPointF(0, 36));
    tuft.quadTo(end + QPointF(14, 30), end + QPointF(8, 4));
    tuft.closeSubpath();
    p.setBrush(hair_brush(QRectF(end, end + QPointF(16, 36))));
    p.drawPath(tuft);
    // The ribbon goes on last, so it hides the seam between the last knot and the tuft.
    draw_bow(p, end + QPointF(0, 6), 0.42, -10, ribbon);
}

// outer_side is -1 for the eye on the left of the picture, +1 for the one on the right.
void draw_eye(QPainter& p, QPointF c, QColor iris_colour, int outer_side) {
    QPainterPath white;
    white.addEllipse(c, 18, 20);
    p.setPen(QPen(rgb(80, 40, 30), 1.5));
    p.setBrush(rgb(255, 255, 255));
    p.drawPath(white);
    p.save();
    // The clip keeps the iris inside the white. At the present size it already fits, reaching 15
    // to the left and 16 down within radii of 18 and 20, so this matters once the offset or size
    // grows.
    p.setClipPath(white);
    // The offset is the same for both eyes and isn't mirrored by outer_side, so they look in the
    // same direction.
    const QPointF iris_at = c + QPointF(-2, 3);
    QRadialGradient iris(iris_at, 13);
    iris.setColorAt(0, iris_colour.lighter(160));
    iris.setColorAt(0.7, iris_colour);
    iris.setColorAt(1, iris_colour.darker(180));
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(iris_at, 13, 13);
    p.setBrush(rgb(20, 15, 20));
    p.drawEllipse(iris_at, 6, 6);
    p.setBrush(rgb(255, 255, 255));
    p.drawEllipse(iris_at + QPointF(-5, -5), 4, 4);
    p.drawEllipse(iris_at + QPointF(5, 4), 2, 2);
    // This also removes the clip, without which the lid and lashes, lying outside the white, would
    // be cut off.
    p.restore();
    // Upper lid and lashes
    p.setPen(QPen(rgb(60, 30, 25), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, anticlockwise from the right. This one covers 20
    // to 160 degrees, the upper lid, one pixel outside the white.
    p.drawArc(QRectF(c.x() - 19, c.y() - 21, 38, 42), 20 * 16, 140 * 16);
    for (int i = 0; i < 3; ++i) {
        // Lashes sit at 14, 36 and 58 degrees above the horizontal on the outer side. The sine is
        // negated because y grows downwards, and the extra 0.3 radians turns each tip a little
        // further up.
        const double a = (14 + 22 * i) * std::numbers::pi / 180;
        const QPointF root = c + QPointF(outer_side * 18 * std::cos(a), -20 * std::sin(a));
        p.drawLine(root, root + QPointF(outer_side * 9 * std::cos(a + 0.3), -9 * std::sin(a + 0.3)));
    }
}

void draw_girl(QPainter& p) {
    // Hair behind the head
    p.setPen(Qt::NoPen);
    p.setBrush(hair_brush(QRectF(120, 56, 240, 250)));
    // The figure is built from back to front, and later shapes hide the edges of earlier ones.
    // This mass of hair must come before the neck, face and fringe.
    p.drawEllipse(QPointF(240, 184), 116, 124);

    // Dress with a white collar and polka dots
    QPainterPath dress(QPointF(118, 480));
    dress.cubicTo(QPointF(120, 400), QPointF(140, 352), QPointF(205, 334));
    dress.lineTo(275, 334);
    dress.cubicTo(QPointF(340, 352), QPointF(360, 400), QPointF(362, 480));
    dress.closeSubpath();
    QLinearGradient cloth(120, 330, 360, 480);
    cloth.setColorAt(0, rgb(246, 86, 96));
    cloth.setColorAt(1, rgb(170, 28, 60));
    p.setBrush(cloth);
    p.drawPath(dress);
    p.save();
    // The dots form a plain staggered grid that is wider than the dress, with its last column
    // reaching x = 381. The clip trims it to the cloth, and restore lifts it before the neck is
    // drawn.
    p.setClipPath(dress);
    p.setBrush(rgb(255, 240, 240));
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 9; ++col)
            p.drawEllipse(QPointF(126 + col * 30 + (row % 2) * 15, 350 + row * 26), 4.5, 4.5);
    p.restore();

    // Neck, with the chin's shadow
    QLinearGradient neck(0, 280, 0, 345);
    neck.setColorAt(0, rgb(214, 150, 120));
    neck.setColorAt(1, rgb(246, 196, 164));
    p.setBrush(neck);
    p.drawRoundedRect(QRectF(214, 270, 52, 76), 18, 18);

    for (int side : {-1, 1}) {
        // Both halves are mirrored about x = 240, the girl's centre line, and meet there between y
        // = 340 and 352. They cover the lower end of the neck.
        QPainterPath collar(QPointF(240, 340));
        collar.cubicTo(QPointF(240 + side * 20, 326), QPointF(240 + side * 44, 328), QPointF(240 + side * 50, 336));
        collar.cubicTo(QPointF(240 + side * 54, 360), QPointF(240 + side * 30, 378), QPointF(240, 352));
        collar.closeSubpath();
        p.setPen(QPen(rgb(200, 200, 210), 1.5));
        p.setBrush(rgb(255, 255, 255));
        p.drawPath(collar);
    }
    // A daisy brooch on the left, a little heart pocket on the right
    draw_flower(p, QPointF(174, 410), 11, rgb(255, 250, 210), rgb(255, 170, 20), 7);
    QPainterPath heart(QPointF(300, 446));
    heart.cubicTo(QPointF(270, 424), QPointF(284, 400), QPointF(300, 414));
    heart.cubicTo(QPointF(316, 400), QPointF(330, 424), QPointF(300, 446));
    p.setPen(QPen(rgb(120, 10, 40), 2, Qt::DashLine));
    p.setBrush(rgb(255, 210, 60));
    p.drawPath(heart);

    // The braids are painted before the ears and face, which then cover their upper ends so the
    // hair seems to come from behind the head.
    draw_braid(p, QPointF(150, 236), QPointF(130, 320), QPointF(108, 396), rgb(70, 130, 240));
    draw_braid(p, QPointF(330, 236), QPointF(352, 320), QPointF(372, 396), rgb(190, 70, 210));

    // Ears and face, lit from the sun on the upper left
    p.setPen(QPen(rgb(200, 130, 100), 1.5));
    p.setBrush(rgb(244, 186, 156));
    p.drawEllipse(QPointF(160, 214), 13, 19);
    p.drawEllipse(QPointF(320, 214), 13, 19);
    QRadialGradient skin(QPointF(206, 168), 130);
    skin.setColorAt(0, rgb(255, 232, 212));
    skin.setColorAt(0.6, rgb(252, 206, 176));
    skin.setColorAt(1, rgb(228, 164, 132));
    p.setPen(QPen(rgb(200, 130, 100), 1.5));
    p.setBrush(skin);
    // The face overlaps the inner parts of the ears, which reach in to 173 and 307 while the face
    // spans 158 to 322. Drawn earlier, it would show the ears on top of the cheeks.
    p.drawEllipse(QPointF(240, 202), 82, 92);

    // Cheeks and freckles, a different sprinkle on each side
    for (QPointF c : {QPointF(192, 248), QPointF(290, 248)}) {
        QRadialGradient blush(c, 24);
        blush.setColorAt(0, rgb(255, 110, 130, 150));
        blush.setColorAt(1, rgb(255, 110, 130, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(blush);
        p.drawEllipse(c, 24, 24);
    }
    // The freckles have no outline because the pen was switched off in the loop above. A pen set
    // in between would ring each dot.
    p.setBrush(rgb(190, 110, 70));
    for (QPointF f : {QPointF(180, 238), QPointF(190, 232), QPointF(198, 240), QPointF(186, 246), QPointF(284, 236),
                      QPointF(296, 242), QPointF(302, 234)})
        p.drawEllipse(f, 1.8, 1.8);

    draw_eye(p, QPointF(204, 204), rgb(40, 150, 120), -1);
    draw_eye(p, QPointF(276, 204), rgb(40, 150, 120), 1);

    // Eyebrows
    p.setPen(QPen(hair_dark(), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath brow_left(QPointF(184, 174));
    brow_left.quadTo(QPointF(204, 162), QPointF(222, 170));
    p.drawPath(brow_left);
    QPainterPath brow_right(QPointF(258, 168));
    brow_right.quadTo(QPointF(278, 158), QPointF(298, 170));
    p.drawPath(brow_right);

    // Nose
    p.setPen(QPen(rgb(210, 140, 110), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nose(QPointF(243, 222));
    nose.quadTo(QPointF(250, 240), QPointF(238, 242));
    p.drawPath(nose);

    // An open, laughing mouth
    QPainterPath mouth(QPointF(206, 258));
    mouth.quadTo(QPointF(240, 268), QPointF(274, 256));
    mouth.cubicTo(QPointF(270, 284), QPointF(254, 296), QPointF(240, 296));
    mouth.cubicTo(QPointF(224, 296), QPointF(208, 284), QPointF(206, 258));
    p.setPen(QPen(rgb(170, 50, 60), 2.5));
    p.setBrush(rgb(130, 24, 44));
    p.drawPath(mouth);
    p.save();
    // The teeth are a plain rectangle and the tongue a plain ellipse. The clip gives them the
    // shape of the mouth, so they needn't follow its curves.
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(255, 255, 250));
    p.drawRect(QRectF(200, 250, 80, 20));
    p.setBrush(rgb(250, 120, 140));
    p.drawEllipse(QPointF(244, 296), 20, 12);
    p.restore();
    p.setPen(QPen(rgb(170, 50, 60), 2.5));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn a second time because the teeth and tongue have painted over the inner
    // half of the first stroke. The brush is off so that they stay visible.
    p.drawPath(mouth);
    p.setPen(QPen(rgb(200, 120, 100), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(198, 250, 12, 12), 120 * 16, 120 * 16);  // dimples
    p.drawArc(QRectF(270, 248, 12, 12), -60 * 16, 120 * 16);

    // Side-swept fringe over the forehead
    QPainterPath fringe(QPointF(154, 214));
    // The first two curves follow the outer edge over the crown. The rest return along the
    // forehead as uneven locks to the starting point, and the closed shape hides the top of the
    // face.
    fringe.cubicTo(QPointF(140, 140), QPointF(176, 76), QPointF(244, 74));
    fringe.cubicTo(QPointF(306, 74), QPointF(336, 130), QPointF(328, 212));
    fringe.cubicTo(QPointF(318, 170), QPointF(306, 142), QPointF(284, 130));
    fringe.cubicTo(QPointF(280, 146), QPointF(268, 152), QPointF(254, 156));
    fringe.cubicTo(QPointF(258, 142), QPointF(256, 134), QPointF(250, 128));
    fringe.cubicTo(QPointF(228, 150), QPointF(196, 148), QPointF(178, 164));
    fringe.cubicTo(QPointF(168, 176), QPointF(162, 196), QPointF(154, 214));
    p.setPen(QPen(hair_dark().darker(120), 1.5));
    p.setBrush(hair_brush(QRectF(150, 74, 180, 140)));
    p.drawPath(fringe);
    // Strands catching the light
    p.save();
    // The strands start at y = 72, just above the fringe, and rely on this clip to end at its
    // edge.
    p.setClipPath(fringe);
    p.setPen(QPen(rgb(232, 156, 84, 200), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        QPainterPath strand(QPointF(236 + i * 16, 72));
        strand.cubicTo(QPointF(226 + i * 10, 100 + i * 6), QPointF(196 + i * 6, 118 + i * 6),
                       QPointF(158 + i * 8, 180 - i * 4));
        p.drawPath(strand);
    }
    p.restore();
    // Strands on the crown, outside the fringe
    p.setPen(QPen(rgb(220, 140, 70, 170), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        QPainterPath strand(QPointF(150 - i * 6, 110 + i * 14));
        strand.quadTo(QPointF(140 - i * 4, 170 + i * 10), QPointF(148 - i * 2, 236));
        p.drawPath(strand);
    }

    draw_bow(p, QPointF(310, 84), 1.0, 24, rgb(255, 96, 168));
    // A little yellow star clip on the left of the crown
    QPolygonF star;
    // Ten points alternate between radius 16 and 7, which gives five spikes. The first angle is
    // minus 90 degrees, straight up because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 ? 7 : 16;
        star << QPointF(176 + r * std::cos(a), 104 + r * std::sin(a));
    }
    p.setPen(QPen(rgb(200, 120, 0), 1.5));
    p.setBrush(rgb(255, 224, 60));
    p.drawPolygon(star);
}

QImage draw_default_picture() {
    QImage image(480, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The calls run from the farthest layer to the nearest, and their order matters. The image
    // isn't cleared beforehand: the sky covers the top 300 rows and the hills the rest. The girl
    // comes after the meadow so that she stands in front of it, and the butterfly is in front of
    // everything.
    draw_sky(p);
    draw_sun(p, QPointF(62, 60));
    draw_cloud(p, QPointF(392, 62), 1.0);
    draw_cloud(p, QPointF(150, 40), 0.45);
    draw_kite(p);
    draw_birds(p);
    draw_mountains(p);
    draw_hills(p);
    draw_cottage(p);
    draw_tree(p);
    draw_meadow(p);
    draw_girl(p);
    draw_butterfly(p, QPointF(432, 440));
    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------

bool write_file(const QString& path, const QByteArray& bytes) {
    // Creates the missing parent folders. Its result isn't checked here, because opening the file
    // fails if the folder is still absent.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A write that fails or takes fewer bytes than offered counts as failure. Opening for writing
    // empties an existing file first, so old contents are gone even then.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The format is named by the caller, so the file's ending doesn't decide it. A quality of -1
// selects Qt's default for that format.
bool save_image(const QString& path, const QImage& image, const char* format, int quality = -1) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, format, quality);
}

bool write_icons(const QString& dir) {
    // The list order becomes the order of the directory entries in both about icons. The main icon
    // holds just one 48-pixel image with 256 colours.
    const std::vector<IconImage> about_set = {{48, 8}, {32, 8}, {16, 8}, {16, 4}, {32, 4}, {48, 4}};
    // The chain stops at the first failure. Files written before that stay on disk and later ones
    // aren't attempted, so a false result can leave a partial set.
    return write_file(dir + "/icons/kvadrelo.ico", encode_ico(draw_main_icon(), {{48, 8}})) &&
           write_file(dir + "/icons/about_window.ico", encode_ico(draw_about_window_icon(), about_set)) &&
           write_file(dir + "/icons/about_picture.ico", encode_ico(draw_about_picture_icon(), about_set)) &&
           save_image(dir + "/images/chooser_background.png", draw_chooser_background(), "PNG");
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
    // Image format plugins (JPEG) are found through the application; no window system is needed.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Stays false until a mode has run and reported success, so wrong arguments end in the same
    // failing exit code as a failed write.
    bool ok = false;
    if (args.size() == 3 && args[1] == "icons")
        ok = kv::write_icons(args[2]);
    else if (args.size() == 3 && args[1] == "picture")
        ok = kv::save_image(args[2], kv::draw_default_picture(), "JPG", 90);
    else
        std::fprintf(stderr, "usage: make_resources icons <dir> | picture <file.jpg>\n");
    if (!ok) std::fprintf(stderr, "make_resources: could not write the output\n");
    // A non-zero exit code lets the build step that runs this generator notice the failure.
    return ok ? 0 : 1;
}
