// The application object of the running program.
#include "platform/app_info.h"

#include <QCoreApplication>
#include <QDir>

namespace kv {

AppInfo current_app() {
    return AppInfo{QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), QString::fromUtf8(kAppTitle),
                   KV_VERSION_MAJOR, KV_VERSION_MINOR, KV_VERSION_PATCH};
}

QString with_trailing_separator(const QString& path) {
    return path.endsWith(QDir::separator()) ? path : path + QDir::separator();
}

}  // namespace kv
