// The main window: the board of sixteen tiles, its menus, the clock and the game's start-up.
#include "game/form1.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "about/frm_about.h"
#include "game/form2.h"
#include "game/texts.h"
#include "platform/animate_window.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/picture.h"
#include "platform/popup.h"
#include "platform/units.h"

namespace kv {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

// The desktop's colour, which shows in the margins and between the tiles.
constexpr QRgb kDesktopColour = 0x3A6EA5;

// The last tile ends at 360 + 3 * 1200 + 1180 = 5140 twips both ways, which leaves a margin of 260
// to its right and 365 below it.
constexpr int kClientWidth = 5400;
constexpr int kClientHeight = 5505;
constexpr int kAnimationMs = 300;

}  // namespace

// Builds the widgets and menus but starts nothing: the timer stands still, the tiles are disabled
// and there is no picture. Load must run afterwards to bring the window to life.
Form1::Form1(Form1Services services) : services_(std::move(services)) {
    // Qt::CustomizeWindowHint drops the default title bar buttons, so the wanted ones are listed
    // one by one; there is no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(services_.app.Title);
    setWindowIcon(QIcon(QStringLiteral(":/icons/kvadrelo.ico")));
    // No control takes the focus, so every typed character comes to the window.
    setFocusPolicy(Qt::StrongFocus);

    surface_ = new FormSurface(this);
    surface_->setFixedSize(twips_to_px(kClientWidth), twips_to_px(kClientHeight));
    surface_->setAutoFillBackground(true);
    QPalette desktop = surface_->palette();
    desktop.setColor(QPalette::Window, QColor(kDesktopColour));
    surface_->setPalette(desktop);
    setCentralWidget(surface_);

    // Back to front: the tiles, the clock, the whole-picture image over the board.
    for (int i = 1; i <= 16; ++i) {
        auto* tile = new ImageControl(surface_);
        // The starting cell follows from the tile number: tile 7 gets column 1 + 6 % 4 = 3 and row
        // 1 + 6 / 4 = 2, hence left 2760 and top 1560 twips.
        tile->setGeometry(twips_to_px(cell_left(1 + (i - 1) % 4)), twips_to_px(cell_top(1 + (i - 1) / 4)),
                          twips_to_px(kTileSide), twips_to_px(kTileSide));
        tile->setEnabled(false);
        // The number is captured by value, since i is gone by the time a click arrives. It names
        // the tile and not a cell, so it stays right wherever the tile has moved.
        connect(tile, &ImageControl::clicked, this, [this, i] { Image1_Click(i); });
        Image1_[i] = tile;
    }
    Image1_[16]->hide();

    Label1_ = new LabelControl(QStringLiteral("Label1"), surface_);
    Label1_->setFocusPolicy(Qt::NoFocus);
    Label1_->move(twips_to_px(kBoardMargin), 0);
    QPalette clock = Label1_->palette();
    clock.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::ToolTipBase));
    Label1_->setPalette(clock);
    Label1_->adjustSize();

    // Created after the tiles and so stacked above them: while it shows, it covers the whole
    // board.
    Image2_ = new ImageControl(surface_);
    Image2_->setGeometry(twips_to_px(kBoardMargin), twips_to_px(kBoardMargin), twips_to_px(kWholePictureSide),
                         twips_to_px(kWholePictureSide));
    Image2_->setEnabled(false);
    Image2_->hide();

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);

    connect(surface_, &FormSurface::mouse_down, this,
            [this](int button, Qt::KeyboardModifiers, double x, double y) { Form_MouseDown(button, x, y); });
    connect(surface_, &FormSurface::mouse_move, this,
            [this](int button, Qt::KeyboardModifiers, double x, double y) { Form_MouseMove(button, x, y); });
    connect(surface_, &FormSurface::mouse_up, this,
            [this](int button, Qt::KeyboardModifiers, double, double) { Form_MouseUp(button); });

    build_menus();
    // The window is exactly its client area and menu bar; it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

Form1::~Form1() { delete about_; }

frmAbout* Form1::about_box() const { return about_; }

