#include "games/common/qr_code_panel.h"

#include "games/common/qr_record.h"
#include "engine/qr_image.h"
#include "engine/text_field.h"
#include "shell/app.h"

QrCodePanel::QrCodePanel(App& app) : app_(app) {}

engine::Clip* QrCodePanel::clipQrCode() const {
    return app_.bilan ? app_.bilan->child(QStringLiteral("clipQrCode")) : nullptr;
}

QString QrCodePanel::panelText(const QString& field) const {
    auto* t = app_.bilan ? app_.bilan->childAs<engine::TextField>(field) : nullptr;
    return t ? t->text() : QString();
}

QString QrCodePanel::recordFor(int mode, const QString& nom, const QString& prenom) const {
    const QString date = app_.getToday();
    switch (mode) {
    case qr::kModeNombreCible:
        return qr::record(qr::NombreCibleRecord{nom, prenom, date, app_.levelNC,
                                                panelText(QStringLiteral("delai")),
                                                panelText(QStringLiteral("score"))});
    case qr::kModeDominos:
        return qr::record(qr::DominosRecord{nom, prenom, date, app_.arrayTablesSelection, app_.nbDominos,
                                            app_.nbEssaisD, panelText(QStringLiteral("score"))});
    default:
        return qr::record(qr::TablesRecord{nom, prenom, date, app_.nbQuestionsT, app_.delaiT,
                                           app_.arrayTablesSelection, app_.arrayTypeT,
                                           panelText(QStringLiteral("note")), app_.scoreT});
    }
}

void QrCodePanel::gestionqrcode(int mode) {
    clip_ = clipQrCode();
    if (!clip_) return;
    if (app_.currentUserExist) {
        clip_->gotoFrame(1);
        encodeCodeQR(mode, app_.currentUserNom, app_.currentUserPrenom);
        return;
    }
    clip_->gotoFrame(2);
    disconnect(create_);
    if (auto* bt = clip_->child(QStringLiteral("btQrcode")))
        create_ = connect(bt, &engine::Clip::pressed, this, [this] { createCodeQR(); });
    app_.id_qr = mode;
}

void QrCodePanel::encodeCodeQR(int mode, const QString& nom, const QString& prenom) {
    if (!clip_) return;
    if (auto* old = clip_->child(QStringLiteral("sp"))) old->destroy();
    auto* cible = clip_->child(QStringLiteral("cible"));
    if (!cible) return;
    auto* sp = new engine::Clip(QStringLiteral("sp"));
    auto* image = new engine::QrClip(QStringLiteral("qr"));
    // Drawn at the placeholder's own size, so the modules keep sharp edges.
    image->setSide(cible->width());
    image->setText(recordFor(mode, nom, prenom));
    image->setMouseEnabled(false);
    sp->addChild(image);
    sp->setMouseEnabled(false);
    clip_->addChild(sp);
    sp->setPos(cible->x(), cible->y());
}

void QrCodePanel::createCodeQR() {
    if (!clip_) return;
    disconnect(create_);
    clip_->gotoFrame(3);
    attachEntry();
    fillEntry();
}

void QrCodePanel::valideCodeQR() {
    if (!clip_) return;
    auto* nom = clip_->childAs<engine::EditField>(QStringLiteral("qrNom"));
    auto* prenom = clip_->childAs<engine::EditField>(QStringLiteral("qrPrenom"));
    if (!nom || !prenom) return;
    // Spaces count: nothing is trimmed.
    if (nom->text().size() < kMinNameLength || prenom->text().size() < kMinNameLength) return;
    app_.nom_qr = nom->text().toUpper();
    app_.prenom_qr = prenom->text();
    detachEntry();
    clip_->gotoFrame(4);
    encodeCodeQR(app_.id_qr, app_.nom_qr, app_.prenom_qr);
    disconnect(edit_);
    if (auto* bt = clip_->child(QStringLiteral("btEdit")))
        edit_ = connect(bt, &engine::Clip::pressed, this, [this] { editCodeQR(); });
}

void QrCodePanel::editCodeQR() {
    if (!clip_) return;
    if (auto* sp = clip_->child(QStringLiteral("sp"))) sp->destroy();
    disconnect(edit_);
    clip_->gotoFrame(3);
    attachEntry();
    fillEntry();
}

void QrCodePanel::annuleCodeQR() {
    if (!clip_) return;
    detachEntry();
    clip_->gotoFrame(2);
    disconnect(create_);
    if (auto* bt = clip_->child(QStringLiteral("btQrcode")))
        create_ = connect(bt, &engine::Clip::pressed, this, [this] { createCodeQR(); });
}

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
    if (prenom) prenom->setText(app_.prenom_qr);
    if (auto* nom = clip_->childAs<engine::EditField>(QStringLiteral("qrNom"))) {
        nom->setText(app_.nom_qr);
        // A keyboard types into the family name at once.
        nom->focus();
    }
}
