// The login window, its account entries and the password keypad.
#include "accounts/login_assets.h"

#include "ui/assets.h"
#include "ui/common.h"
#include "ui/keypad_keys.h"
#include "ui/palette.h"

#include <QLinearGradient>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

// The window is 640 x 412 units (414 with its outline); it is shown at 0.8 of the screen height, so
// one unit is about 1.48 pixels at a height of 768. An entry of 37.8 units is
// then a 56-pixel target, and eight of them (with their 2-unit gaps) fit in
// the list's 317-unit view.
constexpr double kWinW = 640, kWinH = 412;
constexpr double kEntryW = 300, kEntryH = 37.8;
// Keys at least 74 px tall on a 1024x768 screen, where the window grows 1.47 times.
constexpr double kKeyW = 76, kKeyH = 51, kKeyGapX = 8, kKeyGapY = 1;

// Window units measured from the top-left corner, turned into the window's
// own coordinates (origin at its centre, so it grows from its middle).
QPointF at(double x, double y) {
    return {x - kWinW / 2, y - kWinH / 2};
}
QRectF box(double x, double y, double w, double h) {
    return {at(x, y), QSizeF(w, h)};
}

engine::DropShadow windowShadow(double blur, double alpha) {
    engine::DropShadow s;
    s.color = QColor(0, 0, 0);
    s.alpha = alpha;
    s.blurX = s.blurY = blur;
    s.distance = 6;
    s.angle = 90;
    return s;
}

} // namespace

Clip* makeClavierMDP() {
    auto* c = new Clip(QStringLiteral("ClavierMDP"));
    // A phone's layout: 1 2 3 / 4 5 6 / 7 8 9 / back 0 OK.
    const int rows[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-1, 0, -2}};
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 3; ++col) {
            const int d = rows[r][col];
            Clip* key = d >= 0    ? keys::digitKey(QStringLiteral("t%1").arg(d), kKeyW, kKeyH, QString())
                        : d == -1 ? keys::eraseKey(QStringLiteral("toucheBack"), kKeyW, kKeyH)
                                  : keys::validateKey(QStringLiteral("toucheOK"), kKeyW, kKeyH,
                                                      QStringLiteral("OK"), palette::idle);
            key->setPos(col * (kKeyW + kKeyGapX), r * (kKeyH + keys::kDepth + kKeyGapY));
            c->addChild(key);
        }
    }
    c->setMouseEnabled(false);
    return c;
}

Clip* makeInfoUser() {
    auto* e = new Clip(QStringLiteral("InfoUser"));
    auto* fond = e->addChild(new Clip(QStringLiteral("fond")));
    fond->addRoundedRect(QRectF(0, 0, kEntryW, kEntryH), 12, palette::idle);
    // The pupil's picture before the name, for those who read names slowly.
    const double pic = kEntryH - 8;
    auto* avatar = makeAvatar(pic);
    avatar->setPos(8 + pic / 2, kEntryH / 2);
    avatar->setMouseEnabled(false);
    e->addChild(avatar);
    auto* identite = text(QStringLiteral("identite"), QString(), 18, true, palette::primary);
    identite->setVerticalCenter(true);
    identite->setPos(16 + pic, kEntryH / 2);
    identite->setMaxWidth(kEntryW - 24 - pic);
    identite->setMouseEnabled(false);
    e->addChild(identite);
    e->setButtonMode(true);
    return e;
}

Clip* makeLogin() {
    auto* w = new Clip(QStringLiteral("Login"));
    QLinearGradient g(at(0, 0), at(0, kWinH));
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    w->addRoundedRect(box(0, 0, kWinW, kWinH), 26, g, QPen(palette::outline, 2));
    w->setDropShadow(windowShadow(18, 0.55));
    // The list's well, and the password field's box.
    w->addRoundedRect(box(16, 58, 341, 329), 16, QColor(0x1D, 0x23, 0x37, 150));
    w->addRoundedRect(box(372, 58, 244, 42), 14, palette::night, QPen(palette::outline, 2));
    QPainterPath rule;
    rule.moveTo(at(28, 50));
    rule.lineTo(at(kWinW - 28, 50));
    w->addShape(rule, Qt::NoBrush, QPen(QColor(0x61, 0x6C, 0x8E, 120), 1.5));

    auto* identite =
        text(QStringLiteral("identite"), kTitreLogin, 22, true, palette::primary, TextField::Anchor::Center);
    identite->setVerticalCenter(true);
    identite->setMaxWidth(kWinW - 60);
    identite->setPos(at(kWinW / 2, 27));
    w->addChild(identite);

    auto* cible = w->addChild(new Clip(QStringLiteral("cible")));
    cible->setPos(at(24, 64));

    auto* more = text(QStringLiteral("moreAccount"),
                      QStringLiteral("Fais glisser la liste pour voir tous les comptes"), 13, false,
                      palette::secondary, TextField::Anchor::Center);
    more->setVerticalCenter(true);
    more->setMaxWidth(330);
    more->setPos(at(186.5, 398));
    w->addChild(more);

    auto* mdp = text(QStringLiteral("mdp"), QString(), 22, true, palette::primary, TextField::Anchor::Center);
    mdp->setVerticalCenter(true);
    mdp->setMaxWidth(200);
    mdp->setPos(at(494, 79));
    w->addChild(mdp);

    auto* erreur = text(QStringLiteral("erreur"), QStringLiteral("Mot de passe incorrect"), 14, true,
                        palette::wrongText, TextField::Anchor::Center);
    erreur->setVerticalCenter(true);
    erreur->setMaxWidth(244);
    erreur->setPos(at(494, 110));
    w->addChild(erreur);

    auto* clavier = makeClavierMDP();
    clavier->setName(QStringLiteral("clavier"));
    clavier->setPos(at(372, 122));
    w->addChild(clavier);

    auto* annuler = pillButton(QStringLiteral("btAnnuler"), QStringLiteral("Annuler"), 100, 42, palette::idle,
                               palette::primary, 15);
    annuler->setPos(at(372, 358));
    w->addChild(annuler);
    auto* nouveau = pillButton(QStringLiteral("btNewAccount"), QStringLiteral("Créer un compte"), 136, 42,
                               palette::highlight, palette::night, 15);
    nouveau->setPos(at(480, 358));
    w->addChild(nouveau);

    for (const char* name : {"identite", "moreAccount", "mdp", "erreur"})
        w->child(QLatin1String(name))->setMouseEnabled(false);
    return w;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("Login"), makeLogin},
    {QStringLiteral("InfoUser"), makeInfoUser},
    {QStringLiteral("ClavierMDP"), makeClavierMDP},
});
} // namespace

} // namespace assets
