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
#include <string>
#include <utility>

#include "platform/drives.h"

namespace kv {

namespace {

// A name as the list shows it, beside its bytes.
struct Shown {
    QString text;
    QByteArray name;
};

// The case-folded text as UTF-8; a name of plain ASCII, the common case, folds byte by
// byte without being read as text.
std::string sort_key(const QByteArray& name) {
    std::string key(name.constData(), std::size_t(name.size()));
    for (char& c : key) {
        if (static_cast<unsigned char>(c) >= 0x80) return QFile::decodeName(name).toCaseFolded().toStdString();
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return key;
}

// Sorted by name without regard to case; names that differ only in case, or only in
// bytes that show alike, keep a fixed order by their bytes. Each name is folded once,
// not at every comparison: a folder may hold tens of thousands of pictures.
std::vector<Shown> sorted_by_name(const std::vector<const QByteArray*>& names) {
    struct Keyed {
        std::string key;
        const QByteArray* name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (const QByteArray* name : names) keyed.push_back({sort_key(*name), name});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : *a.name < *b.name;
    });
    std::vector<Shown> shown;
    shown.reserve(keyed.size());
    for (const Keyed& k : keyed) shown.push_back({QFile::decodeName(*k.name), *k.name});
    return shown;
}

std::vector<const QByteArray*> all_of(const std::vector<QByteArray>& names) {
    std::vector<const QByteArray*> all;
    all.reserve(names.size());
    for (const QByteArray& name : names) all.push_back(&name);
    return all;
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

QByteArray from_root(const QList<QByteArray>& parts) { return '/' + parts.join('/'); }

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
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(kStep * index.data(FolderList::LevelRole).toInt(), 0);
    }
};

}  // namespace

std::optional<FolderListing> read_folder(const QByteArray& path) {
    DIR* listing = ::opendir(path.constData());
    if (!listing) return std::nullopt;
    FolderListing found;
    while (const dirent* entry = ::readdir(listing)) {
        // Hidden names, "." and ".." among them, are never listed.
        if (entry->d_name[0] == '.') continue;
        bool folder = entry->d_type == DT_DIR;
        bool file = entry->d_type == DT_REG;
        // A link counts as what it points to.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status;
            if (::fstatat(::dirfd(listing), entry->d_name, &status, 0) == 0) {
                folder = S_ISDIR(status.st_mode);
                file = S_ISREG(status.st_mode);
            }
        }
        if (!folder && !file) continue;
        (folder ? found.folders : found.files).emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return found;
}

DriveList::DriveList(const Drives& drives, QWidget* parent)
    : QComboBox(parent), drives_(drives), current_folder_(drives.current_folder()) {
    const QByteArrayList volumes = drives.volumes();
    fill(volumes);
    current_drive_ = drive_holding(volumes, current_folder_);
    if (current_drive_.isEmpty()) current_drive_ = itemData(0).toByteArray();
    setCurrentIndex(findData(current_drive_));
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::change);
}

void DriveList::fill(QByteArrayList volumes) {
    if (volumes.isEmpty()) volumes << "/";
    const QByteArray shown = drive_bytes();
    // The drive shown stays while the folder list is on it, even once it is gone; the
    // next choice of another drive leaves it out.
    if (!shown.isEmpty() && !volumes.contains(shown)) {
        volumes << shown;
        std::sort(volumes.begin(), volumes.end());
    }
    // Only the list is new: the drive shown is the same, so it is no change.
    const QSignalBlocker quiet(this);
    clear();
    for (const QByteArray& volume : volumes) addItem(QFile::decodeName(volume), volume);
    if (!shown.isEmpty()) setCurrentIndex(findData(shown));
}

void DriveList::showPopup() {
    fill(drives_.volumes());
    QComboBox::showPopup();
}

void DriveList::setDrive(const QByteArray& drive) {
    if (const int index = findData(drive); index >= 0) setCurrentIndex(index);
}

QByteArray DriveList::folder_of(const QByteArray& drive) const {
    return drive == current_drive_ ? current_folder_ : drive;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentingDelegate(this));
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::open_entry);
}

QString FolderList::path() const { return QFile::decodeName(path_); }

