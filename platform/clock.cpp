// Clock text in a locale's time format.
#include "platform/clock.h"

#include <QRegularExpression>

namespace kv {

QString clock_text(const QTime& time, const QLocale& locale) {
    // The long format is the one with seconds; its zone name ("t", "tt", ...) does not belong in a clock.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.replace(zone, QStringLiteral(" "));
    return locale.toString(time, format.trimmed());
}

}  // namespace kv
