#pragma once

#include "engine/clip.h"
#include "shell/app.h"
#include "shell/game_screen.h"
#include "ui/game_info.h"
#include "ui/palette.h"

#include <QObject>
#include <QPointer>

// A small game that exists only for the tests: what a new game brings is its
// folder, its class and its description; nothing of the menu's code knows it.
class CountingGame : public GameScreen {
  public:
    static constexpr int kScreen = 10;

    explicit CountingGame(App& app, int screen = kScreen) : app_(app), screen_(screen) {}
    ~CountingGame() override { leave(); }

    int screenNumber() const override { return screen_; }

    void enter() override {
        ++entered;
        auto* page = new engine::Clip(QStringLiteral("countingGame"));
        page->addRect(QRectF(0, 0, app_.largeurScene, app_.hauteurScene), assets::palette::card);
        auto* back = page->addChild(new engine::Clip(QStringLiteral("btRetour")));
        back->addRect(QRectF(0, 0, 120, 80), assets::palette::highlight);
        back->setButtonMode(true);
        back->setPos(40, 40);
        app_.root()->addChild(page);
        page_ = page;
        backConnection_ =
            QObject::connect(back, &engine::Clip::clicked, &handlers_, [this](const engine::PointerEvent&) {
                leave();
                app_.gotoScreen(2);
            });
    }

    void leave() override {
        QObject::disconnect(backConnection_);
        if (page_) page_->destroy();
        page_ = nullptr;
    }

    int entered = 0;

  private:
    App& app_;
    int screen_;
    QPointer<engine::Clip> page_;
    QObject handlers_;
    QMetaObject::Connection backConnection_;
};

inline GameInfo countingGameInfo() {
    GameInfo g;
    g.title = QStringLiteral("Compter");
    g.subtitle = QStringLiteral("Compte les étoiles");
    g.colour = assets::palette::rose;
    g.outline = [] {
        QPainterPath p;
        p.addEllipse(QPointF(0, 0), 30, 30);
        return p;
    };
    g.fills = [](engine::Clip* c, int frame) {
        c->addEllipse(QRectF(-30, -30, 60, 60), assets::palette::answer, Qt::NoPen, frame);
    };
    return g;
}
