// Program start: the real services, the main window's start-up, the event loop.
#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "about/registry.h"
#include "about/system_registry.h"
#include "game/form1.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/message_box.h"
#include "platform/popup.h"
#include "platform/program_start.h"
#include "platform/random.h"

int main(int argc, char** argv) {
    // The game places and drags its own windows, which Wayland does not let a program do;
    // through XWayland it can. So a Wayland desktop without X is no display for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // Without a display Qt would abort with a message of its own.
    if (const auto problem = kv::unreachable_display()) {
        std::fprintf(stderr, "kvadrelo: %s\n", problem->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    const kv::QtTranslations translations(QLocale::system());
    kv::AppInfo info = kv::current_app();
    QApplication::setApplicationName(info.Title);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(info.Major).arg(info.Minor).arg(info.Revision));
    // The program ends when the main window closes or at Exit, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    kv::ScreenMessageBoxes boxes;
    kv::SystemClock clock;
    kv::ClockSeededRandom random;
    kv::ScreenPopupMenus popups;
    kv::MountedDrives drives;
    kv::SystemPrograms programs;
    kv::RegistryStore registry;
    kv::fill_system_registry(registry);
    kv::ScreenAnimator animator;
    kv::Form1 form1({boxes, clock, random, popups, drives, programs, registry,
                     [](int status) { QCoreApplication::exit(status); }, info, animator});
    try {
        form1.Load();
    } catch (const kv::StartupError& error) {
        const QString message = QString::fromUtf8(error.what());
        std::fprintf(stderr, "kvadrelo: %s\n",
                     qUtf8Printable(QString(message).replace(QLatin1Char('\r'), QLatin1String(": "))));
        boxes.show(&form1, message, kv::vbExclamation);
        return 1;
    }
    return QApplication::exec();
}
