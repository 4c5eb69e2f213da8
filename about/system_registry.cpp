// Filling the running game's registry from the programs installed on this desktop.
#include "about/system_registry.h"

#include <QStandardPaths>

#include "about/registry.h"
#include "about/texts.h"

namespace kv {

void fill_system_registry(RegistryStore& store, const QStringList& search_paths) {
    for (const char* name : kSystemInformationPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromUtf8(name), search_paths);
        if (path.isEmpty()) continue;
        store.set_text(HKEY_LOCAL_MACHINE, about_texts::kSysInfoKey, about_texts::kSysInfoValue, path.toStdString());
        return;
    }
}

}  // namespace kv
