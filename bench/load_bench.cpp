// How fast and how lean the game loads its pictures, each timed side by side with what it
// is held against, and the peak memory of a load.
#include "bench/folder_change.h"
#include "game/form2.h"
#include "platform/picture.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <jpeglib.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The whole-picture image and the clip at one device pixel a pixel.
const QSize kBox = kv::Form2::whole_picture_box(1.0);

// A cheap, repeatable noise source.
struct Noise {
    // Must not be zero, since the shifts and XORs below would then give zero for ever. Each Noise
    // starts from this same state, so the pictures come out alike on every run.
    std::uint32_t state = 2463534242u;
    std::uint32_t operator()() {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        return state;
    }
};

// Gradients under fine noise, so it compresses about as badly as a real photo.
QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    Noise noise;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t n = noise();
            // The grain runs from -16 to 15. With it red stays within 14 to 244, green within 22
            // to 236 and blue within 82 to 157, so no channel leaves the 0 to 255 that qRgb keeps
            // and wraps round.
            const int grain = int(n & 31) - 16;
            const int r = x * 200 / width + 30 + grain;
            const int g = y * 200 / height + 30 + int((n >> 5) & 15) - 8;
            const int b = ((x / 40 + y / 40) % 2) * 60 + 90 + grain / 2;
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

bool write_jpeg(const QString& path, const QImage& image) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(image);
}

// Palette indexes of a smooth field under a little noise, as a plasma fractal gives:
// runs of a few equal pixels between stretches that all differ.
std::vector<std::uint8_t> plasma(int width, int height) {
    // One byte a pixel, top row first, with no padding between rows. write_gif takes the pixels in
    // this order, while write_rle_bitmap picks the rows from the bottom up.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height);
    Noise noise;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * width + x] = std::uint8_t((x / 9 + y / 7 + (x * y) / 4000 + (noise() % 3)) & 0xFF);
    return pixels;
}

std::vector<QRgb> plasma_palette() {
    std::vector<QRgb> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, (i * 3) & 0xFF, 255 - i);
    return palette;
}

// Least significant byte first, as both BMP and GIF store their numbers: 1500 is 0x05DC and goes
// out as DC 05.
void put16(std::string& out, int v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); }
void put32(std::string& out, std::int64_t v) { put16(out, int(v & 0xFFFF)), put16(out, int((v >> 16) & 0xFFFF)); }

bool write_file(const QString& path, const std::string& bytes) {
    std::ofstream out(QFile::encodeName(path).constData(), std::ios::binary);
    return bool(out.write(bytes.data(), std::streamsize(bytes.size())));
}

