// Message boxes on the screen, and the language of their buttons.
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

#include "platform/app_info.h"

namespace kv {

int MessageBoxes::show(QWidget* parent, const QString& text, int code, const QString& title) {
    // Filled in here, ahead of the virtual call, so present() gets the application title in place
    // of an empty one.
    return present(parent, text, code, title.isEmpty() ? QString::fromUtf8(kAppTitle) : title);
}

int ScreenMessageBoxes::present(QWidget* parent, const QString& text, int code, const QString& title) {
    // Bits 4 to 6 pick the icon and the low three the buttons: 52 is 48 + 4, a warning with Yes
    // and No.
    const int icon_code = code & 0x70;
    const QMessageBox::Icon icon = icon_code == vbInformation   ? QMessageBox::Information
                                   : icon_code == vbExclamation ? QMessageBox::Warning
                                                                : QMessageBox::NoIcon;
    const bool yes_no = (code & 0x7) == vbYesNo;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(icon, title, shown, yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // Left to its default, Qt would guess the format and could render text that looks like HTML as
    // markup.
    box.setTextFormat(Qt::PlainText);
    // The first button is the default one, as on the system the game came from.
    box.setDefaultButton(yes_no ? QMessageBox::Yes : QMessageBox::Ok);
    // Escape or closing the window then answers vbNo.
    if (yes_no) box.setEscapeButton(QMessageBox::No);
    const int answer = box.exec();
    return answer == QMessageBox::Yes ? vbYes : answer == QMessageBox::No ? vbNo : vbOK;
}

QtTranslations::QtTranslations(const QLocale& locale) {
    // load() tries the locale's languages in turn and returns false when no file fits, so an empty
    // translator is never installed.
    if (translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator_);
}

// Harmless when nothing was installed: Qt then just returns false.
QtTranslations::~QtTranslations() { QCoreApplication::removeTranslator(&translator_); }

}  // namespace kv
