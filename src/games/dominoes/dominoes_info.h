#pragma once

#include "games/common/qr_record.h"
#include "ui/game_info.h"

#include <QList>

// How the menu, the pupil's pages, the store and the results record see this
// game; handed to the App with the game.
GameInfo dominoesInfo();

namespace dominoes {

// The results record of a game: the tables, the dominoes, the tries and the score as shown.
qr::Record qrRecordD(const QList<int>& tables, int nbDominos, int nbEssais, const QString& score);

} // namespace dominoes
