#pragma once

#include "engine/clip.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace assets {

// Score badges: frames 1 to 4 badges 1 to 4 not won, 5 to 8 won, with the
// game's label of the badge ("20 000 points", "14 dominos"): the number on the
// face, the last word on the ribbon; a badge won by points wears a star, one
// won by a feat a tick.
engine::Clip* makeBadgeS(const QString& label = {});
void setBadgeLabel(engine::Clip* badgeS, const QString& label);
inline constexpr const char* kBadgeLabelProperty = "badgeLabel";
// Games-played badges: frame 1 not won, frames 2 to 5 badges 5 to 8 won.
engine::Clip* makeBadgeP();

// Every badge not won looks the same wherever it shows: a dark body inside a
// light rim with a padlock, drawn at full opacity. Its "faded" look lives in
// these colours; fading the picture as well would drop the rim under 3:1 on
// the dark panels, so show badges with showBadge, which keeps them opaque.
namespace locked {
inline const QColor body{0x2C, 0x34, 0x50};
inline const QColor rim{0x8C, 0x98, 0xBC};
inline const QColor ink{0x9A, 0xA5, 0xC8}; // label and padlock
} // namespace locked

// Shows badge `position` (1 to 4 a BadgeS, 5 to 8 a BadgeP) won or not.
void showBadge(engine::Clip* pic, int position, bool won);

// A score badge's label cut for drawing: "20 000 points" gives the number
// "20 000" and the word "points"; a label without a final word is all number.
struct BadgeLabelParts {
    QString number, word;
};
BadgeLabelParts splitBadgeLabel(const QString& label);
// The size of the smaller of the two texts a score badge paints on its face
// for `label`, in the badge's own units (multiply by its scale for pixels).
double badgeFaceTextPx(const QString& label);
inline constexpr const char* kPointsWord = "points";

// Each game registers the labels of its score badges 1 to 4 under its mode
// ("T", "NC", "D"), made from its own thresholds; the pages that show every
// game's badges read them here.
bool setScoreBadgeLabels(const QString& mode, const QStringList& labels);
QString scoreBadgeLabel(const QString& mode, int badge);
// A points threshold as a badge shows it: 20000 "20 000 points".
QString thresholdLabel(double points);
// A whole number with its thousands spaced by no-break spaces: "20 000".
QString groupedNumber(qint64 n);

// What wins each badge, said to the pupil ("Fais 20 000 points"), registered by
// each game under its mode with a note shared by its score badges (may be empty).
bool setBadgeGoals(const QString& mode, const QStringList& goals, const QString& note = {});
QString badgeGoal(const QString& mode, int badge);
QString badgeGoalsNote(const QString& mode);
// The goal of a games-played badge won by the game numbered `games`.
QString gamesPlayedGoal(int games);

// Icons the badges share with other panels.
QPainterPath starPath(QPointF c, double outer, double inner, int points = 5);
QPainterPath checkPath(QPointF c, double s);
// A closed padlock, `s` units high, centred on `c`.
void drawPadlock(QPainter& p, const engine::Clip& self, QPointF c, double s, const QColor& color);

} // namespace assets
