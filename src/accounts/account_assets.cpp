// The account creation window and its password keypad.
#include "accounts/account_assets.h"

#include "accounts/avatar_grid_assets.h"
#include "engine/text_field.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/keypad_keys.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace assets {

using engine::Clip;
using engine::EditField;
using engine::TextField;

namespace {

// The window's origin is the centre of the card: x runs from -360 to 360 and y from -280 to 280,
// and the positions below are measured from there.
constexpr double kW = 720, kH = 560;
const QRectF kCard(-kW / 2, -kH / 2, kW, kH);
// The content column keeps 40 clear of the card's edges on both sides; a button on the right is
// placed at kRight less its own width.
constexpr double kLeft = -320, kRight = 320;
// The bottom row of buttons, finger-sized.
constexpr double kButtonH = 60, kButtonTop = 190, kButtonPx = 22;
// Key side and gap set the keypad's pitch of 78. makeAccount works out the pad's full size from
// the same two values, so changing them moves the pad as well.
constexpr double kKey = 68, kKeyGap = 10;

// Entry 0 belongs to frame 1, and so on. A further step needs an entry here and in kHints, a
// higher setTotalFrames, another dot in stepDots and its own buttons in the bottom row.
const QStringList kTitles = {QStringLiteral("Créer un compte"), QStringLiteral("Ton mot de passe"),
                             QStringLiteral("Ton image"), QStringLiteral("Vérifie ton compte"),
                             QStringLiteral("Ton compte est créé !")};
const QStringList kHints = {QStringLiteral("Écris ton nom, ton prénom et ta classe."),
                            QStringLiteral("Tape un code de 4 à 8 chiffres, puis appuie sur OK."),
                            QStringLiteral("Touche l'image que tu veux. Les flèches en montrent d'autres."),
                            QStringLiteral("Tout est juste ? Alors crée ton compte."),
                            QStringLiteral("Tu peux l'utiliser tout de suite.")};

// A card button with an outline, for the actions that leave or go aside.
Clip* outlineButton(const QString& name, const QString& label, double width) {
    auto* b = pillButton(name, label, width, kButtonH, palette::card, palette::primary, kButtonPx);
    // The plain pill goes because the outline needs a pen. The new shape keeps the same width,
    // height and half-height radius, so the label still sits right in it.
    b->clearShapes();
    b->addRoundedRect(QRectF(0, 0, width, kButtonH), kButtonH / 2, palette::card, QPen(palette::outline, 2));
    return b;
}

Clip* mainButton(const QString& name, const QString& label, double width, const QColor& fill) {
    return pillButton(name, label, width, kButtonH, fill, palette::night, kButtonPx);
}

// The steps as five dots drawn on the window, the current one lit and wider.
void stepDots(Clip* window, double left, double y) {
    // The whole row is drawn once for each frame, and the last argument ties each shape to that
    // frame, so changing frame is enough to move the lit dot. On frame 3, dots 1 and 2 are in the
    // colour of done steps, dot 3 is lit, and 4 and 5 are idle.
    for (int f = 1; f <= 5; ++f) {
        double x = left;
        for (int i = 1; i <= 5; ++i) {
            const double w = i == f ? 34 : 14;
            const QColor col = i < f ? palette::right : i == f ? palette::highlight : palette::idle;
            // Radius 7 on a height of 14 makes a 14-wide dot a circle and the 34-wide current one
            // a pill.
            window->addRoundedRect(QRectF(x, y - 7, w, 14), 7, col, Qt::NoPen, f);
            x += w + 8;
        }
    }
}

// One text per frame of the window, all at the same place.
void textPerFrame(Clip* window, const QString& name, const QStringList& texts, double px, bool bold,
                  const QColor& color, double y) {
    for (int f = 1; f <= int(texts.size()); ++f) {
        // The frame number is added to the name, as in titre1 to titre5, so each text can be told
        // from the others.
        auto* t = text(QStringLiteral("%1%2").arg(name).arg(f), texts[f - 1], px, bold, color);
        t->setPos(kLeft, y);
        t->setMouseEnabled(false);
        window->addChild(t);
        window->setChildFrames(t, {f});
    }
}

// The box drawn behind an entry or a display field.
void fieldBox(Clip* window, const QRectF& r, int frame) {
    window->addRoundedRect(r, 14, palette::night, QPen(palette::outline, 2), frame);
}

// Adds one row of frame 1: label, box and entry, all centred on y. The label has the 120 between
// kLeft and the box at -200, so a longer word or a larger type would run into the box.
EditField* nameField(Clip* window, const QString& name, const QString& label, double y, int maxLength) {
    auto* l = text(name + QStringLiteral("_label"), label, 23, true, palette::primary);
    l->setVerticalCenter(true);
    l->setPos(kLeft, y);
    l->setMouseEnabled(false);
    window->addChild(l);
    window->setChildFrames(l, {1});
    const QRectF box(-200, y - 27, kRight + 200, 54);
    fieldBox(window, box, 1);
    // The entry is 28 narrower than its box and starts 14 in, which leaves 14 on each side; its
    // height of 44 in a box of 54 leaves 5 above and below.
    auto* e = new EditField(name, QSizeF(box.width() - 28, 44));
    e->setFont(font(24));
    e->setTextColor(palette::primary);
    e->setMaxLength(maxLength);
    e->setPos(box.left() + 14, y - 22);
    window->addChild(e);
    window->setChildFrames(e, {1});
    return e;
}

// The yes/no switch: `fond` is the track; `cocheNon` rests at x 0 shown, `cocheOui`
// at x -29 hidden, and each slides by 29 as it fades when the switch turns.
Clip* switchCoche() {
    auto* c = new Clip(QStringLiteral("caseCoche"));
    auto* fond = c->addChild(new Clip(QStringLiteral("fond")));
    fond->addRoundedRect(QRectF(-56, -25, 112, 50), 25, palette::idle);
    auto* non = c->addChild(new Clip(QStringLiteral("cocheNon")));
    non->addEllipse(QRectF(-49, -19, 38, 38), palette::primary);
    auto* tNon = text(QStringLiteral("label"), QStringLiteral("NON"), 18, true, palette::primary,
                      TextField::Anchor::Center);
    tNon->setVerticalCenter(true);
    tNon->setPos(17, 0);
    non->addChild(tNon);
    auto* oui = c->addChild(new Clip(QStringLiteral("cocheOui")));
    // This disc is drawn around x 30, at the right end of the track; with the clip at -29 it
    // starts around 1, near the middle, and reaches its place when the clip's x comes to 0.
    oui->addEllipse(QRectF(11, -19, 38, 38), QColor(0xFF, 0xFF, 0xFF));
    auto* tOui = text(QStringLiteral("label"), QStringLiteral("OUI"), 18, true, palette::night,
                      TextField::Anchor::Center);
    tOui->setVerticalCenter(true);
    tOui->setPos(-17, 0);
    oui->addChild(tOui);
    oui->setX(-29);
    oui->setAlpha(0);
    return c;
}

// A green disc with a tick: the account exists.
Clip* doneMark() {
    auto* c = new Clip(QStringLiteral("deco_ok"));
    c->addEllipse(QRectF(-46, -46, 92, 92), palette::right);
    QPainterPath tick;
    tick.moveTo(-20, 2);
    tick.lineTo(-6, 16);
    tick.lineTo(22, -14);
    // The path is left open and has no brush: only the thick round-ended stroke makes the tick.
    c->addShape(tick, Qt::NoBrush, QPen(palette::night, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c->setMouseEnabled(false);
    return c;
}

} // namespace

// The pad's origin is the top left corner of key 1, so a caller places it by that corner.
Clip* makeAccountClavier() {
    auto* c = new Clip(QStringLiteral("clavier"));
    // 1 2 3 / 4 5 6 / 7 8 9 / back 0 OK, as on a telephone.
    auto place = [c](Clip* k, int col, int row) {
        c->addChild(k);
        k->setPos(col * (kKey + kKeyGap), row * (kKey + kKeyGap));
    };
    for (int d = 0; d <= 9; ++d) {
        auto* k = keys::digitKey(QStringLiteral("t%1").arg(d), kKey, kKey, QString::number(d));
        // Zero falls outside the formula and goes in the middle of the last row. The others count
        // from 1: for 7, 6 % 3 gives column 0 and 6 / 3 gives row 2.
        if (d == 0)
            place(k, 1, 3);
        else
            place(k, (d - 1) % 3, (d - 1) / 3);
    }
    place(keys::eraseKey(QStringLiteral("toucheBack"), kKey, kKey), 0, 3);
    // OK starts in the colour of "not yet": it turns green from the fourth digit.
    place(keys::validateKey(QStringLiteral("toucheOK"), kKey, kKey, QStringLiteral("OK"), palette::wrong), 2,
          3);
    return c;
}

// Builds all five steps at once in a single window and returns it with no parent. Each child is
// bound to its frames by setChildFrames, so going from step to step is a change of frame, and what
// was typed or chosen stays in its field. A child added without that call would not be tied to any
// step.
Clip* makeAccount() {
    auto* w = new Clip(QStringLiteral("Account"));
    w->setTotalFrames(5);
    // The gradient runs down the card's left edge, from top to bottom, so the colour changes with
    // height only.
    QLinearGradient g(kCard.topLeft(), kCard.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    w->addRoundedRect(kCard, 36, g, QPen(palette::outline, 2));
    engine::DropShadow shadow;
    shadow.color = QColor(0, 0, 0);
    shadow.alpha = 0.45;
    shadow.blurX = shadow.blurY = 24;
    shadow.distance = 8;
    shadow.angle = 90;
    w->setDropShadow(shadow);

    textPerFrame(w, QStringLiteral("titre"), kTitles, 32, true, palette::primary, -258);
    textPerFrame(w, QStringLiteral("consigne"), kHints, 20, false, palette::secondary, -208);
    // The width subtracted is one lit dot, four plain ones and four gaps: 34 + 56 + 32 = 122. The
    // row starts at 198 and ends exactly at kRight, whichever dot is lit.
    stepDots(w, kRight - (34 + 4 * 14 + 4 * 8), -236);

    // Frame 1: the names
    nameField(w, QStringLiteral("account_nom"), QStringLiteral("Nom"), -132, kAccountNomMaxLength);
    nameField(w, QStringLiteral("account_prenom"), QStringLiteral("Prénom"), -62, kAccountPrenomMaxLength);
    nameField(w, QStringLiteral("account_classe"), QStringLiteral("Classe"), 8, kAccountClasseMaxLength);
    // Starts empty and wraps over the full width of the column, so a long message grows downwards
    // towards the buttons at 190.
    auto* errorMsg = text(QStringLiteral("errorMsg"), QString(), 19, false, palette::wrongText);
    errorMsg->setMultiline(true, kRight - kLeft);
    errorMsg->setPos(kLeft, 46);
    errorMsg->setMouseEnabled(false);
    w->addChild(errorMsg);
    w->setChildFrames(errorMsg, {1});

    // Frame 2: the password
    const QRectF passBox(kLeft, -120, 290, 84);
    fieldBox(w, passBox, 2);
    auto* pass1 = text(QStringLiteral("pass1"), QStringLiteral("?"), 44, true, palette::highlight,
                       TextField::Anchor::Center);
    pass1->setVerticalCenter(true);
    pass1->setPos(passBox.center());
    pass1->setMouseEnabled(false);
    w->addChild(pass1);
    w->setChildFrames(pass1, {2});
    auto* secret = text(QStringLiteral("deco_secret"),
                        QStringLiteral("Ton code reste secret : une étoile s'affiche pour chaque chiffre. "
                                       "Retiens-le bien, il te servira à te connecter."),
                        20, false, palette::secondary);
    // Wrapped to the width of the box above it, which keeps the text clear of the keypad on the
    // right.
    secret->setMultiline(true, passBox.width());
    secret->setPos(kLeft, passBox.bottom() + 22);
    secret->setMouseEnabled(false);
    w->addChild(secret);
    w->setChildFrames(secret, {2});
    auto* clavier = makeAccountClavier();
    // Three columns have two gaps and four rows have three: 224 by 302. This repeats the layout in
    // makeAccountClavier, so a row or column added there must be counted here too.
    const double padW = 3 * kKey + 2 * kKeyGap, padH = 4 * kKey + 3 * kKeyGap;
    // The pad lands at (76, -152), ending 20 short of kRight and 40 above the buttons.
    clavier->setPos(kRight - padW - 20, kButtonTop - 40 - padH);
    w->addChild(clavier);
    w->setChildFrames(clavier, {2});

    // Frame 3: the picture grid; frame 4: the picture chosen, above the summary
    Clip* grille = w->addChild(makeGrilleAvatars());
    grille->setPos(0, 4);
    w->setChildFrames(grille, {3});
    auto* avatar = makeAvatar(150);
    avatar->setPos(0, -96);
    avatar->setMouseEnabled(false);
    w->addChild(avatar);
    w->setChildFrames(avatar, {4});
    auto* infos = text(QStringLiteral("infos"), QString(), 21, false, palette::primary);
    // 80 narrower than the column and moved in by 40, so the summary block is centred under the
    // picture.
    infos->setMultiline(true, kRight - kLeft - 80);
    infos->setPos(kLeft + 40, -4);
    infos->setMouseEnabled(false);
    w->addChild(infos);
    w->setChildFrames(infos, {4});

    // Frame 5: the account created
    auto* done = doneMark();
    done->setPos(0, -100);
    w->addChild(done);
    w->setChildFrames(done, {5});
    auto* btDefaut = new Clip(QStringLiteral("btDefaut"));
    // The clip stays at the window's origin, so this rectangle is in window coordinates and the
    // label, hint and switch are placed from its edges.
    const QRectF row(-300, -24, 600, 96);
    btDefaut->addRoundedRect(row, 24, palette::night, QPen(palette::outline, 2));
    auto* defLabel =
        text(QStringLiteral("label"), QStringLiteral("Compte par défaut"), 23, true, palette::primary);
    defLabel->setPos(row.left() + 26, row.top() + 14);
    btDefaut->addChild(defLabel);
    auto* defHint = text(QStringLiteral("sousTitre"), QStringLiteral("Il s'ouvrira au démarrage du jeu."), 19,
                         false, palette::secondary);
    defHint->setPos(row.left() + 26, row.top() + 50);
    btDefaut->addChild(defHint);
    auto* coche = switchCoche();
    // The switch is drawn around its own centre and its track is 112 wide, so 56 is half of it:
    // the track ends 26 from the row's edge, the same margin as the label on the left.
    coche->setPos(row.right() - 26 - 56, row.center().y());
    btDefaut->addChild(coche);
    // The row takes the mouse as one button, so a press on the label or the switch counts for the
    // whole row.
    btDefaut->setMouseChildren(false);
    btDefaut->setButtonMode(true);
    w->addChild(btDefaut);
    w->setChildFrames(btDefaut, {5});

    // The bottom row
    auto* btAnnuler = outlineButton(QStringLiteral("btAnnuler"), QStringLiteral("Annuler"), 150);
    btAnnuler->setPos(kLeft, kButtonTop);
    w->addChild(btAnnuler);
    w->setChildFrames(btAnnuler, {1, 2, 3, 4});
    auto* btLogin = outlineButton(QStringLiteral("btLogin"), QStringLiteral("J'ai déjà un compte"), 240);
    // 150 is the width of btAnnuler and 16 the gap after it; a new width there must be carried
    // over here.
    btLogin->setPos(kLeft + 150 + 16, kButtonTop);
    w->addChild(btLogin);
    w->setChildFrames(btLogin, {1, 2, 3, 4});
    auto* btContinuer =
        mainButton(QStringLiteral("btContinuer"), QStringLiteral("Continuer"), 170, palette::highlight);
    btContinuer->setPos(kRight - 170, kButtonTop);
    w->addChild(btContinuer);
    // Frame 2 has no button on this side: its hint sends the player to the keypad's OK. Frame 4
    // puts btCreateAccount here instead.
    w->setChildFrames(btContinuer, {1, 3});
    auto* btCreate =
        mainButton(QStringLiteral("btCreateAccount"), QStringLiteral("Créer le compte"), 210, palette::right);
    btCreate->setPos(kRight - 210, kButtonTop);
    w->addChild(btCreate);
    w->setChildFrames(btCreate, {4});
    auto* btFermer = outlineButton(QStringLiteral("btFermer"), QStringLiteral("Fermer"), 150);
    btFermer->setPos(kLeft, kButtonTop);
    w->addChild(btFermer);
    // Takes the place of btAnnuler, which ends at frame 4: once the account is created there is
    // nothing left to cancel.
    w->setChildFrames(btFermer, {5});
    auto* btUse =
        mainButton(QStringLiteral("btUseAccount"), QStringLiteral("Utiliser ce compte"), 250, palette::right);
    btUse->setPos(kRight - 250, kButtonTop);
    w->addChild(btUse);
    w->setChildFrames(btUse, {5});

    w->gotoFrame(1);
    return w;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("Account"), makeAccount},
});
} // namespace

} // namespace assets
