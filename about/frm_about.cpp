// The About box and its System Information launcher.
#include "about/frm_about.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <optional>
#include <string>

#include "about/registry.h"
#include "about/texts.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/program_start.h"
#include "platform/units.h"

namespace kv {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

struct TwipsRect {
    int left, top, width, height;
    QRect px() const { return {twips_to_px(left), twips_to_px(top), twips_to_px(width), twips_to_px(height)}; }
};

constexpr int kClientWidth = 5730;
constexpr int kClientHeight = 3555;
constexpr int kScreenLeft = 2340;
constexpr int kScreenTop = 1935;

constexpr TwipsRect kPicIcon{240, 240, 780, 780};
constexpr TwipsRect kTitle{1050, 240, 3885, 480};
constexpr TwipsRect kVersion{1050, 780, 3885, 225};
constexpr TwipsRect kDescription{1080, 1125, 3885, 810};
constexpr TwipsRect kContactsLabel{1080, 2040, 825, 195};
constexpr TwipsRect kContact{2040, 2040, 1095, 285};
constexpr TwipsRect kDisclaimer{255, 2625, 3870, 825};
constexpr TwipsRect kOk{4245, 2625, 1260, 345};
constexpr TwipsRect kSysInfo{4260, 3075, 1245, 345};

// The separator: a grey line in front of a white one two pixels wide, an etched groove.
struct TwipsLine {
    int x1, x2, y, width_px;
    QRgb colour;
};
constexpr TwipsLine kLine1_0{105, 5654, 2460, 2, 0xFFFFFF};
constexpr TwipsLine kLine1_1{90, 5654, 2445, 1, 0x808080};

constexpr int kPictureSide = 48;
constexpr int kPictureBorder = 2;
// The box's sizes are fixed in twips, so its font is sized in pixels: the largest of these at
// which every text fits its control, in a narrow face (Arial or a look-alike) where there is one.
constexpr int kLargestFontPixels = 11;
constexpr int kSmallestFontPixels = 8;
constexpr int kLineEditMargins = 4;  // QLineEdit keeps two pixels clear on either side
constexpr int kButtonPadding = 8;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kBlue = 0x0000FF;

QLabel* label(QWidget* parent, const QString& text, const TwipsRect& place, std::optional<QRgb> colour = {}) {
    auto* control = new QLabel(text, parent);
    control->setGeometry(place.px());
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (colour) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, QColor(*colour));
        control->setPalette(palette);
    }
    return control;
}

}  // namespace

frmAbout::frmAbout(AboutServices services) : QDialog(nullptr), services_(std::move(services)) {
    // A fixed dialog: title and close button only, no taskbar button, no resizing.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(u8(about_texts::kStoredCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/about_window.ico")));

    picIcon_ = new QLabel(this);
    picIcon_->setGeometry(kPicIcon.px());
    picIcon_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon_->setLineWidth(kPictureBorder);
    picIcon_->setAlignment(Qt::AlignCenter);
    picIcon_->setPixmap(QIcon(QStringLiteral(":/icons/about_picture.ico")).pixmap(QSize(kPictureSide, kPictureSide)));

    lblTitle_ = label(this, u8(about_texts::kStoredTitle), kTitle, kBlack);
    lblVersion_ = label(this, u8(about_texts::kStoredVersion), kVersion);
    lblDescription_ = label(this, u8(about_texts::kDescription), kDescription, kBlack);
    lblDescription_->setWordWrap(true);

    Label1_ = label(this, u8(about_texts::kContactsLabel), kContactsLabel);

    Text1_ = new QLineEdit(u8(about_texts::kContactAddress), this);
    Text1_->setGeometry(kContact.px());
    Text1_->setReadOnly(true);
    Text1_->setFrame(false);
    QPalette contact = Text1_->palette();
    contact.setColor(QPalette::Base, contact.color(QPalette::Window));  // the menu colour
    contact.setColor(QPalette::Text, QColor(kBlue));
    Text1_->setPalette(contact);
    Text1_->setCursorPosition(0);

    lblDisclaimer_ = label(this, u8(about_texts::kDisclaimer), kDisclaimer, kBlack);
    lblDisclaimer_->setWordWrap(true);

    cmdOK_ = new CommandButton(u8(about_texts::kOk), this);
    cmdOK_->setGeometry(kOk.px());
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QWidget::close);

    cmdSysInfo_ = new CommandButton(u8(about_texts::kSysInfo), this);
    cmdSysInfo_->setGeometry(kSysInfo.px());
    connect(cmdSysInfo_, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // Tab goes round OK, System Info and the contact address; the picture does nothing with the focus.
    picIcon_->setFocusPolicy(Qt::NoFocus);
    setTabOrder(cmdOK_, cmdSysInfo_);
    setTabOrder(cmdSysInfo_, Text1_);
    cmdOK_->setFocus();

    setFixedSize(twips_to_px(kClientWidth), twips_to_px(kClientHeight));
    place_on_screen();
    Form_Load();
    fit_font();
}

