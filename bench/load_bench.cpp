// How fast and how lean the game loads a camera photo and cuts it, against libjpeg alone.
#include "bench/folder_change.h"
#include "platform/picture.h"
#include "platform/picture_clip.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <jpeglib.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kFullDecodeBytes = double(kWidth) * kHeight * 4;
constexpr double kRatioGoal = 1.25;
constexpr double kMemoryGoal = kFullDecodeBytes / 10;

// Gradients under fine noise, so it compresses about as badly as a real photo.
bool make_photo(const QString& path) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::uint32_t state = 2463534242u;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            const int grain = int(state & 31) - 16;
            const int r = x * 200 / kWidth + 30 + grain;
            const int g = y * 200 / kHeight + 30 + int((state >> 5) & 15) - 8;
            const int b = ((x / 40 + y / 40) % 2) * 60 + 90 + grain / 2;
            line[x] = qRgb(r, g, b);
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(image);
}

void load_and_cut(const QString& path) {
    kv::PictureClip clip;
    clip.set_picture(kv::load_picture(path));
    for (int n = 0; n < kv::PictureClip::Cells; ++n) {
        QImage cell = clip.cell(n);
        benchmark::DoNotOptimize(cell.constBits());
    }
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
    info.scale_num = 1;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(std::size_t(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    benchmark::DoNotOptimize(row.data());
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
}

void register_benchmarks(const QString& photo_path) {
    benchmark::RegisterBenchmark("BM_LoadAndCut",
                                 [photo_path](benchmark::State& state) {
                                     for (auto _ : state) load_and_cut(photo_path);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5);
    benchmark::RegisterBenchmark("BM_LibjpegEighth",
                                 [path = QFile::encodeName(photo_path)](benchmark::State& state) {
                                     for (auto _ : state) decode_eighth_with_libjpeg(path);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5);
}

// Keeps each benchmark's median time, in milliseconds, for the summary.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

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

// The peak memory one load adds, in bytes, measured in a child so that neither building
// the photo nor the benchmarks' heap counts. A small picture loaded first brings in Qt's
// JPEG plug-in, which the game pays once, not per picture.
std::optional<long> peak_of_one_load(const QString& photo_path, const QString& warm_up_path) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(pipe_ends[0]);
        long added = -1;
        try {
            kv::load_picture(warm_up_path);
            malloc_trim(0);
            // The high-water mark restarts from here; without that it would hold the parent's.
            std::ofstream clear_refs("/proc/self/clear_refs");
            const bool restarted = bool(clear_refs << "5" << std::flush);
            const auto before = status_kb("VmRSS:");
            load_and_cut(photo_path);
            const auto peak = status_kb("VmHWM:");
            if (restarted && before && peak) added = (*peak - *before) * 1024;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        (void)!write(pipe_ends[1], &added, sizeof added);
        _exit(0);
    }
    close(pipe_ends[1]);
    long added = -1;
    const bool got = read(pipe_ends[0], &added, sizeof added) == sizeof added;
    close(pipe_ends[0]);
    waitpid(child, nullptr, 0);
    if (!got || added < 0) return std::nullopt;
    return added;
}

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    QTemporaryDir dir;
    const QString photo_path = dir.filePath(QStringLiteral("photo.jpg"));
    const QString warm_up_path = dir.filePath(QStringLiteral("small.jpg"));
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    if (!dir.isValid() || !make_photo(photo_path) || !small.save(warm_up_path, "jpeg")) {
        std::fprintf(stderr, "could not write the test photo in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("test photo: %d x %d, quality 90, %.1f MB\n", kWidth, kHeight, double(QFile(photo_path).size()) / 1e6);

    // Before any benchmark starts Qt's worker threads, which a forked child would lack.
    const std::optional<long> peak = peak_of_one_load(photo_path, warm_up_path);

    register_benchmarks(photo_path);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.medians.find("BM_LoadAndCut");
    const auto libjpeg = reporter.medians.find("BM_LibjpegEighth");
    if (ours != reporter.medians.end() && libjpeg != reporter.medians.end()) {
        const double ratio = ours->second / libjpeg->second;
        std::printf("load and cut %.2f ms, libjpeg at 1/8 %.2f ms: ratio %.3f, goal at most %.2f: %s\n", ours->second,
                    libjpeg->second, ratio, kRatioGoal, verdict(ratio <= kRatioGoal));
    }
    if (peak)
        std::printf("peak memory of one load %.2f MB, goal under %.2f MB (a tenth of %.0f MB decoded): %s\n",
                    double(*peak) / 1e6, kMemoryGoal / 1e6, kFullDecodeBytes / 1e6,
                    verdict(double(*peak) < kMemoryGoal));
    else
        std::printf("peak memory of one load: could not be measured\n");
    kv::bench::print_folder_change();
    return 0;
}
