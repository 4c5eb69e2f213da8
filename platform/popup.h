// Popup menus: a window's menu opened at the cursor.
#pragma once

#include <QPoint>

class QMenu;

namespace kv {

class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    // Opens the menu with its left edge at the screen point and returns when it has
    // closed; an item is chosen by the left button only.
    virtual void popup(QMenu& menu, const QPoint& global_pos) = 0;
};

class ScreenPopupMenus final : public PopupMenus {
public:
    void popup(QMenu& menu, const QPoint& global_pos) override;
};

}  // namespace kv
