// Mounted file systems as drives, without the kernel's pseudo file systems.
#include "platform/drives.h"

#include <QSet>

#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <vector>

namespace kv {

namespace {

// Is the mount path the folder itself or one of the folders above it?
bool holds(const QByteArray& mount, const QByteArray& folder) {
    if (mount == "/") return folder.startsWith('/');
    return folder == mount || (folder.startsWith(mount) && folder.at(mount.size()) == '/');
}

bool is_pseudo(const Mount& mount) {
    static const QSet<QByteArray> pseudo_types = {
        "proc",        "sysfs",    "cgroup",     "cgroup2", "devpts",    "devtmpfs",        "securityfs", "debugfs",
        "tracefs",     "pstore",   "bpf",        "mqueue",  "hugetlbfs", "configfs",        "fusectl",    "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",    "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    const auto under = [&](const QByteArray& top) { return holds(top, mount.path); };
    if (pseudo_types.contains(mount.type)) return true;
    if (under("/proc") || under("/sys") || under("/dev")) return true;
    return mount.type == "tmpfs" && under("/run");
}

// A file system of no size holds no files.
bool holds_files(const QByteArray& path) {
    struct statvfs sizes;
    return ::statvfs(path.constData(), &sizes) == 0 && sizes.f_blocks > 0;
}

bool is_folder(const QByteArray& path) {
    struct stat status;
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

QByteArrayList drives_among(const std::vector<Mount>& mounts) {
    QByteArrayList drives;
    for (const Mount& mount : mounts) {
        // A mount stacked on another shows once.
        if (is_pseudo(mount) || drives.contains(mount.path)) continue;
        if (is_folder(mount.path) && holds_files(mount.path)) drives << mount.path;
    }
    std::sort(drives.begin(), drives.end());
    return drives;
}

QByteArrayList MountedDrives::volumes() const {
    // Read by bytes: a mount path need not be UTF-8.
    std::vector<Mount> mounts;
    if (FILE* table = ::setmntent("/proc/self/mounts", "r")) {
        while (const mntent* entry = ::getmntent(table)) mounts.push_back({entry->mnt_dir, entry->mnt_type});
        ::endmntent(table);
    }
    return drives_among(mounts);
}

QByteArray MountedDrives::current_folder() const {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

QByteArray drive_holding(const QByteArrayList& volumes, const QByteArray& folder) {
    QByteArray best;
    qsizetype best_length = -1;
    for (const QByteArray& mount : volumes) {
        if (mount.size() > best_length && holds(mount, folder)) {
            best = mount;
            best_length = mount.size();
        }
    }
    return best;
}

}  // namespace kv