// An 8-bit run-length coded BMP: runs of three or more coded, the rest stored as they are.
bool write_rle_bitmap(const QString& path, int width, int height) {
    const std::vector<std::uint8_t> pixels = plasma(width, height);
    std::string data;
    // A BMP with a positive height stores its bottom row first.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = &pixels[std::size_t(y) * width];
        const auto run_at = [&](int x) {
            // A run's length has to fit in one byte, hence the stop at 255.
            int run = 1;
            while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
            return run;
        };
        for (int x = 0; x < width;) {
            // The second condition takes the last one or two pixels of a row, too few for a stored
            // stretch. The row 5 5 5 5 9 becomes 04 05, then 01 09.
            if (const int run = run_at(x); run >= 3 || width - x < 3) {
                data += char(run), data += char(row[x]);
                x += run;
                continue;
            }
            // The stretch grows until a run of three begins, the row ends or 255 pixels are
            // reached. The run at start is shorter than three, so x moves on at least once and the
            // outer loop cannot stall.
            const int start = x;
            while (x < width && x - start < 255 && run_at(x) < 3) ++x;
            const int count = x - start;
            // After a zero byte, the counts 0, 1 and 2 mean end of row, end of bitmap and a jump.
            // A stretch of one or two pixels is therefore written as runs of one.
            if (count < 3) {
                for (int i = start; i < x; ++i) data += char(1), data += char(row[i]);
                continue;
            }
            data += char(0), data += char(count);
            data.append(reinterpret_cast<const char*>(row + start), std::size_t(count));
            // Stored stretches are padded to an even number of bytes: three pixels take 00 03, the
            // three indexes and a 00.
            if (count % 2) data += char(0);
        }
        // 00 00 ends a row and 00 01 the whole bitmap; row 0 is the last one written.
        data += char(0), data += char(y == 0 ? 1 : 0);
    }
    std::string out = "BM";
    // File header, info header and 256 palette entries of four bytes: the pixel data starts at
    // byte 1078.
    const int offset = 14 + 40 + 4 * 256;
    put32(out, offset + std::int64_t(data.size()));
    put32(out, 0), put32(out, offset), put32(out, 40), put32(out, width), put32(out, height);
    // One plane, 8 bits a pixel, compression 1 (8-bit run-length coding), then the coded size,
    // which cannot be worked out from width and height.
    put16(out, 1), put16(out, 8), put32(out, 1), put32(out, std::int64_t(data.size()));
    put32(out, 2835), put32(out, 2835), put32(out, 256), put32(out, 0);
    // BMP palette entries are blue, green, red and a zero byte; the GIF table takes the same
    // colours as red, green, blue.
    for (QRgb c : plasma_palette()) out += char(qBlue(c)), out += char(qGreen(c)), out += char(qRed(c)), out += '\0';
    return write_file(path, out + data);
}

// A GIF of the plasma, LZW-coded as any GIF writer codes it (Qt cannot write one).
bool write_gif(const QString& path, int width, int height) {
    const std::vector<std::uint8_t> pixels = plasma(width, height);
    std::string out = "GIF89a";
    put16(out, width), put16(out, height);
    // The low three bits of 0xF7 are 7, which stands for a table of 2^(7+1) = 256 colours; the top
    // bit says that the table is there.
    out += char(0xF7), out += '\0', out += '\0';  // a 256-colour global table
    for (QRgb c : plasma_palette()) out += char(qRed(c)), out += char(qGreen(c)), out += char(qBlue(c));
    out += char(0x2C);
    put16(out, 0), put16(out, 0), put16(out, width), put16(out, height);
    // No local colour table, then 8 bits as the smallest code size. Codes 0 to 255 are the pixels
    // themselves, 256 clears and 257 ends, so coding starts at 9 bits.
    out += '\0', out += char(8);

    std::string codes;
    std::uint32_t bits = 0;
    int held = 0, code_size = 9;
    const auto put = [&](int code) {
        // Codes are packed from the lowest bit up. Fewer than 8 bits are held between calls, so a
        // code of at most 12 bits fits. The opening clear code, 256 in 9 bits, gives one zero byte
        // and leaves a single 1 bit held.
        bits |= std::uint32_t(code) << held;
        for (held += code_size; held >= 8; held -= 8, bits >>= 8) codes += char(bits & 0xFF);
    };
    constexpr int kClear = 256, kEnd = 257;
    std::unordered_map<std::uint32_t, int> table;
    int last_code = kEnd;
    int prefix = -1;
    put(kClear);
    for (std::uint8_t pixel : pixels) {
        if (prefix < 0) {
            prefix = pixel;
            continue;
        }
        // The code of the string so far and the next pixel together name a longer string. Codes
        // stay below 4096, so the pixel's 8 bits never mix with them.
        const std::uint32_t key = std::uint32_t(prefix) << 8 | pixel;
        if (const auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        put(prefix);
        table[key] = ++last_code;
        // Widens once code 512 has been added, not 511, because the reader's table runs one entry
        // behind the writer's. Changing this by one would put reader and writer out of step.
        if (last_code >= (1 << code_size)) ++code_size;
        if (last_code == 4095) {
            // Twelve bits is the widest code GIF allows, so the table starts afresh at 4095. The
            // clear code must go out before code_size is reset, as the reader still expects it at
            // the old width.
            put(kClear);
            table.clear();
            code_size = 9;
            last_code = kEnd;
        }
        // The pixel that broke the match begins the next string, also after a clear.
        prefix = pixel;
    }
    put(prefix);
    put(kEnd);
    if (held > 0) codes += char(bits & 0xFF);
    // The codes travel in blocks of up to 255 bytes, each headed by its length; a block of length
    // zero then ends them, and 0x3B ends the file.
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::string block = codes.substr(at, 255);
        out += char(block.size());
        out += block;
    }
    out += '\0', out += char(0x3B);
    return write_file(path, out);
}

