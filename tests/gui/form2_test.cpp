// The picture chooser: its lists over a folder tree of the test's own, preview, loading, showing and dragging.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <dirent.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "fakes.h"
#include "game/form2.h"
#include "game/texts.h"
#include "platform/file_lists.h"
#include "platform/picture.h"
#include "platform/units.h"

namespace kv::testing {
namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

// The loaded picture: the default one's blocks in reverse, so every cell tells which picture it came from.
QColor new_colour(int cell) { return cell_colour(15 - cell); }

// A third picture: the default one's blocks half way round.
QColor turned_colour(int cell) { return cell_colour((cell + 8) % 16); }

QImage blocks_of(QColor (*colour)(int), int side = 320) {
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) picture.setPixelColor(x, y, colour((y * 4 / side) * 4 + x * 4 / side));
    return picture;
}

QImage reversed_blocks(int side = 320) { return blocks_of(new_colour, side); }

// The colour at the middle of cell n of a whole picture.
QColor cell_centre(const QImage& whole, int n) {
    return whole.pixelColor(whole.width() * (2 * (n % 4) + 1) / 8, whole.height() * (2 * (n / 4) + 1) / 8);
}

// Root reads every folder; without these two powers, on this thread only, a folder of
// mode 000 is as unreadable to it as to anyone.
class NoReadOverride {
public:
    NoReadOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~NoReadOverride() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

enum Drive { A, B, Gone, Locked };

// Four drives in the test's folder: A holds the program's current folder A/pictures; B
// is another good one; Gone does not exist and Locked cannot be read.
class ChooserTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        pictures = path(A) + "/pictures";
        for (const QString& f : {path(A), pictures, path(B), path(Locked), pictures + "/alpha", pictures + "/Zeta",
                                 pictures + "/.hidden", pictures + "/locked", pictures + "/vanishing"})
            ASSERT_TRUE(QDir().mkpath(f)) << qPrintable(f);
        ASSERT_TRUE(reversed_blocks().save(pictures + "/apple.bmp", "BMP"));
        ASSERT_TRUE(blocks_picture().save(pictures + "/Banana.JPG", "JPEG", 100));
        ASSERT_TRUE(reversed_blocks().save(pictures + "/it's a \"quoted\" pic.jpg", "JPEG", 100));
        ASSERT_TRUE(blocks_picture().save(pictures + "/alpha/inside.jpg", "JPEG", 100));
        ASSERT_TRUE(blocks_picture().save(path(B) + "/b.jpg", "JPEG", 100));
        for (const char* name : {"x.jpg", "cherry.gif", "notes.txt", ".hidden.jpg", "alpha/notes.bmp.txt"})
            write(pictures + '/' + name, "not a picture");
        // Names that are not UTF-8: a folder and a picture in it, and a picture here.
        const QByteArray odd_folder = QFile::encodeName(pictures) + "/d\xe9j\xe0";
        ASSERT_EQ(::mkdir(odd_folder.constData(), 0755), 0);
        ASSERT_TRUE(reversed_blocks().save(pictures + "/odd.tmp", "JPEG", 100));
        ASSERT_EQ(
            ::rename(QFile::encodeName(pictures + "/odd.tmp").constData(), (odd_folder + "/pic\xff.jpg").constData()),
            0);
        ASSERT_TRUE(reversed_blocks().save(pictures + "/odd.tmp", "JPEG", 100));
        ASSERT_EQ(::rename(QFile::encodeName(pictures + "/odd.tmp").constData(),
                           (QFile::encodeName(pictures) + "/caf\xe9.jpg").constData()),
                  0);
        for (const QString& f : {path(Locked), pictures + "/locked"}) ASSERT_EQ(::chmod(QFile::encodeName(f), 0), 0);

