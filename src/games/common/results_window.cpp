/*
 * Sizes, shades and centres a window over a finished game, taking the screen from App's scene size
 * and cancelling the parent's own offset and scale through its inverse scene transform.
 */
#include "games/common/results_window.h"

#include "engine/clip.h"
#include "engine/tweens.h"
#include "shell/app.h"

#include <algorithm>

namespace results {

double windowSide(const App& app) {
    return std::min(0.8 * app.hauteurScene, 0.94 * app.largeurScene);
}

engine::Clip* shadeInside(App& app, engine::Clip* parent) {
    auto* shade = new engine::Clip(QStringLiteral("cache"));
    const QRectF screen(0, 0, app.largeurScene, app.hauteurScene);
    shade->addRect(parent->sceneTransform().inverted().mapRect(screen), QColor(0x1D, 0x23, 0x37, 166));
    parent->addChild(shade);
    return shade;
}

double centreOnScreen(App& app, engine::Clip* panel, double units, double side) {
    const engine::Clip* parent = panel->parentClip();
    const QTransform toParent = parent ? parent->sceneTransform().inverted() : QTransform();
    const double parentScale =
        parent ? std::hypot(parent->sceneTransform().m11(), parent->sceneTransform().m12()) : 1;
    // Dividing by the parent's scale keeps `side` a screen length: 600 for 640 units inside a
    // parent scaled 1.5 gives 0.625.
    const double scale = side / units / parentScale;
    panel->setScaleXY(scale);
    panel->setPos(toParent.map(QPointF(app.largeurScene / 2, app.hauteurScene / 2)));
    return scale;
}

void hideBehind(App& app, const QList<QPointer<engine::Clip>>& nodes, double seconds) {
    for (const QPointer<engine::Clip>& node : nodes) {
        if (!node) continue;
        // Presses stop at once, not when the fade ends.
        node->setMouseEnabled(false);
        node->setMouseChildren(false);
        // The node may be deleted during the fade, so the guarded pointer is tested again.
        app.tweens().to(node, seconds, engine::TweenProps().setAlpha(0), {.onComplete = [node] {
                            if (node) node->setVisible(false);
                        }});
    }
}

} // namespace results
