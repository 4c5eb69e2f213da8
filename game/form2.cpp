// The picture chooser window; it holds the puzzle picture and cuts it into the tiles.
#include "game/form2.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "game/board.h"
#include "game/form1.h"
#include "game/texts.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/drives.h"
#include "platform/file_lists.h"
#include "platform/message_box.h"
#include "platform/picture.h"
#include "platform/units.h"

namespace kv {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

QRect twips_rect(int left, int top, int width, int height) {
    return QRect(twips_to_px(left), twips_to_px(top), twips_to_px(width), twips_to_px(height));
}

const QRect kPreviewPlace = twips_rect(1560, 2640, 2895, 2535);
// The preview stretches its picture to 2895 x 2535 twips, in logical pixels.
const QSizeF kPreviewBox = QSizeF(2895, 2535) / kTwipsPerPixel;

}  // namespace

Form2::Form2(Form1& main_window, Drives& drives, const Clock& clock, MessageBoxes& boxes)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      main_window_(main_window),
      clock_(clock),
      boxes_(boxes),
      background_(QStringLiteral(":/images/chooser_background.png")) {
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(twips_to_px(5790), twips_to_px(6675));
    // Transparent, so the background shows; the window is dragged by it.
    surface_ = new FormSurface(this);
    surface_->setGeometry(rect());

    // Made in tab order.
    Command2_ = new CommandButton(u8(texts::kChooserClose), surface_);
    Command2_->setGeometry(twips_rect(3120, 5400, 1695, 495));
    Drive1_ = new DriveList(drives, surface_);
    Drive1_->setGeometry(twips_rect(720, 720, 2175, 315));
    File1_ = new FileList(surface_);
    File1_->setGeometry(twips_rect(720, 1080, 2175, 1455));
    File1_->setPattern(QString::fromLatin1(texts::kChooserPattern));
    Dir1_ = new FolderList(surface_);
    Dir1_->setGeometry(twips_rect(3000, 720, 2055, 1665));
    Command1_ = new CommandButton(u8(texts::kChooserLoad), surface_);
    Command1_->setGeometry(twips_rect(960, 5400, 1695, 495));
    QWidget::setTabOrder(Command2_, Drive1_);
    QWidget::setTabOrder(Drive1_, File1_);
    QWidget::setTabOrder(File1_, Dir1_);
    QWidget::setTabOrder(Dir1_, Command1_);

    Label2_ = new LabelControl(u8(texts::kChooserStatus), surface_);
    Label2_->setToolTip(u8(texts::kChooserStatusTip));
    Label2_->move(twips_to_px(600), twips_to_px(240));
    QPalette status = Label2_->palette();
    status.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::ToolTipBase));
    Label2_->setPalette(status);
    Label2_->adjustSize();

    Label1_ = new LabelControl(u8(texts::kChooserPath), surface_);
    Label1_->setGeometry(twips_rect(360, 6120, 5160, 435));
    Label1_->setWordWrap(true);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image2_ = new ImageControl(surface_);
    Image2_->setGeometry(kPreviewPlace);
    Image2_->setBorder(true);

    // The lists start at the program's current folder, raising nothing.
    Dir1_->open(Drive1_->folder_of(Drive1_->drive_bytes()));
    Dir1_Change();

    connect(Command1_, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Dir1_, &FolderList::change, this, &Form2::Dir1_Change);
    connect(Drive1_, &DriveList::change, this, &Form2::Drive1_Change);
    connect(File1_, &FileList::click, this, &Form2::File1_Click);
    connect(File1_, &FileList::key_up, this,
            [this](int key, Qt::KeyboardModifiers, bool auto_repeat) { File1_KeyUp(key, auto_repeat); });
    connect(surface_, &FormSurface::mouse_down, this,
            [this](int, Qt::KeyboardModifiers, double x, double y) { Form_MouseDown(x, y); });
    connect(surface_, &FormSurface::mouse_move, this,
            [this](int button, Qt::KeyboardModifiers, double x, double y) { Form_MouseMove(button, x, y); });
    Form_Load();
}

