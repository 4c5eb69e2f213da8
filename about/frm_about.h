// The About box: title, version, icon, description, contact address, OK and System Info.
#pragma once

#include <QDialog>
#include <QPointer>

#include "platform/app_info.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class MessageBoxes;
class ProgramStarter;
class RegistryStore;

// What the box needs from outside; all of it must outlive the box.
struct AboutServices {
    MessageBoxes& boxes;
    ProgramStarter& programs;
    const RegistryStore& registry;
    AppInfo app;
};

// A modeless dialog with no owner and no taskbar button. Building it loads it: its texts are
// filled from the application values then. OK, Enter and Esc close and destroy it.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(AboutServices services);

    // Starts the System Information program, or says that it is unavailable.
    void StartSysInfo();

    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }
    QLabel* picIcon() const { return picIcon_; }
    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblDescription() const { return lblDescription_; }
    QLabel* lblDisclaimer() const { return lblDisclaimer_; }
    QLabel* Label1() const { return Label1_; }
    QLineEdit* Text1() const { return Text1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void place_on_screen();
    void fit_font();
    bool texts_fit(const QFont& font) const;

    AboutServices services_;
    QLabel* picIcon_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLabel* lblDisclaimer_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSysInfo_ = nullptr;
};

// Help, About: shows the box held in box, building (and so loading) it first when there is
// none; a box already open is only brought up, as it is. Returns the box shown.
frmAbout& show_about(QPointer<frmAbout>& box, const AboutServices& services);

}  // namespace kv
