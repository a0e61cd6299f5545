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

  private:
    bool ensureStarted(QString* error);
    bool point(const QString& arg, QPointF* out, QString* error);
    bool writeJson(const QString& target, const QJsonObject& o, QString* error);

    Harness::Config config_;
    std::unique_ptr<Harness> h_;
};
