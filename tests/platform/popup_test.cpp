// A popup menu on the offscreen platform: which button chooses an item, and what closes it.
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
// Mouse events go through the window system, so the popup's grab of the mouse is Qt's own.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>
#include <QTest>

#include "platform/popup.h"

namespace kv {
namespace {

struct ClickCase {
    const char* name;
    Qt::MouseButton button;
    bool on_item;  // else well outside the menu
    bool closes;
    bool chooses;
};

const ClickCase kClickCases[] = {
    {"LeftOutsideCloses", Qt::LeftButton, false, true, false},
    {"RightOutsideCloses", Qt::RightButton, false, true, false},
    {"MiddleOutsideCloses", Qt::MiddleButton, false, true, false},
    {"LeftOnAnItemChoosesIt", Qt::LeftButton, true, true, true},
    {"RightOnAnItemChoosesNothing", Qt::RightButton, true, false, false},
    {"MiddleOnAnItemChoosesNothing", Qt::MiddleButton, true, false, false},
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class PopupClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(PopupClick, OnlyTheLeftButtonChoosesAnyButtonOutsideCloses) {
    const ClickCase& c = GetParam();
    QMenu menu;
    QAction* start = menu.addAction(QStringLiteral("Start"));
    menu.addAction(QStringLiteral("Exit"));
    QSignalSpy chosen(start, &QAction::triggered);
    bool was_open = false;
    bool still_open = false;
    // The popup runs its own event loop; the click comes while it is open.
    QTimer::singleShot(0, &menu, [&] {
        was_open = QTest::qWaitForWindowExposed(&menu);
        const QPoint at = c.on_item ? menu.actionGeometry(start).center() : QPoint(menu.width() + 80, -60);
        QTest::mouseMove(&menu, at);
        QTest::mouseClick(&menu, c.button, {}, at);
        still_open = menu.isVisible();
        if (still_open) menu.close();
    });
    ScreenPopupMenus().popup(menu, QPoint(200, 200));

    EXPECT_TRUE(was_open);
    EXPECT_EQ(still_open, !c.closes);
    EXPECT_EQ(chosen.count(), c.chooses ? 1 : 0);
    EXPECT_FALSE(menu.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PopupClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
