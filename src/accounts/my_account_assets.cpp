// The My account page and its windows, in the look of the pupil's other pages.
#include "accounts/my_account_assets.h"

#include "accounts/avatar_grid_assets.h"
#include "accounts/login_assets.h"
#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/common.h"
#include "ui/page_parts.h"
#include "ui/palette.h"

#include <QLinearGradient>

namespace assets {

using engine::Clip;
using engine::TextField;
using namespace pages;

namespace {

// Half sizes, because the page is laid out around its centre: x runs from -hw to hw and y from -hh
// to hh. chargeMonCompte can then place it at the middle of the scene.
constexpr double hw = kMonCompteW / 2, hh = kMonCompteH / 2;

// A pill button centred on (x, y), with a finger-sized hit area.
Clip* button(Clip* parent, const QString& name, const QString& title, double w, double h, const QColor& fill,
             const QColor& textColour, double x, double y, double px = 22) {
    auto* b = pillButton(name, title, w, h, fill, textColour, px);
    // The touch area reaches 4 units past the pill on each side, so a 440 by 66 button answers
    // over 448 by 74.
    b->setHitArea(QRectF(-4, -4, w + 8, h + 8));
    b->setDropShadow(softShadow(4, 10));
    // The pill is drawn from its top left corner, hence the shift by half its size: width 440
    // centred on x = -240 spans -460 to -20.
    b->setPos(x - w / 2, y - h / 2);
    parent->addChild(b);
    return b;
}

// The tabs of the pupil's pages, in the same places as on My scores and My
// badges: scores, badges, then this page's heading.
constexpr double kTabTop = -hh + 30;
// Fixes the card width so that callers give only the slot: 0 scores, 1 badges, 2 this page's
// heading, 3 progress.
double tabX(int i) {
    return pages::tabX(i, kMonCompteW);
}

} // namespace

// Builds the page without any account data or behaviour. Child names are the link with MyAccount,
// which finds the buttons and text fields by them; renaming one here leaves it unwired or unfilled
// there.
Clip* makeMonCompte() {
    auto* c = new Clip(QStringLiteral("MonCompte"));
    addPageCard(c, kMonCompteW, kMonCompteH, 36);

    const QString titles[] = {QStringLiteral("Mes scores"), QStringLiteral("Mes badges")};
    const QString names[] = {QStringLiteral("bt01"), QStringLiteral("bt02")};
    for (int i = 0; i < 2; ++i) {
        Clip* t = tabButton(names[i], titles[i]);
        t->setPos(tabX(i), kTabTop);
        c->addChild(t);
    }
    Clip* heading = headingTab(QStringLiteral("clipCompte"), QStringLiteral("Mon compte"));
    heading->setPos(tabX(2), kTabTop);
    c->addChild(heading);
    c->addChild(tabButton(QStringLiteral("bt04"), QStringLiteral("Mes progrès")))->setPos(tabX(3), kTabTop);
    auto* quit = c->addChild(pageCloseButton(QStringLiteral("btQuitter")));
    quit->setPos(hw - 62, kTabTop + kTabH / 2);

    // The identity card: the picture on the left, the three names on the right.
    const double cardTop = -hh + 120, cardH = 290;
    auto* carte = c->addChild(new Clip(QStringLiteral("carte")));
    carte->addRoundedRect(QRectF(-hw + 40, cardTop, kMonCompteW - 80, cardH), 28,
                          withAlpha(palette::card, 0.9));
    carte->setMouseEnabled(false);

    // The disc is 220 across and starts at (-hw + 90, cardTop + 35), so its centre is (-hw + 200,
    // cardTop + 145), which is where the avatar is placed. That is also half of the card's height
    // of 290.
    auto* disque = c->addChild(new Clip(QStringLiteral("cadreAvatar")));
    disque->addEllipse(QRectF(-hw + 90, cardTop + 35, 220, 220), palette::night, QPen(palette::highlight, 4));
    disque->setMouseEnabled(false);
    Clip* avatar = makeAvatar(200);
    avatar->setPos(-hw + 200, cardTop + 145);
    avatar->setMouseEnabled(false);
    c->addChild(avatar);

    const char* const captions[] = {"Nom", "Prénom", "Classe"};
    const QString fields[] = {QStringLiteral("nom"), QStringLiteral("prenom"), QStringLiteral("classe")};
    const double xCaption = -hw + 360, xValue = -hw + 520;
    for (int i = 0; i < 3; ++i) {
        // Rows fall at 75, 145 and 215 below the card's top, which puts the middle one level with
        // the centre of the picture.
        const double y = cardTop + 75 + i * 70;
        auto* cap = text(QStringLiteral("legende%1").arg(i + 1), QString::fromUtf8(captions[i]), 24, false,
                         palette::secondary, TextField::Anchor::Left, TextStyle::Caption);
        cap->setVerticalCenter(true);
        cap->setPos(xCaption, y);
        c->addChild(cap);
        auto* v = text(fields[i], QString(), 32, true, palette::primary, TextField::Anchor::Left,
                       TextStyle::Caption);
        v->setVerticalCenter(true);
        // Long names are held to the space before x = hw - 60, which is 20 units inside the card's
        // right edge at hw - 40.
        v->setMaxWidth(hw - 60 - xValue);
        v->setPos(xValue, y);
        c->addChild(v);
    }

    // The actions: the default switch on its own line, then password and picture,
    // then the deletion, set apart in its warning colour.
    const double bw = 440, bh = 66, y1 = cardTop + cardH + 75, y2 = y1 + 100, y3 = y2 + 100;
    // The two default buttons share one place and one size; showDefaultButton leaves only one of
    // them visible. Their width, 2 * 440 + 40 = 920, matches the row below, where two buttons of
    // 440 stand 40 apart.
    button(c, QStringLiteral("btDefaut"), QStringLiteral("Définir comme compte par défaut"), 2 * bw + 40, bh,
           palette::highlight, palette::night, 0, y1);
    button(c, QStringLiteral("btNoDefaut"), QStringLiteral("Ne plus utiliser ce compte par défaut"),
           2 * bw + 40, bh, palette::idle, palette::primary, 0, y1);
    button(c, QStringLiteral("btPassword"), QStringLiteral("Modifier le mot de passe"), bw, bh, palette::card,
           palette::primary, -bw / 2 - 20, y2);
    button(c, QStringLiteral("btImage"), QStringLiteral("Modifier l'image"), bw, bh, palette::card,
           palette::primary, bw / 2 + 20, y2);
    button(c, QStringLiteral("btSuppression"), QStringLiteral("Supprimer le compte"), bw, bh, palette::wrong,
           palette::night, 0, y3);
    // These two pills have the same fill as the identity card, so their shape is redrawn with an
    // outline. The new rectangle must keep the size given to button() above, or the label and hit
    // area would no longer fit it.
    for (const char* n : {"btPassword", "btImage"})
        if (Clip* b = c->child(QLatin1String(n))) {
            b->clearShapes();
            b->addRoundedRect(QRectF(0, 0, bw, bh), bh / 2, palette::card, QPen(palette::outline, 2));
        }
    return c;
}

// The question wraps 40 units short of each side. The buttons use the names btQuitter and
// btContinuer, as in the other two windows, and stand 40 apart: -240 to -20 and 20 to 240.
Clip* makeFenConfirm() {
    auto* w = new Clip(QStringLiteral("FenConfirm"));
    addPageCard(w, kFenConfirmW, kFenConfirmH, 26);
    auto* q = text(QStringLiteral("question"),
                   QStringLiteral("Supprimer ce compte avec tous ses scores et tous ses badges ?"), 26, true,
                   palette::primary, TextField::Anchor::Center, TextStyle::Caption);
    q->setMultiline(true, kFenConfirmW - 80);
    q->setPos(0, -kFenConfirmH / 2 + 24);
    w->addChild(q);
    const double y = kFenConfirmH / 2 - 56, bw = 220, bh = 66;
    button(w, QStringLiteral("btQuitter"), QStringLiteral("Annuler"), bw, bh, palette::idle, palette::primary,
           -bw / 2 - 20, y);
    button(w, QStringLiteral("btContinuer"), QStringLiteral("Supprimer"), bw, bh, palette::wrong,
           palette::night, bw / 2 + 20, y);
    return w;
}

Clip* makeFenPassword() {
    auto* w = new Clip(QStringLiteral("FenPassword"));
    addPageCard(w, kFenPasswordW, kFenPasswordH, 26);
    const double left = -kFenPasswordW / 2, top = -kFenPasswordH / 2;

    // This title is only a starting text; showCodeStep replaces it before the window is shown.
    auto* titre = text(QStringLiteral("titre"), QStringLiteral("Nouveau mot de passe"), 26, true,
                       palette::primary, TextField::Anchor::Center, TextStyle::Caption);
    titre->setPos(0, top + 16);
    w->addChild(titre);

    // The keypad on the right, as in the login window; the field, the message
    // and the buttons on the left.
    Clip* clavier = makeClavierMDP();
    clavier->setName(QStringLiteral("clavier"));
    clavier->setScaleXY(1.25);                   // keys as tall as the login window's
    // The bounds must be read after scaling and before moving: they are then offsets from the
    // keypad's origin, and subtracting them puts its right edge 24 units inside the window and its
    // top 70 below the window's.
    const QRectF kb = clavier->boundsInParent(); // scaled, still at the origin
    clavier->setPos(kFenPasswordW / 2 - 24 - kb.right(), top + 70 - kb.top());
    w->addChild(clavier);

    // The left column takes what remains after the keypad and three gaps of 24: left edge, middle
    // and right edge. A window 700 wide with a keypad 300 wide would leave 328.
    const double colW = kFenPasswordW - 24 * 3 - kb.width(), colX = left + 24 + colW / 2;
    auto* cadre = w->addChild(new Clip(QStringLiteral("cadreMdp")));
    cadre->addRoundedRect(QRectF(left + 24, top + 72, colW, 56), 14, palette::night,
                          QPen(palette::outline, 2));
    cadre->setMouseEnabled(false);
    auto* mdp = text(QStringLiteral("mdp"), QString(), 24, true, palette::primary, TextField::Anchor::Center,
                     TextStyle::Caption);
    mdp->setVerticalCenter(true);
    mdp->setMaxWidth(colW - 20);
    // The frame runs from 72 to 128 below the top, so 100 is its middle. The width limit leaves 10
    // units free on each side of the digits.
    mdp->setPos(colX, top + 100);
    w->addChild(mdp);

    // Built visible; openCodeWindow sets its opacity to 0, and showCodeError replaces the text
    // before fading it in.
    auto* erreur =
        text(QStringLiteral("erreur"), QStringLiteral("Le mot de passe doit avoir de 4 à 8 chiffres."), 20,
             true, palette::wrongText, TextField::Anchor::Center, TextStyle::Caption);
    erreur->setMultiline(true, colW);
    erreur->setPos(colX, top + 140);
    w->addChild(erreur);

    // Two buttons fill the column with 16 units between them: a column of 328 gives 156 each.
    // Their lower edge stays 24 above the window's.
    const double bw = (colW - 16) / 2, bh = 62, by = kFenPasswordH / 2 - 24 - bh / 2;
    button(w, QStringLiteral("btQuitter"), QStringLiteral("Annuler"), bw, bh, palette::idle, palette::primary,
           left + 24 + bw / 2, by, 20);
    button(w, QStringLiteral("btContinuer"), QStringLiteral("Valider"), bw, bh, palette::highlight,
           palette::night, left + 24 + colW - bw / 2, by, 20);
    return w;
}

// Only lays the window out. MyAccount shows the current picture in the grid before opening it and
// listens to the choice once it is open.
Clip* makeFenModifImage() {
    auto* w = new Clip(QStringLiteral("FenModifImage"));
    addPageCard(w, kFenImageW, kFenImageH, 26);
    const double top = -kFenImageH / 2;
    auto* titre = text(QStringLiteral("titre"), QStringLiteral("Choisir une image"), 26, true,
                       palette::primary, TextField::Anchor::Center, TextStyle::Caption);
    titre->setPos(0, top + 14);
    w->addChild(titre);
    Clip* grille = w->addChild(makeGrilleAvatars());
    // The grid is placed by its centre, so half its height is added to start it 62 units below the
    // top, under the title.
    grille->setPos(0, top + 62 + kGrilleH / 2);
    // Centres at 112 either side of the middle leave a gap of 24 between the buttons: -212 to -12
    // and 12 to 212.
    const double bw = 200, bh = 62, by = kFenImageH / 2 - 24 - bh / 2;
    button(w, QStringLiteral("btQuitter"), QStringLiteral("Annuler"), bw, bh, palette::idle, palette::primary,
           -bw / 2 - 12, by, 20);
    button(w, QStringLiteral("btContinuer"), QStringLiteral("Valider"), bw, bh, palette::highlight,
           palette::night, bw / 2 + 12, by, 20);
    return w;
}

} // namespace assets