Form2::~Form2() = default;

void Form2::load_imag1() {
    for (int i = 1; i <= PictureClip::Cells; ++i) main_window_.Image1(i)->setPicture(PictureClip1.cell(i - 1));
}

void Form2::setVisible(bool visible) {
    const bool first = visible && !placed_;
    if (first) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
        placed_ = true;
    }
    QWidget::setVisible(visible);
    if (first) Command2_->setFocus(Qt::OtherFocusReason);
}

void Form2::paintEvent(QPaintEvent*) {
    // Drawn unscaled from the corner; its last pixel row falls outside the window.
    QPainter(this).drawImage(0, 0, background_);
}

void Form2::Command1_Click() { load_sel_imag(); }

void Form2::Command2_Click() { hide(); }

// The file list takes its files from the folder list's reading of the folder.
void Form2::Dir1_Change() { File1_->setPath(Dir1_->path_bytes(), Dir1_->listing()); }

void Form2::Drive1_Change() {
    const QByteArray drive = Drive1_->drive_bytes();
    try {
        // The folder list's own change makes the file list follow before the drive counts as good.
        Dir1_->setPath(Drive1_->folder_of(drive));
        last_drive_ = drive;
    } catch (const FolderError&) {
        boxes_.show(this, u8(texts::kDriveError) + Drive1_->drive() + QLatin1Char('\r'), vbExclamation,
                    u8(texts::kDriveErrorTitle));
        // Runs this handler again for the last good drive, unless it is the one shown.
        Drive1_->setDrive(last_drive_);
    }
}

void Form2::File1_Click() {
    const QByteArray name = File1_->file_name_bytes();
    set_path_label(join_path(File1_->path_bytes(), name));
    try {
        Image2_->setPicture(load_picture(label_path_, device_box(kPreviewBox, devicePixelRatioF())));
    } catch (const PictureError&) {
        // The preview keeps the last picture that could be read.
    }
    File1_->show_file(name);
}

void Form2::set_path_label(const QByteArray& path) {
    Label1_->setText(QDir::toNativeSeparators(QFile::decodeName(path)));
    label_path_ = path;
}

QSize Form2::whole_picture_box(double device_pixel_ratio) {
    return device_box(QSizeF(kWholePictureSide, kWholePictureSide) / kTwipsPerPixel, device_pixel_ratio);
}

void Form2::load_sel_imag() {
    if (File1_->FileName().isEmpty()) return;
    // Each read makes its own picture; they run side by side.
    auto [clip, whole] = load_picture_twice(label_path_, whole_picture_box(main_window_.devicePixelRatioF()));
    if (!clip.error.isEmpty()) {
        // Clip, tiles and whole picture stay as they were; the status says so.
        report_status(texts::kChooserLoadFailedAt);
        return;
    }
    PictureClip1.set_picture(clip.picture);
    // The file went bad between the two reads: the board and its whole picture still agree.
    main_window_.Image2()->setPicture(whole.error.isEmpty() ? whole.picture : clip.picture);
    load_imag1();
    report_status(texts::kChooserLoadedAt);
}

void Form2::report_status(const char* outcome) {
    Label2_->setText(u8(outcome) + clock_text(clock_.now().time()));
    Label2_->adjustSize();
    Label2_->setToolTip(u8(texts::kChooserStatusTip) + QStringLiteral(" (") + Label2_->text() + QLatin1Char(')'));
}

void Form2::File1_KeyUp(int key, bool auto_repeat) {
    // A held key repeats as releases too; only the real release counts.
    if (!auto_repeat && (key == Qt::Key_Return || key == Qt::Key_Enter)) load_sel_imag();
}

void Form2::Form_Load() { last_drive_ = Drive1_->drive_bytes(); }

void Form2::Form_MouseDown(double x, double y) { store_press(drag_, x, y); }

void Form2::Form_MouseMove(int button, double x, double y) { drag_window(*this, drag_, button, x, y); }

}  // namespace kv
