#include "ui/assets.h"

#include "accounts/account_assets.h"
#include "ui/builders.h"
#include "games/tables_quiz/exo_tables.h"
#include "accounts/login_assets.h"
#include "accounts/my_pages_assets.h"
#include "games/common/option1.h"
#include "games/common/quit_window.h"
#include "games/common/results_assets.h"
#include "games/common/rules_assets.h"
#include "shell/side_panel_assets.h"
#include "games/target_number/target_number_assets.h"
#include "ui/palette.h"

#include <map>

namespace assets {

namespace {
std::map<QString, Builder>& registry() {
    static std::map<QString, Builder> r = {
        {QStringLiteral("Fond"), makeFond},
        {QStringLiteral("TableBoxes"), makeTableBoxes},
        {QStringLiteral("Titre"), makeTitre},
        {QStringLiteral("BtMenu"), makeBtMenu},
        {QStringLiteral("Profil"), makeProfil},
        {QStringLiteral("Profil2"), makeProfil2},
        {QStringLiteral("MenuP"), makeMenuP},
        {QStringLiteral("Option1"), makeOption1},
        {QStringLiteral("RegleT"), makeRegleT},
        {QStringLiteral("regleNC"), makeRegleNC},
        {QStringLiteral("regleD"), makeRegleD},
        {QStringLiteral("RegleDuo1"), makeRegleDuo1},
        {QStringLiteral("RegleDuo2"), makeRegleDuo2},
        {QStringLiteral("ExoTables"), makeExoTables},
        {QStringLiteral("FenExit"), makeFenExit},
        {QStringLiteral("Login"), makeLogin},
        {QStringLiteral("InfoUser"), makeInfoUser},
        {QStringLiteral("ClavierMDP"), makeClavierMDP},
        {QStringLiteral("Account"), makeAccount},
        {QStringLiteral("BilanT"), makeBilanT},
        {QStringLiteral("ScoreBadgesT"), makeScoreBadgesT},
        {QStringLiteral("BadgeS"), makeBadgeS},
        {QStringLiteral("BadgeP"), makeBadgeP},
        {QStringLiteral("Option2"), makeOption2},
        {QStringLiteral("NombreCible"), makeNombreCible},
        {QStringLiteral("boiteNombreCible"), makeBoiteNombreCible},
        {QStringLiteral("BilanNC"), makeBilanNC},
        {QStringLiteral("MenuLateral1"), makeMenuLateral1},
        {QStringLiteral("MenuLateral2"), makeMenuLateral2},
        {QStringLiteral("MenuProfil"), makeMenuProfil},
        {QStringLiteral("Help"), makeHelp},
        {QStringLiteral("OtherApp"), makeOtherApp},
        {QStringLiteral("About"), makeAbout},
        {QStringLiteral("MesScores"), makeMesScores},
        {QStringLiteral("MesBadges"), makeMesBadges},
        {QStringLiteral("Notify"), makeNotify},
    };
    return r;
}
} // namespace

bool registerAsset(const QString& name, Builder builder) {
    registry()[name] = std::move(builder);
    return true;
}

engine::Clip* make(const QString& name) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    engine::Clip* c = it->second();
    if (c && c->name().isEmpty()) c->setName(name);
    return c;
}

QStringList names() {
    QStringList out;
    for (const auto& kv : registry()) out << kv.first;
    return out;
}

QFont font(double pixelSize, bool bold) {
    QFont f(QStringLiteral("Andika"));
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace assets
