#pragma once

#include <QString>

namespace engine {
class Clip;
}

namespace assets {

// Texts of the login window.
inline const QString kTitreLogin = QStringLiteral("Choisir le compte à utiliser");
inline const QString kPlaceholderMdp = QStringLiteral("Saisir le Mot de Passe");

// The login window, drawn centred on its origin: `identite`, `mdp`, `erreur`,
// `cible` (where the entries are stacked), `moreAccount`, `clavier`,
// `btAnnuler`, `btNewAccount`.
engine::Clip* makeLogin();
// One account of the list: `fond` and `identite`, its origin at its top left.
engine::Clip* makeInfoUser();
// The password keypad: keys `t0` to `t9`, `toucheBack` and `toucheOK`, each
// with a background `fond`; the digit keys also have a label `val`.
engine::Clip* makeClavierMDP();

} // namespace assets
