#pragma once

#include "harness.h"

#include <QString>
#include <QStringList>

#include <memory>

// Carries out scenario lines on one headless game.
class Driver {
  public:
    // Runs one line; false with a reason when it cannot be carried out.
    bool run(const QString& line, QString* error);
    static QStringList split(const QString& line, QString* error);

    // One line's command and its arguments, as the commands' table hands them on.
    struct Call {
        QString cmd;
        QStringList a;
    };
    // The commands, one each; the table in driver.cpp says what each needs.
    bool screen(const Call& c, QString* error);
    bool data(const Call& c, QString* error);
    bool seed(const Call& c, QString* error);
    bool today(const Call& c, QString* error);
    bool account(const Call& c, QString* error);
    bool start(const Call& c, QString* error);
    bool pointer(const Call& c, QString* error);
    bool touches(const Call& c, QString* error);
    bool drag(const Call& c, QString* error);
    bool type(const Call& c, QString* error);
    bool key(const Call& c, QString* error);
    bool wait(const Call& c, QString* error);
    bool shot(const Call& c, QString* error);
    bool tree(const Call& c, QString* error);
    bool dump(const Call& c, QString* error);
    bool expect(const Call& c, QString* error);

  private:
    bool ensureStarted(QString* error);
    bool point(const QString& arg, QPointF* out, QString* error);
    bool writeJson(const QString& target, const QJsonObject& o, QString* error);

    Harness::Config config_;
    std::unique_ptr<Harness> h_;
};
