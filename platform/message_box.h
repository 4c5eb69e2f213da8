// Message boxes: text, a code for buttons and icon, and a title; the answer comes back.
#pragma once

#include <QString>
#include <QTranslator>

class QLocale;
class QWidget;

namespace kv {

// Codes and answers as the game writes them.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbYesNo = 4;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbOK = 1;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Modal. A box given no title shows the application title. The text keeps its
    // carriage returns; on screen each one breaks the line.
    int show(QWidget* parent, const QString& text, int code, const QString& title = {});

protected:
    virtual int present(QWidget* parent, const QString& text, int code, const QString& title) = 0;
};

// The real boxes on the screen.
class ScreenMessageBoxes final : public MessageBoxes {
protected:
    int present(QWidget* parent, const QString& text, int code, const QString& title) override;
};

// Qt's own translations for a locale's languages, its boxes' buttons among them (Да and Нет
// on a Russian desktop), in use while this lives; the program passes the system locale.
// Where Qt has none for those languages, its texts stay English.
class QtTranslations {
public:
    explicit QtTranslations(const QLocale& locale);
    ~QtTranslations();

private:
    QTranslator translator_;
};

}  // namespace kv
