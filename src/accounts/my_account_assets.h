#pragma once

// The My account page (MonCompte) and its three windows: the deletion
// question (FenConfirm), the new password (FenPassword) and the picture
// (FenModifImage).
namespace engine {
class Clip;
}

namespace assets {

// The page is kMonCompteW x kMonCompteH units centred on its origin, like the
// pupil's other pages.
inline constexpr double kMonCompteW = 1060, kMonCompteH = 800;
// The windows, centred on their origins.
inline constexpr double kFenConfirmW = 560, kFenConfirmH = 210;
inline constexpr double kFenPasswordW = 660, kFenPasswordH = 390;
inline constexpr double kFenImageW = 660, kFenImageH = 500;

// MonCompte: nom, prenom, classe (texts), imgAvatar (48 frames), btDefaut,
// btNoDefaut, btPassword, btImage, btSuppression, bt01 (My scores), bt02
// (My badges), btQuitter and clipCompte (two frames, 2 active).
engine::Clip* makeMonCompte();
// FenConfirm: the deletion question, btContinuer and btQuitter.
engine::Clip* makeFenConfirm();
// FenPassword: mdp (the masked field), clavier (the password keypad), erreur,
// btContinuer and btQuitter.
engine::Clip* makeFenPassword();
// FenModifImage: titre, grilleAvatars (the picture grid), btContinuer, btQuitter.
engine::Clip* makeFenModifImage();

} // namespace assets
