#pragma once

#include "engine/clip.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class App;

// The rules pages of the five games, opened over their options screens on the
// shade. Each options screen attaches its own opening routine to its btRegle.
// One for the App: app.shared<RulesPages>().
class RulesPages : public QObject {
    Q_OBJECT
  public:
    // The per-tick check of an options screen's start button, stopped while
    // the rules are open and started again when they close.
    struct Check {
        std::function<void()> stop;
        std::function<void()> start;
    };

    static constexpr double kSeconds = 0.3;
    static constexpr double kDrop = 150; // the pages rise from this far below the centre

    explicit RulesPages(App& app);
    ~RulesPages() override;

    // Any game: its rules `page` (a rules asset) over its options screen, with
    // the options screen's check suspended while they are open.
    void open(engine::Clip* page, engine::Clip* options, const Check& check);
    // Target number: regleNC over its options screen, which has no check.
    void afficheRegle(engine::Clip* option2);
    // Dominoes: regleD, with checkNbTables suspended.
    void afficheRegle3(engine::Clip* option3, const Check& checkNbTables);
    // Duel and Duel with bonuses: RegleDuo1 and RegleDuo2, with checkvalideDuo suspended.
    void afficheRegleDuo1(engine::Clip* option1, const Check& checkvalideDuo);
    void afficheRegleDuo2(engine::Clip* option1, const Check& checkvalideDuo);

    // The close button's handler.
    void fermeRegle();
    // A navigation button's move to page 1, 2 or 3, and a tab of clipBonus.
    void gotoPage(int page);
    void showBonus(int tab);

    // The rules pages while they are open (until their closing ends).
    QPointer<engine::Clip> regle;

  private:
    void attachPage(int page);
    void detachPage();

    App& app_;
    Check check_;
    QPointer<engine::Clip> shade_;
    bool closing_ = false;
    QMetaObject::Connection closeConnection_;
    std::vector<QMetaObject::Connection> pageConnections_;
};
