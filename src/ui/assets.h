#pragma once

#include "engine/clip.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

namespace assets {

using Builder = std::function<engine::Clip*()>;

// Builds the named asset (a fresh node the caller owns), or null for an unknown name.
engine::Clip* make(const QString& name);
QStringList names();
// Builders register themselves here, one per asset name.
bool registerAsset(const QString& name, Builder builder);
bool registerAssets(std::initializer_list<std::pair<QString, Builder>> builders);

} // namespace assets
