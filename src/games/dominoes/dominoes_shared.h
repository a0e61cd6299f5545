#pragma once

// The one door from the Dominoes game to the pieces it shares with the other
// games (table panel, questions, rules pages, chronometer, quit window,
// pupil's record, results QR code). When those pieces move, only this file
// and its .cpp change.
#include "engine/clip.h"
#include "games/common/quit_window.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class App;

namespace dominoes::shared {

// --- table panel
void initTables(App& app, engine::Clip* panel);
void removeListenersTables(App& app, engine::Clip* panel);
void selectAllTables(App& app, engine::Clip* panel);
void unselectAllTables(App& app, engine::Clip* panel);
void selectAleaTables(App& app, engine::Clip* panel);
// Brings the selection up to date and returns the number of tables chosen.
int compteTablesSelection(App& app);
QList<int> tablesSelection(App& app);

// --- the calculations of the chosen tables, shuffled, products all different
struct Calculs {
    QStringList calcul;
    QList<int> produit;
};
Calculs makeCalculs(App& app);

// --- rules pages over the options screen, with the start check suspended
void afficheRegle3(App& app, engine::Clip* option3, std::function<void()> stopCheck,
                   std::function<void()> startCheck);

// --- the pupil and his record of this game
bool loggedIn(App& app);
struct Record {
    QJsonArray badges; // nine numbers; nine zeros for a guest
    QJsonArray scores; // the history, first empty row included; empty for a guest
    double bestScore = 0;
    QJsonValue bestDate = 0;
};
Record readRecord(App& app);

// --- chronometer shown in the board's `duree`
void startChrono(App& app, engine::Clip* board);
// Stops it and returns the time played in whole seconds.
int stopChrono(App& app, engine::Clip* board);

// --- sounds, notifications, shade
void playSound(App& app, const QString& key);
engine::Clip* addCache(App& app);
void releaseCache(App& app, engine::Clip* shade);

// --- the result of a finished game, as a plain record
struct Result {
    int score = 0;
    QList<int> tables;
    int duree = 0;
    int nbDominos = 0;
    int nbEssais = 0;
    double bestBefore = 0;   // the best score before this game
    QJsonArray badgesBefore; // the badge list before this game
    QList<int> badgesWon;    // in the order announced
    QJsonArray row;          // this game's history row; empty for a guest
};
// On the results panel already filled in: the QR code, then for a pupil the
// record written to the store, and once it holds it the best-score mark and
// the badges announced. Returns whether the game was recorded.
bool publishResult(App& app, engine::Clip* panel, const Result& result);
// Its two buttons, back to the menu and play again: the first press detaches both.
void attachResultButtons(App& app, engine::Clip* panel, std::function<void()> goBack,
                         std::function<void()> playAgain);
void detachResultButtons(App& app);
// The panel is going: the QR code forgets it.
void forgetResult(App& app, engine::Clip* panel);

} // namespace dominoes::shared
