#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace engine {

// The day's date. Tests and the scenario driver fix it so that dates written
// into score rows and QR records are known in advance.
class Today {
  public:
    // The fixed date when one was set, else the local date now.
    QDate date() const;
    // An invalid date clears the fixed date.
    void setFixed(const QDate& date);
    void clearFixed() { fixed_ = QDate(); }
    bool isFixed() const { return fixed_.isValid(); }

    // The date written with a QLocale pattern ("dd/MM/yyyy"), French by default.
    QString format(const QString& pattern,
                   const QLocale& locale = QLocale(QLocale::French, QLocale::France)) const;

  private:
    QDate fixed_;
};

} // namespace engine
