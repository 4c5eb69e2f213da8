// The chooser's command buttons on the keyboard: Enter and Space press the focused one, Esc does nothing.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "fakes.h"
#include "game/form2.h"
#include "game/texts.h"
#include "platform/file_lists.h"

namespace kv::testing {
namespace {

// Presses keys on the chooser's two buttons and reads the outcome from the window's visibility,
// the status label and the picture on tile 1. The fixture saves a second picture, opens the
// chooser by triggering sel_imag and waits until it is active; a test then selects a file if it
// needs one, focuses a button and sends the key. The label carries the time of loading, so the
// test's clock shows whether a load took place and when.
QString u8(const char* text) { return QString::fromUtf8(text); }

enum class Button { Close, Load };

struct ButtonCase {
    const char* name;
    Button focused;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool file_selected;
    bool hides;
    bool loads;
};

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

// The chooser open over the program's folder, which holds, besides girl.jpg, a second picture
// with the blocks in reverse.
class ChooserKeys : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the second file.
        ASSERT_TRUE(blocks_picture().mirrored(true, true).save(folder.filePath("other.bmp"), "BMP"));
    }

    Form2& open_chooser() {
        start();
        form->sel_imag->trigger();
        Form2& chooser = *form->chooser();
        // Keyboard focus needs an active window, so this wait comes before a button is focused. It
        // is EXPECT because ASSERT returns without a value, and this function must return a
        // reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&chooser));
        return chooser;
    }

    void select_other(Form2& chooser) {
        const auto found = chooser.File1()->findItems(QStringLiteral("other.bmp"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        chooser.File1()->setCurrentItem(found.front());
    }

    QString loaded_at(int h, int m, int s) { return u8(texts::kChooserLoadedAt) + clock_text(QTime(h, m, s)); }
};

class ChooserButtons : public ChooserKeys, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ChooserButtons, EnterAndSpacePressTheFocusedButtonEscDoesNothing) {
    const ButtonCase& c = GetParam();
    Form2& chooser = open_chooser();
    if (c.file_selected) select_other(chooser);
    QPushButton* button = c.focused == Button::Close ? chooser.Command2() : chooser.Command1();
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);

    // keyClick sends both the press and the release, which suits both keys: a Qt button clicks on
    // Space only when the key goes up.
    QTest::keyClick(button, c.key, c.modifiers);

    EXPECT_EQ(chooser.isVisible(), !c.hides);
    EXPECT_EQ(chooser.Label2()->text(), c.loads ? loaded_at(10, 15, 40) : u8(texts::kChooserStatus));
    // The reversed picture's first cell is the default one's last.
    EXPECT_TRUE(near(centre_colour(tile(1).picture()), cell_colour(c.loads ? 15 : 0)));
    EXPECT_FALSE(chooser.Command1()->isDefault());
    EXPECT_FALSE(chooser.Command2()->isDefault());
    EXPECT_TRUE(boxes.shown.empty());
}

// With no file selected, Enter and Space on the load button change neither the status text nor the
// picture, and no box appears.
const ButtonCase kButtonCases[] = {
    {"enter_on_close", Button::Close, Qt::Key_Return, {}, false, true, false},
    {"keypad_enter_on_close", Button::Close, Qt::Key_Enter, Qt::KeypadModifier, false, true, false},
    {"space_on_close", Button::Close, Qt::Key_Space, {}, false, true, false},
    {"esc_on_close", Button::Close, Qt::Key_Escape, {}, false, false, false},
    {"enter_on_load", Button::Load, Qt::Key_Return, {}, true, false, true},
    {"keypad_enter_on_load", Button::Load, Qt::Key_Enter, Qt::KeypadModifier, true, false, true},
    {"space_on_load", Button::Load, Qt::Key_Space, {}, true, false, true},
    {"enter_on_load_with_no_file", Button::Load, Qt::Key_Return, {}, false, false, false},
    {"space_on_load_with_no_file", Button::Load, Qt::Key_Space, {}, false, false, false},
    {"esc_on_load", Button::Load, Qt::Key_Escape, {}, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Chooser, ChooserButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserKeys, EnterHeldDownOnTheLoadButtonLoadsOnce) {
    Form2& chooser = open_chooser();
    select_other(chooser);
    chooser.Command1()->setFocus();
    QTest::keyPress(chooser.Command1(), Qt::Key_Return);
    EXPECT_EQ(chooser.Label2()->text(), loaded_at(10, 15, 40)) << "the key going down presses";
    // The clock moves on so that a second load would show 10:15:45 and could be told from the
    // first.
    clock.time = clock.time.addSecs(5);
    // The last argument marks the event as an auto-repeat, the kind a held key produces.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QCoreApplication::sendEvent(chooser.Command1(), &repeat);
    QTest::keyRelease(chooser.Command1(), Qt::Key_Return);
    EXPECT_EQ(chooser.Label2()->text(), loaded_at(10, 15, 40)) << "loaded again while held";
}

}  // namespace
}  // namespace kv::testing
