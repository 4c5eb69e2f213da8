// The chooser's three lists as the Windows run time had them: drives, folders, picture files.
// Drives, folders and files are kept by the bytes that name them on disk, so names of any bytes
// list and open as they are; the text shown is those bytes read as UTF-8.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/app_info.h"

namespace kv {

class Drives;

// A folder that cannot be opened: missing, not a folder, or not readable.
class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One reading of a folder: the names of its subfolders and of its files as on disk,
// hidden ones (names beginning with ".") left out, in the order the folder gives them. The folder list and the file
// list share it, so a change of folder reads the folder once.
struct FolderListing {
    std::vector<QByteArray> folders;
    std::vector<QByteArray> files;
};

// Nothing when the folder cannot be opened.
std::optional<FolderListing> read_folder(const QByteArray& path);

// The drop-down list of drives. Each keeps its mount path's bytes beside the text it shows,
// those bytes read as UTF-8. The drives are asked for afresh each time the list opens, so a
// volume mounted since shows and one gone goes.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Shows the drive that holds the drives' current folder (the first drive when none does).
    explicit DriveList(const Drives& drives, QWidget* parent = nullptr);

    // The drive shown, as text and as on disk.
    QString drive() const { return currentText(); }
    QByteArray drive_bytes() const { return currentData().toByteArray(); }
    // Raises change() when that is another drive than the one shown.
    void setDrive(const QByteArray& drive);
    // Where the folder list goes for a drive: the current folder on its own drive, the mount path elsewhere.
    QByteArray folder_of(const QByteArray& drive) const;

    void showPopup() override;

signals:
    void change();

private:
    void fill(QByteArrayList volumes);

    const Drives& drives_;
    QByteArray current_drive_;
    QByteArray current_folder_;
};

// The folder list: the path from the root down, each level indented one step, then the
// current folder's subfolders one step further, sorted without regard to case; hidden
// ones are left out. A double click or Enter opens an entry.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;       // the entry's folder, as bytes
    static constexpr int LevelRole = Qt::UserRole + 1;  // how many steps it is indented

    explicit FolderList(QWidget* parent = nullptr);

    QString path() const;
    const QByteArray& path_bytes() const { return path_; }
    // The reading of the folder shown, its files too, for the file list to follow.
    const FolderListing& listing() const { return listing_; }
    // Opens the folder; throws FolderError, changing nothing, when it cannot be opened.
    void setPath(const QByteArray& path);
    // Opens the folder; one that cannot be read shows with no subfolders.
    void open(const QByteArray& path);

signals:
    // The path changed.
    void change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show_folder(const QList<QByteArray>& parts, FolderListing listing);
    void open_entry(QListWidgetItem* item);

    QByteArray path_;
    FolderListing listing_;
};

// The file list: the folder's files whose names match the pattern without regard to
// case, sorted without regard to case; hidden files are left out. Raises click()
// whenever another file becomes selected, by the mouse or the arrow keys; a click, with
// any modifier key, selects the file clicked and never clears the selection.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // Patterns such as "*.jpg;*.bmp;*.gif", for the listings that follow.
    void setPattern(const QString& pattern);
    // Lists the folder's files from its reading, nothing selected.
    void setPath(const QByteArray& folder, const FolderListing& listing);
    QString Path() const;
    const QByteArray& path_bytes() const { return folder_; }
    // The selected file's name as shown, or empty.
    QString FileName() const;
    // The selected file's name as on disk, or empty.
    QByteArray file_name_bytes() const;
    // The name as on disk of the file in that row, or empty.
    QByteArray name_bytes(int row) const;
    // Scrolls the list so that the file of that name on disk shows.
    void show_file(const QByteArray& name);

signals:
    void click();
    void key_up(int key, Qt::KeyboardModifiers modifiers, bool auto_repeat);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    struct Pattern {
        QByteArray suffix;  // for a plain "*.ext" in ASCII, matched without a regular expression
        QRegularExpression wildcard;
    };
    bool matches(const QByteArray& name) const;

    QByteArray folder_;
    std::vector<Pattern> patterns_;
    // Row by row, the names as on disk beside the texts the items show. Kept apart from
    // the items: a data role set on each of 20,000 items costs more than the listing.
    std::vector<QByteArray> names_;
};

}  // namespace kv