void load(const QByteArray& path) {
    const QImage image = kv::load_picture(path, kBox);
    // Gives the result a use, so that the optimiser cannot drop the work being timed.
    benchmark::DoNotOptimize(image.constBits());
}

// Qt's own reader on the same file, asked for the size the game shows.
void load_with_qt(const QString& path, QSize size) {
    QImageReader reader(path);
    reader.setScaledSize(size);
    const QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
}

void decode_eighth_with_libjpeg(const QByteArray& path) {
    FILE* file = std::fopen(path.constData(), "rb");
    if (!file) return;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // The scale has to be set after the header is read, which resets it, and before decompression
    // starts, which works out the output size from it: 6000 x 4000 becomes 750 x 500.
    info.scale_num = 1;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(std::size_t(info.output_width) * info.output_components);
    // Every row is read into the same buffer. jpeg_finish_decompress expects all of them to have
    // been taken, so the loop may not stop early.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    benchmark::DoNotOptimize(row.data());
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
}

// Two ways to the same end, run one after the other in each iteration (A B A B ...), so
// that a busy moment of the shared machine falls on both; the medians are compared.
struct Pair {
    std::string label;
    // The highest ratio of our median to theirs that still counts as met.
    double goal;
    std::function<void()> ours;
    std::function<void()> theirs;
    std::vector<double> ours_ms, theirs_ms;
};

// A deque, because adding at its end leaves references to earlier elements valid: each registered
// benchmark keeps a reference to its Pair. The pairs also have to stay until print_pairs has read
// their times.
std::deque<Pair> pairs;

void add_pair(std::string label, double goal, std::function<void()> ours, std::function<void()> theirs) {
    Pair& pair = pairs.emplace_back(Pair{std::move(label), goal, std::move(ours), std::move(theirs), {}, {}});
    benchmark::RegisterBenchmark(pair.label.c_str(),
                                 [&pair](benchmark::State& state) {
                                     using Clock = std::chrono::steady_clock;
                                     const auto ms = [](Clock::duration d) {
                                         return std::chrono::duration<double, std::milli>(d).count();
                                     };
                                     for (auto _ : state) {
                                         const auto start = Clock::now();
                                         pair.ours();
                                         const auto between = Clock::now();
                                         pair.theirs();
                                         const auto end = Clock::now();
                                         pair.ours_ms.push_back(ms(between - start));
                                         pair.theirs_ms.push_back(ms(end - between));
                                         // The library is given the time of both ways together and
                                         // uses it only to decide how many iterations to run. The
                                         // comparison itself comes from the two lists filled
                                         // above.
                                         state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                                     }
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
}

// Takes a copy, since nth_element reorders what it works on. With an even count the upper of the
// two middle values is returned: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void print_pairs() {
    for (const Pair& pair : pairs) {
        // A benchmark left out by a filter on the command line has no times, and its ratio would
        // be zero by zero.
        if (pair.ours_ms.empty()) continue;
        const double ours = median(pair.ours_ms), theirs = median(pair.theirs_ms);
        const double ratio = ours / theirs;
        std::printf("%s: %.2f ms against %.2f ms (medians of %zu), ratio %.2f, goal at most %g: %s\n",
                    pair.label.c_str(), ours, theirs, pair.ours_ms.size(), ratio, pair.goal,
                    ratio <= pair.goal ? "met" : "not met");
    }
}

// The field is compared as a whole word, so it has to include its colon, as in "VmRSS:". The
// number behind it is in units of 1024 bytes.
std::optional<long> status_kb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field && status >> value) return value;
        status.ignore(1 << 10, '\n');
    }
    return std::nullopt;
}

