#pragma once

#include "games/common/qr_record.h"
#include "ui/game_info.h"

// How the menu, the pupil's pages, the store and the results record see this
// game; handed to the App with the game.
GameInfo targetNumberInfo();

namespace target_number {

// The results record of a game: its level, the delay and the score as the panel shows them.
qr::Record qrRecordNC(int level, const QString& delai, const QString& score);

} // namespace target_number
