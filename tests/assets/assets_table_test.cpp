/*
 * Builds the assets by name through assets::make and compares their named descendants and frame
 * counts with an expected table. table() writes the short entries by hand and generates the
 * repetitive ones in loops, and the first test walks the result. The second test covers a name
 * that has no asset, for which make must return null.
 */
#include "assets/assets.h"

#include <gtest/gtest.h>

#include <memory>

// Every named asset holds the children and frames the screens rely on.
namespace {

struct Expected {
    const char* asset;
    int frames;                         // frames of the asset itself
    std::vector<std::pair<QString, int>> children; // path, frames (0: not checked)
};

std::vector<Expected> table() {
    std::vector<Expected> t = {
        {"Fond", 1, {}},
        {"Titre", 1, {}},
        {"BtMenu", 1, {}},
        {"Profil", 1, {{"val1", 0}, {"val2", 0}}},
        {"Profil2", 1, {{"bt01", 0}, {"bt02", 0}}},
        {"Notify", 4, {{"texte", 0}, {"progressBar", 0}}},
    };
    Expected menu{"MenuP", 1, {{"modeSolo", 0}, {"modeSolo.imgAvatar", 48}}};
    for (int n = 1; n <= 6; ++n) {
        // The number is padded to two digits, so n = 1 gives "bt01", and parts are joined with
        // dots into paths such as "bt01.fond.deco".
        const QString b = QStringLiteral("bt%1").arg(n, 2, 10, QLatin1Char('0'));
        for (const char* part : {"fond", "fond.deco", "fond.contour", "arrow"}) menu.children.push_back({b + "." + part, 0});
        for (const char* part : {"titreBouton", "sousTitre", "icone", "dot"}) menu.children.push_back({b + "." + part, 6});
    }
    t.push_back(menu);
    Expected boxes{"TableBoxes", 1, {{"btAll", 0}, {"btNo", 0}, {"btAlea", 0}}};
    // Numbers are not padded here. The empty part stands for the box itself, so n = 2 gives
    // "coche2", "coche2.val", "coche2.coche" and "coche2.fond".
    for (int n = 2; n <= 13; ++n)
        for (const char* part : {"", ".val", ".coche", ".fond"})
            boxes.children.push_back({QStringLiteral("coche%1%2").arg(n).arg(part), 0});
    t.push_back(boxes);
    return t;
}

} // namespace

TEST(AssetsTable, EveryAssetHasItsNamedChildrenAndFrames) {
    for (const auto& e : table()) {
        std::unique_ptr<engine::Clip> clip(assets::make(e.asset));
        // A fatal check, since the clip is dereferenced next; it ends the whole test, so later
        // assets go unchecked.
        ASSERT_NE(clip, nullptr) << e.asset;
        EXPECT_EQ(clip->totalFrames(), e.frames) << e.asset;
        for (const auto& [path, frames] : e.children) {
            engine::Clip* c = clip->child(path);
            ASSERT_NE(c, nullptr) << e.asset << " lacks " << path.toStdString();
            if (frames) {
                EXPECT_EQ(c->totalFrames(), frames) << e.asset << "." << path.toStdString();
            }
        }
    }
}

TEST(AssetsTable, UnknownNamesGiveNothing) { EXPECT_EQ(assets::make("PasUnAsset"), nullptr); }
