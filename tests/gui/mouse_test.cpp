// The main window's own mouse: pressing, dragging the window and the popup menu; the manual.
#include <QAction>
#include <QMouseEvent>

#include "fakes.h"
#include "game/texts.h"

namespace kv::testing {
namespace {

// Sends mouse and key events to the main window's client area and checks what follows: the
// window's position, the stored press point, the popups and the message boxes. A test first calls
// start_at to bring the window to a stage, because the stage decides whether a control or the
// window itself takes a press at a given spot. The parameterised tests name their spots with
// Where, which point() turns into pixels. Popups and boxes are read back from the records
// popups.shown and boxes.shown.
QString u8(const char* text) { return QString::fromUtf8(text); }

// What lies at a spot changes with the stage: Tile1 is an enabled tile in play but part of the
// board after a win, and LastCell is a hidden tile before a game and the gap during one.
enum class Where { Margin, BetweenCells, Tile1, ClockLabel, LastCell };

QPoint point(Where where) {
    switch (where) {
        case Where::Margin:
            return {10, 200};
        case Where::BetweenCells:
            return {103, 60};  // the pixel between tiles 1 and 2
        case Where::Tile1:
            return {60, 60};
        case Where::ClockLabel:
            return {30, 5};
        case Where::LastCell:
            return {280, 280};
    }
    // Each enumerator returns above, so this point, (0, 0), is reached only by a value outside the
    // enumeration.
    return {};
}

class MouseTest : public MainWindowTest {
protected:
    QWidget* surface() { return form->client_area(); }