void FolderList::setPath(const QByteArray& path) {
    const QList<QByteArray> parts = components(path);
    std::optional<FolderListing> listing = read_folder(from_root(parts));
    if (!listing) throw FolderError((QFile::decodeName(path) + QStringLiteral(": cannot be opened")).toStdString());
    show_folder(parts, std::move(*listing));
}

void FolderList::open(const QByteArray& path) {
    const QList<QByteArray> parts = components(path);
    show_folder(parts, read_folder(from_root(parts)).value_or(FolderListing{}));
}

void FolderList::show_folder(const QList<QByteArray>& parts, FolderListing listing) {
    const QByteArray target = from_root(parts);
    clear();
    const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirIcon);
    auto add = [this](const QIcon& icon, int level, const QString& text, const QByteArray& folder) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(PathRole, folder);
        item->setData(LevelRole, level);
    };
    add(open_icon, 0, QStringLiteral("/"), "/");
    QByteArray above = "/";
    for (int i = 0; i < parts.size(); ++i) {
        above = join_path(above, parts[i]);
        add(open_icon, i + 1, QFile::decodeName(parts[i]), above);
    }
    setCurrentRow(count() - 1);
    // Only the subfolders are sorted here; the files are the file list's to sort.
    for (const Shown& entry : sorted_by_name(all_of(listing.folders)))
        add(closed_icon, int(parts.size()) + 1, entry.text, join_path(target, entry.name));

    const bool changed = target != path_;
    path_ = target;
    listing_ = std::move(listing);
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
    // Every row is one line of text: the view need not measure each of thousands.
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty()) emit click();
    });
}

void FileList::setPattern(const QString& pattern) {
    patterns_.clear();
    static const QRegularExpression plain_suffix(QStringLiteral("^\\*\\.[^*?\\[\\]]*$"));
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        const QString suffix = trimmed.mid(1);
        Pattern p;
        // An ASCII suffix ends the name's bytes exactly when it ends its text, so the
        // names need not be read as text to be matched.
        if (plain_suffix.match(trimmed).hasMatch() &&
            std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.unicode() < 0x80; }))
            p.suffix = suffix.toLatin1();
        else
            p.wildcard = QRegularExpression(QRegularExpression::wildcardToRegularExpression(trimmed),
                                            QRegularExpression::CaseInsensitiveOption);
        patterns_.push_back(std::move(p));
    }
}

bool FileList::matches(const QByteArray& name) const {
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const Pattern& p) {
        if (p.suffix.isEmpty()) return p.wildcard.match(QFile::decodeName(name)).hasMatch();
        const qsizetype n = p.suffix.size();
        return name.size() >= n && qstrnicmp(name.constData() + name.size() - n, n, p.suffix.constData(), n) == 0;
    });
}

void FileList::setPath(const QByteArray& folder, const FolderListing& listing) {
    folder_ = folder;
    std::vector<const QByteArray*> matching;
    for (const QByteArray& name : listing.files)
        if (matches(name)) matching.push_back(&name);
    QStringList texts;
    texts.reserve(qsizetype(matching.size()));
    names_.clear();
    names_.reserve(matching.size());
    for (Shown& entry : sorted_by_name(matching)) {
        texts << std::move(entry.text);
        names_.push_back(std::move(entry.name));
    }
    // A new listing selects nothing, so it is no click.
    const QSignalBlocker quiet(this);
    clear();
    addItems(texts);
}

QString FileList::Path() const { return QFile::decodeName(folder_); }

QString FileList::FileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

QByteArray FileList::file_name_bytes() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QByteArray() : name_bytes(row(selected.front()));
}

QByteArray FileList::name_bytes(int row) const {
    return row >= 0 && std::size_t(row) < names_.size() ? names_[std::size_t(row)] : QByteArray();
}

void FileList::show_file(const QByteArray& name) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) scrollToItem(item(int(found - names_.begin())));
}

QItemSelectionModel::SelectionFlags FileList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    // A click below the last file, or Ctrl on the selected one, would clear the selection
    // while the path label still names the file.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect) || command.testFlag(QItemSelectionModel::Toggle))
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void FileList::keyReleaseEvent(QKeyEvent* event) {
    emit key_up(event->key(), event->modifiers(), event->isAutoRepeat());
    QListWidget::keyReleaseEvent(event);
}

}  // namespace kv