        drives.mounts = on_disk({path(A), path(B), path(Gone), path(Locked)});
        drives.current = QFile::encodeName(pictures);
        no_override.emplace();
        DIR* locked = ::opendir(QFile::encodeName(path(Locked)).constData());
        const bool readable = locked != nullptr;
        if (locked) ::closedir(locked);
        ASSERT_FALSE(readable) << "a folder of mode 000 must be unreadable here";
    }

    void TearDown() override {
        no_override.reset();
        for (const QString& f : {path(Locked), pictures + "/locked"}) ::chmod(QFile::encodeName(f), 0755);
        // The temporary folder's own clean-up cannot name these.
        const QByteArray here = QFile::encodeName(pictures);
        ::unlink(here + "/d\xe9j\xe0/pic\xff.jpg");
        ::rmdir(here + "/d\xe9j\xe0");
        ::unlink(here + "/caf\xe9.jpg");
        ::unlink(odd_drive() + "/s.jpg");
        ::rmdir(odd_drive());
        MainWindowTest::TearDown();
    }

    // A drive whose mount path is not UTF-8, made by the test that mounts it.
    QByteArray odd_drive() const { return QFile::encodeName(folder.path()) + "/dr\xe9ve"; }

    QString path(Drive d) const {
        static const char* const names[] = {"A", "B", "gone", "L"};
        return folder.filePath(names[d]);
    }

    static void write(const QString& file, const char* text) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    void open_chooser_at(Stage stage) {
        start_at(stage);
        form->sel_imag->trigger();
    }

    Form2& chooser() { return *form->chooser(); }
    FileList& files() { return *chooser().File1(); }
    FolderList& folders() { return *chooser().Dir1(); }

    QStringList file_names() {
        QStringList names;
        for (int i = 0; i < files().count(); ++i) names << files().item(i)->text();
        return names;
    }

    // Each folder entry with its indentation, one blank a step.
    QStringList folder_entries() {
        QStringList entries;
        for (int i = 0; i < folders().count(); ++i) {
            const QListWidgetItem* entry = folders().item(i);
            entries << QString(entry->data(FolderList::LevelRole).toInt(), ' ') + entry->text();
        }
        return entries;
    }

    QListWidgetItem* item(QListWidget& list, const QString& text) {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text() == text) return list.item(i);
        ADD_FAILURE() << "no entry " << qPrintable(text);
        return nullptr;
    }

    QPoint at(QListWidget& list, const QString& text) {
        QListWidgetItem* entry = item(list, text);
        if (!entry) return {};
        list.scrollToItem(entry);
        return list.visualItemRect(entry).center();
    }

    void click_file(const QString& name, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(files().viewport(), Qt::LeftButton, modifiers, at(files(), name));
    }

    // Clicks the file by the bytes of its name, for names that show alike.
    void click_file_by_bytes(const QByteArray& name) {
        for (int i = 0; i < files().count(); ++i) {
            QListWidgetItem* entry = files().item(i);
            if (files().name_bytes(i) != name) continue;
            files().scrollToItem(entry);
            QTest::mouseClick(files().viewport(), Qt::LeftButton, {}, files().visualItemRect(entry).center());
            return;
        }
        ADD_FAILURE() << "no file named " << name.toHex().constData();
    }

    // The picture each tile shows, and the whole picture, are cells 0 to 15 of colour.
    void expect_loaded(QColor (*colour)(int)) {
        for (int t = 1; t <= 16; ++t)
            EXPECT_TRUE(near(centre_colour(tile(t).picture()), colour(t - 1))) << "tile " << t;
        const QImage whole = form->Image2()->picture();
        ASSERT_FALSE(whole.isNull());
        for (int n : {0, 6, 15}) EXPECT_TRUE(near(cell_centre(whole, n), colour(n))) << "whole picture, cell " << n;
    }

    std::optional<NoReadOverride> no_override;
    QString pictures;
};

const QStringList kPictureFiles = {
    "apple.bmp", "Banana.JPG", QString::fromUtf8("caf\xef\xbf\xbd.jpg"), "cherry.gif", "it's a \"quoted\" pic.jpg",
    "x.jpg"};

