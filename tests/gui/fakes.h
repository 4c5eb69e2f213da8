// Seams for the GUI tests: message boxes, the clock, popup menus and a main window fixture.
#pragma once

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
// Mouse events go through the window, so hit-testing and mouse capture are Qt's own.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/deal_helpers.h"
#include "about/registry.h"
#include "game/form1.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/drives.h"
#include "platform/message_box.h"
#include "platform/popup.h"
#include "recording_seams.h"

namespace kv::testing {

class FakeClock final : public Clock {
public:
    QDateTime now() const override {
        const QDateTime t = time;
        time = time.addSecs(step_per_reading);
        return t;
    }
    mutable QDateTime time{QDate(2026, 12, 22), QTime(10, 15, 40)};
    int step_per_reading = 0;
};

struct Popup {
    QMenu* menu;
    QStringList items;
};

class RecordingPopups final : public PopupMenus {
public:
    std::vector<Popup> shown;
    void popup(QMenu& menu, const QPoint&) override {
        QStringList items;
        for (QAction* action : menu.actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        shown.push_back({&menu, items});
    }
};

// Sixteen blocks of clearly different colours, so each tile shows whose cell it got.
inline QColor cell_colour(int cell) { return QColor::fromHsv(cell * 22, 255, 80 + (cell % 4) * 50); }

inline QImage blocks_picture(int side = 320) {
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) picture.setPixelColor(x, y, cell_colour((y * 4 / side) * 4 + x * 4 / side));
    return picture;
}

// The colour at the centre of an image, for telling cells apart despite JPEG.
inline QColor centre_colour(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

inline bool near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A drive list the test lays out, as the bytes that name the mounts on disk; the program runs in current.
class FakeDrives final : public Drives {
public:
    QByteArrayList volumes() const override { return mounts; }
    QByteArray current_folder() const override { return current; }
    QByteArrayList mounts;
    QByteArray current;
};

// Paths as the bytes that name them on disk.
inline QByteArrayList on_disk(const QStringList& paths) {
    QByteArrayList bytes;
    for (const QString& path : paths) bytes << QFile::encodeName(path);
    return bytes;
}

// Plays each animation as the game does, noting in the steps its flags and whether the
// chooser and the About box were still loaded then, e.g. "animate 0x10010 chooser:no about:no".
class RecordingAnimator final : public WindowAnimator {
public:
    explicit RecordingAnimator(std::vector<std::string>& steps) : steps_(steps) {}
    void animate(QWidget& window, int duration_ms, unsigned flags) override {
        const auto& form = dynamic_cast<const Form1&>(window);
        const auto loaded = [](const void* w) { return w ? "yes" : "no"; };
        steps_.push_back(QStringLiteral("animate 0x%1 chooser:%2 about:%3")
                             .arg(flags, 0, 16)
                             .arg(QLatin1String(loaded(form.chooser())), QLatin1String(loaded(form.about_box())))
                             .toStdString());
        animate_window(window, duration_ms, flags);
    }

private:
    std::vector<std::string>& steps_;
};

enum class Stage { BeforeAGame, Playing, Won };

// A main window started in a folder of its own with a girl.jpg of coloured blocks.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        app.Path = QDir::toNativeSeparators(folder.path());
        app.PathBytes = QFile::encodeName(folder.path());
        app.Title = QStringLiteral("Kvadrelo");
        app.Major = 1;
        drives.mounts = {QFile::encodeName(folder.path())};
        drives.current = QFile::encodeName(folder.path());
        if (with_picture) {
            ASSERT_TRUE(blocks_picture(picture_side).save(folder.filePath("girl.jpg"), "JPEG", 100));
        }
    }

    void TearDown() override {
        if (form) form->hide();
    }

    Form1& start() {
        form = std::make_unique<Form1>(Form1Services{boxes, clock, random, popups, drives, programs, registry,
                                                     [this](int status) {
                                                         ended = status;
                                                         steps.push_back("end " + std::to_string(status));
                                                     },
                                                     app, animator});
        form->Load();
        return *form;
    }

    // Playing: the scripted deal, tiles 1 and 2 exchanged. Won: the hidden code deals a
    // solved board, which one click wins. The boxes on the way are forgotten.
    void start_at(Stage stage) {
        start();
        if (stage == Stage::Won) type_hidden_code();
        if (stage != Stage::BeforeAGame) press_key(Qt::Key_F2);
        if (stage == Stage::Won) click_tile(1);
        boxes.shown.clear();
    }

    ImageControl& tile(int t) { return *form->Image1(t); }

    // The tile standing in row r, column c, by where it is drawn.
    int tile_at(int row, int col) const {
        for (int t = 1; t <= 16; ++t) {
            const QPoint at = form->Image1(t)->pos();
            if (at == QPoint(24 + 80 * (col - 1), 24 + 80 * (row - 1))) return t;
        }
        return 0;
    }

    void click_tile(int t) { QTest::mouseClick(&tile(t), Qt::LeftButton, {}, QPoint(39, 39)); }

    void press_key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form.get(), Qt::Key(key), modifiers);
    }

    void type_hidden_code() {
        QTest::keyClicks(form.get(), QStringLiteral("6279"));
        QTest::keyClick(form.get(), Qt::Key_Return);
    }

    bool with_picture = true;
    int picture_side = 320;
    QTemporaryDir folder;
    AppInfo app;
    RecordingBoxes boxes;
    FakeClock clock;
    ScriptedDeal random{{2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
    RecordingPopups popups;
    FakeDrives drives;
    RecordingPrograms programs;
    RegistryStore registry;
    std::optional<int> ended;
    std::vector<std::string> steps;  // animations, the end, and what a test adds, in order
    RecordingAnimator animator{steps};
    std::unique_ptr<Form1> form;
};

}  // namespace kv::testing
