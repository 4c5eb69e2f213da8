// The About box on the offscreen platform: its look, its keys and the System Information launcher.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

#include "about/frm_about.h"
#include "about/registry.h"
#include "about/texts.h"
#include "platform/message_box.h"
#include "platform/program_start.h"
#include "recording_seams.h"

namespace kv {
namespace {

using testing::RecordingBoxes;
using testing::RecordingPrograms;

// Opens the About box with recording message boxes, recording programs and a registry store that
// the test fills, then checks its looks, focus, keys and what System Info does. A test prepares
// the store and recorders, calls open(), sends clicks or keys, and reads back which paths were
// started or tested and which messages appeared. The box sits behind one QPointer that show_about
// receives on each opening, so that pointer tells whether the box is open or destroyed. Two tables
// drive the parameterised tests, one for keys and one for launch outcomes.
constexpr char kSysInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Its MSINFO value names a folder, to which the launcher adds MSINFO32.EXE; PATH under the key
// above names the program itself.
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";

class AboutTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the box goes while the recorders and the store
    // still exist. If the box was already deleted, the QPointer is null and the delete does
    // nothing.
    void TearDown() override { delete box.data(); }

    // May be called repeatedly in one test, as the same QPointer is passed each time. It waits for
    // activation because the keys sent later depend on focusWidget(), which needs an active
    // window.
    frmAbout& open() {
        frmAbout& shown = show_about(box, {boxes, programs, store, app});
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        return shown;
    }

    // The box is gone once the events that destroy it have run.
    bool unloaded() {
        // A deferred deletion waits for an event loop and none runs here, so it is delivered by
        // hand. The QPointer turns null by itself when the box is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return box.isNull();
    }

    // The key goes to whichever widget has the focus, not straight to target, so the box must be
    // active first, which open() sees to.
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        target->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    AppInfo app{QStringLiteral("/opt/kvadrelo"), QStringLiteral("Kvadrelo"), 1, 0, 0};
    RecordingBoxes boxes;
    RecordingPrograms programs;
    RegistryStore store;
    QPointer<frmAbout> box;
};

TEST_F(AboutTest, FirstOpeningLoadsTheTextsAndFocusesOk) {
    frmAbout& about = open();
    EXPECT_EQ(about.windowTitle(), "About Kvadrelo");
    EXPECT_EQ(about.lblTitle()->text(), "Kvadrelo");
    EXPECT_EQ(about.lblVersion()->text(), "Version 1.0.0");
    EXPECT_EQ(QApplication::focusWidget(), about.cmdOK());
    EXPECT_TRUE(about.cmdOK()->isDefault());

    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(about.parentWidget(), nullptr) << "no owner";
    EXPECT_EQ(about.windowType(), Qt::Tool) << "no taskbar button";
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "it cannot be resized";
    EXPECT_EQ(about.size(), QSize(382, 237));
    const QPoint screen = about.screen()->availableGeometry().topLeft();
    // geometry() leaves out the window frame, and the offset counts from the corner of the
    // available area, not of the whole screen.
    EXPECT_EQ(about.geometry().topLeft(), screen + QPoint(156, 129)) << "the client area, not centred";
    EXPECT_FALSE(about.windowIcon().isNull());
    EXPECT_EQ(about.picIcon()->pixmap().deviceIndependentSize(), QSizeF(48, 48));
    EXPECT_EQ(about.cmdSysInfo()->text(), "&System Info...");
}

TEST_F(AboutTest, OpeningAgainShowsTheSameBoxWithoutLoadingIt) {
    frmAbout* first = &open();
    // open() hands app over again, so a second load would turn the caption into About Renamed.
    app.Title = QStringLiteral("Renamed");
    EXPECT_EQ(&open(), first);
    EXPECT_EQ(first->windowTitle(), "About Kvadrelo") << "Load ran again";
    int boxes_open = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) boxes_open += qobject_cast<frmAbout*>(window) != nullptr;
    EXPECT_EQ(boxes_open, 1);
}

enum class Focus { Ok, SysInfo, Contact };

struct KeyCase {
    const char* name;
    Focus focus;
    Qt::Key key;  // Qt::Key_unknown: a mouse click on the focused button
    Qt::KeyboardModifiers modifiers;
    bool closes;  // else System Info is pressed and the box stays
};

