// The picture chooser window; it holds the puzzle picture and cuts it into the tiles.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/controls.h"
#include "platform/picture_clip.h"

class QPushButton;

namespace kv {

class Clock;
class DriveList;
class Drives;
class FileList;
class FolderList;
class Form1;
class MessageBoxes;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // Made loaded and hidden at start-up; it lives, hidden or shown, until the main window closes.
    Form2(Form1& main_window, Drives& drives, const Clock& clock, MessageBoxes& boxes);
    ~Form2() override;

    // Gives main window tile i the picture of cell i - 1 of the clip.
    void load_imag1();
    // The device pixels the clip's pictures are decoded for: the main window's
    // whole-picture image, 4790 twips square, the largest place they show.
    static QSize whole_picture_box(double device_pixel_ratio);

    PictureClip PictureClip1;
    LabelControl* Label1() const { return Label1_; }
    // The path label's one setter: it names the file or folder of these bytes, shown as
    // text, and the preview and the load read what it names.
    void set_path_label(const QByteArray& path);
    LabelControl* Label2() const { return Label2_; }
    ImageControl* Image2() const { return Image2_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    DriveList* Drive1() const { return Drive1_; }
    FolderList* Dir1() const { return Dir1_; }
    FileList* File1() const { return File1_; }
    FormSurface* client_area() const { return surface_; }
    const QByteArray& last_drive() const { return last_drive_; }
    std::int16_t drag_x() const { return drag_.x; }
    std::int16_t drag_y() const { return drag_.y; }

    // Centred on the screen the first time it shows; afterwards where it was left.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Dir1_Change();
    void Drive1_Change();
    void File1_Click();
    void load_sel_imag();
    void File1_KeyUp(int key, bool auto_repeat);
    void Form_Load();
    void Form_MouseDown(double x, double y);
    void Form_MouseMove(int button, double x, double y);

    void report_status(const char* outcome);

    Form1& main_window_;
    const Clock& clock_;
    MessageBoxes& boxes_;
    QImage background_;
    bool placed_ = false;
    DragPoint drag_;  // drag_x, drag_y
    QByteArray last_drive_;
    // What the path label names, as on disk: two names that differ only in bytes that are
    // not UTF-8 show alike, and the bytes tell them apart.
    QByteArray label_path_;

    FormSurface* surface_ = nullptr;
    QPushButton* Command2_ = nullptr;
    DriveList* Drive1_ = nullptr;
    FileList* File1_ = nullptr;
    FolderList* Dir1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    LabelControl* Label2_ = nullptr;
    LabelControl* Label1_ = nullptr;
    ImageControl* Image2_ = nullptr;
};

}  // namespace kv
