/*
 * Turns a finished game's record into a QR code on the results panel, and leads a guest through
 * giving the names it needs. show() stores the record and the clip, then goes straight to the code
 * for a signed-in pupil or to the request button for a guest. From there each button handler moves
 * the clip to another frame and connects that frame's buttons. The clip is held by a QPointer, so
 * handlers that test it return once the panel is destroyed.
 */
#include "games/common/qr_code_panel.h"

#include "accounts/session.h"
#include "engine/qr_image.h"
#include "engine/text_field.h"
#include "games/common/qr_record.h"
#include "shell/app.h"

QrCodePanel::QrCodePanel(App& app) : app_(app) {}

QString QrCodePanel::recordFor(const QString& nom, const QString& prenom) const {
    return qr::record(record_, nom, prenom, app_.getToday());
}

void QrCodePanel::show(engine::Clip* bilan, const qr::Record& record) {
    record_ = record;
    // Without a panel or its clip, clip_ is null: the record is still stored, but the steps that
    // draw return at once.
    clip_ = bilan ? bilan->child(QStringLiteral("clipQrCode")) : nullptr;
    if (!clip_) return;
    const Session& session = app_.session();
    if (session.currentUserExist) {
        clip_->gotoFrame(1);
        encodeCodeQR(session.currentUserNom, session.currentUserPrenom);
        return;
    }
    clip_->gotoFrame(2);
    // If the same panel is shown again, a connection left in place would run createCodeQR twice
    // for one press.
    disconnect(create_);
    if (auto* bt = clip_->child(QStringLiteral("btQrcode")))
        create_ = connect(bt, &engine::Clip::pressed, this, [this] { createCodeQR(); });
    id_qr = qr::modeOf(record);
}

void QrCodePanel::encodeCodeQR(const QString& nom, const QString& prenom) {
    if (!clip_) return;
    // The earlier code goes first, so that two codes do not lie over each other.
    if (auto* old = clip_->child(QStringLiteral("sp"))) old->destroy();
    auto* cible = clip_->child(QStringLiteral("cible"));
    if (!cible) return;
    auto* sp = new engine::Clip(QStringLiteral("sp"));
    auto* image = new engine::QrClip(QStringLiteral("qr"));
    // Drawn at the placeholder's own size, so the modules keep sharp edges.
    image->setSide(cible->width());
    image->setText(recordFor(nom, prenom));
    image->setMouseEnabled(false);
    sp->addChild(image);
    sp->setMouseEnabled(false);
    clip_->addChild(sp);
    // sp and cible are both children of clip_, so the position can be copied as it is.
    sp->setPos(cible->x(), cible->y());
}

void QrCodePanel::createCodeQR() {
    if (!clip_) return;
    disconnect(create_);
    clip_->gotoFrame(3);
    attachEntry();
    fillEntry();
}

// A name under 3 characters returns with the entry still connected, so the guest can go on typing:
// "Al" is refused, "Al" with a space after it passes.
void QrCodePanel::valideCodeQR() {
    if (!clip_) return;
    auto* nom = clip_->childAs<engine::EditField>(QStringLiteral("qrNom"));
    auto* prenom = clip_->childAs<engine::EditField>(QStringLiteral("qrPrenom"));
    if (!nom || !prenom) return;
    // Spaces count: nothing is trimmed.
    if (nom->text().size() < kMinNameLength || prenom->text().size() < kMinNameLength) return;
    nom_qr = nom->text().toUpper();
    prenom_qr = prenom->text();
    detachEntry();
    clip_->gotoFrame(4);
    encodeCodeQR(nom_qr, prenom_qr);
    disconnect(edit_);
    if (auto* bt = clip_->child(QStringLiteral("btEdit")))
        edit_ = connect(bt, &engine::Clip::pressed, this, [this] { editCodeQR(); });
}

void QrCodePanel::editCodeQR() {
    if (!clip_) return;
    // The code is destroyed by hand: it was added while running and is not tied to a frame like
    // the other pieces.
    if (auto* sp = clip_->child(QStringLiteral("sp"))) sp->destroy();
    disconnect(edit_);
    clip_->gotoFrame(3);
    attachEntry();
    fillEntry();
}

// Typed text is dropped here: only valideCodeQR stores names, so the next entry starts from the
// last validated ones.
void QrCodePanel::annuleCodeQR() {
    if (!clip_) return;
    detachEntry();
    clip_->gotoFrame(2);
    disconnect(create_);
    if (auto* bt = clip_->child(QStringLiteral("btQrcode")))
        create_ = connect(bt, &engine::Clip::pressed, this, [this] { createCodeQR(); });
}

// Detaching first lets this run again without doubling the handlers.
void QrCodePanel::attachEntry() {
    detachEntry();
    if (auto* bt = clip_->child(QStringLiteral("btAnnuler")))
        annule_ = connect(bt, &engine::Clip::pressed, this, [this] { annuleCodeQR(); });
    if (auto* bt = clip_->child(QStringLiteral("btValider")))
        valide_ = connect(bt, &engine::Clip::pressed, this, [this] { valideCodeQR(); });
    // The Enter key of a physical keyboard validates too.
    if (auto* f = clip_->childAs<engine::EditField>(QStringLiteral("qrNom")))
        submitNom_ = connect(f, &engine::EditField::submitted, this, [this] { valideCodeQR(); });
    if (auto* f = clip_->childAs<engine::EditField>(QStringLiteral("qrPrenom")))
        submitPrenom_ = connect(f, &engine::EditField::submitted, this, [this] { valideCodeQR(); });
}

void QrCodePanel::detachEntry() {
    disconnect(annule_);
    disconnect(valide_);
    disconnect(submitNom_);
    disconnect(submitPrenom_);
}

void QrCodePanel::fillEntry() {
    auto* prenom = clip_->childAs<engine::EditField>(QStringLiteral("qrPrenom"));
    if (prenom) prenom->setText(prenom_qr);
    if (auto* nom = clip_->childAs<engine::EditField>(QStringLiteral("qrNom"))) {
        nom->setText(nom_qr);
        // A keyboard types into the family name at once.
        nom->focus();
    }
}
