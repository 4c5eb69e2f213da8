// Drive, folder and file lists read straight from the file system by bytes.
#include "platform/file_lists.h"

#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/drives.h"

namespace kv {

namespace {

struct Entry {
    QByteArray name;
    QString text;
    bool folder = false;
    bool file = false;
};

// A folder's entries, or nothing when it cannot be opened.
std::optional<std::vector<Entry>> read_folder(const QByteArray& path) {
    DIR* listing = ::opendir(path.constData());
    if (!listing) return std::nullopt;
    std::vector<Entry> entries;
    while (const dirent* found = ::readdir(listing)) {
        const QByteArray name(found->d_name);
        if (name == "." || name == "..") continue;
        Entry entry{name, QFile::decodeName(name)};
        entry.folder = found->d_type == DT_DIR;
        entry.file = found->d_type == DT_REG;
        // A link counts as what it points to.
        if (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN) {
            struct stat status;
            if (::fstatat(::dirfd(listing), found->d_name, &status, 0) == 0) {
                entry.folder = S_ISDIR(status.st_mode);
                entry.file = S_ISREG(status.st_mode);
            }
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(listing);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = a.text.compare(b.text, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return entries;
}

QList<QByteArray> components(const QByteArray& path) {
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Draws each folder, its icon too, indented by its level, as the tree it stands for.
class IndentingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kStep = 8;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + kStep * index.data(FolderList::LevelRole).toInt());
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(kStep * index.data(FolderList::LevelRole).toInt(), 0);
    }
};

}  // namespace

QString join_path(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

DriveList::DriveList(const QStringList& volumes, const QByteArray& current_folder, QWidget* parent)
    : QComboBox(parent), current_folder_(current_folder) {
    addItems(volumes.isEmpty() ? QStringList{QStringLiteral("/")} : volumes);
    current_drive_ = drive_holding(volumes, current_folder);
    if (current_drive_.isEmpty()) current_drive_ = itemText(0);
    setCurrentIndex(findText(current_drive_));
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::change);
}

void DriveList::setDrive(const QString& drive) {
    if (const int index = findText(drive); index >= 0) setCurrentIndex(index);
}

QByteArray DriveList::folder_of(const QString& drive) const {
    return drive == current_drive_ ? current_folder_ : QFile::encodeName(drive);
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentingDelegate(this));
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::open_entry);
}

QString FolderList::path() const { return QFile::decodeName(path_); }

void FolderList::setPath(const QByteArray& path) {
    if (!read_folder(path)) throw FolderError((QFile::decodeName(path) + QStringLiteral(": cannot be opened")).toStdString());
    open(path);
}

void FolderList::open(const QByteArray& path) {
    const QList<QByteArray> parts = components(path);
    const QByteArray target = '/' + parts.join('/');
    const std::vector<Entry> entries = read_folder(target).value_or(std::vector<Entry>{});

    clear();
    const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirIcon);
    auto add = [this](const QIcon& icon, int level, const QString& text, const QByteArray& folder) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(PathRole, folder);
        item->setData(LevelRole, level);
    };
    add(open_icon, 0, QStringLiteral("/"), "/");
    QByteArray above;
    for (int i = 0; i < parts.size(); ++i) {
        above += '/' + parts[i];
        add(open_icon, i + 1, QFile::decodeName(parts[i]), above);
    }
    setCurrentRow(count() - 1);
    for (const Entry& entry : entries) {
        if (entry.folder && !entry.name.startsWith('.'))
            add(closed_icon, int(parts.size()) + 1, entry.text, joined(target, entry.name));
    }

    const bool changed = target != path_;
    path_ = target;
    if (changed) emit change();
}

void FolderList::open_entry(QListWidgetItem* item) {
    if (item) open(item->data(PathRole).toByteArray());
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open_entry(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty()) emit click();
    });
}

void FileList::setPattern(const QString& pattern) {
    patterns_.clear();
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts))
        patterns_.emplace_back(QRegularExpression::wildcardToRegularExpression(part.trimmed()),
                               QRegularExpression::CaseInsensitiveOption);
    refill();
}

void FileList::setPath(const QByteArray& folder) {
    folder_ = folder;
    refill();
}

QString FileList::Path() const { return QFile::decodeName(folder_); }

QString FileList::FileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void FileList::show_file(const QString& name) {
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) scrollToItem(found.front());
}

void FileList::refill() {
    // A new listing selects nothing, so it is no click.
    const QSignalBlocker quiet(this);
    clear();
    if (folder_.isEmpty()) return;
    for (const Entry& entry : read_folder(folder_).value_or(std::vector<Entry>{})) {
        if (!entry.file || entry.name.startsWith('.')) continue;
        const bool matches = std::any_of(patterns_.begin(), patterns_.end(),
                                         [&](const QRegularExpression& p) { return p.match(entry.text).hasMatch(); });
        if (matches) addItem(entry.text);
    }
}

void FileList::keyReleaseEvent(QKeyEvent* event) {
    emit key_up(event->key(), event->modifiers(), event->isAutoRepeat());
    QListWidget::keyReleaseEvent(event);
}

}  // namespace kv
