// The chooser's three lists as the Windows run time had them: drives, folders, picture files.
// Folders and files are kept by the bytes that name them on disk, so names of any bytes
// list and open as they are; the text shown is those bytes read as UTF-8.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace kv {

// A folder that cannot be opened: missing, not a folder, or not readable.
class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder's path, then one separator unless it already ends in one, then the name.
QString join_path(const QString& folder, const QString& name);

// The drop-down list of drives; the text of each is its mount path.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Shows the drive that holds current_folder (the first drive when none does).
    DriveList(const QStringList& volumes, const QByteArray& current_folder, QWidget* parent = nullptr);

    QString drive() const { return currentText(); }
    // Raises change() when that is another drive than the one shown.
    void setDrive(const QString& drive);
    // Where the folder list goes for a drive: the current folder on its own drive, the mount path elsewhere.
    QByteArray folder_of(const QString& drive) const;

signals:
    void change();

private:
    QString current_drive_;
    QByteArray current_folder_;
};

// The folder list: the path from the root down, each level indented one step, then the
// current folder's subfolders one step further, sorted without regard to case; hidden
// ones (names beginning with ".") are left out. A double click or Enter opens an entry.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;       // the entry's folder, as bytes
    static constexpr int LevelRole = Qt::UserRole + 1;  // how many steps it is indented

    explicit FolderList(QWidget* parent = nullptr);

    QString path() const;
    const QByteArray& path_bytes() const { return path_; }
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
    void open_entry(QListWidgetItem* item);

    QByteArray path_;
};

// The file list: the folder's files whose names match the pattern without regard to
// case, sorted without regard to case; hidden files are left out. Raises click()
// whenever another file becomes selected, by the mouse or the arrow keys.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // Patterns such as "*.jpg;*.bmp;*.gif".
    void setPattern(const QString& pattern);
    // Lists the folder, nothing selected; a folder that cannot be read lists nothing.
    void setPath(const QByteArray& folder);
    QString Path() const;
    const QByteArray& path_bytes() const { return folder_; }
    // The selected file's name, or empty.
    QString FileName() const;
    // Scrolls the list so that the named file shows.
    void show_file(const QString& name);

signals:
    void click();
    void key_up(int key, Qt::KeyboardModifiers modifiers, bool auto_repeat);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void refill();

    QByteArray folder_;
    std::vector<QRegularExpression> patterns_;
};

}  // namespace kv
