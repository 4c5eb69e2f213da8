// The drives the picture chooser offers: mounted file systems that hold files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {

class Drives {
public:
    virtual ~Drives() = default;
    // Each drive's text is its mount path; sorted, pseudo file systems left out.
    virtual QStringList volumes() const = 0;
    // The folder the program runs in, as the bytes that name it on disk.
    virtual QByteArray current_folder() const = 0;
};

// The machine's own mounts and the process's current folder.
class MountedDrives final : public Drives {
public:
    QStringList volumes() const override;
    QByteArray current_folder() const override;
};

// The drive whose mount path is the longest one at or above the folder; empty when none is.
QString drive_holding(const QStringList& volumes, const QByteArray& folder);

}  // namespace kv
