/*
 * Gives the fixed date if it is valid, else the system's current one, and formats it.
 */
#include "engine/today.h"

namespace engine {

QDate Today::date() const {
    return fixed_.isValid() ? fixed_ : QDate::currentDate();
}

void Today::setFixed(const QDate& date) {
    fixed_ = date;
}

QString Today::format(const QString& pattern, const QLocale& locale) const {
    return locale.toString(date(), pattern);
}

} // namespace engine
