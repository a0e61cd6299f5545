#include "games/tables_quiz/tables_quiz_options.h"

#include "engine/need.h"
#include "games/common/option1.h"
#include "games/common/question_rules.h"
#include "games/common/rules_pages.h"
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "games/tables_quiz/tables_quiz_results.h"
#include "games/tables_quiz/tables_quiz_review.h"
#include "games/tables_quiz/tables_quiz_rules_pages.h"
#include "shell/app.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <algorithm>

using engine::Clip;
using engine::PointerEvent;

TablesQuizOptions::TablesQuizOptions(App& app, TablesQuiz& quiz) : app_(app), quiz_(quiz) {}

TablesQuizOptions::~TablesQuizOptions() {
    stopCheckvalideT();
}

void TablesQuizOptions::enterScreen() {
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
    if (quiz_.option1) {
        // Shown again while still up: the old panel goes with its handlers.
        removeListenerOptions1();
        quiz_.option1->destroy();
        quiz_.option1 = nullptr;
    }
    const double W = app_.largeurScene, H = app_.hauteurScene;

    // 1. The panel, fitted to the screen and centred.
    Clip* panel = assets::makeOption1();
    panel->setName(QStringLiteral("option1"));
    app_.root()->addChild(panel);
    const QRectF b = panel->localBounds();
    const double s = std::min(H / b.height(), W / b.width());
    panel->setScaleXY(s);
    panel->setPos(W / 2 - b.center().x() * s, H / 2 - b.center().y() * s);
    quiz_.option1 = panel;

    // 2. The four buttons around the options.
    auto onClick = [this, panel](const QString& path, auto&& fn) {
        if (Clip* c = panel->child(path))
            connections_.push_back(connect(c, &Clip::clicked, this, [fn](const PointerEvent&) { fn(); }));
    };
    onClick(QStringLiteral("btDemarrer"), [this] { demarreJeu1(); });
    onClick(QStringLiteral("btBack"), [this] { goBack1(); });
    onClick(QStringLiteral("btRegle"), [this] { afficheRegle1(); });
    onClick(QStringLiteral("btBadges"), [this] { quiz_.results().afficheScoreT(); });

    // 3. The defaults, and the start button disabled until the first check.
    quiz_.delaiT = quiz::kDefaults.delai;
    quiz_.nbQuestionsT = quiz::kDefaults.nbQuestions;
    quiz_.numQuestionsT = quiz::kDefaults.numQuestion;
    quiz_.arrayTypeT = {1, 1};
    quiz_.scoreT = quiz::kDefaults.score;
    valide_ = false;
    engine::need(panel, QStringLiteral("btDisabled"))->setVisible(true);

    // 4. The table boxes and their three buttons.
    TablePanel::of(app_).initTables(panel);
    onClick(QStringLiteral("btAll"), [this] { selectAllT(); });
    onClick(QStringLiteral("btNo"), [this] { unselectAllT(); });
    onClick(QStringLiteral("btAlea"), [this] { selectAleaT(); });

    // 5. The number of questions.
    engine::need(panel, QStringLiteral("switchNbQuestions"))->gotoFrame(2);
    playRoue("switchNbQuestions");
    engine::need(panel, QStringLiteral("alertNBTables"))->gotoFrame(2);
    for (int n = 1; n <= int(quiz::kNbQuestions.size()); ++n)
        onClick(QStringLiteral("switchNbQuestions.bt%1").arg(n, 2, 10, QLatin1Char('0')),
                [this, n] { setNbQuestions(n); });

    // 6. The check, on every tick from now on.
    pulseState_ = -1;
    startCheckvalideT();

    // 7. The delay.
    engine::need(panel, QStringLiteral("switchDelaiT"))->gotoFrame(2);
    playRoue("switchDelaiT");
    for (int n = 1; n <= int(quiz::kDelais.size()); ++n)
        onClick(QStringLiteral("switchDelaiT.bt%1").arg(n, 2, 10, QLatin1Char('0')),
                [this, n] { setDelaiT(n); });

    // 8. The kinds, both shown on.
    engine::need(panel, QStringLiteral("selectType.direct"))->gotoFrame(1);
    engine::need(panel, QStringLiteral("selectType.indirect"))->gotoFrame(1);
    onClick(QStringLiteral("selectType.bt01"), [this] { selectTypeT(1); });
    onClick(QStringLiteral("selectType.bt02"), [this] { selectTypeT(2); });

    // 9. The pupil's own review, when he has facts to work on.
    quiz_.review().addChoice();
}

void TablesQuizOptions::playRoue(const char* switchName) {
    if (!quiz_.option1) return;
    if (Clip* roue = quiz_.option1->child(QString::fromLatin1(switchName) + QStringLiteral(".roue")))
        roue->play(1, assets::kRoueFrames, kRoueFps, false);
}

