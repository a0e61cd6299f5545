/*
 * Ties together the four parts of the Tables quiz, which reach its settings and displayed pieces
 * through the reference given to each. Entering shows the options; leaving stops play and clears
 * the display.
 */
#include "games/tables_quiz/tables_quiz.h"

#include "engine/clip.h"
#include "engine/tweens.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "games/tables_quiz/tables_quiz_results.h"
#include "games/tables_quiz/tables_quiz_review.h"
#include "shell/app.h"

TablesQuiz::TablesQuiz(App& app)
    : app_(app), options_(std::make_unique<TablesQuizOptions>(app, *this)),
      play_(std::make_unique<TablesQuizPlay>(app, *this)),
      results_(std::make_unique<TablesQuizResults>(app, *this)),
      review_(std::make_unique<TablesQuizReview>(app, *this)) {}

TablesQuiz::~TablesQuiz() = default;

void TablesQuiz::enter() {
    options_->enterScreen();
}

void TablesQuiz::leave() {
    options_->removeOption1();
    play_->removeListenersJeuT();
    play_->quitWindow().dismiss();
    for (QPointer<engine::Clip>* piece : {&option1, &exoTables, &bilan, &clipScoreT}) {
        // A piece that was not shown, or is already deleted, leaves its QPointer null.
        if (!*piece) continue;
        // Tweens go first, while the piece they move still exists.
        app_.tweens().killTweensOfTree(*piece);
        (*piece)->destroy();
        *piece = nullptr;
    }
}
