#pragma once

#include "engine/clip.h"
#include "engine/tweens.h"

#include <QColor>
#include <QString>

// The one key design of every keypad (the quiz, the code keypads, the
// two-player games): a rounded face `fond` over a darker side, so that the
// face can light up without tinting the side.
namespace assets::keys {

inline constexpr double kDepth = 6;     // the visible side under the face
inline constexpr double kRadius = 0.24; // corner, as a share of the key's height

// The colour of every validate key once an answer can be sent.
QColor validateColour();

// An empty key `w` x `h` (the side comes below, `kDepth` more).
engine::Clip* keycap(const QString& name, double w, double h);
// A digit key with its text `val` (left empty when `digit` is).
engine::Clip* digitKey(const QString& name, double w, double h, const QString& digit);
// The erase key: a backspace sign `icone` over the word "Effacer" (`label`);
// a key too small for both shows the sign alone.
engine::Clip* eraseKey(const QString& name, double w, double h);
// The validate key: a face with a tick and `label`, green unless a code
// keypad starts it in its "not yet" colour `face`.
engine::Clip* validateKey(const QString& name, double w, double h, const QString& label,
                          const QColor& face = validateColour());

// A pressed key's face lights at once in `colour` (dropping a fade still
// running from the last press), stays lit kFlashHold, then fades back.
inline constexpr double kFlashHold = 0.2, kFlashFade = 0.3;
void flash(engine::Tweens& tweens, engine::Clip* key, const QColor& colour);

} // namespace assets::keys
