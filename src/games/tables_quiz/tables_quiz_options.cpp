/*
 * Sets up the options panel and writes the pupil's choices straight into the quiz's fields, where
 * the play code reads them. addOption1 puts the defaults back, hands the panel its callbacks, then
 * shows it and adds the review choice. It serves both the entry of the screen and the returns from
 * a quiz that had nothing to ask.
 */
#include "games/tables_quiz/tables_quiz_options.h"

#include "games/common/option1.h"
#include "games/common/question_rules.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "games/tables_quiz/tables_quiz_results.h"
#include "games/tables_quiz/tables_quiz_review.h"
#include "games/tables_quiz/tables_quiz_rules_pages.h"
#include "shell/app.h"

TablesQuizOptions::TablesQuizOptions(App& app, TablesQuiz& quiz) : app_(app), quiz_(quiz), options_(app) {}

void TablesQuizOptions::enterScreen() {
    // The grade and the remaining time are reset here and not in addOption1, which covers the
    // other settings again.
    quiz_.nbQuestionsT = 20;
    quiz_.delaiT = 10;
    quiz_.arrayTypeT = {1, 1};
    quiz_.numQuestionsT = 0;
    quiz_.scoreT = 0;
    quiz_.noteT = 0;
    quiz_.arrayDureeT = {20};
    addOption1();
}

void TablesQuizOptions::addOption1() {
    // Every showing starts from the defaults.
    quiz_.delaiT = tables_quiz::kDefaults.delai;
    quiz_.nbQuestionsT = tables_quiz::kDefaults.nbQuestions;
    quiz_.numQuestionsT = tables_quiz::kDefaults.numQuestion;
    quiz_.arrayTypeT = {1, 1};
    quiz_.scoreT = tables_quiz::kDefaults.score;

    OptionsScreen::Choices c;
    c.name = QStringLiteral("option1");
    c.field = &quiz_.option1;
    c.make = [] { return assets::makeOption1(); };
    // Buttons count from 1, hence n - 1: button 3 of the first switch sets 30 questions.
    c.switches = {
        {QStringLiteral("switchNbQuestions"), int(tables_quiz::kNbQuestions.size()), 2, true, true,
         [this](int n) { quiz_.nbQuestionsT = tables_quiz::kNbQuestions[n - 1]; }},
        {QStringLiteral("switchDelaiT"), int(tables_quiz::kDelais.size()), 2, true, false,
         [this](int n) { quiz_.delaiT = tables_quiz::kDelais[n - 1]; }},
    };
    c.kinds = &quiz_.arrayTypeT;
    c.valid = [this](int nbTables) {
        // In review mode the count passed on is 40 / 10 = 4 whatever is selected; the question
        // count and the kinds still go into the check.
        if (quiz_.revisionT) nbTables = tables_quiz::kNbQuestions.back() / 10; // the review needs no table
        return exercise::optionsValides(nbTables, quiz_.nbQuestionsT, quiz_.arrayTypeT);
    };
    // The quiz builds its questions from the selection as it stands.
    c.start = [this] { quiz_.play().addjeu1(); };
    c.back = [this] { app_.gotoScreen(2); };
    c.rules = [] { return assets::makeRegleT(); };
    c.badges = [this] { quiz_.results().afficheScoreT(); };
    c.released = [this] { quiz_.review().removeChoice(); };
    // The panel is shown before the review choice is added, and the released callback above takes
    // that choice away again.
    options_.show(std::move(c));

    // The pupil's own review, when he has facts to work on.
    quiz_.review().addChoice();
}
