#include "accounts/account_wizard_rules.h"

#include "shell/helpers.h"

#include <QStringList>

namespace account_wizard {

namespace {

QString check(const NameRule& rule, const QString& value) {
    return Helpers::checkStringIsValide(QString::fromUtf8(rule.label), value, rule.minimum);
}

// Each later message goes on a line of its own once anything has been said,
// even an empty one: an empty line then stands for the field that passed.
void appendLine(QString& message, const QString& line) {
    if (!message.isEmpty())
        message += QLatin1Char('\n') + line;
    else
        message = line;
}

QString keySpaces(const QString& text) {
    return Helpers::remplaceCharInString(
        Helpers::remplaceCharInString(text, QStringLiteral(" "), QStringLiteral("%")), QStringLiteral("-"),
        QStringLiteral("_"));
}

QString upperKey(const QString& typed) {
    return keySpaces(Helpers::deleteSpace(typed).toUpper());
}

} // namespace

QString checkEtape1(const QString& nom, const QString& prenom, const QString& classe) {
    QString message = check(kNomRule, nom);
    appendLine(message, check(kPrenomRule, prenom));
    appendLine(message, check(kClasseRule, classe));
    return message;
}

QString KeyForms::key() const {
    return nom + QLatin1Char('-') + prenom + QLatin1Char('-') + classe;
}

KeyForms keyForms(const QString& nom, const QString& prenom, const QString& classe) {
    KeyForms k;
    k.nom = upperKey(nom);
    // Capitalised again after trimming: a leading space would have hidden the first word's initial.
    k.prenom =
        keySpaces(Helpers::firstLetterUpperCase(Helpers::deleteSpace(Helpers::firstLetterUpperCase(prenom))));
    k.classe = upperKey(classe);
    return k;
}

QString summary(const QString& nom, const QString& prenom, const QString& classe, int passwordLength) {
    QStringList lines{
        QStringLiteral("Nom : ") + Helpers::deleteSpace(nom).toUpper(),
        QStringLiteral("Prénom : ") + Helpers::deleteSpace(Helpers::firstLetterUpperCase(prenom)),
        QStringLiteral("Classe : ") + Helpers::deleteSpace(classe),
        QString(),
        QStringLiteral("Mot de passe : ") + QString(std::max(0, passwordLength), QLatin1Char('*')),
    };
    return lines.join(QLatin1Char('\n'));
}

bool PasswordEntry::typeDigit(QChar digit) {
    if (!digit.isDigit()) return false;
    const bool empty = field_ == emptyField();
    if (!empty && field_.size() >= kMaxDigits) return false;
    if (empty) {
        // The first digit after "?" starts the digits afresh.
        account_wizard::wipe(digits_);
        field_ = QStringLiteral("*");
        digits_ = digit;
    } else {
        field_ += QLatin1Char('*');
        digits_ += digit;
    }
    return true;
}

PasswordEntry::Back PasswordEntry::back() {
    if (field_ == emptyField()) return Back::Nothing;
    if (field_.size() <= 1) {
        wipe();
        return Back::Emptied;
    }
    field_.chop(1);
    digits_[digits_.size() - 1] = QLatin1Char('0');
    digits_.chop(1);
    return Back::Dropped;
}

bool PasswordEntry::complete() const {
    return field_ != emptyField() && field_.size() >= kMinDigits && field_.size() <= kMaxDigits;
}

void PasswordEntry::wipe() {
    account_wizard::wipe(digits_);
    field_ = emptyField();
}

void wipe(QString& secret) {
    // Filling in place only reaches this copy's memory when no other text shares it.
    if (!secret.isDetached()) {
        secret = QString();
        return;
    }
    secret.fill(QLatin1Char('0'));
    secret.clear();
}

} // namespace account_wizard
