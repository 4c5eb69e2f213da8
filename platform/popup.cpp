// Popup menus on the screen.
#include "platform/popup.h"

#include <QMenu>
#include <QMouseEvent>

namespace kv {

namespace {

// Qt chooses an item with any button; a popup here chooses with the left one only. A press
// of any button outside the menu still closes it, as Qt does.
class LeftButtonOnly final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* menu = static_cast<QWidget*>(watched);
            const bool inside = menu->rect().contains(mouse->position().toPoint());
            if (mouse->button() != Qt::LeftButton && (inside || event->type() == QEvent::MouseButtonRelease))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ScreenPopupMenus::popup(QMenu& menu, const QPoint& global_pos) {
    LeftButtonOnly filter;
    menu.installEventFilter(&filter);
    menu.exec(global_pos);
    menu.removeEventFilter(&filter);
}

}  // namespace kv
