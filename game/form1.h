// The main window: the board of sixteen tiles, its menus, the clock and the game's start-up.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "game/game.h"
#include "platform/animate_window.h"
#include "platform/app_info.h"
#include "platform/controls.h"

class QAction;
class QMenu;
class QTimer;

namespace kv {

class Clock;
class Drives;
class frmAbout;
class Form2;
class MessageBoxes;
class PopupMenus;
class ProgramStarter;
class RandomSource;
class RegistryStore;

// What the main window needs from outside; the running game passes the real ones.
struct Form1Services {
    MessageBoxes& boxes;
    const Clock& clock;
    RandomSource& random;
    PopupMenus& popups;
    Drives& drives;            // the picture chooser's drive list
    ProgramStarter& programs;  // the About box starts System Information
    const RegistryStore& registry;
    std::function<void(int status)> end_program;  // quits at once, no close handling
    AppInfo app;
    WindowAnimator& animator;  // the opening and closing animations
};

// Start-up could not finish: the message names the file and the reason.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Form1Services services);
    ~Form1() override;

    // Start-up: centres and opens the window, cuts the default picture into the tiles
    // and lays them out in order. Throws StartupError when the picture cannot be had.
    void Load();

    const Game& game() const { return game_; }
    ImageControl* Image1(int index) const { return Image1_[index]; }
    ImageControl* Image2() const { return Image2_; }
    LabelControl* Label1() const { return Label1_; }
    QTimer* Timer1() const { return Timer1_; }
    FormSurface* client_area() const { return surface_; }
    Form2* chooser() const { return form2_.get(); }
    frmAbout* about_box() const;
    const QString& app_dir() const { return app_dir_; }
    std::int16_t drag_x() const { return drag_.x; }
    std::int16_t drag_y() const { return drag_.y; }

    QMenu* mnu_opt = nullptr;
    QAction* mnu_start = nullptr;
    QAction* sel_imag = nullptr;
    QAction* mnu_raz = nullptr;
    QAction* mnu_exit = nullptr;
    QMenu* mnu_help = nullptr;
    QAction* mnu_help_inf = nullptr;
    QAction* mnu_help_raz = nullptr;
    QAction* mnu_help_about = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build_menus();
    void centre_on_screen(const QMargins& frame_to_come);
    void show_anim();
    void hide_anim();
    void show_tiles();

    void mnu_start_Click();
    void sel_imag_Click();
    void mnu_exit_Click();
    void mnu_help_inf_Click();
    void mnu_help_about_Click();
    void Image1_Click(int index);
    void Timer1_Timer();
    void Form_MouseDown(int button, double x, double y);
    void Form_MouseMove(int button, double x, double y);
    void Form_MouseUp(int button);

    std::int64_t now_seconds() const;

    Form1Services services_;
    Game game_;
    DragPoint drag_;  // drag_x, drag_y
    QString app_dir_;

    FormSurface* surface_ = nullptr;
    std::array<ImageControl*, 17> Image1_{};
    ImageControl* Image2_ = nullptr;
    LabelControl* Label1_ = nullptr;
    QTimer* Timer1_ = nullptr;
    std::unique_ptr<Form2> form2_;
    QPointer<frmAbout> about_;  // gone once its OK has closed it
};

}  // namespace kv
