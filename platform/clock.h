// The time of day, and the two ways the game writes it.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kv {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// The clock label's text: the locale's long time format with seconds, without a time zone.
QString clock_text(const QTime& time, const QLocale& locale = QLocale::system());

}  // namespace kv
