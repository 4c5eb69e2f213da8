// What the running game's registry holds: where this desktop's system-information program lies.
#pragma once

#include <QStringList>

namespace kv {

class RegistryStore;

// The programs that stand in for System Information, the one wanted most first.
inline constexpr const char* kSystemInformationPrograms[] = {"kinfocenter", "hardinfo2", "hardinfo"};

// Stores the full path of the first of those programs that is installed (searched for in
// search_paths, or on PATH when it is empty) as the System Information path, a text with its
// closing NUL. Stores nothing when none is installed.
void fill_system_registry(RegistryStore& store, const QStringList& search_paths = {});

}  // namespace kv
