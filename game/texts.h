// The main window's own texts, each in one place, as the player sees them.
#pragma once

namespace kv::texts {

inline constexpr char kMenuOptions[] = "Опции";
inline constexpr char kMenuStart[] = "Старт";
inline constexpr char kMenuRestart[] = "Рестарт";
inline constexpr char kMenuChangePicture[] = "Смена картинки";
inline constexpr char kMenuExit[] = "Выход";
inline constexpr char kMenuHelp[] = "Помощь";
inline constexpr char kMenuManual[] = "Руководство по эксплуатации";
inline constexpr char kMenuAbout[] = "О программе...";

inline constexpr char kRestartQuestion[] = "Начать заново?";
inline constexpr char kRestartTitle[] = "Думай!!!";
inline constexpr char kHint[] = "Выбери в меню Опции ->Старт";
inline constexpr char kHintTitle[] = "Не получается";
inline constexpr char kSecretFound[] = "Попробуй!";
inline constexpr char kSecretTitle[] = "Секрет";

inline constexpr char kReportTitle[] = "Результат";
inline constexpr char kReportCongratulation[] = "ПОЗДРАВЛЯЮ ВАС, ВЫ ПОБЕДИЛИ!!!";
inline constexpr char kReportYourTime[] = "Ваше время: ";
inline constexpr char kReportSeconds[] = " Сек.";
inline constexpr char kReportMinutes[] = " Мин.";
inline constexpr char kReportHours[] = " Часов.";

inline constexpr char kManualTitle[] = "Руководство пользователя";
// Each line is followed by one carriage return, the last one too.
inline constexpr const char* kManualLines[] = {
    "Меню пользователя:",
    "1.  Опции",
    "1.1 Старт/Рестарт - нажмите для начало игры.",
    "1.2 Смена картинки - Чтобы сменить картинку, которую Вы пытаетесь собрать, выберите этот пункт меню.",
    "1.3 Выход - ебстественно для выхода из программы, нажмите и вы в эфире.",
    "2.  Помощь",
    "2.1 Руководство по эксплуатации - вы его сейчас смотрите",
    "2.2 О программе... - краткая информация о продукте",
};

inline constexpr char kDefaultPicture[] = "girl.jpg";
// Followed by a carriage return and what went wrong, which names the file.
inline constexpr char kDefaultPictureFailed[] = "Не удалось загрузить картинку";

}  // namespace kv::texts

// The picture chooser's texts.
namespace kv::texts {

inline constexpr char kChooserClose[] = "Закрыть";
inline constexpr char kChooserLoad[] = "Грузануть";
inline constexpr char kChooserStatus[] = "Статус загрузки";
inline constexpr char kChooserStatusTip[] = "Статус загрузки картинки";
inline constexpr char kChooserPath[] = "Путь:";
inline constexpr char kChooserPattern[] = "*.jpg;*.bmp;*.gif";
// Each followed by the time of day.
inline constexpr char kChooserLoadedAt[] = "Загружено в ";
inline constexpr char kChooserLoadFailedAt[] = "Ошибка загрузки в ";
// Followed by the drive's text and a carriage return.
inline constexpr char kDriveError[] = "Ошибка диска ";
inline constexpr char kDriveErrorTitle[] = "Ошибка диска";

}  // namespace kv::texts
