// The picture chooser window; it holds the puzzle picture and cuts it into the tiles.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/picture_clip.h"

namespace kv {

class Form1;
class LabelControl;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // Made loaded and hidden at start-up; it lives, hidden or shown, until the main window closes.
    explicit Form2(Form1& main_window);
    ~Form2() override;

    // Gives main window tile i the picture of cell i - 1 of the clip.
    void load_imag1();

    PictureClip PictureClip1;
    LabelControl* Label1() const { return Label1_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form1& main_window_;
    QImage background_;
    LabelControl* Label1_ = nullptr;
};

}  // namespace kv
