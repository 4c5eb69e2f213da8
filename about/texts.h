// The About box's own texts, each in one place, as the player sees them.
#pragma once

namespace kv::about_texts {

// Replaced by "About " and the application title as the box loads.
inline constexpr char kStoredCaption[] = "О программе";
inline constexpr char kCaptionPrefix[] = "About ";
inline constexpr char kStoredTitle[] = "Application Title";
inline constexpr char kStoredVersion[] = "Version";
inline constexpr char kVersionPrefix[] = "Version ";

inline constexpr char kDescription[] =
    "Квадрело — пятнашки с картинками. Двигайте кусочки, пока картинка не сложится или пока не лопнет "
    "терпение. Учёные до сих пор спорят, что из этого обычно случается раньше.";
inline constexpr char kDisclaimer[] = "Warning: от долгой игры в пятнашки квадратными становятся глаза. Берегите их!";
inline constexpr char kContactsLabel[] = " Контакты:";
inline constexpr char kContactAddress[] = "kv@kv.test";

inline constexpr char kOk[] = "OK";
inline constexpr char kSysInfo[] = "&System Info...";

// Where the System Information program is found: its full path, else the folder that holds it.
inline constexpr char kSysInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr char kSysInfoValue[] = "PATH";
inline constexpr char kSysInfoLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr char kSysInfoLocationValue[] = "MSINFO";
inline constexpr char kSysInfoProgram[] = "MSINFO32.EXE";

inline constexpr char kSysInfoUnavailable[] = "System Information Is Unavailable At This Time";

}  // namespace kv::about_texts
