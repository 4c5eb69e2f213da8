// The chooser's folder change to a folder of 20,000 pictures, against listing it with readdir alone.
#include "bench/folder_change.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/texts.h"
#include "platform/file_lists.h"
#include "platform/units.h"

namespace kv::bench {

namespace {

constexpr int kFiles = 20000;
constexpr int kRounds = 21;
constexpr double kGoalMs = 60;
// Listing the 20,000 names with readdir takes about 7 ms on the machine the goal was set
// for, so 60 ms is about 8.5 times that; the goal rounds down. The chooser that read the
// folder three times and sorted every name took about 29 times as long as readdir.
constexpr double kRatioGoal = 8.0;

// Names as a camera and a scanner leave them, in the three kinds and both cases.
bool make_pictures(const QByteArray& folder) {
    static const char* const kinds[] = {".jpg", ".JPG", ".bmp", ".gif"};
    for (int i = 0; i < kFiles; ++i) {
        char name[64];
        // 7919 is prime to 100000, so every number differs, in no order.
        std::snprintf(name, sizeof name, "/%s_%05d%s", i % 3 ? "IMG" : "scan", (i * 7919) % 100000, kinds[i % 4]);
        const int file = ::open((folder + name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (file < 0) return false;
        ::close(file);
    }
    return true;
}

std::size_t list_with_readdir(const QByteArray& folder) {
    std::size_t names = 0;
    if (DIR* listing = ::opendir(folder.constData())) {
        while (::readdir(listing)) ++names;
        ::closedir(listing);
    }
    return names;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void measure() {
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const QByteArray pictures = root + "/pictures", small = root + "/small";
    if (!dir.isValid() || ::mkdir(pictures.constData(), 0755) != 0 || ::mkdir(small.constData(), 0755) != 0 ||
        !make_pictures(pictures)) {
        std::printf("folder change: could not make the folder of %d pictures in %s\n", kFiles, root.constData());
        return;
    }

    // The chooser's two lists at their sizes, on screen, wired as the chooser wires them.
    QWidget window;
    window.resize(twips_to_px(5790), twips_to_px(6675));
    auto* folders = new FolderList(&window);
    folders->setGeometry(twips_to_px(3000), twips_to_px(720), twips_to_px(2055), twips_to_px(1665));
    auto* files = new FileList(&window);
    files->setGeometry(twips_to_px(720), twips_to_px(1080), twips_to_px(2175), twips_to_px(1455));
    files->setPattern(QString::fromLatin1(texts::kChooserPattern));
    QObject::connect(folders, &FolderList::change, files,
                     [folders, files] { files->setPath(folders->path_bytes(), folders->listing()); });
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> change_ms, readdir_ms;
    std::size_t listed = 0, names = 0;
    QElapsedTimer clock;
    for (int round = 0; round < kRounds; ++round) {
        // From a small folder, so that each timed open is a change.
        folders->open(small);
        QCoreApplication::processEvents();
        clock.start();
        folders->open(pictures);
        // Until the lists are laid out and drawn, as the player waits for them.
        QCoreApplication::processEvents();
        change_ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        listed = std::size_t(files->count());

        clock.start();
        names = list_with_readdir(pictures);
        readdir_ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double change = median(change_ms), readdir = median(readdir_ms);
    const double ratio = change / readdir;
    std::printf("folder change lists %zu of %zu names; medians of %d alternate runs\n", listed, names - 2, kRounds);
    std::printf("folder change to 20,000 files: %.2f ms against readdir %.2f ms: ratio %.2f, goal at most %.2f: %s\n",
                change, readdir, ratio, kRatioGoal, ratio <= kRatioGoal ? "met" : "not met");
    std::printf("folder change to 20,000 files: %.2f ms, goal under %.0f ms: %s\n", change, kGoalMs,
                change < kGoalMs ? "met" : "not met");
}

}  // namespace

void print_folder_change() {
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::printf("folder change: not measured, the program's application has no widgets\n");
            return;
        }
        measure();
        return;
    }
    // Headless: the widgets are drawn, but to no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "load_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    measure();
}

}  // namespace kv::bench
