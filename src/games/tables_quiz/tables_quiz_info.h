#pragma once

#include "games/common/qr_record.h"
#include "ui/game_info.h"

#include <QList>

// How the menu, the pupil's pages, the store and the results record see this
// game; handed to the App with the game.
GameInfo tablesQuizInfo();

namespace tables_quiz {

// The results record of a quiz: its settings, the grade as shown ("07 / 10") and the score.
qr::Record qrRecordT(int nbQuestions, int delai, const QList<int>& tables, const QList<int>& arrayTypeT,
                     const QString& note, double score);

} // namespace tables_quiz