// Escape closes the box from either button, while Enter presses System Info when that has the
// focus and OK when the contact field has it. Keypad Enter is a key of its own in Qt, hence its
// own rows.
const KeyCase kKeyCases[] = {
    {"ClickOnOk", Focus::Ok, Qt::Key_unknown, {}, true},
    {"EnterOnOk", Focus::Ok, Qt::Key_Return, {}, true},
    {"EscOnOk", Focus::Ok, Qt::Key_Escape, {}, true},
    {"EscOnSystemInfo", Focus::SysInfo, Qt::Key_Escape, {}, true},
    {"EnterOnContact", Focus::Contact, Qt::Key_Return, {}, true},
    {"ClickOnSystemInfo", Focus::SysInfo, Qt::Key_unknown, {}, false},
    {"EnterOnSystemInfo", Focus::SysInfo, Qt::Key_Return, {}, false},
    {"AltSOnOk", Focus::Ok, Qt::Key_S, Qt::AltModifier, false},
    {"KeypadEnterOnOk", Focus::Ok, Qt::Key_Enter, Qt::KeypadModifier, true},
    {"SpaceOnOk", Focus::Ok, Qt::Key_Space, {}, true},
    {"KeypadEnterOnSystemInfo", Focus::SysInfo, Qt::Key_Enter, Qt::KeypadModifier, false},
    {"SpaceOnSystemInfo", Focus::SysInfo, Qt::Key_Space, {}, false},
};

class AboutKeyTest : public AboutTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AboutKeyTest, OkClosesTheBoxSystemInfoStartsTheProgram) {
    const KeyCase& c = GetParam();
    store.set_text(HKEY_LOCAL_MACHINE, kSysInfoKey, "PATH", "/usr/bin/kinfocenter");
    frmAbout& about = open();
    QWidget* target = c.focus == Focus::Ok        ? static_cast<QWidget*>(about.cmdOK())
                      : c.focus == Focus::SysInfo ? static_cast<QWidget*>(about.cmdSysInfo())
                                                  : about.Text1();
    // The spy must exist before the input is sent, because a click made during that call would
    // otherwise go uncounted.
    QSignalSpy sys_info_clicks(about.cmdSysInfo(), &QAbstractButton::clicked);
    if (c.key == Qt::Key_unknown) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else {
        press(target, c.key, c.modifiers);
    }
    // An access key shows the button pressed for a moment before it clicks.
    if (!c.closes && sys_info_clicks.isEmpty()) {
        // wait() looks for a new click only, so calling it after the click has arrived would run
        // into its time limit and return false.
        EXPECT_TRUE(sys_info_clicks.wait());
    }

    if (c.closes) {
        EXPECT_TRUE(programs.started.isEmpty());
        // Once this holds, about and target refer to a deleted box and must not be used. The
        // pointer has to be null before the next open(), or there would be no new box to check.
        EXPECT_TRUE(unloaded());
        // The next Help, About builds the box again and loads it afresh.
        app.Title = QStringLiteral("Kvadrelo 2");
        EXPECT_EQ(open().windowTitle(), "About Kvadrelo 2");
    } else {
        EXPECT_EQ(programs.started, QStringList{"/usr/bin/kinfocenter"});
        EXPECT_TRUE(about.isVisible());
        // Delivering the deferred deletes here also catches a box that is still visible but
        // already due to be deleted.
        EXPECT_FALSE(unloaded());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, AboutKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutTest, OpeningAMinimisedBoxRestoresRaisesAndActivatesIt) {
    frmAbout* first = &open();
    first->setWindowState(Qt::WindowMinimized);
    // Stops here if minimising had no effect, since the checks after it would then prove nothing.
    ASSERT_TRUE(first->isMinimized());
    frmAbout& again = open();
    EXPECT_EQ(&again, first);
    EXPECT_FALSE(again.isMinimized());
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &again);
}

// A real message box takes the focus, and as it closes the window system may give it to
// another window, the main one say.
TEST_F(AboutTest, AfterTheUnavailableMessageTheFocusIsBackOnTheBox) {
    struct Case {
        const char* name;
        Focus focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"SpaceOnSystemInfo", Focus::SysInfo, Qt::Key_Space, {}},
        {"EnterOnSystemInfo", Focus::SysInfo, Qt::Key_Return, {}},
        {"AltSOnOk", Focus::Ok, Qt::Key_S, Qt::AltModifier},
    };
    QWidget elsewhere;
    elsewhere.setGeometry(600, 400, 100, 100);
    // Plays the other window from the comment above: it becomes active while the message is open,
    // so the focus has really left the About box.
    boxes.while_open = [&] {
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box stays open through the rounds, and the list is emptied for each; otherwise the
        // wait below would end at once on the previous round's message.
        boxes.shown.clear();
        frmAbout& about = open();
        QWidget* target = c.focus == Focus::Ok ? static_cast<QWidget*>(about.cmdOK()) : about.cmdSysInfo();
        press(target, c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); })) << "an access key clicks a moment later";
        EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
        // In the AltSOnOk round this is the OK button: the access key presses System Info without
        // moving the focus there.
        EXPECT_EQ(QApplication::focusWidget(), target);
        elsewhere.hide();
    }
}

