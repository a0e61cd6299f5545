#pragma once

#include "engine/clip.h"
#include "engine/text_field.h"

#include <QBrush>
#include <QPainterPath>
#include <QStringList>

#include <functional>

namespace assets {

// How a text stands. Block: from the top of its position, taking presses as
// any node does (a link, a button made of its words). Caption: the same, but
// presses go through it to what lies under. Line: one line hung on its
// vertical centre, presses going through: the words of boards, pills and options.
enum class TextStyle { Block, Caption, Line };
// A text field with the game's font: the one way every screen makes a text.
engine::TextField* text(const QString& name, const QString& value, double px, bool bold, const QColor& color,
                        engine::TextField::Anchor anchor = engine::TextField::Anchor::Left,
                        TextStyle style = TextStyle::Block);
// A text clip with one frame per entry of `texts` (frame n shows texts[n-1]).
engine::Clip* framedTexts(const QString& name, const QStringList& texts, double px, bool bold,
                          const QColor& color,
                          engine::TextField::Anchor anchor = engine::TextField::Anchor::Left,
                          TextStyle style = TextStyle::Block);
// A time bar: a node `full` wide whose x scale is the length it draws
// (engine::Clip::setScaleXIsLength), so that a shrinking bar repaints only its
// moving end; its ends stay round at every length. `brush` gives the fill for
// the bar as it stands (its tint, through paintColor). Only frame `onlyFrame`
// shows the bar; every frame does when it is 0.
engine::Clip* lengthBar(const QString& name, const QRectF& full,
                        std::function<QBrush(const engine::Clip&)> brush, int onlyFrame = 0);
// The soft drop shadow under the game's cards and windows.
engine::DropShadow softShadow(double distance = 8, double blur = 18);
// How a pill is drawn. Flat: one rounded card, its origin at its top-left
// corner (windows and pages). Lifted: lit from the top over a soft shadow, its
// origin at its centre (boards and results).
enum class PillStyle { Flat, Lifted };
// A rounded button with a centred word, kept inside its straight part.
engine::Clip* pillButton(const QString& name, const QString& label, double width, double height,
                         const QColor& fill, const QColor& textColor, double px,
                         PillStyle style = PillStyle::Flat);

// A card with a darker copy 5 units under it: the soft shadow of the menu cards.
void addCard(engine::Clip* c, const QRectF& r, double radius, const QBrush& fill, const QColor& outline);
// A tick `size` wide around `centre`: a right answer, a ticked box.
QPainterPath tickPath(double size, QPointF centre = {});
// A cross of two strokes, `size` wide and high, around `centre`.
QPainterPath crossPath(double size, QPointF centre = {});
// The round close button of pages, windows and games, centred on its origin:
// 64 units with a cross of 22 and a finger-sized hit area of 80.
engine::Clip* closeButton(const QString& name, const QColor& ring = QColor(), double ringWidth = 2);
// The options screens' start button, 340 x 72 centred on its origin, with a
// play triangle before `word` (or the word alone). Disabled, it is the same
// pill greyed and no button at all, so that nothing reads it as an offer.
engine::Clip* startButton(const QString& name, const QString& word, bool enabled, bool withIcon = true);

// The little mark by a switch's title: `frames` frames of a ring spreading
// from a dot and fading, ending on the plain dot.
engine::Clip* makeRoue(double radius, int frames);
// Frames of the roue animation played when a switch moves.
inline constexpr int kRoueFrames = 12;
// How a switch's segments read: the size of their words, the height of the
// track, and whether the buttons are named bt01, bt02, ... or bt1, bt2, ...
struct SwitchStyle {
    double labelPx = 22;
    double trackHeight = 62;
    bool twoDigitButtons = true;
};
// A switch of the options panels: a titled wheel over a track of segments
// bt01, bt02, ...; frame n highlights segment n.
engine::Clip* makeSwitch(const QString& name, const QString& title, const QStringList& labels,
                         const QList<double>& widths, const SwitchStyle& style = {});

// The account pictures: a clip of 48 frames, an animal on a coloured disc,
// `diameter` units wide, centred on its origin. Picture n is the same everywhere.
engine::Clip* makeAvatar(double diameter, const QString& name = QStringLiteral("imgAvatar"));
QString avatarEmoji(int n);
QColor avatarColor(int n);
constexpr int kAvatarCount = 48;

} // namespace assets
