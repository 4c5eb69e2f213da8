// Popup menus on the screen.
#include "platform/popup.h"

#include <QMenu>
#include <QMouseEvent>

namespace kv {

namespace {

// Qt chooses an item with any button; a popup here chooses with the left one only.
class LeftButtonOnly final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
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
