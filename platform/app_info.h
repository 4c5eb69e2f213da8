// The application object: the program's folder, title and version.
#pragma once

#include <QString>

namespace kv {

struct AppInfo {
    QString Path;  // the running executable's folder, native separators, no trailing one but at the root
    QString Title;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};

// What the running program is: its folder comes from the executable's own path.
AppInfo current_app();

// The application title, also the title of a message box given none.
inline constexpr char kAppTitle[] = "Kvadrelo";

// Appends one native separator unless the path already ends in one.
QString with_trailing_separator(const QString& path);

}  // namespace kv