void frmAbout::Form_Load() {
    const AppInfo& app = services_.app;
    setWindowTitle(u8(about_texts::kCaptionPrefix) + app.Title);
    lblVersion_->setText(u8(about_texts::kVersionPrefix) + QString::number(app.Major) + u'.' +
                         QString::number(app.Minor) + u'.' + QString::number(app.Revision));
    lblTitle_->setText(app.Title);
}

bool frmAbout::texts_fit(const QFont& font) const {
    const QFontMetrics metrics(font);
    const auto fits_one_line = [&](const QString& text, int width, int height) {
        return metrics.horizontalAdvance(text) <= width && metrics.height() <= height;
    };
    const auto fits_wrapped = [&](const QLabel* label) {
        const QRect needed = metrics.boundingRect(QRect(QPoint(), label->size()), Qt::TextWordWrap, label->text());
        return needed.width() <= label->width() && needed.height() <= label->height();
    };
    // The contact label sizes itself, so it only has to stop short of the address.
    return fits_one_line(lblTitle_->text(), lblTitle_->width(), lblTitle_->height()) &&
           fits_one_line(lblVersion_->text(), lblVersion_->width(), lblVersion_->height()) &&
           fits_one_line(Label1_->text(), Text1_->x() - Label1_->x(), Text1_->y() + Text1_->height() - Label1_->y()) &&
           fits_one_line(Text1_->text(), Text1_->width() - kLineEditMargins, Text1_->height()) &&
           fits_one_line(QString(cmdSysInfo_->text()).remove(u'&'), cmdSysInfo_->width() - kButtonPadding,
                         cmdSysInfo_->height()) &&
           fits_wrapped(lblDescription_) && fits_wrapped(lblDisclaimer_);
}

void frmAbout::fit_font() {
    QFont candidate = font();
    candidate.setFamilies({QStringLiteral("Arial"), font().family()});
    for (int pixels = kLargestFontPixels; pixels >= kSmallestFontPixels; --pixels) {
        candidate.setPixelSize(pixels);
        if (texts_fit(candidate)) break;
    }
    setFont(candidate);
    Label1_->adjustSize();
}

void frmAbout::place_on_screen() {
    // Not centred: the client area's corner keeps a fixed distance from the available area's.
    // Given before the window is shown, a geometry places the client area (X11's static
    // gravity, which the window manager keeps to); a move would place the frame there.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    setGeometry(QRect(screen.topLeft() + QPoint(twips_to_px(kScreenLeft), twips_to_px(kScreenTop)), size()));
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Esc presses OK, which is also the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (const TwipsLine& line : {kLine1_0, kLine1_1}) {
        const int x1 = twips_to_px(line.x1);
        painter.fillRect(x1, twips_to_px(line.y), twips_to_px(line.x2) - x1, line.width_px, QColor(line.colour));
    }
}

void frmAbout::StartSysInfo() {
    try {
        RegistrySession registry(services_.registry);
        std::string path;
        if (GetKeyValue(registry, HKEY_LOCAL_MACHINE, about_texts::kSysInfoKey, about_texts::kSysInfoValue, path)) {
            // The full path is started as it stands, without testing that it is there.
            services_.programs.start(QString::fromUtf8(path));
            return;
        }
        if (GetKeyValue(registry, HKEY_LOCAL_MACHINE, about_texts::kSysInfoLocationKey,
                        about_texts::kSysInfoLocationValue, path)) {
            const QString program = with_trailing_separator(QString::fromUtf8(path)) + u8(about_texts::kSysInfoProgram);
            if (services_.programs.file_exists(program)) {
                services_.programs.start(program);
                return;
            }
        }
    } catch (const std::exception&) {
        // Whatever went wrong, the player is told only that the program is unavailable.
    }
    // The box took the focus and may hand it to another window as it closes; it goes back
    // to the control that had it.
    const QPointer<QWidget> had_focus = focusWidget();
    const QPointer<frmAbout> self = this;
    services_.boxes.show(this, u8(about_texts::kSysInfoUnavailable), vbOKOnly);
    if (!self) return;
    activateWindow();
    if (had_focus) had_focus->setFocus(Qt::OtherFocusReason);
}

frmAbout& show_about(QPointer<frmAbout>& box, const AboutServices& services) {
    // A box that is no longer visible has been closed and is waiting to be destroyed.
    if (box && !box->isVisible()) box.clear();
    if (box) {
        // It has no taskbar button, so a minimised box could not be reached otherwise.
        if (box->isMinimized()) box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
        box->show();
        box->raise();
    } else {
        box = new frmAbout(services);
        box->show();
    }
    box->activateWindow();
    return *box;
}

}  // namespace kv