    // A raw event straight at the client area, for positions QTest cannot give.
    void send(QEvent::Type type, QPointF px, Qt::MouseButton button, Qt::MouseButtons held) {
        // The global position is derived from the local one so that the two agree. The button is
        // the one that caused the event, NoButton for a move, while held gives the buttons down
        // once it has happened.
        QMouseEvent event(type, px, surface()->mapToGlobal(px), button, held, {});
        QCoreApplication::sendEvent(surface(), &event);
    }
};

struct DragCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    Stage stage;
    Where from;
    std::vector<Qt::MouseButton> buttons;  // pressed in turn and held while moving
    bool moves;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's own.
class Dragging : public MouseTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Dragging, MovesTheWindowOnlyWithTheLeftButtonAloneFromWhereTheWindowTookThePress) {
    const DragCase& c = GetParam();
    start_at(c.stage);
    const QPoint from = point(c.from);
    for (const Qt::MouseButton button : c.buttons) QTest::mousePress(surface(), button, {}, from);
    // Read after the presses, so the difference below holds only what the move did.
    const QPoint before = form->frameGeometry().topLeft();
    // From the margin this goes from (10, 200) to (30, 210), and the window must follow by (20,
    // 10).
    QTest::mouseMove(surface(), from + QPoint(20, 10));
    const QPoint moved = form->frameGeometry().topLeft() - before;
    EXPECT_EQ(moved, c.moves ? QPoint(20, 10) : QPoint(0, 0));
    // The pressed point is under the cursor again, so a move there changes nothing.
    QTest::mouseMove(surface(), from);
    EXPECT_EQ(form->frameGeometry().topLeft() - before, moved);
    // Lets go of each pressed button, so none is still down when the next case starts.
    for (const Qt::MouseButton button : c.buttons) QTest::mouseRelease(surface(), button, {}, from);
}

// The first five cases press where the window itself takes the press, the next three where a
// control does. The last three stay on the margin and change only the buttons, so the place cannot
// be why they fail to drag.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Dragging,
    ::testing::Values(
        DragCase{"margin", Stage::BeforeAGame, Where::Margin, {Qt::LeftButton}, true},
        DragCase{"between_cells", Stage::Playing, Where::BetweenCells, {Qt::LeftButton}, true},
        DragCase{"the_hidden_last_tile_before_a_game", Stage::BeforeAGame, Where::LastCell, {Qt::LeftButton}, true},
        DragCase{"the_gap_during_a_game", Stage::Playing, Where::LastCell, {Qt::LeftButton}, true},
        DragCase{"the_board_after_a_win", Stage::Won, Where::Tile1, {Qt::LeftButton}, true},
        DragCase{"an_enabled_tile", Stage::Playing, Where::Tile1, {Qt::LeftButton}, false},
        DragCase{"an_enabled_tile_before_a_game", Stage::BeforeAGame, Where::Tile1, {Qt::LeftButton}, false},
        DragCase{"the_clock", Stage::BeforeAGame, Where::ClockLabel, {Qt::LeftButton}, false},
        DragCase{"right_button", Stage::BeforeAGame, Where::Margin, {Qt::RightButton}, false},
        DragCase{"middle_button", Stage::BeforeAGame, Where::Margin, {Qt::MiddleButton}, false},
        DragCase{"left_and_right", Stage::BeforeAGame, Where::Margin, {Qt::LeftButton, Qt::RightButton}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PopupCase {
    const char* name;
    Stage stage;
    // Kept apart from the release point because the place of the press decides: margin to tile
    // opens the menu, tile to margin does not.
    Where pressed;
    Where released;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool opens;
};

void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.name; }

class PopupMenu : public MouseTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupMenu, OpensWhenTheWindowTookTheRightButtonsPressAndRelease) {
    const PopupCase& c = GetParam();
    start_at(c.stage);
    QTest::mousePress(surface(), c.button, c.modifiers, point(c.pressed));
    QTest::mouseMove(surface(), point(c.released));
    QTest::mouseRelease(surface(), c.button, c.modifiers, point(c.released));
    // Stops the test on a wrong count, since shown[0] is read below; a menu opened twice fails as
    // well.
    ASSERT_EQ(popups.shown.size(), c.opens ? 1u : 0u);
    if (!c.opens) return;
    EXPECT_EQ(popups.shown[0].menu, form->mnu_opt);
    // Only a game in play offers a restart; after a win the item is the start one again, as before
    // a game.
    const QString start = u8(c.stage == Stage::Playing ? texts::kMenuRestart : texts::kMenuStart);
    EXPECT_EQ(popups.shown[0].items, (QStringList{start, u8(texts::kMenuChangePicture), "-", u8(texts::kMenuExit)}));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, PopupMenu,
    ::testing::Values(
        PopupCase{
            "right_click_on_a_margin", Stage::BeforeAGame, Where::Margin, Where::Margin, Qt::RightButton, {}, true},
        PopupCase{"shows_restart_during_a_game",
                  Stage::Playing,
                  Where::BetweenCells,
                  Where::BetweenCells,
                  Qt::RightButton,
                  {},
                  true},
        PopupCase{"with_shift_ctrl_and_alt", Stage::BeforeAGame, Where::Margin, Where::Margin, Qt::RightButton,
                  Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, true},
        PopupCase{"pressed_on_a_margin_released_over_a_tile",
                  Stage::Playing,
                  Where::Margin,
                  Where::Tile1,
                  Qt::RightButton,
                  {},
                  true},
        PopupCase{"pressed_on_a_tile_released_over_a_margin",
                  Stage::Playing,
                  Where::Tile1,
                  Where::Margin,
                  Qt::RightButton,
                  {},
                  false},
        PopupCase{"on_the_board_after_a_win", Stage::Won, Where::Tile1, Where::Tile1, Qt::RightButton, {}, true},
        PopupCase{"on_the_clock", Stage::BeforeAGame, Where::ClockLabel, Where::ClockLabel, Qt::RightButton, {}, false},
        PopupCase{"left_button", Stage::BeforeAGame, Where::Margin, Where::Margin, Qt::LeftButton, {}, false},
        PopupCase{"middle_button", Stage::BeforeAGame, Where::Margin, Where::Margin, Qt::MiddleButton, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, RightReleaseOpensThePopupWhileTheLeftButtonIsStillHeld) {
    start_at(Stage::BeforeAGame);
    QTest::mousePress(surface(), Qt::LeftButton, {}, point(Where::Margin));
    QTest::mousePress(surface(), Qt::RightButton, {}, point(Where::Margin));
    QTest::mouseRelease(surface(), Qt::RightButton, {}, point(Where::Margin));
    // Unlike a drag, which a second button stops, the popup needs only the right button's own
    // press and release.
    EXPECT_EQ(popups.shown.size(), 1u);
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, point(Where::Margin));
}

TEST_F(MouseTest, ChoosingStartFromThePopupStartsAGame) {
    start_at(Stage::BeforeAGame);
    QTest::mouseClick(surface(), Qt::RightButton, {}, point(Where::Margin));
    ASSERT_EQ(popups.shown.size(), 1u);
    // The start item comes first in the menu, and trigger() acts as if the user had chosen it.
    popups.shown[0].menu->actions().front()->trigger();
    EXPECT_TRUE(form->game().started());
}

TEST_F(MouseTest, PressPointsRoundHalvesToEvenAndAPointOutOfRangeKeepsTheLast) {
    start_at(Stage::BeforeAGame);
    // The position is in pixels and the expected point in twips, 15 to the pixel.
    struct Press {
        QPointF px;
        int drag_x;
        int drag_y;
    };
    // The order matters, as the third row expects the second row's point. Its y alone would fit, 5
    // * 15 = 75, yet 150 stays: a point is stored whole or not at all. Rounding halves up would
    // give 23 for 22.5, and rounding them away from zero -1 for -0.5.
    const Press presses[] = {
        {{0.5, 1.5}, 8, 22},        // 7.5 and 22.5 twips
        {{2.5, 10.0}, 38, 150},     // 37.5 twips
        {{3000.0, 5.0}, 38, 150},   // 45,000 twips do not fit: the last point stays
        {{-0.5 / 15, 4.0}, 0, 60},  // -0.5 twips
    };
    for (const Press& p : presses) {
        // A right press stores its point just as a left one does, and starts no drag.
        send(QEvent::MouseButtonPress, p.px, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, p.px, Qt::LeftButton, Qt::NoButton);  // no popup for a left release
        EXPECT_EQ(form->drag_x(), p.drag_x) << p.px.x();
        EXPECT_EQ(form->drag_y(), p.drag_y) << p.px.y();
    }
}

struct ControlCase {
    const char* name;
    Stage stage;
    Where where;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class PressOnAControl : public MouseTest, public ::testing::WithParamInterface<ControlCase> {};

// Only a press that the window itself takes may change the stored point; one on a tile or the
// clock must not.
TEST_P(PressOnAControl, LeavesTheStoredPointAsItWasForEveryButton) {
    const ControlCase& c = GetParam();
    start_at(c.stage);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        // Gives each button the same known point to start from: (10, 200) pixels is (150, 3000)
        // twips. A left click is used because it opens no popup, which the last check relies on.
        QTest::mouseClick(surface(), Qt::LeftButton, {}, point(Where::Margin));
        ASSERT_EQ(form->drag_x(), 150);
        ASSERT_EQ(form->drag_y(), 3000);
        // Had the window taken this press, the point would be (900, 900) for the tile or (450, 75)
        // for the clock.
        QTest::mousePress(surface(), button, {}, point(c.where));
        EXPECT_EQ(form->drag_x(), 150);
        EXPECT_EQ(form->drag_y(), 3000);
        QTest::mouseRelease(surface(), button, {}, point(c.where));
    }
    EXPECT_TRUE(popups.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, PressOnAControl,
                         ::testing::Values(ControlCase{"an_enabled_tile", Stage::Playing, Where::Tile1},
                                           ControlCase{"an_enabled_tile_before_a_game", Stage::BeforeAGame,
                                                       Where::Tile1},
                                           ControlCase{"the_clock", Stage::BeforeAGame, Where::ClockLabel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, ALeftMoveWithNoPressPlacesTheWindowByTheFirstStoredPoint) {
    start_at(Stage::BeforeAGame);
    const QPoint before = form->frameGeometry().topLeft();
    // The window moves by the cursor's position less the stored point, here (10, 4) - (0, 0),
    // though no press came first.
    send(QEvent::MouseMove, {10, 4}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(form->frameGeometry().topLeft() - before, QPoint(10, 4)) << "the stored point is (0, 0)";
}

TEST_F(MouseTest, TheManualShowsItsEightLinesAndChangesNoGame) {
    start_at(Stage::Playing);
    click_tile(15);
    // Read after the click, so the last check compares the board as the player left it.
    const int before = tile_at(4, 4);
    press_key(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Compared character for character: a lone \r ends every line, the last one too.
    EXPECT_EQ(
        boxes.shown[0].text,
        u8("Меню пользователя:\r"
           "1.  Опции\r"
           "1.1 Старт/Рестарт - нажмите для начало игры.\r"
           "1.2 Смена картинки - Чтобы сменить картинку, которую Вы пытаетесь собрать, выберите этот пункт меню.\r"
           "1.3 Выход - ебстественно для выхода из программы, нажмите и вы в эфире.\r"
           "2.  Помощь\r"
           "2.1 Руководство по эксплуатации - вы его сейчас смотрите\r"
           "2.2 О программе... - краткая информация о продукте\r"));
    EXPECT_EQ(boxes.shown[0].code, 64);
    EXPECT_EQ(boxes.shown[0].title, u8("Руководство пользователя"));
    // Opening the manual must neither end the game nor touch the board.
    EXPECT_TRUE(form->game().started());
    EXPECT_EQ(tile_at(4, 4), before);
}

}  // namespace
}  // namespace kv::testing
