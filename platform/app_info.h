// The application object: the program's folder, title and version; and how paths join.
#pragma once

#include <QByteArray>
#include <QString>

namespace kv {

struct AppInfo {
    QString Path;  // the running executable's folder, native separators, no trailing one but at the root
    QString Title;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    QByteArray PathBytes{};  // the same folder as the bytes that name it on disk
};

// What the running program is: its folder comes from the bytes of the executable's own path,
// which need not be UTF-8.
AppInfo current_app();

// The folder that holds the file: no trailing separator, but at the root.
QByteArray folder_of_file(const QByteArray& file_path);

// The application title, also the title of a message box given none.
inline constexpr char kAppTitle[] = "Kvadrelo";

// One native separator stands between a folder and a name, never two: it is appended
// unless the path already ends in one.
QString with_trailing_separator(const QString& path);
QByteArray with_trailing_separator(const QByteArray& path);

// The folder, then the name, with one separator between them.
QString join_path(const QString& folder, const QString& name);
QByteArray join_path(const QByteArray& folder, const QByteArray& name);

}  // namespace kv
