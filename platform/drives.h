// The drives the picture chooser offers: mounted file systems that hold files.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <vector>

namespace kv {

class Drives {
public:
    virtual ~Drives() = default;
    // Each drive's mount path, as the bytes that name it on disk; sorted, each once, pseudo file
    // systems and mount points that are no folder left out.
    virtual QByteArrayList volumes() const = 0;
    // The folder the program runs in, as the bytes that name it on disk.
    virtual QByteArray current_folder() const = 0;
};

// The machine's own mounts and the process's current folder.
class MountedDrives final : public Drives {
public:
    QByteArrayList volumes() const override;
    QByteArray current_folder() const override;
};

// One entry of the mount table.
struct Mount {
    QByteArray path;  // the mount point, as on disk
    QByteArray type;  // the file system's type
};

// The drives among the mounts, as volumes() gives them. A mount point that is no folder (a
// file bound over another, as containers mount /etc/hosts) is no drive.
QByteArrayList drives_among(const std::vector<Mount>& mounts);

// The drive whose mount path is the longest one at or above the folder; empty when none is.
QByteArray drive_holding(const QByteArrayList& volumes, const QByteArray& folder);

}  // namespace kv
