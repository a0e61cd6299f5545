#pragma once

#include <QString>

// The rules of the account creation wizard as plain functions of plain values:
// the name checks, the key forms, the summary text and the password keypad's
// entry. The wizard animates what these decide.
namespace account_wizard {

// What a name field must hold: its label in messages and its minimum of
// characters other than spaces.
struct NameRule {
    const char* label;
    int minimum;
};
inline constexpr NameRule kNomRule{"Nom", 3};
inline constexpr NameRule kPrenomRule{"Prénom", 3};
inline constexpr NameRule kClasseRule{"Classe", 2};

// The message of the first step for the three texts as typed: one line per
// field in order, "" when all pass.
QString checkEtape1(const QString& nom, const QString& prenom, const QString& classe);

// The three names in account-key form, trimmed and ready for the store.
struct KeyForms {
    QString nom, prenom, classe;
    QString key() const;
};
KeyForms keyForms(const QString& nom, const QString& prenom, const QString& classe);

// The summary of the fourth step: the names as typed (the class not in capitals),
// an empty line, then one "*" per digit of the password.
QString summary(const QString& nom, const QString& prenom, const QString& classe, int passwordLength);

// The masked field of the password keypad and the digits it stands for.
// The field shows "?" when empty and one "*" per digit; it takes 4 to 8 digits.
class PasswordEntry {
  public:
    static constexpr int kMinDigits = 4;
    static constexpr int kMaxDigits = 8;
    static QString emptyField() { return QStringLiteral("?"); }

    // False when the field is full and the digit is ignored.
    bool typeDigit(QChar digit);
    enum class Back { Nothing, Emptied, Dropped };
    Back back();
    // Whether OK may take the digits.
    bool complete() const;

    QString field() const { return field_; }
    QString digits() const { return digits_; }
    // Overwrites the digits before letting them go.
    void wipe();

  private:
    QString field_ = emptyField();
    QString digits_;
};

// Overwrites a text kept in memory before emptying it.
void wipe(QString& secret);

} // namespace account_wizard
