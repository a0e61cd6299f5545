#include "ui/game_info.h"

#include "ui/badges.h"

#include <map>

namespace {

// Read by the results records' writer and reader, which run with or without
// an App (the importer of a teacher's codes has none).
std::map<int, RecordLayout>& layouts() {
    static std::map<int, RecordLayout> byMode;
    return byMode;
}

} // namespace

void registerRecordLayout(int mode, const RecordLayout& layout) {
    layouts()[mode] = layout;
}

const RecordLayout* recordLayout(int mode) {
    auto it = layouts().find(mode);
    return it == layouts().end() ? nullptr : &it->second;
}

QList<int> recordModes() {
    QList<int> modes;
    for (const auto& [mode, layout] : layouts())
        modes << mode;
    return modes;
}

void describeScoreGame(const ScoreGame& game) {
    registerRecordLayout(game.number, game.record);
    assets::setScoreBadgeLabels(game.mode, game.badges.labels);
    assets::setBadgeGoals(game.mode, game.badges.goals, game.badges.goalsNote);
}