TEST_F(ChooserTest, F3ShowsItCentredWithoutOwnerAndTheFocusOnTheCloseButton) {
    start();
    press_key(Qt::Key_F3);
    Form2& c = chooser();
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.parentWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the main window stays usable";
    EXPECT_TRUE(c.windowFlags().testFlag(Qt::Tool)) << "no taskbar button";
    EXPECT_TRUE(c.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(c.size(), QSize(386, 445));
    const QRect screen = c.screen()->availableGeometry();
    EXPECT_NEAR(2 * (c.x() - screen.x()) + c.width(), screen.width(), 1);
    EXPECT_NEAR(2 * (c.y() - screen.y()) + c.height(), screen.height(), 1);

    struct Place {
        QWidget* control;
        QRect twips;
    };
    const Place places[] = {
        {c.Command2(), {3120, 5400, 1695, 495}}, {c.Drive1(), {720, 720, 2175, 315}},
        {c.File1(), {720, 1080, 2175, 1455}},    {c.Dir1(), {3000, 720, 2055, 1665}},
        {c.Command1(), {960, 5400, 1695, 495}},  {c.Label1(), {360, 6120, 5160, 435}},
        {c.Image2(), {1560, 2640, 2895, 2535}},
    };
    for (const Place& p : places) {
        const QRect& t = p.twips;
        EXPECT_EQ(p.control->geometry(),
                  QRect(twips_to_px(t.x()), twips_to_px(t.y()), twips_to_px(t.width()), twips_to_px(t.height())))
            << p.control->metaObject()->className();
    }
    EXPECT_EQ(c.Label2()->pos(), QPoint(40, 16));
    EXPECT_EQ(c.Command2()->text(), u8("Закрыть"));
    EXPECT_EQ(c.Command1()->text(), u8("Грузануть"));

    // Before any click: the program folder, the first status and no preview.
    EXPECT_EQ(c.Label1()->text(), app.Path);
    EXPECT_EQ(c.Label2()->text(), u8("Статус загрузки"));
    EXPECT_EQ(c.Label2()->toolTip(), u8("Статус загрузки картинки"));
    EXPECT_TRUE(c.Image2()->picture().isNull());
    EXPECT_EQ(c.Drive1()->drive(), path(A));
    EXPECT_EQ(c.last_drive(), QFile::encodeName(path(A)));
    EXPECT_EQ(folders().path(), pictures);
    EXPECT_EQ(files().Path(), pictures);

    // Tab goes round the five controls that take the focus, the close button first.
    std::vector<QWidget*> visited{c.focusWidget()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(c.focusWidget(), Qt::Key_Tab);
        visited.push_back(c.focusWidget());
    }
    EXPECT_EQ(visited,
              (std::vector<QWidget*>{c.Command2(), c.Drive1(), c.File1(), c.Dir1(), c.Command1(), c.Command2()}));
    EXPECT_TRUE(files().FileName().isEmpty()) << "tabbing into the file list selects nothing";
}

TEST_F(ChooserTest, ListsShowThePathAndVisibleSubfoldersAndThePicturesSortedWithoutRegardToCase) {
    open_chooser_at(Stage::BeforeAGame);
    EXPECT_EQ(file_names(), kPictureFiles);
    const QStringList entries = folder_entries();
    const QStringList levels = pictures.split('/', Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 1 + levels.size() + 5);
    EXPECT_EQ(entries[0], "/");
    for (int i = 0; i < levels.size(); ++i) EXPECT_EQ(entries[1 + i], QString(i + 1, ' ') + levels[i]);
    const QString sub(levels.size() + 1, ' ');
    EXPECT_EQ(entries.mid(1 + levels.size()),
              (QStringList{sub + "alpha", sub + QString::fromUtf8("d\xef\xbf\xbdj\xef\xbf\xbd"), sub + "locked",
                           sub + "vanishing", sub + "Zeta"}));
    EXPECT_EQ(folders().currentItem()->text(), "pictures");
}

struct FolderCase {
    const char* name;
    const char* entry;   // the folder list's entry that is opened
    bool by_enter;       // else by a double click
    const char* opened;  // the path then shown, below the drive A
    QStringList files;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class FolderChange : public ChooserTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderChange, TheFileListFollowsTheFolderOpened) {
    const FolderCase& c = GetParam();
    open_chooser_at(Stage::BeforeAGame);
    ASSERT_TRUE(QDir(pictures + "/vanishing").removeRecursively());
    click_file("apple.bmp");
    const QPoint where = at(folders(), QString::fromUtf8(c.entry));
    if (c.by_enter) {
        // One click only selects; Enter opens.
        QTest::mouseClick(folders().viewport(), Qt::LeftButton, {}, where);
        EXPECT_EQ(folders().path(), pictures);
        QTest::keyClick(&folders(), Qt::Key_Return);
    } else {
        QTest::mouseDClick(folders().viewport(), Qt::LeftButton, {}, where);
    }
    EXPECT_EQ(folders().path(), path(A) + QString::fromUtf8(c.opened));
    EXPECT_EQ(files().Path(), folders().path());
    EXPECT_EQ(file_names(), c.files);
    EXPECT_TRUE(files().FileName().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, FolderChange,
    ::testing::Values(FolderCase{"subfolder_by_double_click", "alpha", false, "/pictures/alpha", {"inside.jpg"}},
                      FolderCase{"subfolder_by_enter", "Zeta", true, "/pictures/Zeta", {}},
                      FolderCase{"a_level_above", "A", false, "", {}},
                      FolderCase{"a_name_that_is_not_utf8",
                                 "d\xef\xbf\xbdj\xef\xbf\xbd",
                                 false,
                                 "/pictures/d\xef\xbf\xbdj\xef\xbf\xbd",
                                 {QString::fromUtf8("pic\xef\xbf\xbd.jpg")}},
                      FolderCase{"an_unreadable_folder_shows_empty", "locked", false, "/pictures/locked", {}},
                      FolderCase{"a_folder_gone_since_it_was_listed", "vanishing", true, "/pictures/vanishing", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder already shown opens as no change: the file list, its selection and the path label stay.
TEST_F(ChooserTest, ReopeningTheFolderShownKeepsTheFilesAndTheSelection) {
    for (const bool by_enter : {false, true}) {
        SCOPED_TRACE(by_enter ? "by Enter" : "by a double click");
        open_chooser_at(Stage::BeforeAGame);
        click_file("apple.bmp");
        const QString label = chooser().Label1()->text();
        ASSERT_EQ(label, pictures + "/apple.bmp");
        const QPoint where = at(folders(), "pictures");
        if (by_enter) {
            QTest::mouseClick(folders().viewport(), Qt::LeftButton, {}, where);
            QTest::keyClick(&folders(), Qt::Key_Return);
        } else {
            QTest::mouseDClick(folders().viewport(), Qt::LeftButton, {}, where);
        }
        EXPECT_EQ(folders().path(), pictures);
        EXPECT_EQ(file_names(), kPictureFiles);
        EXPECT_EQ(files().FileName(), "apple.bmp");
        EXPECT_EQ(chooser().Label1()->text(), label);
        form.reset();
    }
}

TEST_F(ChooserTest, ANonUtf8NameListsPreviewsAndLoadsAsItIs) {
    open_chooser_at(Stage::BeforeAGame);
    QTest::mouseDClick(folders().viewport(), Qt::LeftButton, {},
                       at(folders(), QString::fromUtf8("d\xef\xbf\xbdj\xef\xbf\xbd")));
    click_file(QString::fromUtf8("pic\xef\xbf\xbd.jpg"));
    EXPECT_TRUE(near(cell_centre(chooser().Image2()->picture(), 0), new_colour(0)));
    QTest::mouseClick(chooser().Command1(), Qt::LeftButton);
    EXPECT_TRUE(near(centre_colour(tile(1).picture()), new_colour(0)));
    EXPECT_TRUE(chooser().Label2()->text().startsWith(u8("Загружено в ")));
}

// Two names that differ only in a byte that is not UTF-8 both show as "caf\uFFFD.bmp".
class NamesShownAlike : public ChooserTest {
protected:
    void SetUp() override {
        ChooserTest::SetUp();
        alike = pictures + "/alike";
        ASSERT_TRUE(QDir().mkpath(alike));
        const QByteArray here = QFile::encodeName(alike);
        for (const auto& [name, picture] :
             {std::pair{kE9, blocks_of(new_colour)}, std::pair{kE8, blocks_of(turned_colour)}}) {
            ASSERT_TRUE(picture.save(alike + "/one.tmp", "BMP"));
            ASSERT_EQ(::rename(QFile::encodeName(alike + "/one.tmp").constData(), (here + '/' + name).constData()), 0);
        }
        drives.current = QFile::encodeName(alike);
    }
    void TearDown() override {
        for (const char* name : {kE9, kE8}) ::unlink(QFile::encodeName(alike) + '/' + name);
        ChooserTest::TearDown();
    }

    static constexpr const char* kE9 = "caf\xe9.bmp";
    static constexpr const char* kE8 = "caf\xe8.bmp";
    QString alike;
};

TEST_F(NamesShownAlike, EachListsPreviewsAndLoadsItsOwnFile) {
    open_chooser_at(Stage::Playing);
    const QString shown = QString::fromUtf8("caf\xef\xbf\xbd.bmp");
    EXPECT_EQ(file_names(), (QStringList{shown, shown}));
    struct Step {
        const char* name;
        QColor (*colour)(int);
    };
    // Back to the first too: each click, not only the first, finds its own file.
    for (const Step& step : {Step{kE9, new_colour}, Step{kE8, turned_colour}, Step{kE9, new_colour}}) {
        SCOPED_TRACE(QByteArray(step.name).toHex().constData());
        click_file_by_bytes(step.name);
        EXPECT_EQ(files().FileName(), shown);
        EXPECT_EQ(files().file_name_bytes(), QByteArray(step.name));
        EXPECT_EQ(chooser().Label1()->text(), alike + '/' + shown);
        QTest::mouseClick(chooser().Command1(), Qt::LeftButton);
        EXPECT_EQ(chooser().Label2()->text().left(12), u8("Загружено в "));
        for (int n : {0, 5, 15}) EXPECT_TRUE(near(cell_centre(chooser().Image2()->picture(), n), step.colour(n))) << n;
        expect_loaded(step.colour);
    }
}

struct ModifiedClickCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    const char* file;  // clicked after apple.bmp, or nullptr for Ctrl+Space on it
};

void PrintTo(const ModifiedClickCase& c, std::ostream* out) { *out << c.name; }

class ModifiedClick : public ChooserTest, public ::testing::WithParamInterface<ModifiedClickCase> {};

TEST_P(ModifiedClick, SelectsTheFileClickedAndNeverClearsTheSelection) {
    const ModifiedClickCase& c = GetParam();
    open_chooser_at(Stage::Playing);
    click_file("apple.bmp");
    if (c.file)
        click_file(u8(c.file), c.modifiers);
    else
        QTest::keyClick(&files(), Qt::Key_Space, c.modifiers);
    const QString selected = u8(c.file ? c.file : "apple.bmp");
    EXPECT_EQ(files().FileName(), selected);
    EXPECT_EQ(files().selectedItems().size(), 1);
    EXPECT_EQ(chooser().Label1()->text(), pictures + '/' + selected);
    // The load then reads the file the path label names.
    QTest::mouseClick(chooser().Command1(), Qt::LeftButton);
    EXPECT_EQ(chooser().Label2()->text(), u8("Загружено в ") + clock_text(QTime(10, 15, 40)));
    expect_loaded(selected == "apple.bmp" ? new_colour : cell_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, ModifiedClick,
    ::testing::Values(ModifiedClickCase{"ctrl_on_the_selected_file", Qt::ControlModifier, "apple.bmp"},
                      ModifiedClickCase{"shift_on_the_selected_file", Qt::ShiftModifier, "apple.bmp"},
                      ModifiedClickCase{"ctrl_shift_on_the_selected_file", Qt::ControlModifier | Qt::ShiftModifier,
                                        "apple.bmp"},
                      ModifiedClickCase{"ctrl_on_another_file", Qt::ControlModifier, "Banana.JPG"},
                      ModifiedClickCase{"shift_on_another_file", Qt::ShiftModifier, "Banana.JPG"},
                      ModifiedClickCase{"ctrl_space_on_the_selected_file", Qt::ControlModifier, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, AClickBelowTheLastFileKeepsTheSelection) {
    open_chooser_at(Stage::BeforeAGame);
    chooser().Drive1()->setCurrentIndex(chooser().Drive1()->findText(path(B)));
    ASSERT_EQ(file_names(), QStringList{"b.jpg"});
    click_file("b.jpg");
    const QRect last = files().visualItemRect(files().item(0));
    ASSERT_LT(last.bottom() + 5, files().viewport()->height());
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}}) {
        QTest::mouseClick(files().viewport(), Qt::LeftButton, modifiers, QPoint(last.center().x(), last.bottom() + 5));
        EXPECT_EQ(files().FileName(), "b.jpg") << modifiers;
    }
    QTest::mouseClick(chooser().Command1(), Qt::LeftButton);
    EXPECT_EQ(chooser().Label2()->text(), u8("Загружено в ") + clock_text(QTime(10, 15, 40)));
}

TEST_F(ChooserTest, TheDriveListAsksForTheDrivesEachTimeItOpens) {
    open_chooser_at(Stage::BeforeAGame);
    DriveList& list = *chooser().Drive1();
    const auto listed = [&] {
        QStringList drives;
        for (int i = 0; i < list.count(); ++i) drives << list.itemText(i);
        return drives;
    };
    const auto open_list = [&] {
        QTest::mouseClick(&list, Qt::LeftButton);
        EXPECT_TRUE(list.view()->isVisible());
    };
    const QString stick = folder.filePath("stick");
    ASSERT_TRUE(QDir().mkpath(stick));
    ASSERT_TRUE(blocks_picture().save(stick + "/s.jpg", "JPEG", 100));

    // Mounted while the chooser was open: it shows at the next opening, and opens.
    drives.mounts << QFile::encodeName(stick);
    EXPECT_EQ(listed(), (QStringList{path(A), path(B), path(Gone), path(Locked)})) << "not before the list opens";
    open_list();
    EXPECT_EQ(listed(), (QStringList{path(A), path(B), path(Gone), path(Locked), stick}));
    EXPECT_EQ(list.drive(), path(A)) << "the drive shown stays selected";
    const QModelIndex row = list.view()->model()->index(4, 0);
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, list.view()->visualRect(row).center());
    EXPECT_FALSE(list.view()->isVisible());
    EXPECT_EQ(list.drive(), stick);
    EXPECT_EQ(chooser().last_drive(), QFile::encodeName(stick));
    EXPECT_EQ(folders().path(), stick);
    EXPECT_EQ(file_names(), QStringList{"s.jpg"});

    // Another drive gone goes; the one shown, gone too, stays until another is chosen.
    drives.mounts = on_disk({path(A), path(Locked)});
    open_list();
    EXPECT_EQ(listed(), (QStringList{path(A), path(Locked), stick}));
    EXPECT_EQ(list.drive(), stick);
    list.hidePopup();
    EXPECT_EQ(folders().path(), stick) << "opening the list changes no drive";
    EXPECT_TRUE(boxes.shown.empty());
    list.setCurrentIndex(list.findText(path(A)));
    EXPECT_EQ(folders().path(), pictures);
    open_list();
    EXPECT_EQ(listed(), (QStringList{path(A), path(Locked)}));
    list.hidePopup();

    // Choosing a drive that fails brings back the last good one, which is still listed.
    drives.mounts = on_disk({path(Locked)});
    open_list();
    EXPECT_EQ(listed(), (QStringList{path(A), path(Locked)}));
    list.hidePopup();
    list.setCurrentIndex(list.findText(path(Locked)));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(list.drive(), path(A));
    EXPECT_EQ(folders().path(), pictures);
}

TEST_F(ChooserTest, ADriveNamedByBytesThatAreNotUtf8ShowsAsTextAndOpensItsOwnFolder) {
    ASSERT_EQ(::mkdir(odd_drive().constData(), 0755), 0);
    ASSERT_TRUE(blocks_picture().save(pictures + "/s.tmp", "JPEG", 100));
    ASSERT_EQ(::rename(QFile::encodeName(pictures + "/s.tmp").constData(), (odd_drive() + "/s.jpg").constData()), 0);
    drives.mounts << odd_drive();
    open_chooser_at(Stage::BeforeAGame);
    DriveList& list = *chooser().Drive1();
    const int row = list.findText(folder.path() + u8("/dr\xef\xbf\xbdve"));
    ASSERT_GE(row, 0) << "the drive shows as its bytes read as UTF-8";
    list.setCurrentIndex(row);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(folders().path_bytes(), odd_drive());
    EXPECT_EQ(file_names(), QStringList{"s.jpg"});
    EXPECT_EQ(chooser().last_drive(), odd_drive());
}

// Only a mount point that is a folder is a drive; a file bound over another, as containers
// mount /etc/hosts, is none. Each drive stays the bytes that name it.
TEST(ChooserDrives, OnlyMountPointsThatAreFoldersAreDrives) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray here = QFile::encodeName(root.path());
    const QByteArray disk = here + "/disk", odd = here + "/d\xe9j\xe0", hosts = here + "/hosts";
    ASSERT_EQ(::mkdir(disk.constData(), 0755), 0);
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    // The temporary folder's own clean-up cannot name it.
    const std::unique_ptr<const char, void (*)(const char*)> remove_odd(odd.constData(),
                                                                        [](const char* p) { ::rmdir(p); });
    QFile file(QFile::decodeName(hosts));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("127.0.0.1 localhost\n");
    file.close();

    struct Row {
        const char* name;
        Mount mount;
        bool listed;
    };
    const Row rows[] = {
        {"a_folder", {disk, "ext4"}, true},
        {"a_folder_whose_name_is_not_utf8", {odd, "ext4"}, true},
        {"a_file_bound_over_another", {hosts, "ext4"}, false},
        {"a_mount_point_gone", {here + "/gone", "ext4"}, false},
        {"a_pseudo_file_system", {disk, "proc"}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(drives_among({r.mount}), r.listed ? QByteArrayList{r.mount.path} : QByteArrayList{}) << r.name;
    EXPECT_EQ(drives_among({{odd, "ext4"}, {hosts, "ext4"}, {disk, "ext4"}, {disk, "tmpfs"}}),
              (QByteArrayList{disk, odd}))
        << "sorted by bytes, a mount stacked on another once";
}

TEST(ChooserDrives, AFolderBelongsToTheLongestMountPathOfWholeComponentsAboveIt) {
    const QByteArrayList mounts = {"/", "/srv", "/media/usb"};
    struct Row {
        const char* folder;
        const char* drive;
    };
    for (const Row& r : {Row{"/srv/ann/pics", "/srv"}, Row{"/srv", "/srv"}, Row{"/srvwork", "/"},
                         Row{"/media/usb2", "/"}, Row{"/", "/"}})
        EXPECT_EQ(drive_holding(mounts, r.folder), r.drive) << r.folder;
    EXPECT_EQ(drive_holding({"/media/usb"}, "/srv"), "") << "no drive holds it";
}

struct PreviewCase {
    const char* name;
    const char* first;  // clicked before, or nullptr
    const char* file;   // clicked last
    bool arrow_down;    // reached from first by the arrow key in place of a click
    bool previews;      // else the preview keeps the first file's picture
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

class FileClick : public ChooserTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(FileClick, WritesTheFullPathAndPreviewsTheFile) {
    const PreviewCase& c = GetParam();
    open_chooser_at(Stage::BeforeAGame);
    if (c.first) click_file(u8(c.first));
    if (c.arrow_down)
        QTest::keyClick(&files(), Qt::Key_Down);
    else
        click_file(u8(c.file));
    EXPECT_EQ(files().FileName(), u8(c.file));
    EXPECT_EQ(chooser().Label1()->text(), pictures + "/" + u8(c.file));
    const QImage preview = chooser().Image2()->picture();
    ASSERT_FALSE(preview.isNull());
    // apple.bmp and the quoted one hold the new picture, Banana.JPG the default one.
    const bool new_picture = c.previews ? QString(c.file) != "Banana.JPG" : QString(c.first) != "Banana.JPG";
    for (int n : {0, 5, 15})
        EXPECT_TRUE(near(cell_centre(preview, n), new_picture ? new_colour(n) : cell_colour(n))) << n;
    EXPECT_EQ(chooser().Label2()->text(), u8("Статус загрузки")) << "a click loads nothing";
    EXPECT_TRUE(near(centre_colour(tile(1).picture()), cell_colour(0)));
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, FileClick,
    ::testing::Values(PreviewCase{"a_bmp", nullptr, "apple.bmp", false, true},
                      PreviewCase{"an_upper_case_jpg", "apple.bmp", "Banana.JPG", false, true},
                      PreviewCase{"by_the_arrow_key", "apple.bmp", "Banana.JPG", true, true},
                      PreviewCase{"spaces_and_quotes", "Banana.JPG", "it's a \"quoted\" pic.jpg", false, true},
                      PreviewCase{"no_picture_keeps_the_last_preview", "Banana.JPG", "x.jpg", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Trigger { Button, EnterRelease, EnterPressOnly, RepeatedRelease, EnterInFolderList, EnterInDriveList };
enum class Outcome { Loaded, Failed, Nothing };

struct LoadCase {
    const char* name;
    Stage stage;
    const char* file;  // clicked first, or nullptr
    Trigger trigger;
    Qt::KeyboardModifiers modifiers;
    Outcome outcome;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class Loading : public ChooserTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, CutsTheFileIntoTheTilesWhereTheyStandAndReportsIt) {
    const LoadCase& c = GetParam();
    open_chooser_at(c.stage);
    const bool started = form->game().started();
    if (c.file) click_file(u8(c.file));
    std::array<QPoint, 17> places{};
    for (int t = 1; t <= 16; ++t) places[t] = tile(t).pos();
    const bool whole_shown = form->Image2()->isVisible();

    switch (c.trigger) {
        case Trigger::Button:
            QTest::mouseClick(chooser().Command1(), Qt::LeftButton, c.modifiers);
            break;
        case Trigger::EnterRelease:
            QTest::keyPress(&files(), Qt::Key_Return, c.modifiers);
            EXPECT_EQ(chooser().Label2()->text(), u8("Статус загрузки")) << "the press alone loads nothing";
            QTest::keyRelease(&files(), Qt::Key_Return, c.modifiers);
            break;
        case Trigger::EnterPressOnly:
            QTest::keyPress(&files(), Qt::Key_Return, c.modifiers);
            break;
        case Trigger::RepeatedRelease: {
            QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Return, c.modifiers, QStringLiteral("\r"), true);
            QCoreApplication::sendEvent(&files(), &repeat);
            break;
        }
        case Trigger::EnterInFolderList:
            QTest::keyClick(&folders(), Qt::Key_Return, c.modifiers);
            break;
        case Trigger::EnterInDriveList:
            QTest::keyClick(chooser().Drive1(), Qt::Key_Return, c.modifiers);
            break;
    }

    const QString time = clock_text(QTime(10, 15, 40));
    const QString status = c.outcome == Outcome::Loaded   ? u8("Загружено в ") + time
                           : c.outcome == Outcome::Failed ? u8("Ошибка загрузки в ") + time
                                                          : u8("Статус загрузки");
    EXPECT_EQ(chooser().Label2()->text(), status);
    EXPECT_EQ(chooser().Label2()->toolTip(), c.outcome == Outcome::Nothing
                                                 ? u8("Статус загрузки картинки")
                                                 : u8("Статус загрузки картинки (") + status + ")");
    const bool loaded = c.outcome == Outcome::Loaded;
    for (int t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(tile(t).pos(), places[t]);
        EXPECT_TRUE(near(centre_colour(tile(t).picture()), loaded ? new_colour(t - 1) : cell_colour(t - 1)));
    }
    const QImage whole = form->Image2()->picture();
    EXPECT_EQ(whole.isNull(), !loaded);
    if (loaded) {
        for (int n : {0, 6, 15}) EXPECT_TRUE(near(cell_centre(whole, n), new_colour(n))) << n;
    }
    EXPECT_EQ(form->Image2()->isVisible(), whole_shown);
    EXPECT_EQ(form->game().started(), started);
    EXPECT_TRUE(chooser().isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, Loading,
    ::testing::Values(
        LoadCase{"button", Stage::BeforeAGame, "apple.bmp", Trigger::Button, {}, Outcome::Loaded},
        LoadCase{"enter_release_mid_game", Stage::Playing, "apple.bmp", Trigger::EnterRelease, {}, Outcome::Loaded},
        LoadCase{"shift_enter_after_a_win", Stage::Won, "apple.bmp", Trigger::EnterRelease, Qt::ShiftModifier,
                 Outcome::Loaded},
        LoadCase{"ctrl_enter", Stage::BeforeAGame, "it's a \"quoted\" pic.jpg", Trigger::EnterRelease,
                 Qt::ControlModifier, Outcome::Loaded},
        LoadCase{"button_with_no_file_selected", Stage::Playing, nullptr, Trigger::Button, {}, Outcome::Nothing},
        LoadCase{
            "enter_with_no_file_selected", Stage::BeforeAGame, nullptr, Trigger::EnterRelease, {}, Outcome::Nothing},
        LoadCase{"enter_held_down", Stage::BeforeAGame, "apple.bmp", Trigger::EnterPressOnly, {}, Outcome::Nothing},
        LoadCase{"enter_repeating_while_held",
                 Stage::BeforeAGame,
                 "apple.bmp",
                 Trigger::RepeatedRelease,
                 {},
                 Outcome::Nothing},
        LoadCase{"enter_in_the_folder_list",
                 Stage::BeforeAGame,
                 "apple.bmp",
                 Trigger::EnterInFolderList,
                 {},
                 Outcome::Nothing},
        LoadCase{"enter_in_the_drive_list",
                 Stage::BeforeAGame,
                 "apple.bmp",
                 Trigger::EnterInDriveList,
                 {},
                 Outcome::Nothing},
        LoadCase{"a_file_that_is_no_picture", Stage::Won, "x.jpg", Trigger::Button, {}, Outcome::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, ATwoByTwoPictureFillsEveryTileAndTheWholePictureWithItsPixelsUnblended) {
    const QRgb top_left = qRgb(220, 30, 30), top_right = qRgb(30, 200, 30), bottom_left = qRgb(30, 30, 220),
               bottom_right = qRgb(230, 210, 20);
    QImage tiny(2, 2, QImage::Format_RGB32);
    tiny.setPixel(0, 0, top_left);
    tiny.setPixel(1, 0, top_right);
    tiny.setPixel(0, 1, bottom_left);
    tiny.setPixel(1, 1, bottom_right);
    ASSERT_TRUE(tiny.save(pictures + "/tiny.bmp", "BMP"));
    open_chooser_at(Stage::Won);
    click_file(QStringLiteral("tiny.bmp"));
    QTest::mouseClick(chooser().Command1(), Qt::LeftButton);

    const auto quarter = [&](int col, int row) {
        return row < 2 ? (col < 2 ? top_left : top_right) : (col < 2 ? bottom_left : bottom_right);
    };
    for (int t = 1; t <= 16; ++t) {
        SCOPED_TRACE(::testing::Message() << "tile " << t);
        const QImage shown = tile(t).grab().toImage();
        for (const QPoint at : {QPoint(1, 1), QPoint(shown.width() / 2, shown.height() / 2),
                                QPoint(shown.width() - 2, shown.height() - 2)})
            EXPECT_EQ(shown.pixel(at), quarter((t - 1) % 4, (t - 1) / 4));
    }
    // Right beside the middle, where a smooth stretch would blend all four.
    const QImage whole = form->Image2()->grab().toImage();
    const int mid = whole.width() / 2;
    EXPECT_EQ(whole.pixel(mid - 2, mid - 2), top_left);
    EXPECT_EQ(whole.pixel(mid + 2, mid + 2), bottom_right);
}

struct DriveCase {
    const char* name;
    std::vector<Drive> chosen;  // in turn
    bool lose_last_good;        // the last good drive goes before the last choice
    std::vector<Drive> errors;  // the drives the messages name, in order
    Drive shown;                // the drive list at the end
    const char* folder;         // the folder list's path then, below the test's folder
    QStringList files;
};

void PrintTo(const DriveCase& c, std::ostream* out) { *out << c.name; }

class DriveChange : public ChooserTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveChange, OpensTheDrivesFolderOrReportsItAndGoesBackToTheLastGoodDrive) {
    const DriveCase& c = GetParam();
    open_chooser_at(Stage::BeforeAGame);
    for (std::size_t i = 0; i < c.chosen.size(); ++i) {
        if (c.lose_last_good && i + 1 == c.chosen.size()) {
            ASSERT_TRUE(QDir(path(B)).removeRecursively());
        }
        chooser().Drive1()->setCurrentIndex(chooser().Drive1()->findText(path(c.chosen[i])));
    }
    ASSERT_EQ(boxes.shown.size(), c.errors.size());
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
        EXPECT_EQ(boxes.shown[i].text, u8("Ошибка диска ") + path(c.errors[i]) + "\r");
        EXPECT_EQ(boxes.shown[i].code, 48);
        EXPECT_EQ(boxes.shown[i].title, u8("Ошибка диска"));
    }
    EXPECT_EQ(chooser().Drive1()->drive(), path(c.shown));
    EXPECT_EQ(chooser().last_drive(), QFile::encodeName(path(c.lose_last_good ? B : c.shown)));
    EXPECT_EQ(folders().path(), folder.filePath(c.folder));
    EXPECT_EQ(files().Path(), folders().path());
    EXPECT_EQ(file_names(), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, DriveChange,
    ::testing::Values(
        DriveCase{"a_good_drive_opens_at_its_root", {B}, false, {}, B, "B", {"b.jpg"}},
        DriveCase{
            "back_to_the_start_drive_opens_the_programs_folder", {B, A}, false, {}, A, "A/pictures", kPictureFiles},
        DriveCase{"a_missing_drive_brings_back_the_start_drive", {Gone}, false, {Gone}, A, "A/pictures", kPictureFiles},
        DriveCase{"an_unreadable_drive", {Locked}, false, {Locked}, A, "A/pictures", kPictureFiles},
        DriveCase{"after_a_good_change_the_last_good_drive_comes_back", {B, Gone}, false, {Gone}, B, "B", {"b.jpg"}},
        DriveCase{
            "the_last_good_drive_failing_too_is_reported_and_stays", {B, Gone}, true, {Gone, B}, B, "B", {"b.jpg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, CloseHidesItAndF3ShowsItAgainWithEverythingKept) {
    open_chooser_at(Stage::BeforeAGame);
    Form2& c = chooser();
    QTest::mouseDClick(folders().viewport(), Qt::LeftButton, {}, at(folders(), "alpha"));
    QTest::mouseDClick(folders().viewport(), Qt::LeftButton, {}, at(folders(), "pictures"));
    click_file("apple.bmp");
    QTest::mouseClick(c.Command1(), Qt::LeftButton);
    QTest::mousePress(c.client_area(), Qt::LeftButton, {}, QPoint(10, 300));
    QTest::mouseMove(c.client_area(), QPoint(40, 320));
    QTest::mouseRelease(c.client_area(), Qt::LeftButton, {}, QPoint(40, 320));
    QTest::keyClick(&files(), Qt::Key_Escape);
    ASSERT_TRUE(c.isVisible()) << "Esc neither hides nor closes it";
    const QPoint place = c.pos();
    const QString status = c.Label2()->text(), tip = c.Label2()->toolTip(), shown_path = c.Label1()->text();

    QTest::mouseClick(c.Command2(), Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
    ASSERT_EQ(form->chooser(), &c) << "hidden, not unloaded";
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    press_key(Qt::Key_F3);
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.pos(), place);
    EXPECT_EQ(folders().path(), pictures);
    EXPECT_EQ(files().FileName(), "apple.bmp");
    EXPECT_EQ(c.Label1()->text(), shown_path);
    EXPECT_EQ(c.Label2()->text(), status);
    EXPECT_EQ(c.Label2()->toolTip(), tip);
    EXPECT_TRUE(near(cell_centre(c.Image2()->picture(), 0), new_colour(0)));
    EXPECT_TRUE(near(centre_colour(tile(1).picture()), new_colour(0)));
}

struct ChooserDragCase {
    const char* name;
    QPoint from;  // pixels in the window
    std::vector<Qt::MouseButton> buttons;
    bool moves;
};

void PrintTo(const ChooserDragCase& c, std::ostream* out) { *out << c.name; }

class ChooserDragging : public ChooserTest, public ::testing::WithParamInterface<ChooserDragCase> {};

TEST_P(ChooserDragging, MovesTheWindowOnlyByItsBackgroundWithTheLeftButtonAlone) {
    const ChooserDragCase& c = GetParam();
    open_chooser_at(Stage::BeforeAGame);
    QWidget* surface = chooser().client_area();
    for (const Qt::MouseButton button : c.buttons) QTest::mousePress(surface, button, {}, c.from);
    const QPoint before = chooser().pos();
    QTest::mouseMove(surface, c.from + QPoint(20, 10));
    const QPoint moved = chooser().pos() - before;
    EXPECT_EQ(moved, c.moves ? QPoint(20, 10) : QPoint(0, 0));
    QTest::mouseMove(surface, c.from);
    EXPECT_EQ(chooser().pos() - before, moved) << "the pressed point is under the cursor again";
    for (const Qt::MouseButton button : c.buttons) QTest::mouseRelease(surface, button, {}, c.from);
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, ChooserDragging,
    ::testing::Values(ChooserDragCase{"background", {10, 300}, {Qt::LeftButton}, true},
                      ChooserDragCase{"background_between_the_buttons", {190, 375}, {Qt::LeftButton}, true},
                      ChooserDragCase{"status_label", {45, 20}, {Qt::LeftButton}, false},
                      ChooserDragCase{"path_label", {30, 415}, {Qt::LeftButton}, false},
                      ChooserDragCase{"preview", {200, 260}, {Qt::LeftButton}, false},
                      ChooserDragCase{"file_list", {100, 150}, {Qt::LeftButton}, false},
                      ChooserDragCase{"folder_list", {260, 100}, {Qt::LeftButton}, false},
                      ChooserDragCase{"load_button", {100, 375}, {Qt::LeftButton}, false},
                      ChooserDragCase{"right_button", {10, 300}, {Qt::RightButton}, false},
                      ChooserDragCase{"left_and_right", {10, 300}, {Qt::LeftButton, Qt::RightButton}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, ARightPressMovesNothingButStoresThePoint) {
    open_chooser_at(Stage::BeforeAGame);
    QWidget* surface = chooser().client_area();
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(10, 300));
    QTest::mousePress(surface, Qt::RightButton, {}, QPoint(30, 200));
    EXPECT_EQ(chooser().drag_x(), 450);
    EXPECT_EQ(chooser().drag_y(), 3000);
    const QPoint before = chooser().pos();
    QTest::mouseMove(surface, QPoint(60, 250));
    EXPECT_EQ(chooser().pos(), before);
    QTest::mouseRelease(surface, Qt::RightButton, {}, QPoint(60, 250));
    // A left move with no press of its own drags by the right press's point.
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 204), surface->mapToGlobal(QPointF(35, 204)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface, &move);
    EXPECT_EQ(chooser().pos() - before, QPoint(5, 4));
}

}  // namespace
}  // namespace kv::testing