// The peak memory the work adds, in bytes, measured in a child so that neither making the
// files nor the benchmarks' heap counts. A small picture loaded first brings in what the
// game pays once, not per picture.
std::optional<long> peak_of(const std::function<void()>& work, const QByteArray& warm_up_path) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(pipe_ends[0]);
        // Stays -1 when the work throws or a reading is missing, which the parent turns into
        // "could not be measured".
        long added = -1;
        try {
            load(warm_up_path);
            // Hands freed heap pages back to the system. Left in place, they would count in the
            // starting figure, and the work could reuse them without the growth being seen.
            malloc_trim(0);
            // The high-water mark restarts from here; without that it would hold the parent's.
            std::ofstream clear_refs("/proc/self/clear_refs");
            // Flushed at once, so that the mark is reset before the work begins.
            const bool restarted = bool(clear_refs << "5" << std::flush);
            const auto before = status_kb("VmRSS:");
            work();
            const auto peak = status_kb("VmHWM:");
            if (restarted && before && peak) added = (*peak - *before) * 1024;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        (void)!write(pipe_ends[1], &added, sizeof added);
        // Leaves without the exit handlers and without flushing stdio. The child inherited
        // whatever the parent had printed but not yet written out, and an ordinary exit could
        // print it a second time.
        _exit(0);
    }
    // Closed before reading: while the parent itself held a write end, a child that died without
    // answering would leave the read below waiting for ever.
    close(pipe_ends[1]);
    long added = -1;
    const bool got = read(pipe_ends[0], &added, sizeof added) == sizeof added;
    close(pipe_ends[0]);
    waitpid(child, nullptr, 0);
    if (!got || added < 0) return std::nullopt;
    return added;
}

std::optional<long> peak_of_one_load(const QByteArray& path, const QByteArray& warm_up_path) {
    return peak_of([&] { load(path); }, warm_up_path);
}

void print_peak(const char* label, const std::optional<long>& peak, double goal_mb) {
    if (!peak) {
        std::printf("peak memory of a load of %s: could not be measured\n", label);
        return;
    }
    // Megabytes of a million bytes, like the goals: a growth of 2000 kB is 2,048,000 bytes and
    // prints as 2.05.
    const double mb = double(*peak) / 1e6;
    std::printf("peak memory of a load of %s: %.2f MB, goal under %g MB: %s\n", label, mb, goal_mb,
                mb < goal_mb ? "met" : "not met");
}

constexpr QSize kRleSide(2000, 1500);

struct Files {
    // strip is used only for its peak memory, and the two small pictures only to warm up the child
    // before a measurement; the others are also timed.
    QString photo, strip, rle_bitmap, bitmap, gif, small, small_bitmap;
};

bool make_files(const QTemporaryDir& dir, Files& files) {
    files = {dir.filePath("photo.jpg"),  dir.filePath("strip.jpg"),  dir.filePath("rle.bmp"),
             dir.filePath("colour.bmp"), dir.filePath("plasma.gif"), dir.filePath("small.jpg"),
             dir.filePath("small.bmp")};
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    // The chain stops at the first picture that cannot be written. The strip's 65000 pixels stay
    // below the 65535 that a JPEG side can hold.
    return dir.isValid() && write_jpeg(files.photo, photo(6000, 4000)) && write_jpeg(files.strip, photo(65000, 320)) &&
           write_rle_bitmap(files.rle_bitmap, kRleSide.width(), kRleSide.height()) &&
           QImageWriter(files.bitmap, "bmp").write(photo(2000, 1500)) && write_gif(files.gif, 2000, 1500) &&
           write_jpeg(files.small, small) && QImageWriter(files.small_bitmap, "bmp").write(small);
}

