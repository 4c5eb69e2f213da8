// The picture chooser window; it holds the puzzle picture and cuts it into the tiles.
#include "game/form2.h"

#include <QPainter>

#include "game/form1.h"
#include "platform/controls.h"
#include "platform/units.h"

namespace kv {

namespace {

QRect twips_rect(int left, int top, int width, int height) {
    return QRect(twips_to_px(left), twips_to_px(top), twips_to_px(width), twips_to_px(height));
}

}  // namespace

Form2::Form2(Form1& main_window)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      main_window_(main_window),
      background_(QStringLiteral(":/images/chooser_background.png")) {
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(twips_to_px(5790), twips_to_px(6675));

    Label1_ = new LabelControl(QString::fromUtf8("Путь:"), this);
    Label1_->setGeometry(twips_rect(360, 6120, 5160, 435));
    Label1_->setWordWrap(true);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

Form2::~Form2() = default;

void Form2::load_imag1() {
    for (int i = 1; i <= PictureClip::Cells; ++i) main_window_.Image1(i)->setPicture(PictureClip1.cell(i - 1));
}

void Form2::paintEvent(QPaintEvent*) {
    // Drawn unscaled from the corner; its last pixel row falls outside the window.
    QPainter(this).drawImage(0, 0, background_);
}

}  // namespace kv
