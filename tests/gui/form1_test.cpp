// The main window: start-up, the menus, the clock, and games played with real clicks and keys.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include "about/frm_about.h"
#include "fakes.h"
#include "game/form2.h"
#include "game/texts.h"

namespace kv::testing {
namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

QPoint home(int t) { return QPoint(24 + 80 * ((t - 1) % 4), 24 + 80 * ((t - 1) / 4)); }

TEST_F(MainWindowTest, StartUpShowsTheDefaultPictureInOrderWithNoGameRunning) {
    start();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Kvadrelo");
    EXPECT_EQ(form->client_area()->size(), QSize(360, 367));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the window cannot be resized";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The whole window, not only its client area, is centred on the screen.
    const QRect outer = form->frameGeometry(), screen = form->screen()->availableGeometry();
    EXPECT_NEAR(2 * (outer.x() - screen.x()) + outer.width(), screen.width(), 1);
    EXPECT_NEAR(2 * (outer.y() - screen.y()) + outer.height(), screen.height(), 1);

    for (int t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(tile(t).geometry(), QRect(home(t), QSize(79, 79)));
        EXPECT_TRUE(tile(t).isEnabled());
        EXPECT_EQ(tile(t).isVisible(), t != 16);
        EXPECT_TRUE(near(centre_colour(tile(t).picture()), cell_colour(t - 1)));
    }
    EXPECT_FALSE(form->Image2()->isVisible());
    EXPECT_FALSE(form->Image2()->isEnabled());
    EXPECT_TRUE(form->Image2()->picture().isNull());
    EXPECT_EQ(form->Image2()->geometry(), QRect(24, 24, 319, 319));

    EXPECT_EQ(form->Label1()->text(), clock_text(QTime(10, 15, 40)));
    EXPECT_EQ(form->Label1()->toolTip(), "") << "no tooltip until the first tick";
    EXPECT_EQ(form->Label1()->pos(), QPoint(24, 0));
    EXPECT_TRUE(form->Timer1()->isActive());
    EXPECT_EQ(form->Timer1()->interval(), 1000);

    ASSERT_NE(form->chooser(), nullptr);
    EXPECT_FALSE(form->chooser()->isVisible());
    EXPECT_EQ(form->chooser()->Label1()->text(), app.Path) << "the folder, with no separator added";
    EXPECT_EQ(form->app_dir(), app.Path + "/");

    EXPECT_FALSE(form->game().started());
    EXPECT_TRUE(boxes.shown.empty());
}

// One separator between a folder and a name, never two, for text and for bytes alike.
TEST(AppFolder, GetsExactlyOneSeparatorBeforeAName) {
    struct Row {
        const char* name;
        QByteArray folder;
        QByteArray with_separator;
    };
    const Row rows[] = {
        {"below_the_root", "/opt/kvadrelo", "/opt/kvadrelo/"},
        {"the_root", "/", "/"},
        {"already_ending_in_one", "/media/Pictures/", "/media/Pictures/"},
        {"not_utf8", "/home/\xe9t\xe9", "/home/\xe9t\xe9/"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(with_trailing_separator(r.folder), r.with_separator);
        EXPECT_EQ(join_path(r.folder, QByteArray("cat.jpg")), r.with_separator + "cat.jpg");
        const QString text = QString::fromUtf8(r.folder);
        EXPECT_EQ(with_trailing_separator(text), QString::fromUtf8(r.with_separator));
        EXPECT_EQ(join_path(text, QStringLiteral("cat.jpg")), QString::fromUtf8(r.with_separator) + "cat.jpg");
    }
}

// The program's folder is cut from the bytes of its own path, which need not be UTF-8.
TEST(AppFolder, IsTheFolderOfTheProgramsPathByItsBytes) {
    struct Row {
        const char* name;
        QByteArray program;
        QByteArray folder;
    };
    const Row rows[] = {
        {"below_the_root", "/opt/kvadrelo/kvadrelo", "/opt/kvadrelo"},
        {"at_the_root", "/kvadrelo", "/"},
        {"not_utf8", "/home/\xe9t\xe9/kvadrelo", "/home/\xe9t\xe9"},
        {"doubled_separators", "/opt//kvadrelo", "/opt"},
        {"doubled_at_the_root", "//kvadrelo", "/"},
    };
    for (const Row& r : rows) EXPECT_EQ(folder_of_file(r.program), r.folder) << r.name;
}

TEST(AppFolder, OfTheRunningProgramIsTheFolderOfItsExecutable) {
    const AppInfo app = current_app();
    EXPECT_EQ(app.PathBytes, QFile::encodeName(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(app.Path, QCoreApplication::applicationDirPath());
}

TEST_F(MainWindowTest, MenusHoldTheirItemsAndShortcuts) {
    start();
    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    const Item items[] = {
        {form->mnu_start, texts::kMenuStart, QKeySequence(Qt::Key_F2)},
        {form->sel_imag, texts::kMenuChangePicture, QKeySequence(Qt::Key_F3)},
        {form->mnu_exit, texts::kMenuExit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {form->mnu_help_inf, texts::kMenuManual, QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        {form->mnu_help_about, texts::kMenuAbout, QKeySequence(Qt::Key_F1)},
    };
    for (const Item& item : items) {
        EXPECT_EQ(item.action->text(), u8(item.caption));
        EXPECT_EQ(item.action->shortcut(), item.shortcut) << item.caption;
        EXPECT_TRUE(item.action->isEnabled());
        EXPECT_FALSE(item.action->isChecked());
    }
    EXPECT_EQ(form->mnu_opt->title(), u8(texts::kMenuOptions));
    EXPECT_EQ(form->mnu_help->title(), u8(texts::kMenuHelp));
    EXPECT_EQ(form->mnu_opt->actions(),
              (QList<QAction*>{form->mnu_start, form->sel_imag, form->mnu_raz, form->mnu_exit}));
    EXPECT_EQ(form->mnu_help->actions(),
              (QList<QAction*>{form->mnu_help_inf, form->mnu_help_raz, form->mnu_help_about}));
    EXPECT_TRUE(form->mnu_raz->isSeparator());
    EXPECT_TRUE(form->mnu_help_raz->isSeparator());
}

// Typed out here, not taken from the texts the window uses, so a slip in one shows.
TEST_F(MainWindowTest, MenusHintAndRestartQuestionReadAsWritten) {
    start();
    const QString start_before_a_game = form->mnu_start->text();
    click_tile(1);
    press_key(Qt::Key_F2);
    boxes.answers = {vbNo};
    press_key(Qt::Key_F2);
    ASSERT_EQ(boxes.shown.size(), 2u);
    struct Row {
        const char* name;
        QString shown;
        const char* text;
    };
    const Row rows[] = {
        {"options menu", form->mnu_opt->title(), "Опции"},
        {"start item", start_before_a_game, "Старт"},
        {"start item in a game", form->mnu_start->text(), "Рестарт"},
        {"change picture item", form->sel_imag->text(), "Смена картинки"},
        {"exit item", form->mnu_exit->text(), "Выход"},
        {"help menu", form->mnu_help->title(), "Помощь"},
        {"manual item", form->mnu_help_inf->text(), "Руководство по эксплуатации"},
        {"about item", form->mnu_help_about->text(), "О программе..."},
        {"hint", boxes.shown[0].text, "Выбери в меню Опции ->Старт"},
        {"hint title", boxes.shown[0].title, "Не получается"},
        {"restart question", boxes.shown[1].text, "Начать заново?"},
        {"restart title", boxes.shown[1].title, "Думай!!!"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.shown, u8(r.text)) << r.name;
}

TEST_F(MainWindowTest, EachTickShowsTheTimeInTheCaptionAndTheNextReadingInTheTooltip) {
    start();
    clock.time = QDateTime(QDate(2026, 12, 22), QTime(23, 59, 58));
    clock.step_per_reading = 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Label1()->toolTip().isEmpty(); }, 3000));
    EXPECT_EQ(form->Label1()->text(), clock_text(QTime(23, 59, 58)));
    EXPECT_EQ(form->Label1()->toolTip(), clock_text(QTime(23, 59, 59)));
    EXPECT_EQ(form->Label1()->size(), form->Label1()->sizeHint()) << "the label fits its text";
}

TEST_F(MainWindowTest, ClicksBeforeTheFirstStartShowTheHintAndMoveNothing) {
    start();
    click_tile(15);
    click_tile(1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const Box& box : boxes.shown) {
        EXPECT_EQ(box.text, u8(texts::kHint));
        EXPECT_EQ(box.code, 64);
        EXPECT_EQ(box.title, u8(texts::kHintTitle));
    }
    for (int t = 1; t <= 16; ++t) EXPECT_EQ(tile(t).pos(), home(t)) << t;
}

TEST_F(MainWindowTest, StartDealsRestartAsksAndOnlyYesDealsAgain) {
    start();
    press_key(Qt::Key_F2);
    EXPECT_TRUE(boxes.shown.empty()) << "the first Start asks nothing";
    EXPECT_EQ(form->mnu_start->text(), u8(texts::kMenuRestart));
    const int dealt[] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 16};
    for (int p = 1; p <= 16; ++p) EXPECT_EQ(tile_at(1 + (p - 1) / 4, 1 + (p - 1) % 4), dealt[p - 1]) << p;
    EXPECT_FALSE(tile(16).isVisible());

    click_tile(14);  // next to the gap
    ASSERT_EQ(tile_at(4, 4), 14);

    boxes.answers = {vbNo};
    press_key(Qt::Key_F2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u8(texts::kRestartQuestion));
    EXPECT_EQ(boxes.shown[0].code, 68);
    EXPECT_EQ(boxes.shown[0].title, u8(texts::kRestartTitle));
    EXPECT_EQ(tile_at(4, 4), 14) << "No keeps the game";
    EXPECT_EQ(form->mnu_start->text(), u8(texts::kMenuRestart));

    boxes.answers = {vbYes};
    press_key(Qt::Key_F2);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(tile_at(4, 3), 14) << "Yes deals anew";
    EXPECT_EQ(tile_at(4, 4), 16);
    EXPECT_TRUE(form->game().started());
    EXPECT_EQ(form->mnu_start->text(), u8(texts::kMenuRestart));
}

TEST_F(MainWindowTest, HiddenCodeThenStartAndOneClickWins) {
    start();
    boxes.while_open = [&] { EXPECT_FALSE(form->game().secret_on()) << "armed only once the box has closed"; };
    type_hidden_code();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u8(texts::kSecretFound));
    EXPECT_EQ(boxes.shown[0].code, 64);
    EXPECT_EQ(boxes.shown[0].title, u8(texts::kSecretTitle));
    EXPECT_TRUE(form->game().secret_on());

    boxes.while_open = nullptr;
    press_key(Qt::Key_F2);
    for (int t = 1; t <= 16; ++t) EXPECT_EQ(tile(t).pos(), home(t)) << t;
    EXPECT_TRUE(form->game().started());

    clock.time = clock.time.addSecs(85);
    boxes.while_open = [&] {
        // The game is over before the report shows.
        EXPECT_EQ(form->mnu_start->text(), u8(texts::kMenuStart));
        EXPECT_FALSE(tile(1).isEnabled());
        EXPECT_TRUE(form->Image2()->isVisible());
    };
    click_tile(1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QString::fromStdString(win_report(85)));
    EXPECT_EQ(boxes.shown[1].code, 64);
    EXPECT_EQ(boxes.shown[1].title, u8(texts::kReportTitle));
    EXPECT_TRUE(tile(16).isVisible());
    EXPECT_EQ(tile(16).pos(), home(16));
    for (int t = 1; t <= 16; ++t) EXPECT_FALSE(tile(t).isEnabled()) << t;
    EXPECT_TRUE(form->Image2()->isVisible());
    EXPECT_FALSE(form->Image2()->isEnabled());
    EXPECT_FALSE(form->game().started());
}

// The time is the whole date and time of the win less that of the start, not the time of day.
TEST_F(MainWindowTest, TheReportTimesAGameAcrossMidnight) {
    struct Row {
        const char* name;
        QDateTime started, won;
        const char* report;
    };
    const QDateTime before_midnight(QDate(2026, 12, 31), QTime(23, 59, 50));
    const Row rows[] = {
        {"into the next day", before_midnight, QDateTime(QDate(2027, 1, 1), QTime(0, 0, 10)),
         "ПОЗДРАВЛЯЮ ВАС, ВЫ ПОБЕДИЛИ!!!\r\rВаше время: \r20 Сек.\r0 Мин.\r0 Часов."},
        {"a day later", before_midnight, QDateTime(QDate(2027, 1, 2), QTime(0, 0, 10)),
         "ПОЗДРАВЛЯЮ ВАС, ВЫ ПОБЕДИЛИ!!!\r\rВаше время: \r20 Сек.\r0 Мин.\r24 Часов."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        start();
        type_hidden_code();
        clock.time = r.started;
        press_key(Qt::Key_F2);
        clock.time = r.won;
        click_tile(1);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, u8(r.report));
        boxes.shown.clear();
        form.reset();
    }
}

TEST_F(MainWindowTest, RestartAnsweredNoKeepsAPendingHiddenCodeForTheNextDeal) {
    start();
    press_key(Qt::Key_F2);
    type_hidden_code();
    boxes.answers = {vbNo};
    press_key(Qt::Key_F2);
    EXPECT_TRUE(form->game().secret_on());
    EXPECT_EQ(tile_at(1, 1), 2) << "No changes nothing";

    boxes.answers = {vbYes};
    press_key(Qt::Key_F2);
    for (int t = 1; t <= 16; ++t) EXPECT_EQ(tile(t).pos(), home(t)) << t;
    EXPECT_FALSE(form->game().secret_on());
}

TEST_F(MainWindowTest, AfterAWinTilesAreLockedAndStartAsksNothing) {
    start();
    type_hidden_code();
    press_key(Qt::Key_F2);
    click_tile(1);
    const std::size_t after_win = boxes.shown.size();

    click_tile(15);
    EXPECT_EQ(boxes.shown.size(), after_win) << "a locked tile neither moves nor hints";
    EXPECT_EQ(tile(15).pos(), home(15));

    press_key(Qt::Key_F2);
    EXPECT_EQ(boxes.shown.size(), after_win) << "Start after a win asks nothing";
    EXPECT_EQ(form->mnu_start->text(), u8(texts::kMenuRestart));
    EXPECT_FALSE(form->Image2()->isVisible());
    EXPECT_FALSE(tile(16).isVisible());
    for (int t = 1; t <= 16; ++t) EXPECT_TRUE(tile(t).isEnabled()) << t;
    EXPECT_EQ(tile_at(1, 1), 2) << "a random deal again";
}

TEST_F(MainWindowTest, ExitEndsTheProgramWithoutUnloadingTheChooser) {
    start();
    press_key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(form->chooser(), nullptr);
}

TEST_F(MainWindowTest, ClosingUnloadsTheChooserAndEndsTheProgram) {
    start();
    form->chooser()->show();
    form->close();
    EXPECT_EQ(form->chooser(), nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ended, 0);
}

// The program in a folder whose name is not UTF-8 ("été" in Latin-1), as its own path gives it.
class NonUtf8FolderTest : public MainWindowTest {
protected:
    void SetUp() override {
        with_picture = false;
        MainWindowTest::SetUp();
        here = QFile::encodeName(folder.path()) + "/\xe9t\xe9";
        ASSERT_EQ(::mkdir(here.constData(), 0755), 0);
        ASSERT_TRUE(blocks_picture().save(folder.filePath("girl.tmp"), "JPEG", 100));
        ASSERT_EQ(
            ::rename(QFile::encodeName(folder.filePath("girl.tmp")).constData(), (here + "/girl.jpg").constData()), 0);
        app.PathBytes = here;
        app.Path = QFile::decodeName(here);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // The temporary folder's own clean-up cannot name these.
        ::unlink(here + "/girl.jpg");
        ::rmdir(here.constData());
    }
    QByteArray here;
};

TEST_F(NonUtf8FolderTest, StartsWithTheDefaultPictureFromThere) {
    start();
    for (int t = 1; t <= 15; ++t) EXPECT_TRUE(near(centre_colour(tile(t).picture()), cell_colour(t - 1))) << t;
    EXPECT_EQ(form->app_dir(), app.Path + "/");
    EXPECT_EQ(form->chooser()->Label1()->text(), app.Path) << "the folder as text, with no separator added";
}

class MissingPictureTest : public MainWindowTest {
protected:
    void SetUp() override {
        with_picture = false;
        MainWindowTest::SetUp();
    }
};

TEST_F(MissingPictureTest, StartUpFailsNamingTheFileAndMakesNoChooser) {
    try {
        start();
        FAIL() << "start-up went on without its picture";
    } catch (const StartupError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(folder.filePath("girl.jpg"))) << error.what();
    }
    EXPECT_TRUE(form->isVisible()) << "the window opened before the picture was read";
    EXPECT_EQ(form->Label1()->text(), clock_text(QTime(10, 15, 40)));
    EXPECT_EQ(form->chooser(), nullptr);
    EXPECT_TRUE(tile(1).picture().isNull());
}

TEST_F(MissingPictureTest, AFileThatIsNoPictureFailsToo) {
    QFile file(folder.filePath("girl.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();
    EXPECT_THROW(start(), StartupError);
    EXPECT_EQ(form->chooser(), nullptr);
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

class HighDensityTest : public MainWindowTest {
protected:
    void SetUp() override {
        picture_side = 1280;
        MainWindowTest::SetUp();
    }
};

// Run again with QT_SCALE_FACTOR=2 by its own ctest entry.
TEST_F(HighDensityTest, TilesGetCellsOfAsManyDevicePixelsAsTheyShow) {
    start();
    const double ratio = form->devicePixelRatioF();
    if (ratio < 1.5) GTEST_SKIP() << "needs a high-density screen";
    for (int t = 1; t <= 16; ++t) EXPECT_GE(tile(t).picture().width(), 79 * ratio - 1) << t;
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

TEST_F(MainWindowTest, HelpAboutOpensOneBoxThatOkUnloadsAndTheNextOpeningLoadsAgain) {
    start();
    press_key(Qt::Key_F1);
    QPointer<frmAbout> box = form->about_box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "About Kvadrelo");
    EXPECT_EQ(box->parent(), nullptr) << "no owner window";
    EXPECT_FALSE(box->isModal());

    form->activateWindow();
    form->mnu_help_about->trigger();
    EXPECT_EQ(form->about_box(), box) << "the same box, not a second one";

    box->cmdOK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(box, nullptr) << "OK unloads the box";
    EXPECT_EQ(form->about_box(), nullptr);

    press_key(Qt::Key_F1);
    ASSERT_NE(form->about_box(), nullptr);
    EXPECT_EQ(form->about_box()->windowTitle(), "About Kvadrelo");
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesTheAboutBoxToo) {
    start();
    press_key(Qt::Key_F1);
    QPointer<frmAbout> box = form->about_box();
    ASSERT_NE(box, nullptr);
    form->close();
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(ended, 0);
}

TEST_F(MainWindowTest, F1BringsBackAMinimisedAboutBoxRestoredAndActive) {
    start();
    press_key(Qt::Key_F1);
    QPointer<frmAbout> box = form->about_box();
    ASSERT_NE(box, nullptr);
    box->setWindowState(Qt::WindowMinimized);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    press_key(Qt::Key_F1);
    EXPECT_EQ(form->about_box(), box) << "the same box";
    EXPECT_FALSE(box->isMinimized());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(box.data()));
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// Closing the window unloads the chooser, then the About box, then plays the closing
// animation and ends; Exit plays the animation and ends at once, unloading nothing.
TEST_F(MainWindowTest, ClosingAndExitRunTheirStepsInOrder) {
    enum class Act { Close, CtrlQ, ExitItem };
    struct Case {
        const char* name;
        bool open_chooser_and_about;
        Act act;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"closing with the chooser and the About box open",
         true,
         Act::Close,
         {"chooser unloaded", "About box unloaded", "animate 0x10010 chooser:no about:no", "end 0"}},
        {"closing with only the hidden chooser loaded",
         false,
         Act::Close,
         {"chooser unloaded", "animate 0x10010 chooser:no about:no", "end 0"}},
        {"Ctrl+Q with the chooser and the About box open",
         true,
         Act::CtrlQ,
         {"animate 0x10010 chooser:yes about:yes", "end 0"}},
        {"Exit from the menu", false, Act::ExitItem, {"animate 0x10010 chooser:yes about:no", "end 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        ASSERT_EQ(steps, std::vector<std::string>{"animate 0x20010 chooser:no about:no"})
            << "start-up opens the window before the chooser exists";
        if (c.open_chooser_and_about) {
            press_key(Qt::Key_F3);
            ASSERT_TRUE(form->chooser()->isVisible());
            form->activateWindow();
            press_key(Qt::Key_F1);
            ASSERT_NE(form->about_box(), nullptr);
            QObject::connect(form->about_box(), &QObject::destroyed, form.get(),
                             [this] { steps.push_back("About box unloaded"); });
            form->activateWindow();
        }
        QObject::connect(form->chooser(), &QObject::destroyed, form.get(),
                         [this] { steps.push_back("chooser unloaded"); });
        steps.clear();
        if (c.act == Act::Close) form->close();
        if (c.act == Act::CtrlQ) press_key(Qt::Key_Q, Qt::ControlModifier);
        if (c.act == Act::ExitItem) form->mnu_exit->trigger();
        EXPECT_EQ(steps, c.steps);
        EXPECT_FALSE(form->isVisible());
        form.reset();
        steps.clear();
    }
}

}  // namespace
}  // namespace kv::testing
