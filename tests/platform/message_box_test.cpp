// The real message boxes on the offscreen platform: their buttons speak the locale's language.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "platform/message_box.h"

namespace kv {
namespace {

struct LanguageCase {
    const char* name;
    const char* locale;
    const char* yes;
    const char* no;
};

const LanguageCase kLanguageCases[] = {
    {"Russian", "ru_RU", "Да", "Нет"},
    {"English", "en_US", "Yes", "No"},
};

class BoxLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(BoxLanguage, YesAndNoSpeakTheLocalesLanguage) {
    const LanguageCase& c = GetParam();
    const QtTranslations translations{QLocale(QString::fromLatin1(c.locale))};
    std::string yes, no;
    // The box runs its own event loop; it is read and answered while it is open.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Without the keyboard accelerators' marks, which a language places where it likes.
        yes = box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')).toStdString();
        no = box->button(QMessageBox::No)->text().remove(QLatin1Char('&')).toStdString();
        box->button(QMessageBox::No)->click();
    });
    ScreenMessageBoxes boxes;
    EXPECT_EQ(boxes.show(nullptr, QString::fromUtf8("Начать заново?"), vbYesNo + vbInformation), vbNo);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
}

INSTANTIATE_TEST_SUITE_P(Locales, BoxLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