// Each format loaded by the game against Qt's reader asked for the same size.
void add_picture_pairs(const Files& files) {
    const struct {
        const char* label;
        QString path;
    } formats[] = {{"JPEG 6000 x 4000", files.photo},
                   {"RLE BMP 2000 x 1500", files.rle_bitmap},
                   {"24-bit BMP 2000 x 1500", files.bitmap},
                   {"GIF 2000 x 1500", files.gif}};
    for (const auto& format : formats) {
        const QByteArray bytes = QFile::encodeName(format.path);
        // An untimed load tells what size the game arrives at, so that Qt's reader is asked for
        // exactly the same.
        const QSize size = kv::load_picture(bytes, kBox).size();
        // Path and size are captured by value: the benchmarks run from main, after formats and the
        // loop's variables are gone.
        add_pair(
            std::string(format.label) + ", the game's load against Qt's QImageReader", 1.5, [bytes] { load(bytes); },
            [path = format.path, size] { load_with_qt(path, size); });
    }
    const QByteArray photo = QFile::encodeName(files.photo);
    add_pair(
        "JPEG 6000 x 4000, the load button's two reads against one libjpeg 1/8 decode", 1.25,
        [photo] {
            const auto reads = kv::load_picture_twice(photo, kBox);
            benchmark::DoNotOptimize(reads.first.picture.constBits());
        },
        [photo] { decode_eighth_with_libjpeg(photo); });
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own options out of argv; whatever is left is reported as unknown and
    // ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    QTemporaryDir dir;
    Files files;
    if (!make_files(dir, files)) {
        std::fprintf(stderr, "could not write the benchmark's pictures in %s\n", qPrintable(dir.path()));
        return 1;
    }
    for (const QString& path : {files.photo, files.strip, files.rle_bitmap, files.bitmap, files.gif})
        std::printf("%s: %.2f MB\n", qPrintable(QFileInfo(path).fileName()), double(QFile(path).size()) / 1e6);

    // Before any benchmark starts Qt's worker threads, which a forked child would lack.
    const QByteArray small = QFile::encodeName(files.small);
    const auto photo_peak = peak_of_one_load(QFile::encodeName(files.photo), small);
    const auto strip_peak = peak_of_one_load(QFile::encodeName(files.strip), small);
    // Warmed up on a small BMP: Qt's image reader loads its format plugins once.
    const QByteArray small_bitmap = QFile::encodeName(files.small_bitmap);
    const auto rle_peak = peak_of_one_load(QFile::encodeName(files.rle_bitmap), small_bitmap);
    const auto rle_qt_peak =
        peak_of([&] { benchmark::DoNotOptimize(QImage(files.rle_bitmap).constBits()); }, small_bitmap);

    add_picture_pairs(files);
    // Fills the time lists of the pairs, so print_pairs has to come after it.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    print_pairs();
    print_peak("the 6000 x 4000 JPEG", photo_peak, 4);
    print_peak("the 65000 x 320 JPEG", strip_peak, 100);
    // Decoded at 8 bits, 3 MB; a shrink that turned it all to 32 bits first would take 12 more.
    print_peak("the 2000 x 1500 RLE BMP", rle_peak, 1.5 * kRleSide.width() * kRleSide.height() / 1e6);
    // Given for comparison only; no goal hangs on it.
    if (rle_qt_peak) std::printf("(Qt's reader alone on it: %.2f MB)\n", double(*rle_qt_peak) / 1e6);
    // Comes after the forks above, since it may create a QApplication in this process.
    kv::bench::print_folder_change();
    return 0;
}
