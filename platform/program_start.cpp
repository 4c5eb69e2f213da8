// Starting programs and testing files on the system.
#include "platform/program_start.h"

#include <QFileInfo>
#include <QProcess>

namespace kv {

// The detached program outlives the local QProcess, which is still needed after a failed start for
// its error text.
void SystemPrograms::start(const QString& path) {
    QProcess process;
    process.setProgram(path);
    process.setArguments({});
    if (!process.startDetached())
        throw ProgramStartError(
            qUtf8Printable(QStringLiteral("cannot start \"%1\": %2").arg(path, process.errorString())));
}

// Symbolic links are followed: a link to a file counts, a dangling one does not.
bool SystemPrograms::file_exists(const QString& path) const {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

}  // namespace kv
