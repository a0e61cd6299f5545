/*
 * Keeps one map from asset name to the function that builds it, and builds a piece on request.
 * Feature files fill the map from static initialisers; as a function-local static inside
 * registry() it exists from the first call, whatever order those run in. make() runs the builder
 * anew on each call and names the clip after the asset if the builder left it unnamed.
 */
#include "ui/assets.h"
#include "ui/badges.h"

#include "ui/builders.h"
#include "ui/palette.h"

#include <map>

namespace assets {

namespace {
std::map<QString, Builder>& registry() {
    // The shared kit's own pieces; every feature registers its own.
    static std::map<QString, Builder> r = {
        {QStringLiteral("Fond"), makeFond},
        {QStringLiteral("Notify"), makeNotify},
        {QStringLiteral("BadgeS"), [] { return makeBadgeS(); }},
        {QStringLiteral("BadgeP"), makeBadgeP},
    };
    return r;
}
} // namespace

bool registerAsset(const QString& name, Builder builder) {
    // A second registration under the same name replaces the first without notice.
    registry()[name] = std::move(builder);
    return true;
}

bool registerAssets(std::initializer_list<std::pair<QString, Builder>> builders) {
    for (const auto& [name, builder] : builders)
        registry()[name] = builder;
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
    for (const auto& kv : registry())
        out << kv.first;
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
