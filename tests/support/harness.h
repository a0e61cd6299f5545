#pragma once

#include "shell/app.h"

#include <QDate>
#include <QJsonObject>
#include <QPointingDevice>
#include <QSize>
#include <QTemporaryDir>

#include <map>
#include <memory>

// A whole game on an offscreen stage, driven by virtual time and by real
// pointer, touch and key events delivered through the stage.
class Harness {
  public:
    struct Config {
        QSize size{1366, 768};
        QString dataDir; // empty: a fresh temporary folder
        quint64 seed = 1;
        QDate today{2026, 12, 23};
    };

    Harness();
    explicit Harness(const Config& config);
    ~Harness();

    App& app() { return *app_; }
    engine::Stage& stage() { return app_->stage(); }
    QString dataDir() const { return dataDir_; }

    void start();
    // Starts the App and opens the registered game of `screen` on its options
    // screen, with its opening animations finished.
    void openGame(int screen);
    template <class T> T& game(int screen) { return app_->gameAs<T>(screen); }
    // Moves time on in steps of `step` seconds (one tick each).
    void advance(double seconds, double step = 1.0 / 60.0);
    void ticks(int n, double step = 1.0 / 60.0);

    // Finds a node by a dotted path from the stage ("menu.bt01.fond").
    engine::Clip* find(const QString& path) const;
    // The stage point at the centre of a node.
    QPointF centreOf(const engine::Clip* node) const;

    // Pointer input at the centre of the node found at `path` (false when absent).
    // A pupil aims at a node once it can be pressed: these first let the
    // stage's hold on presses after a screen change run out (the point
    // helpers below do not, for double taps).
    bool press(const QString& path);
    bool release(const QString& path);
    bool click(const QString& path);
    bool tap(const QString& path); // a touch: finger down and up
    bool moveTo(const QString& path);

    void pressAt(const QPointF& p);
    void releaseAt(const QPointF& p);
    void moveAt(const QPointF& p);
    void clickAt(const QPointF& p);
    void touchDown(int id, const QPointF& p);
    void touchMove(int id, const QPointF& p);
    void touchUp(int id, const QPointF& p);
    // Fingers already down moved together, in one touch event.
    void touchMoves(const std::map<int, QPointF>& points);
    void tapAt(const QPointF& p, int id = 0);
    // Fingers put down together in one touch event, then lifted together in another.
    void touchesAt(const QList<QPointF>& points);
    // The system takes every finger down (a gesture, a notification): a TouchCancel.
    void touchCancel();
    // Presses and drags the node at `path` to the stage point, then releases.
    bool drag(const QString& path, const QPointF& to, int steps = 8);

    bool type(const QString& path, const QString& text);
    void key(int qtKey, const QString& text = {});

    bool screenshot(const QString& file);
    QJsonObject tree() const;
    QJsonObject dump() const;

    // Moves time on until the stage takes presses again (at most a second).
    void untilPressesTaken();

  private:
    void settle();

    std::unique_ptr<QTemporaryDir> tempDir_;
    QString dataDir_;
    std::unique_ptr<App> app_;
    QPointingDevice* touchDevice_ = nullptr;
    QPointF mousePos_;
    std::map<int, QPointF> touches_; // fingers down
};