void Form1::build_menus() {
    // Each entry is owned by its menu and also returned, so that its caption can be changed later,
    // as happens with mnu_start.
    auto item = [this](QMenu* menu, const char* caption, QKeySequence shortcut, void (Form1::*handler)()) {
        QAction* action = menu->addAction(u8(caption));
        action->setShortcut(shortcut);
        if (handler) connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnu_opt = menuBar()->addMenu(u8(texts::kMenuOptions));
    mnu_start = item(mnu_opt, texts::kMenuStart, Qt::Key_F2, &Form1::mnu_start_Click);
    sel_imag = item(mnu_opt, texts::kMenuChangePicture, Qt::Key_F3, &Form1::sel_imag_Click);
    mnu_raz = mnu_opt->addSeparator();
    mnu_exit = item(mnu_opt, texts::kMenuExit, QKeySequence(Qt::CTRL | Qt::Key_Q), &Form1::mnu_exit_Click);

    mnu_help = menuBar()->addMenu(u8(texts::kMenuHelp));
    mnu_help_inf = item(mnu_help, texts::kMenuManual, QKeySequence(Qt::SHIFT | Qt::Key_F1), &Form1::mnu_help_inf_Click);
    mnu_help_raz = mnu_help->addSeparator();
    mnu_help_about = item(mnu_help, texts::kMenuAbout, Qt::Key_F1, &Form1::mnu_help_about_Click);
}

// Brings the window up first, then loads the default picture, deals and lays out the tiles. If the
// picture cannot be loaded it throws StartupError, with the window already shown and the clock
// running.
void Form1::Load() {
    // The file name is appended directly to this directory below, so it has to end in a separator.
    // The raw bytes open the file; app_dir_ keeps the decoded form.
    const QByteArray app_dir = with_trailing_separator(services_.app.PathBytes);
    app_dir_ = QDir::toNativeSeparators(QFile::decodeName(app_dir));
    Timer1_->start();
    show_anim();
    Label1_->setText(clock_text(services_.clock.now().time()));
    Label1_->adjustSize();
    game_.forget_secret();

    QImage picture;
    try {
        picture = load_picture(app_dir + texts::kDefaultPicture, Form2::whole_picture_box(devicePixelRatioF()));
    } catch (const PictureError& error) {
        throw StartupError(std::string(texts::kDefaultPictureFailed) + '\r' + error.what());
    }

    // Created only once the picture has loaded, so a failed start leaves form2_ empty.
    form2_ = std::make_unique<Form2>(*this, services_.drives, services_.clock, services_.boxes);
    form2_->PictureClip1.set_picture(picture);
    form2_->set_path_label(services_.app.PathBytes);
    game_.mix_tiles(services_.random);
    // Enabled although no game runs yet: a click must reach Image1_Click, which then shows the
    // hint on how to begin.
    for (int i = 1; i <= 16; ++i) Image1_[i]->setEnabled(true);
    form2_->load_imag1();
    game_.place_tiles();
    show_tiles();
}

void Form1::centre_on_screen(const QMargins& frame_to_come) {
    // The whole window, frame and menu bar included, is centred on the screen. Until the
    // window is shown Qt counts no frame, so one to come is added here and placed by hand.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame to come counts towards the outer size. On a screen 1920 pixels wide, an outer
    // width of 400 gives left = 960 - 200 = 760; with a left border of 8 to come, the window is
    // moved to 768. The screen's own x and y are added because the available area need not begin
    // at 0.
    const QSize outer = frameGeometry().size().grownBy(frame_to_come);
    const float left = float(px_to_twips(screen.width())) / 2 - float(px_to_twips(outer.width())) / 2;
    const float top = float(px_to_twips(screen.height())) / 2 - float(px_to_twips(outer.height())) / 2;
    move(screen.x() + twips_to_px(left) + frame_to_come.left(), screen.y() + twips_to_px(top) + frame_to_come.top());
}

void Form1::show_anim() {
    // Placed with its frame before the first frame of the animation, so it opens where it stays.
    centre_on_screen(frame_to_come(*this));
    services_.animator.animate(*this, kAnimationMs, AW_ACTIVATE | AW_CENTER);
    // Where the window manager could not tell the frame beforehand, it is known only now.
    centre_on_screen({});
    setFocus();
}

void Form1::hide_anim() { services_.animator.animate(*this, kAnimationMs, AW_HIDE | AW_CENTER); }

// Copies the board's positions to the widgets, so it has to follow every change of the board. Tile
// 16 moves along even while hidden and is therefore in place when a win shows it.
void Form1::show_tiles() {
    const Board& board = game_.board();
    for (int t = 1; t <= 16; ++t) Image1_[t]->move(twips_to_px(board.tile_left(t)), twips_to_px(board.tile_top(t)));
}

void Form1::closeEvent(QCloseEvent* event) {
    // The picture window has no owner and would stay open beside the closing one, so it goes
    // before the animation.
    form2_.reset();
    delete about_;
    hide_anim();
    event->accept();
    services_.end_program(0);
}

void Form1::mnu_exit_Click() {
    hide_anim();
    services_.end_program(0);
}

void Form1::Timer1_Timer() {
    Label1_->setText(clock_text(services_.clock.now().time()));
    Label1_->setToolTip(clock_text(services_.clock.now().time()));
    // No layout manages the label, so it is fitted by hand to each new text.
    Label1_->adjustSize();
}

// Counts from the epoch and not from midnight, so a game played past midnight still gets a later
// end than start. The start and the report both take their time from here.
std::int64_t Form1::now_seconds() const { return services_.clock.now().toSecsSinceEpoch(); }

void Form1::mnu_start_Click() {
    if (game_.started()) {
        const int answer =
            services_.boxes.show(this, u8(texts::kRestartQuestion), vbYesNo + vbInformation, u8(texts::kRestartTitle));
        // Any answer but Yes leaves the running game, its tiles and its start time as they were.
        if (answer != vbYes) {
            Image1_[16]->hide();
            return;
        }
    } else {
        mnu_start->setText(u8(texts::kMenuRestart));
    }
    // After a win the whole picture still lies over the board and the tiles are disabled; both are
    // undone here, and tile 16 is hidden again to open the gap.
    Image2_->setEnabled(false);
    Image2_->hide();
    game_.start(services_.random, now_seconds());
    for (int i = 1; i <= 16; ++i) Image1_[i]->setEnabled(true);
    show_tiles();
    Image1_[16]->hide();
}

void Form1::sel_imag_Click() {
    // The window is built on demand when none exists and otherwise reused.
    if (!form2_) form2_ = std::make_unique<Form2>(*this, services_.drives, services_.clock, services_.boxes);
    // No owner and no waiting: the main window stays usable beside it.
    if (form2_->isVisible()) form2_->raise();
    form2_->show();
    form2_->activateWindow();
}

// The game decides what the click does; this handler only shows the outcome. Without a running
// game no tile moves.
void Form1::Image1_Click(int index) {
    const ClickResult result = game_.click(index);
    if (result == ClickResult::NotStarted) {
        services_.boxes.show(this, u8(texts::kHint), vbInformation, u8(texts::kHintTitle));
        return;
    }
    show_tiles();
    if (result != ClickResult::Won) return;
    // The game is over before the report shows.
    Image1_[16]->show();
    for (int i = 1; i <= 16; ++i) Image1_[i]->setEnabled(false);
    Image2_->show();
    mnu_start->setText(u8(texts::kMenuStart));
    // The report text is made before the box opens, so the time spent reading it does not count.
    // The box comes last, when the board already shows its final state.
    services_.boxes.show(this, QString::fromStdString(game_.report(now_seconds())), vbInformation,
                         u8(texts::kReportTitle));
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // One key event can carry several characters or none, as with a lone Shift, so each code is
    // passed on separately and in order.
    for (const char32_t code : event->text().toUcs4()) {
        if (game_.key_press(static_cast<int>(code))) {
            services_.boxes.show(this, u8(texts::kSecretFound), vbInformation, u8(texts::kSecretTitle));
            // Armed only after the message box returns; the next layout of the tiles uses it up.
            game_.arm_secret();
        }
    }
}

void Form1::mnu_help_inf_Click() {
    QString manual;
    for (const char* line : texts::kManualLines) manual += u8(line) + QLatin1Char('\r');
    services_.boxes.show(this, manual, vbInformation, u8(texts::kManualTitle));
}

void Form1::mnu_help_about_Click() {
    show_about(about_, {services_.boxes, services_.programs, services_.registry, services_.app});
}

// Keeps the press point in drag_, from which Form_MouseMove works out the drag; a press therefore
// has to come before the moves.
void Form1::Form_MouseDown(int, double x, double y) { store_press(drag_, x, y); }

void Form1::Form_MouseMove(int button, double x, double y) { drag_window(*this, drag_, button, x, y); }

void Form1::Form_MouseUp(int button) {
    // The popup is the same menu object as in the menu bar, so a changed start caption shows in
    // both. QCursor::pos() is already in screen coordinates, which is why the click's own position
    // is not needed.
    if (button == vbRightButton) services_.popups.popup(*mnu_opt, QCursor::pos());
}

}  // namespace kv
