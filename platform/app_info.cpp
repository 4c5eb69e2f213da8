// The application object of the running program, and the one rule for joining paths.
#include "platform/app_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <vector>

namespace kv {

namespace {

// The native separator; paths as bytes and as text use the same one.
constexpr char kSeparator = '/';

template <typename Path>
Path trailing_separator(const Path& path) {
    return path.endsWith(kSeparator) ? path : path + kSeparator;
}

// What /proc/self/exe points to: the executable's path as its bytes, or empty.
QByteArray own_path() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // A full buffer may have cut the path short.
        if (std::size_t(n) < buffer.size()) return QByteArray(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

QByteArray folder_of_file(const QByteArray& file_path) {
    const qsizetype slash = file_path.lastIndexOf(kSeparator);
    if (slash < 0) return QByteArray(".");
    QByteArray folder = file_path.left(slash);
    // Slashes doubled before the name still leave one folder.
    while (folder.endsWith(kSeparator)) folder.chop(1);
    return folder.isEmpty() ? QByteArray(1, kSeparator) : folder;
}

AppInfo current_app() {
    QByteArray path = own_path();
    // Without /proc, Qt finds the program from its first argument, as text.
    if (path.isEmpty()) path = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray folder = folder_of_file(path);
    return AppInfo{QDir::toNativeSeparators(QFile::decodeName(folder)),
                   QString::fromUtf8(kAppTitle),
                   KV_VERSION_MAJOR,
                   KV_VERSION_MINOR,
                   KV_VERSION_PATCH,
                   folder};
}

QString with_trailing_separator(const QString& path) { return trailing_separator(path); }
QByteArray with_trailing_separator(const QByteArray& path) { return trailing_separator(path); }

QString join_path(const QString& folder, const QString& name) { return trailing_separator(folder) + name; }
QByteArray join_path(const QByteArray& folder, const QByteArray& name) { return trailing_separator(folder) + name; }

}  // namespace kv