TEST_F(AboutTest, TabGoesRoundTheButtonsAndTheContactAddress) {
    frmAbout& about = open();
    // A new box starts with the focus on OK. Four presses for three stops show that the round
    // closes: System Info, contact, OK, System Info.
    const std::vector<QWidget*> round = {about.cmdSysInfo(), about.Text1(), about.cmdOK(), about.cmdSysInfo()};
    for (QWidget* expected : round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
}

// started holds each path handed over for starting, also one that then fails; tested holds the
// paths whose existence was asked about. Both are compared whole, so an extra or reordered call
// fails the case.
struct LaunchCase {
    const char* name;
    std::function<void(RegistryStore&, RecordingPrograms&)> prepare;
    QStringList started;
    QStringList tested;
    bool unavailable;
};

// PATH comes first and is started without a test; the MSINFO folder matters only when PATH is
// absent, and its program must exist before it is started.
const LaunchCase kLaunchCases[] = {
    {"FirstValueIsStartedUntested",
     [](RegistryStore& s, RecordingPrograms&) {
         s.set_text(HKEY_LOCAL_MACHINE, kSysInfoKey, "PATH", "/usr/bin/kinfocenter");
     },
     {"/usr/bin/kinfocenter"},
     {},
     false},
    {"FirstValueFailingToStartIsReportedAlone",
     [](RegistryStore& s, RecordingPrograms& p) {
         s.set_text(HKEY_LOCAL_MACHINE, kSysInfoKey, "PATH", "/usr/bin/gone");
         s.set_text(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", "/opt/info");
         // The second location is usable here, yet nothing in it is tested: a failed start goes
         // straight to the message.
         p.failing << "/usr/bin/gone";
         p.files << "/opt/info/MSINFO32.EXE";
     },
     {"/usr/bin/gone"},
     {},
     true},
    {"SecondValueFolderHoldingTheProgram",
     [](RegistryStore& s, RecordingPrograms& p) {
         s.set_text(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", "/opt/info");
         p.files << "/opt/info/MSINFO32.EXE";
     },
     {"/opt/info/MSINFO32.EXE"},
     {"/opt/info/MSINFO32.EXE"},
     false},
    {"SecondValueFolderEndingInSeparator",
     [](RegistryStore& s, RecordingPrograms& p) {
         // Only one separator ends up in the path: /opt/info/ and /opt/info lead to the same
         // program.
         s.set_text(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", "/opt/info/");
         p.files << "/opt/info/MSINFO32.EXE";
     },
     {"/opt/info/MSINFO32.EXE"},
     {"/opt/info/MSINFO32.EXE"},
     false},
    {"SecondValueProgramFailingToStart",
     [](RegistryStore& s, RecordingPrograms& p) {
         s.set_text(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", "/opt/info");
         p.files << "/opt/info/MSINFO32.EXE";
         p.failing << "/opt/info/MSINFO32.EXE";
     },
     {"/opt/info/MSINFO32.EXE"},
     {"/opt/info/MSINFO32.EXE"},
     true},
    {"SecondValueFolderLackingTheProgram",
     [](RegistryStore& s, RecordingPrograms&) { s.set_text(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", "/opt/info"); },
     {},
     {"/opt/info/MSINFO32.EXE"},
     true},
    {"BothValuesAbsent",
     [](RegistryStore& s, RecordingPrograms&) { s.add_key(HKEY_LOCAL_MACHINE, kSysInfoKey); },
     {},
     {},
     true},
    {"FirstValueOfAnUnconvertedTypeStartsNothing",
     [](RegistryStore& s, RecordingPrograms& p) {
         // The reader succeeds on this type without converting it, so the first value counts as
         // found and the usable folder is not tested.
         s.set_value(HKEY_LOCAL_MACHINE, kSysInfoKey, "PATH", {REG_EXPAND_SZ, {'/', 'x', 0}});
         s.set_text(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", "/opt/info");
         p.files << "/opt/info/MSINFO32.EXE";
     },
     {""},
     {},
     true},
    {"FirstValueWithNoBytesIsReported",
     [](RegistryStore& s, RecordingPrograms& p) {
         // The reader throws on text without bytes; that ends in the message, again without trying
         // the folder.
         s.set_value(HKEY_LOCAL_MACHINE, kSysInfoKey, "PATH", {REG_SZ, {}});
         s.set_text(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", "/opt/info");
         p.files << "/opt/info/MSINFO32.EXE";
     },
     {},
     {},
     true},
};

class AboutLaunchTest : public AboutTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(AboutLaunchTest, StartsTheProgramOrSaysItIsUnavailable) {
    const LaunchCase& c = GetParam();
    c.prepare(store, programs);
    frmAbout& about = open();
    // click() emits its signal before it returns, so the lists can be checked at once, with no
    // wait as for the access key.
    about.cmdSysInfo()->click();

    EXPECT_EQ(programs.started, c.started);
    EXPECT_EQ(programs.tested, c.tested);
    ASSERT_EQ(boxes.shown.size(), c.unavailable ? 1u : 0u);
    if (c.unavailable) {
        EXPECT_EQ(boxes.shown[0].text, "System Information Is Unavailable At This Time");
        EXPECT_EQ(boxes.shown[0].code, 0) << "OK only, no icon";
        EXPECT_EQ(boxes.shown[0].title, "Kvadrelo");
    }
    EXPECT_TRUE(about.isVisible()) << "the box stays open, whatever the outcome";
}

INSTANTIATE_TEST_SUITE_P(Launches, AboutLaunchTest, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutTest, EveryControlKeepsToItsOwnPlaceAndItsTextFits) {
    frmAbout& about = open();
    const std::vector<QWidget*> controls = {about.picIcon(),        about.lblTitle(), about.lblVersion(),
                                            about.lblDescription(), about.Label1(),   about.Text1(),
                                            about.lblDisclaimer(),  about.cmdOK(),    about.cmdSysInfo()};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(about.rect().contains(controls[i]->geometry())) << i;
        // Starting at i + 1 compares each pair once: nine controls give 36 pairs.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << i << " overlaps " << j;
    }
    for (QLabel* label :
         {about.lblTitle(), about.lblVersion(), about.lblDescription(), about.Label1(), about.lblDisclaimer()}) {
        // Wrapped text that is too long grows past the label's height, and a single long word past
        // its width, so both are compared.
        const QRect needed = label->fontMetrics().boundingRect(label->rect(), Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width()) << label->text().toStdString();
        EXPECT_LE(needed.height(), label->height()) << label->text().toStdString();
    }
    QLineEdit& contact = *about.Text1();
    EXPECT_LE(contact.fontMetrics().horizontalAdvance(contact.text()) + 4, contact.width());
    EXPECT_EQ(contact.text(), QString::fromUtf8(about_texts::kContactAddress));
    EXPECT_EQ(about.font().pixelSize(), 11) << "every text fits at the size the fitting starts from";
}

TEST_F(AboutTest, ContactIsReadOnlyBlueOnTheMenuColourUnderAnEtchedSeparator) {
    frmAbout& about = open();
    QLineEdit& contact = *about.Text1();
    EXPECT_TRUE(contact.isReadOnly());
    EXPECT_FALSE(contact.hasFrame());
    EXPECT_EQ(contact.palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(contact.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));

    const QImage drawn = about.grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    // Turns layout coordinates into image pixels: at a ratio of 2, at(200, 163) reads pixel (400,
    // 326).
    const auto at = [&](int x, int y) { return drawn.pixelColor(int(x * ratio), int(y * ratio)); };
    EXPECT_EQ(at(200, 163), QColor(0x80, 0x80, 0x80)) << "Line1(1) in front";
    EXPECT_EQ(at(200, 164), QColor(Qt::white)) << "Line1(0), two pixels wide";
    EXPECT_EQ(at(200, 165), QColor(Qt::white));
    // At 15 twips to a pixel, 90 twips is x = 6, 105 is x = 7 and 5654 falls just short of 377, so
    // column 6 is grey without white and column 377 lies past the end.
    EXPECT_EQ(at(6, 163), QColor(0x80, 0x80, 0x80)) << "grey starts at 90 twips";
    EXPECT_NE(at(6, 164), QColor(Qt::white)) << "white starts at 105 twips";
    EXPECT_NE(at(377, 163), QColor(0x80, 0x80, 0x80)) << "both end at 5654 twips";
}

}  // namespace
}  // namespace kv
