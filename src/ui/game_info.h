#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>

#include <functional>

namespace engine {
class Clip;
}

// What the screens around a game show of it, handed to the App with the game
// itself: the menu draws its card from it, so that a new game needs no line in
// the menu's code.
struct GameInfo {
    // The menu's card: which column it joins, its two lines and the colour of its dot.
    bool duo = false;
    QString title, subtitle;
    QColor colour;
    // The card's picture on a square of assets::kGamePictureSize units centred
    // on its origin: the line drawing, which the menu tints, and the coloured
    // fills under it, added on `frame`.
    std::function<QPainterPath()> outline;
    std::function<void(engine::Clip* c, int frame)> fills;
};
