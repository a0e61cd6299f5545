#pragma once

#include "engine/clip.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace assets {

// Score badges: frames 1 to 4 badges 1 to 4 not won, 5 to 8 won, with the
// game's label of the badge ("20k"): a label ending in "k" wears a star (won
// by points), any other a tick (won by a feat).
engine::Clip* makeBadgeS(const QString& label = {});
void setBadgeLabel(engine::Clip* badgeS, const QString& label);
inline constexpr const char* kBadgeLabelProperty = "badgeLabel";
// Games-played badges: frame 1 not won, frames 2 to 5 badges 5 to 8 won.
engine::Clip* makeBadgeP();

// Each game registers the labels of its score badges 1 to 4 under its mode
// ("T", "NC", "D"), made from its own thresholds; the pages that show every
// game's badges read them here.
bool setScoreBadgeLabels(const QString& mode, const QStringList& labels);
QString scoreBadgeLabel(const QString& mode, int badge);
// A points threshold as a badge shows it: 5000 "5k", 12000 "12k", 750 "750".
QString thresholdLabel(double points);

// Icons the badges share with other panels.
QPainterPath starPath(QPointF c, double outer, double inner, int points = 5);
QPainterPath checkPath(QPointF c, double s);
// A closed padlock, `s` units high, centred on `c`.
void drawPadlock(QPainter& p, const engine::Clip& self, QPointF c, double s, const QColor& color);

} // namespace assets
