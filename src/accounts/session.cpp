#include "accounts/session.h"

#include "accounts/system_gestion_compte.h"

Session::Session(SystemGestionCompte& sgc, QObject* parent) : QObject(parent), sgc_(sgc) {}

void Session::logIn(const QString& key, int fallbackImage) {
    currentUser = key;
    sgc_.setCurrentUser(key);
    currentUserExist = true;
    currentUserNom = SystemGestionCompte::getNom(key);
    currentUserPrenom = SystemGestionCompte::getPrenom(key);
    currentUserClasse = SystemGestionCompte::getClasse(key);
    const int image = sgc_.getNumImage(key);
    currentUserImage = image >= 1 && image <= kImageCount ? image : fallbackImage;
    emit changed();
}

void Session::logOut() {
    currentUserExist = false;
    currentUser.clear();
    currentUserNom.clear();
    currentUserPrenom.clear();
    currentUserClasse.clear();
    currentUserImage = 1;
    emit changed();
}

void Session::setImage(int image) {
    currentUserImage = image >= 1 && image <= kImageCount ? image : 1;
    emit changed();
}
