// Mounted file systems as drives, without the kernel's pseudo file systems.
#include "platform/drives.h"

#include <QFile>
#include <QSet>
#include <QStorageInfo>

#include <unistd.h>

#include <cerrno>

#include <vector>

namespace kv {

namespace {

// Is the mount path the folder itself or one of the folders above it?
bool holds(const QByteArray& mount, const QByteArray& folder) {
    if (mount == "/") return folder.startsWith('/');
    return folder == mount || (folder.startsWith(mount) && folder.at(mount.size()) == '/');
}

bool is_pseudo(const QStorageInfo& volume) {
    static const QSet<QByteArray> pseudo_types = {
        "proc",  "sysfs",  "cgroup",    "cgroup2",    "devpts",      "devtmpfs", "securityfs", "debugfs",
        "tracefs", "pstore", "bpf",     "mqueue",     "hugetlbfs",   "configfs", "fusectl",    "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    const QString root = volume.rootPath();
    const auto under = [&](const char* top) {
        const QString t = QString::fromLatin1(top);
        return root == t || root.startsWith(t + u'/');
    };
    if (pseudo_types.contains(volume.fileSystemType())) return true;
    if (under("/proc") || under("/sys") || under("/dev")) return true;
    return volume.fileSystemType() == "tmpfs" && under("/run");
}

}  // namespace

QStringList MountedDrives::volumes() const {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A mount stacked on another shows once.
        if (!is_pseudo(volume) && !roots.contains(volume.rootPath())) roots << volume.rootPath();
    }
    roots.sort();
    return roots;
}

QByteArray MountedDrives::current_folder() const {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

QString drive_holding(const QStringList& volumes, const QByteArray& folder) {
    QString best;
    qsizetype best_length = -1;
    for (const QString& volume : volumes) {
        const QByteArray mount = QFile::encodeName(volume);
        if (mount.size() > best_length && holds(mount, folder)) {
            best = volume;
            best_length = mount.size();
        }
    }
    return best;
}

}  // namespace kv
