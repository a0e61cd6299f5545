#pragma once

#include "support/harness.h"

#include "accounts/avatar_grid.h"
#include "engine/clip.h"

#include <QString>

// Chooses `picture` on the grid at `grid` as a pupil does: the forward arrow
// until its page shows, then a tap on it. False when the grid or the picture
// is not there.
inline bool pickAvatar(Harness& h, const QString& grid, int picture, bool touch = false) {
    engine::Clip* g = h.find(grid);
    if (!g) return false;
    for (int turns = 0; g->currentFrame() != AvatarGrid::pageOf(picture); ++turns) {
        if (turns >= AvatarGrid::pageCount()) return false;
        if (!(touch ? h.tap(grid + ".btPageSuiv") : h.click(grid + ".btPageSuiv"))) return false;
        h.advance(0.3); // the page slides in
    }
    const QString cell = grid + QStringLiteral(".avatar%1").arg(picture);
    return touch ? h.tap(cell) : h.click(cell);
}
