#pragma once

// What the Dominoes make of the parts they share with the other games: their
// calculations from the question maker, the pupil's record of this game, the
// shade let go, and a finished game handed to the solo results as a plain record.
#include "engine/clip.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>

class App;

namespace dominoes::shared {

// --- the calculations of the chosen tables, shuffled, products all different
struct Calculs {
    QStringList calcul;
    QList<int> produit;
};
Calculs makeCalculs(App& app);

// --- the pupil's record of this game
struct Record {
    QJsonArray badges; // nine numbers; nine zeros for a guest
    QJsonArray scores; // the history, first empty row included; empty for a guest
    double bestScore = 0;
    QJsonValue bestDate = 0;
};
Record readRecord(App& app);

// --- a shade from App::addCache, destroyed and no longer the App's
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

} // namespace dominoes::shared
