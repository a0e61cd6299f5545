/*
 * Keeps who is logged in and slows repeated wrong codes. checkCode only judges a code and logs
 * nobody in; the caller follows a right one with logIn, which copies the account into the public
 * fields and then signals. Wrong codes are counted both in the store and in memory, while the
 * start of each wait lives in memory only, on the clock the caller passes as `now`.
 */
#include "accounts/session.h"

#include "accounts/system_gestion_compte.h"

#include <algorithm>
#include <cmath>

namespace {

// Tries that cost nothing, and the longest wait between two tries.
constexpr int kFreeTries = 3;
constexpr double kLongestWait = 30;

} // namespace

Session::Session(SystemGestionCompte& sgc, QObject* parent) : QObject(parent), sgc_(sgc) {}

void Session::logIn(const QString& key, int fallbackImage) {
    currentUser = key;
    sgc_.setCurrentUser(key);
    currentUserExist = true;
    currentUserNom = SystemGestionCompte::getNom(key);
    currentUserPrenom = SystemGestionCompte::getPrenom(key);
    currentUserClasse = SystemGestionCompte::getClasse(key);
    // getNumImage gives 0 when the record has no picture number, which selects fallbackImage; a
    // stored number out of range already comes back as 1.
    const int image = sgc_.getNumImage(key);
    currentUserImage = image >= 1 && image <= kImageCount ? image : fallbackImage;
    emit changed();
    // Taking the keys also marks them as told, so a later log-in does not repeat the notice.
    const QString told = setAsideText(sgc_.takeSetAsideKeys(key));
    if (!told.isEmpty()) emit notice(told);
}

QString Session::setAsideText(const QStringList& keys) {
    // What a child calls each part of his record; the rest he never sees.
    const struct {
        const char* prefix;
        const char* words;
    } parts[] = {
        {"scores", "tes scores"},
        {"badges", "tes badges"},
        {"faits", "ce que tu sais des tables"},
        {"numImage", "ton image"},
    };
    QStringList named;
    for (const QString& key : keys) {
        // Must come before the prefix loop, where "scores" would match these keys too.
        if (key.startsWith(QLatin1String("scoresDuo"))) continue;
        for (const auto& part : parts) {
            const QString words = QString::fromUtf8(part.words);
            // Keys of several modes share one wording, named once: two "scores" keys and
            // "numImage" give "tes scores et ton image".
            if (key.startsWith(QLatin1String(part.prefix)) && !named.contains(words)) named << words;
        }
    }
    if (named.isEmpty()) return {};
    const QString what = named.size() == 1 ? named.first()
                                           : named.mid(0, named.size() - 1).join(QStringLiteral(", ")) +
                                                 QStringLiteral(" et ") + named.last();
    // Short enough for one banner; a maintainer finds the rest in the side table.
    return QStringLiteral("Un bout de ton compte était abîmé : %1.").arg(what);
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

double Session::waitAfterFailures(int failures) {
    if (failures < kFreeTries) return 0;
    // 3 failures give 2^0 = 1 second, 7 give 16, and 8 give 32, cut to 30. The cap on doublings
    // keeps the power small for huge counts.
    const int doublings = std::min(failures - kFreeTries, 8);
    return std::min(std::ldexp(1.0, doublings), kLongestWait);
}

int Session::failures(const QString& key) const {
    // The larger count wins, so neither a restart nor a failed write shortens the wait.
    return std::max(sgc_.getEssaisRates(key), failures_.value(key));
}

double Session::codeWait(const QString& key, double now) {
    const double wait = waitAfterFailures(failures(key));
    if (wait <= 0) return 0;
    // Asking has a side effect: it starts the clock for a count that has none yet.
    if (!lastFailureAt_.contains(key)) lastFailureAt_.insert(key, now);
    return std::max(0.0, lastFailureAt_.value(key) + wait - now);
}

Session::CodeCheck Session::checkCode(const QString& key, const QString& code, double now) {
    CodeCheck result;
    // Read before a right code clears the count, so the caller can still report it.
    result.failedBefore = failures(key);
    result.wait = codeWait(key, now);
    if (result.wait > 0) return result;
    if (sgc_.checkPassword(key, code)) {
        result.right = true;
        if (result.failedBefore > 0) sgc_.setEssaisRates(key, 0);
        failures_.remove(key);
        lastFailureAt_.remove(key);
        return result;
    }
    const int count = result.failedBefore + 1;
    failures_.insert(key, count);
    // Not kept on disk, the count still holds for this run: the wait is never shorter.
    result.countKept = sgc_.setEssaisRates(key, count);
    lastFailureAt_.insert(key, now);
    result.wait = waitAfterFailures(count);
    return result;
}

QString Session::failedTriesText(int failed) {
    if (failed <= 0) return {};
    if (failed == 1) return QStringLiteral("Depuis ta dernière visite : 1 mot de passe faux.");
    return QStringLiteral("Depuis ta dernière visite : %1 mots de passe faux.").arg(failed);
}