void TablesQuizOptions::setNbQuestions(int n) {
    if (!quiz_.option1 || n < 1 || n > int(quiz::kNbQuestions.size())) return;
    quiz_.nbQuestionsT = quiz::kNbQuestions[n - 1];
    engine::need(quiz_.option1, QStringLiteral("switchNbQuestions"))->gotoFrame(n);
    playRoue("switchNbQuestions");
    engine::need(quiz_.option1, QStringLiteral("alertNBTables"))->gotoFrame(n);
}

void TablesQuizOptions::setDelaiT(int n) {
    if (!quiz_.option1 || n < 1 || n > int(quiz::kDelais.size())) return;
    quiz_.delaiT = quiz::kDelais[n - 1];
    engine::need(quiz_.option1, QStringLiteral("switchDelaiT"))->gotoFrame(n);
    playRoue("switchDelaiT");
}

void TablesQuizOptions::selectTypeT(int kind) {
    if (!quiz_.option1 || (kind != 1 && kind != 2)) return;
    Clip* tick = quiz_.option1->child(kind == 1 ? QStringLiteral("selectType.direct")
                                                : QStringLiteral("selectType.indirect"));
    if (quiz_.arrayTypeT.size() < 2) quiz_.arrayTypeT.resize(2, 1);
    if (tick->currentFrame() == 1) {
        tick->gotoFrame(2);
        quiz_.arrayTypeT[kind - 1] = 0;
    } else {
        tick->gotoFrame(1);
        quiz_.arrayTypeT[kind - 1] = 1;
    }
}

void TablesQuizOptions::checkvalideT() {
    Clip* panel = quiz_.option1;
    if (!panel) return;
    const bool kinds = exercise::optionsValides(1, 0, quiz_.arrayTypeT);
    // The tint is sent on its way when the verdict on the kinds changes; sent
    // again on every tick it would only restart the same 0.3 s move.
    const int state = kinds ? 1 : 0;
    if (state != pulseState_) {
        pulseState_ = state;
        if (Clip* pulse = panel->child(QStringLiteral("selectType.pulse")))
            app_.tweens().to(
                pulse, kPulseSeconds,
                engine::TweenProps().tint(kinds ? assets::palette::right : assets::palette::wrong));
    }
    int nbTables = TablePanel::of(app_).compteTablesSelection();
    if (quiz_.revisionT) nbTables = quiz::kNbQuestions.back() / 10; // the review needs no table
    valide_ = exercise::optionsValides(nbTables, quiz_.nbQuestionsT, quiz_.arrayTypeT);
    engine::need(panel, QStringLiteral("btDisabled"))->setVisible(!valide_);
}

void TablesQuizOptions::startCheckvalideT() {
    if (checkId_ || !quiz_.option1) return;
    checkId_ = app_.clock().onTick([this] { checkvalideT(); });
}

void TablesQuizOptions::stopCheckvalideT() {
    if (!checkId_) return;
    app_.clock().cancel(checkId_);
    checkId_ = 0;
}

void TablesQuizOptions::demarreJeu1() {
    if (!quiz_.option1) return;
    // A box unticked in the same instant as the press on start has not been
    // seen by a tick yet: look again rather than start a quiz short of questions.
    checkvalideT();
    if (!valide_) return;
    removeListenerOptions1();
    quiz_.option1->destroy();
    quiz_.option1 = nullptr;
    // The quiz builds its questions from the selection as it stands.
    quiz_.play().addjeu1();
}

void TablesQuizOptions::goBack1() {
    if (!quiz_.option1) return;
    removeListenerOptions1();
    quiz_.option1->destroy();
    quiz_.option1 = nullptr;
    app_.gotoScreen(2);
}

void TablesQuizOptions::selectAllT() {
    if (quiz_.option1) TablePanel::of(app_).selectAllTables(quiz_.option1);
}

void TablesQuizOptions::unselectAllT() {
    if (quiz_.option1) TablePanel::of(app_).unselectAllTables(quiz_.option1);
}

void TablesQuizOptions::selectAleaT() {
    if (quiz_.option1) TablePanel::of(app_).selectAleaTables(quiz_.option1);
}

void TablesQuizOptions::afficheRegle1() {
    app_.shared<RulesPages>().open(assets::makeRegleT(), quiz_.option1,
                                   {[this] { stopCheckvalideT(); }, [this] { startCheckvalideT(); }});
}

void TablesQuizOptions::removeListenerOptions1() {
    for (auto& c : connections_)
        disconnect(c);
    connections_.clear();
    stopCheckvalideT();
    quiz_.review().removeChoice();
    if (quiz_.option1) TablePanel::of(app_).removeListenersTables(quiz_.option1);
}
