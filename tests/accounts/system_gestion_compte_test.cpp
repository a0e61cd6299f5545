/*
 * Checks the account store end to end: names and keys, codes and their digests, the default mark,
 * scores, badges, and what happens when the file is locked, full, damaged or gone. Most tests
 * change accounts through SystemGestionCompte, reopen the same database file and read back what
 * reached the disk. Reopening logs nobody in, so a test sets the current account again before it
 * uses calls that act on it. Messages of the store gather in one list that outlives the reopening
 * and has to be cleared by hand. Helpers that write the key-value store or the SQLite table
 * directly plant values which the account calls would not write.
 */
#include "accounts/system_gestion_compte.h"
#include "games/register_games.h"

#include "accounts/fact_store.h"
#include "accounts/session.h"
#include "accounts/store_test_helpers.h"
#include "engine/key_value_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using engine::KeyValueStore;
using namespace store_test;

namespace {

// Wraps the value in a list because a JSON document holds only a list or an object at its top; the
// number 5 prints as [5].
std::string show(const QJsonValue& value) {
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// Used for the row that starts each history. QJsonArray{zeros(7)} is then a quiz history without
// any game, and that first row is called the sentinel below.
QJsonArray zeros(int n) {
    QJsonArray row;
    for (int i = 0; i < n; ++i)
        row.append(0);
    return row;
}

// Nine entries: the game's number at index 0, then eight places for badges, 1 when won. For game 2
// that is 2 followed by eight zeros.
QJsonArray badges(int game) {
    QJsonArray list = zeros(9);
    list[0] = game;
    return list;
}

// One game row of each history, its score in the column the results screens use.
QJsonArray gameRow(const QString& mode, const QString& date, int score) {
    // The score is at index 6 for "T", 3 for "NC" and 4 otherwise. Any mode text but these first
    // two gives the Dominoes shape.
    if (mode == "T") return {date, 10, 25, QJsonArray{2, 3}, 1, "Bien", score};
    if (mode == "NC") return {date, 2, "30 s", score};
    return {date, QJsonArray{2, 3}, 12, 3, score};
}

// Has to agree with the rows of gameRow(), since it sets the width of the zero row placed before
// them.
int rowWidth(const QString& mode) {
    return mode == "T" ? 7 : mode == "NC" ? 4 : 5;
}

// Tells a code stored in clear from a digest. An empty text is not digits only, so an empty entry
// does not count as a code.
bool isDigitsOnly(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Gives each test its own temporary folder with a new database, opened the way the game opens it.
// The calls to test go through sgc; kv gives a view of the raw values under it.
class AccountsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_TRUE(dir.isValid());
        restart();
    }

    // A new run of the game on the same file.
    void restart() { openAt(dir.filePath("kalkora.db")); }

    // Closes whatever is open and opens the account store on the given file. The account object
    // goes first because it works on the KeyValueStore it was given by reference; then the store
    // is closed, so that the same file is not held twice.
    void openAt(const QString& path) {
        sgc.reset();
        kv.reset();
        kv = std::make_unique<KeyValueStore>(path);
        // libsodium's lowest cost settings keep the many digests of these tests quick. The digest
        // cost test builds its own object above these values.
        sgc = std::make_unique<SystemGestionCompte>(*kv, "userList", crypto_pwhash_OPSLIMIT_MIN,
                                                    crypto_pwhash_MEMLIMIT_MIN);
        // Registers the games on the new object, which it needs on each opening: the modes "T",
        // "NC" and "D" are known through it.
        addGameModes(*sgc);
        // Connected after the object is built. A failure to open is still heard, because it is
        // told later from the event loop; tests that expect one call processEvents() first.
        QObject::connect(sgc.get(), &SystemGestionCompte::storeError,
                         [this](const QString& message) { errors << message; });
    }

    // The list as the file holds it, without the sorting or row checks of openUserList(). A value
    // that is no list reads as empty.
    QJsonArray rawList() const { return kv->get("userList", "liste").toArray(); }

    // Writes past the account rules and flushes at once, so that the planted value is on disk for
    // a following restart().
    void putRaw(const QString& store, const QString& key, const QJsonValue& value) {
        kv->put(store, key, value);
        ASSERT_TRUE(kv->flush(store));
    }

    // An account made the way the creation wizard makes it, logged in.
    QString login(const QString& nom, const QString& prenom, const QString& classe,
                  const QString& code = "1234") {
        // Callers pass names already in key form, so that the key built below is the one the
        // account is stored under.
        sgc->addUser(nom, prenom, classe, 1, code);
        const QString key = SystemGestionCompte::accountKey(nom, prenom, classe);
        sgc->setCurrentUser(key);
        return key;
    }

    // Members are destroyed from last to first: the accounts before the store they use, and the
    // store before the folder that holds its file.
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> kv;
    std::unique_ptr<SystemGestionCompte> sgc;
    QStringList errors;
};

// A space becomes "%" and a hyphen "_", which leaves the hyphen free to separate the three parts
// of a key. Family name and class go to capitals. A first name gets a capital at its start and
// after each space while its other letters stay as typed: "mARIE claire" gives "MARIE%Claire", and
// "Jean-pierre" keeps its small p.
TEST(AccountKeyForm, NamesTakeTheirKeyForm) {
    const struct {
        const char* typed;
        const char* nom;
        const char* prenom;
        const char* classe;
    } cases[] = {
        {"dupont martin", "DUPONT%MARTIN", "Dupont%Martin", "DUPONT%MARTIN"},
        {"Jean-pierre", "JEAN_PIERRE", "Jean_pierre", "JEAN_PIERRE"},
        {"ce2 a", "CE2%A", "Ce2%A", "CE2%A"},
        {"mARIE claire", "MARIE%CLAIRE", "MARIE%Claire", "MARIE%CLAIRE"},
        {"éloïse", "ÉLOÏSE", "Éloïse", "ÉLOÏSE"},
        {"anne  sophie", "ANNE%%SOPHIE", "Anne%%Sophie", "ANNE%%SOPHIE"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The table holds UTF-8 bytes; without decoding, "é" would be two characters and could not
        // be put in capitals.
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(SystemGestionCompte::keyFormNom(typed), QString::fromUtf8(c.nom));
        EXPECT_EQ(SystemGestionCompte::keyFormPrenom(typed), QString::fromUtf8(c.prenom));
        EXPECT_EQ(SystemGestionCompte::keyFormClasse(typed), QString::fromUtf8(c.classe));
        // The store applies the key form again to parts the wizard already formed.
        EXPECT_EQ(SystemGestionCompte::keyFormNom(QString::fromUtf8(c.nom)), QString::fromUtf8(c.nom));
        EXPECT_EQ(SystemGestionCompte::keyFormPrenom(QString::fromUtf8(c.prenom)),
                  QString::fromUtf8(c.prenom));
        EXPECT_EQ(SystemGestionCompte::keyFormClasse(QString::fromUtf8(c.classe)),
                  QString::fromUtf8(c.classe));
    }
    // The parts are joined with hyphens and found again by them, which works because no part in
    // key form holds one.
    const QString key = SystemGestionCompte::accountKey("DUPONT%MARTIN", "Jean_pierre", "CE2%A");
    EXPECT_EQ(key, "DUPONT%MARTIN-Jean_pierre-CE2%A");
    EXPECT_EQ(SystemGestionCompte::getNom(key), "DUPONT%MARTIN");
    EXPECT_EQ(SystemGestionCompte::getPrenom(key), "Jean_pierre");
    EXPECT_EQ(SystemGestionCompte::getClasse(key), "CE2%A");
    // A key with fewer than three parts gives an empty text for the part it lacks.
    EXPECT_EQ(SystemGestionCompte::getClasse("ONLY-TWO"), "");
}

TEST_F(AccountsTest, NewAccountHoldsItsRowAndAFreshRecord) {
    // Typed names go in here; the checks below look for their key forms after a restart, so they
    // see the disk and not memory.
    sgc->addUser("dupont martin", "Jean-pierre", "ce2 a", 7, "1234");
    restart();

    const QString key = "DUPONT%MARTIN-Jean_pierre-CE2%A";
    const QJsonArray rows = rawList();
    ASSERT_EQ(rows.size(), 1);
    const QJsonArray row = rows.at(0).toArray();
    // A row holds family name, first name, class, code entry and an empty column. A sixth column
    // appears only on the default account.
    ASSERT_EQ(row.size(), 5) << "no default mark, column 4 empty: " << show(row);
    EXPECT_EQ(row.at(0), QJsonValue("DUPONT%MARTIN"));
    EXPECT_EQ(row.at(1), QJsonValue("Jean_pierre"));
    EXPECT_EQ(row.at(2), QJsonValue("CE2%A"));
    const QString entry = row.at(3).toString();
    EXPECT_FALSE(isDigitsOnly(entry));
    // The entry names its algorithm at the front, the form libsodium gives its password strings.
    EXPECT_TRUE(entry.startsWith("$argon2id$")) << entry.toStdString();
    EXPECT_EQ(row.at(4), QJsonValue(""));

    // A new record has exactly these ten keys. The count of wrong codes and the learnt facts are
    // not among them; they appear once written.
    EXPECT_EQ(kv->keys(key), (QStringList{"badgesD", "badgesNC", "badgesT", "numImage", "scoresD",
                                          "scoresDuo1", "scoresDuo2", "scoresDuo3", "scoresNC", "scoresT"}));
    EXPECT_EQ(kv->get(key, "numImage"), QJsonValue(7));
    // Every history starts with its zero row, as wide as a game row of that mode, so that a pupil
    // without games still has something to read.
    EXPECT_EQ(kv->get(key, "scoresT"), QJsonValue(QJsonArray{zeros(7)}));
    EXPECT_EQ(kv->get(key, "scoresNC"), QJsonValue(QJsonArray{zeros(4)}));
    EXPECT_EQ(kv->get(key, "scoresD"), QJsonValue(QJsonArray{zeros(5)}));
    for (const char* duo : {"scoresDuo1", "scoresDuo2", "scoresDuo3"})
        EXPECT_EQ(kv->get(key, duo), QJsonValue(QJsonArray{zeros(11)})) << duo;
    EXPECT_EQ(kv->get(key, "badgesT"), QJsonValue(badges(1)));
    EXPECT_EQ(kv->get(key, "badgesNC"), QJsonValue(badges(2)));
    EXPECT_EQ(kv->get(key, "badgesD"), QJsonValue(badges(3)));

    EXPECT_TRUE(sgc->tryOpenUser("DUPONT%MARTIN", "Jean_pierre", "CE2%A"));
    // The class must match in full: "CE2" is not "CE2%A".
    EXPECT_FALSE(sgc->tryOpenUser("DUPONT%MARTIN", "Jean_pierre", "CE2"));
    EXPECT_EQ(sgc->getNumImage(key), 7);
    EXPECT_TRUE(sgc->checkPassword(key, "1234"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(AccountsTest, FirstRunWritesAnEmptyList) {
    // The list does not exist until it is first read. openUserList() then writes an empty one,
    // which the restart below proves to be on disk.
    EXPECT_TRUE(kv->get("userList", "liste").isUndefined());
    EXPECT_EQ(sgc->openUserList(), QJsonArray());
    restart();
    const QJsonValue stored = kv->get("userList", "liste");
    EXPECT_TRUE(stored.isArray()) << show(stored);
    EXPECT_TRUE(stored.toArray().isEmpty());
}

TEST_F(AccountsTest, ListIsSortedByFamilyNameCodeByCodeAndStably) {
    // Makes a stored row whose code is still in clear; the code plays no part in the order.
    const auto row = [](const char* nom, const char* prenom) {
        return QJsonArray{QString::fromUtf8(nom), QString::fromUtf8(prenom), "CM2", "1234", ""};
    };
    // Only the family name decides, compared by character code: "%" comes before the letters,
    // capitals before small letters and "É" after "Z". Rows with equal names keep their stored
    // order, whatever their first names are.
    const struct {
        const char* name;
        QJsonArray stored;
        std::vector<const char*> expectedFirstNames;
    } cases[] = {
        {"reverse order", {row("MARTIN", "a"), row("DURAND", "b"), row("BERNARD", "c")}, {"c", "b", "a"}},
        {"same family name keeps the stored order",
         {row("DUPONT", "Paul"), row("ABEL", "x"), row("DUPONT", "Anne"), row("DUPONT", "Zoé")},
         {"x", "Paul", "Anne", "Zoé"}},
        {"% before letters", {row("DEA", "letters"), row("DE%LA", "space")}, {"space", "letters"}},
        {"accented capitals after Z",
         {row("ÉMILE", "accent"), row("ZOLA", "z"), row("EMILE", "plain")},
         {"plain", "z", "accent"}},
        {"capitals before lower case", {row("abel", "lower"), row("ZOLA", "upper")}, {"upper", "lower"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putRaw("userList", "liste", c.stored);
        // Read twice, because a second sort of the list must not move anything.
        for (int read = 0; read < 2; ++read) {
            const QJsonArray rows = sgc->openUserList();
            ASSERT_EQ(rows.size(), qsizetype(c.expectedFirstNames.size()));
            for (size_t i = 0; i < c.expectedFirstNames.size(); ++i)
                EXPECT_EQ(rows.at(i)[1].toString(), QString::fromUtf8(c.expectedFirstNames[i]))
                    << "row " << i;
        }
    }

    // Enough rows that a sort which is stable only on short lists shows it.
    QJsonArray many;
    // Twenty rows for each of three names, mixed in turn: ZOLA has 0, 3, 6 and so on, ABEL 1, 4,
    // 7, MARTIN 2, 5, 8. The first name is the row's number, which shows its original place.
    for (int i = 0; i < 60; ++i)
        many.append(row(i % 3 == 0   ? "ZOLA"
                        : i % 3 == 1 ? "ABEL"
                                     : "MARTIN",
                        QByteArray::number(i).constData()));
    putRaw("userList", "liste", many);
    QStringList seen;
    for (const QJsonValue& r : sgc->openUserList())
        seen << r[0].toString() + " " + r[1].toString();
    QStringList expected;
    // Builds the expected list without sorting: one pass per name in order, taking that name's
    // numbers as they rise.
    for (const char* family : {"ABEL", "MARTIN", "ZOLA"}) {
        for (int i = 0; i < 60; ++i) {
            if (QString(family) == (i % 3 == 0 ? "ZOLA" : i % 3 == 1 ? "ABEL" : "MARTIN"))
                expected << QString(family) + " " + QString::number(i);
        }
    }
    EXPECT_EQ(seen, expected);

    // Through account creation, as the pupils would add them.
    putRaw("userList", "liste", QJsonArray());
    // Created from last to first, so an order that merely followed creation would fail.
    for (const char* nom : {"martin", "durand", "bernard"})
        sgc->addUser(nom, "Jean", "CM2", 1, "1234");
    QStringList order;
    for (const QJsonValue& r : sgc->openUserList())
        order << r[0].toString();
    EXPECT_EQ(order, (QStringList{"BERNARD", "DURAND", "MARTIN"}));
}

TEST_F(AccountsTest, PasswordIsCheckedAgainstItsDigestOnly) {
    const QString key = login("DUPONT", "Jean", "CM2", "0815");
    const QString otherKey = login("DURAND", "Anne", "CM1", "4321");
    // The second login() made the other pupil current, while updatePassword() acts on the current
    // one.
    sgc->setCurrentUser(key);

    // Besides wrong codes, the table tries keys that are nearly right: another class, small
    // letters, a fourth part and an empty key. None of them may open an account, even with a code
    // that is right elsewhere.
    const struct {
        const char* key;
        const char* typed;
        bool accepted;
    } cases[] = {
        {"DUPONT-Jean-CM2", "0815", true},    {"DUPONT-Jean-CM2", "081", false},
        {"DUPONT-Jean-CM2", "08150", false},  {"DUPONT-Jean-CM2", "", false},
        {"DUPONT-Jean-CM2", "4321", false},   {"DURAND-Anne-CM1", "4321", true},
        {"DUPONT-Jean-CM1", "0815", false},   {"dupont-Jean-CM2", "0815", false},
        {"DUPONT-Jean-CM2-X", "0815", false}, {"", "0815", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sgc->checkPassword(c.key, c.typed), c.accepted) << c.key << " / " << c.typed;

    // DUPONT comes before DURAND, so row 0 is this pupil's; column 3 holds the digest.
    const QString before = rawList().at(0)[3].toString();
    EXPECT_TRUE(sgc->updatePassword("0815"));
    const QString sameCodeAgain = rawList().at(0)[3].toString();
    EXPECT_NE(sameCodeAgain, before) << "a new digest takes a new salt";
    EXPECT_TRUE(sgc->updatePassword("97531"));
    restart();
    EXPECT_FALSE(sgc->checkPassword(key, "0815"));
    EXPECT_TRUE(sgc->checkPassword(key, "97531"));
    EXPECT_TRUE(sgc->checkPassword(otherKey, "4321"));
    // No row may hold a code in clear, neither as the entry itself nor somewhere inside it.
    for (const QJsonValue& row : rawList()) {
        EXPECT_FALSE(isDigitsOnly(row[3].toString()));
        EXPECT_FALSE(row[3].toString().contains("97531"));
    }

    // No row for the current account: false, and nothing is written.
    const QJsonArray listBefore = rawList();
    EXPECT_FALSE(sgc->updatePassword("1111")) << "nobody is logged in after a restart";
    sgc->setCurrentUser("NOBODY-Here-CP");
    EXPECT_FALSE(sgc->updatePassword("1111"));
    // A refused change leaves the stored list equal to what it was, and it is not a store error
    // either, as the last check shows.
    EXPECT_EQ(rawList(), listBefore);
    EXPECT_TRUE(errors.isEmpty());
}

// Lists written before codes were digested hold the code itself in column 3.
TEST_F(AccountsTest, ClearCodeStillLogsInOnceThenTurnsIntoADigest) {
    // A code kept as text is compared as text, so its zeros count: "42" does not open "0042", and
    // neither does a longer code that starts with it.
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"0042", true}, {"42", false}, {"00420", false}, {"", false}, {"0043", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Planted out of order, with the pupil to test first. openUserList() sorts ABEL before
        // MARTIN, which is why the checks below find MARTIN at row 1.
        putRaw("userList", "liste",
               QJsonArray{QJsonArray{"MARTIN", "Léa", "CP", "0042", ""},
                          QJsonArray{"ABEL", "Tom", "CP", "777", "", "default"}});
        EXPECT_EQ(sgc->checkPassword("MARTIN-Léa-CP", c.typed), c.accepted);
        // Reopened without any other write, so a digest found below was saved by the log-in
        // itself.
        restart();
        const QJsonArray rows = rawList();
        ASSERT_EQ(rows.size(), 2);
        const QJsonArray martin = sgc->openUserList().at(1).toArray();
        const QString entry = martin.at(3).toString();
        if (c.accepted) {
            EXPECT_FALSE(isDigitsOnly(entry)) << entry.toStdString();
            EXPECT_TRUE(sgc->checkPassword("MARTIN-Léa-CP", "0042"));
            EXPECT_FALSE(sgc->checkPassword("MARTIN-Léa-CP", "0043"));
        } else {
            // A refused code must leave the clear entry in place, or the pupil could not log in
            // with the right one later.
            EXPECT_EQ(entry, "0042");
        }
        // The other row is left as it was, mark included.
        EXPECT_EQ(sgc->openUserList().at(0),
                  QJsonValue(QJsonArray{"ABEL", "Tom", "CP", "777", "", "default"}));
    }
}

// An old list may hold the code in clear as a JSON number: it opens the account like the
// text of its digits (a number has lost its leading zeros), then becomes a digest.
TEST_F(AccountsTest, ClearCodeKeptAsANumberLogsInLikeItsText) {
    // A stored 42 cannot tell whether it was typed as 0042, so that text is accepted. Fractions,
    // negative numbers, booleans and null open nothing, even for a text that looks close, such as
    // "12" for 12.5.
    const struct {
        QJsonValue stored;
        const char* typed;
        bool accepted;
    } cases[] = {
        {1234, "1234", true},
        {12345678, "12345678", true},
        {42, "0042", true},
        {1234, "1235", false},
        {1234, "12340", false},
        {1234, "", false},
        {12.5, "12", false},
        {-1234, "1234", false},
        {QJsonValue(true), "1", false},
        {QJsonValue(QJsonValue::Null), "0000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.stored) + " typed " + c.typed);
        putRaw("userList", "liste", QJsonArray{QJsonArray{"MARTIN", "Léa", "CP", c.stored, ""}});
        EXPECT_EQ(sgc->checkPassword("MARTIN-Léa-CP", c.typed), c.accepted);
        restart();
        const QJsonValue entry = rawList().at(0).toArray().at(3);
        if (c.accepted) {
            EXPECT_TRUE(entry.toString().startsWith("$argon2id$")) << show(entry);
            // Once the entry is a digest, the text that was accepted has to go on opening the
            // account, leading zeros included.
            EXPECT_TRUE(sgc->checkPassword("MARTIN-Léa-CP", c.typed));
        } else {
            // A refused entry keeps its type as well as its value: a number stays a number.
            EXPECT_EQ(entry, c.stored);
        }
    }
}

// Creating an account or logging in marks nothing; the default is set by its own calls.
TEST_F(AccountsTest, DefaultMarkFollowsTheLastChoiceAcrossRestarts) {
    const QString a = login("MARTIN", "Léa", "CP");
    const QString b = login("BERNARD", "Tom", "CE1");
    EXPECT_FALSE(sgc->hasDefaultUser());
    EXPECT_EQ(sgc->getDefaultUser(), "");

    // The old mark is taken off before the new one is set, so that one row at most carries it.
    sgc->deleteDefaultUser();
    sgc->setDefaultUserByName("MARTIN", "Léa", "CP");
    restart();
    EXPECT_EQ(sgc->getDefaultUser(), a);

    sgc->deleteDefaultUser();
    sgc->setDefaultUser(b);
    restart();
    EXPECT_TRUE(sgc->hasDefaultUser());
    EXPECT_EQ(sgc->getDefaultUser(), b);
    int marked = 0;
    for (const QJsonValue& row : rawList()) {
        const bool isB = row[0] == QJsonValue("BERNARD");
        // The mark is a sixth column, so the marked row has 6 entries and the others 5.
        EXPECT_EQ(row.toArray().size(), isB ? 6 : 5) << show(row);
        // On a row of five entries index 5 reads as undefined, which is not equal to the mark and
        // adds 0.
        marked += row[5] == QJsonValue("default");
    }
    EXPECT_EQ(marked, 1);

    // Names that match no row exactly change nothing.
    const QJsonArray before = rawList();
    // Small letters, or a key without its class, match no row. The call then leaves the list as it
    // was instead of choosing the nearest account.
    sgc->setDefaultUserByName("martin", "Léa", "CP");
    sgc->setDefaultUser("MARTIN-Léa");
    EXPECT_EQ(rawList(), before);

    sgc->deleteDefaultUser();
    restart();
    EXPECT_FALSE(sgc->hasDefaultUser());
    EXPECT_EQ(sgc->getDefaultUser(), "");
    for (const QJsonValue& row : rawList())
        EXPECT_EQ(row.toArray().size(), 5) << "the mark is removed, not blanked: " << show(row);

    // Two marks (never written by the game itself): the last row in list order wins.
    putRaw("userList", "liste",
           QJsonArray{QJsonArray{"ABEL", "A", "CP", "1", "", "default"},
                      QJsonArray{"ZOLA", "Z", "CP", "1", "", "default"}});
    EXPECT_EQ(sgc->getDefaultUser(), "ZOLA-Z-CP");
}

TEST_F(AccountsTest, ScoreSummariesFollowTheHistory) {
    // Games are counted from 1 and the zero row is 0. When all games score 0 the best is the zero
    // row itself, as it comes first among equals, but the worst is game 1: the zero row takes part
    // in the best and not in the worst. Means are rounded with halves going up: 1 and 2 give 1.5,
    // shown as 2, while 2, 2 and 3 give 2.33, shown as 2.
    const struct {
        const char* name;
        std::vector<int> scores;
        int best;
        int bestGame; // 0: the sentinel row
        int worst;
        int worstGame;
        int mean;
    } cases[] = {
        {"worst tie keeps the earliest", {500, 300, 300}, 500, 1, 300, 2, 367},
        {"all games scored zero", {0, 0}, 0, 0, 0, 1, 0},
        {"best tie keeps the earliest", {300, 500, 500}, 500, 2, 300, 1, 433},
        {"one game", {120}, 120, 1, 120, 1, 120},
        {"a half rounds up", {1, 2}, 2, 2, 1, 1, 2},
        {"another half", {10, 11}, 11, 2, 10, 1, 11},
        {"below a half rounds down", {2, 2, 3}, 3, 3, 2, 1, 2},
        {"above a half rounds up", {1, 2, 2, 2}, 2, 2, 1, 1, 2},
    };
    login("DUPONT", "Jean", "CM2");
    // The same figures must come out whatever column the mode keeps its score in.
    for (const QString mode : {"T", "NC", "D"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(mode.toStdString() + ": " + c.name);
            QJsonArray history{zeros(rowWidth(mode))};
            QJsonArray expectedScores;
            for (size_t i = 0; i < c.scores.size(); ++i) {
                // Game 1 is dated 01/01/2026, game 2 02/01/2026 and so on, so that a date tells
                // which of two equal scores was chosen.
                history.append(
                    gameRow(mode, QString("%1/01/2026").arg(i + 1, 2, 10, QChar('0')), c.scores[i]));
                expectedScores.append(c.scores[i]);
            }
            sgc->updateScores(mode, history);
            // Game 0 stands for the zero row, whose date is the number 0 and not a text.
            const auto dateOf = [&](int game) {
                return game == 0 ? QJsonValue(0)
                                 : QJsonValue(QString("%1/01/2026").arg(game, 2, 10, QChar('0')));
            };

            EXPECT_EQ(sgc->getScores(mode), history);
            EXPECT_EQ(sgc->getOnlyScores(mode), expectedScores);
            const ScoreAndDate best = sgc->getBestScores(mode);
            EXPECT_EQ(best.score, QJsonValue(c.best));
            EXPECT_EQ(best.date, dateOf(c.bestGame)) << show(best.date);
            const ScoreAndDate worst = sgc->getWorstScores(mode);
            EXPECT_EQ(worst.score, QJsonValue(c.worst));
            EXPECT_EQ(worst.date, dateOf(c.worstGame)) << show(worst.date);
            EXPECT_EQ(sgc->getMoyenneScores(mode), c.mean);
        }
    }
    // A history with no game yet: the sentinel's score and date.
    sgc->updateScores("NC", QJsonArray{zeros(4)});
    // The zero row is left out of the scores but still answers for the best, with score 0 and date
    // 0.
    EXPECT_EQ(sgc->getOnlyScores("NC"), QJsonArray());
    EXPECT_EQ(sgc->getBestScores("NC").score, QJsonValue(0));
    EXPECT_EQ(sgc->getBestScores("NC").date, QJsonValue(0));
}

TEST_F(AccountsTest, OtherModeTextsReadAsZeroZeroAndChangeNothing) {
    const QString key = login("DUPONT", "Jean", "CM2");
    // Collects the values of the record key by key, so that two snapshots differ as soon as one
    // value does.
    const auto snapshot = [&] {
        QJsonArray all;
        for (const QString& k : kv->keys(key))
            all.append(kv->get(key, k));
        return all;
    };
    const QJsonArray before = snapshot();
    // Mode texts must match exactly. "t" is not "T", and "Duo1" is refused although the record has
    // a key scoresDuo1.
    for (const char* mode : {"X", "t", "", "TNC", "Duo1"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(sgc->getBadges(mode), (QJsonArray{0, 0}));
        EXPECT_EQ(sgc->getScores(mode), (QJsonArray{0, 0}));
        EXPECT_EQ(sgc->getOnlyScores(mode), (QJsonArray{0, 0}));
        // Writes for an unknown mode are dropped without an answer; the comparison after the
        // restart shows that nothing was added or changed.
        sgc->updateScores(mode, QJsonArray{QJsonArray{1, 2, 3}});
        sgc->updateBadges(mode, QJsonArray{9, 9, 9, 9, 9, 9, 9, 9, 9});
    }
    restart();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(kv->keys(key).size(), 10);
}

// Values a caller never wrote (an older or damaged list) read as their defaults.
TEST_F(AccountsTest, RecordValuesOfAnUnexpectedTypeReadAsTheirDefaults) {
    const QString key = login("DUPONT", "Jean", "CM2");
    const QJsonArray game{"03/02/2026", 10, 25, QJsonArray{2}, 1, "Bien", 480};
    // A wrong value costs no more than itself. A row that is no list becomes a zero row but keeps
    // its place, so it counts as a game: scores 0 and 480 have a mean of 240. A row that is too
    // short keeps its date and scores 0. Badge lists are filled up to nine entries, and an entry
    // that is no number becomes 0.
    const struct {
        const char* name;
        const char* storedKey;
        QJsonValue stored;
        std::function<void()> check;
    } cases[] = {
        {"history that is not a list", "scoresT", "abc",
         [&] {
             EXPECT_EQ(sgc->getScores("T"), QJsonArray{zeros(7)});
             EXPECT_EQ(sgc->getOnlyScores("T"), QJsonArray());
             EXPECT_EQ(sgc->getBestScores("T").score, QJsonValue(0));
         }},
        {"empty history", "scoresNC", QJsonArray(),
         [&] { EXPECT_EQ(sgc->getScores("NC"), QJsonArray{zeros(4)}); }},
        {"rows that are not lists", "scoresT", QJsonArray{zeros(7), "row", game},
         [&] {
             EXPECT_EQ(sgc->getScores("T"), (QJsonArray{zeros(7), zeros(7), game}));
             EXPECT_EQ(sgc->getOnlyScores("T"), (QJsonArray{0, 480}));
             EXPECT_EQ(sgc->getWorstScores("T").score, QJsonValue(0));
             EXPECT_EQ(sgc->getMoyenneScores("T"), 240);
         }},
        {"row too short for its score", "scoresT", QJsonArray{zeros(7), QJsonArray{"01/01/2026", 10}, game},
         [&] {
             EXPECT_EQ(sgc->getOnlyScores("T"), (QJsonArray{0, 480}));
             EXPECT_EQ(sgc->getWorstScores("T").date, QJsonValue("01/01/2026"));
             EXPECT_EQ(sgc->getBestScores("T").date, QJsonValue("03/02/2026"));
         }},
        {"score as a text", "scoresD",
         QJsonArray{zeros(5), QJsonArray{"01/01/2026", QJsonArray{2}, 12, 3, "90"}},
         [&] { EXPECT_EQ(sgc->getOnlyScores("D"), QJsonArray{0}); }},
        // Badges already won are kept whatever else is wrong with the list.
        {"badge list too short", "badgesT", QJsonArray{1, 1, 1},
         [&] {
             EXPECT_EQ(sgc->getBadges("T"), (QJsonArray{1, 1, 1, 0, 0, 0, 0, 0, 0}));
         }},
        {"badge list without its game number", "badgesNC", QJsonArray{},
         [&] { EXPECT_EQ(sgc->getBadges("NC"), badges(2)); }},
        {"badge list not a list", "badgesNC", "x", [&] { EXPECT_EQ(sgc->getBadges("NC"), badges(2)); }},
        {"badge list holding a text", "badgesD", QJsonArray{3, 1, 0, "1", 0, 0, 0, 0, 1},
         [&] {
             EXPECT_EQ(sgc->getBadges("D"), (QJsonArray{3, 1, 0, 0, 0, 0, 0, 0, 1}));
         }},
        {"well-formed badges are kept", "badgesD", QJsonArray{3, 1, 0, 1, 0, 0, 0, 0, 1},
         [&] {
             EXPECT_EQ(sgc->getBadges("D"), (QJsonArray{3, 1, 0, 1, 0, 0, 0, 0, 1}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read in the same run on purpose: at the next start a value of the wrong type may be set
        // aside, and these checks are about how it reads before that.
        putRaw(key, c.storedKey, c.stored);
        c.check();
        ASSERT_TRUE(kv->erase(key)); // fresh record for the next case
        // The list still has the pupil's row without a record, and creating the same names again
        // replaces it.
        login("DUPONT", "Jean", "CM2");
    }
}

// A history far longer than years of play was not written by the game: only its newest games
// are read (after the sentinel row), and the next game is appended to them.
TEST_F(AccountsTest, OverlongHistoryReadsAsItsNewestGames) {
    const QString key = login("DUPONT", "Jean", "CM2");
    QJsonArray history{zeros(7)};
    for (int i = 0; i < 10500; ++i)
        history.append(gameRow("T", "01/01/2026", i));
    putRaw(key, "scoresT", history);
    const QJsonArray read = sgc->getScores("T");
    // The zero row plus the newest 10000 games. Of the 10500 stored, scores 0 to 499 are left out,
    // so the first one read is 500.
    ASSERT_EQ(read.size(), 10001);
    EXPECT_EQ(read.at(0), QJsonValue(zeros(7)));
    EXPECT_EQ(read.at(1).toArray().at(6), QJsonValue(500));
    EXPECT_EQ(read.last().toArray().at(6), QJsonValue(10499));
    EXPECT_EQ(sgc->getBestScores("T").score, QJsonValue(10499));
    ASSERT_TRUE(sgc->updateScoresAndBadges("T", gameRow("T", "02/01/2026", 7), badges(1)));
    // The new game comes last although its score is low; the cut goes by place in the history and
    // not by score.
    EXPECT_EQ(sgc->getOnlyScores("T").last(), QJsonValue(7));
}

TEST_F(AccountsTest, PictureNumberOutsideItsRangeReadsAsTheFirstPicture) {
    const QString key = login("DUPONT", "Jean", "CM2");
    const struct {
        QJsonValue stored;
        // Whole numbers from 1 to 48 are read as stored; anything else, a digit held in a text
        // included, gives picture 1.
        int read;
    } cases[] = {{1, 1},
                 {12, 12},
                 {48, 48},
                 {49, 1},
                 {0, 1},
                 {-3, 1},
                 {3.5, 1},
                 {"5", 1},
                 {QJsonArray{5}, 1},
                 {QJsonValue(QJsonValue::Null), 1}};
    for (const auto& c : cases) {
        putRaw(key, "numImage", c.stored);
        EXPECT_EQ(sgc->getNumImage(key), c.read) << show(c.stored);
    }
    // An account without a record answers 0, which no stored value gives, so a caller can tell the
    // two apart.
    EXPECT_EQ(sgc->getNumImage("NOBODY-Here-CP"), 0);

    // Changes the current account, the one login() set above.
    sgc->updateNumImage(31);
    restart();
    EXPECT_EQ(sgc->getNumImage(key), 31);
    EXPECT_EQ(kv->get(key, "numImage"), QJsonValue(31));
}

TEST_F(AccountsTest, ListValuesOfAnUnexpectedTypeHoldNoAccount) {
    const QJsonArray valid{"DUPONT", "Jean", "CM2", "1234", ""};
    // A value that is no list holds no account, and rows that are not lists are left out while the
    // good one among them stays. A row that is too short still counts as a row, which makes the
    // last case 2.
    const struct {
        const char* name;
        QJsonValue stored;
        qsizetype accounts;
    } cases[] = {
        {"list that is an object", QJsonObject{{"liste", 1}}, 0},
        {"list that is a text", "DUPONT", 0},
        {"rows that are not lists", QJsonArray{5, "x", valid, QJsonValue(QJsonValue::Null)}, 1},
        {"row too short", QJsonArray{QJsonArray{"SEUL"}, valid}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putRaw("userList", "liste", c.stored);
        // erase() also answers true on the first pass, when there is no such record yet.
        ASSERT_TRUE(kv->erase("MARTIN-Léa-CP")); // made by the case before
        EXPECT_EQ(sgc->openUserList().size(), c.accounts);
        EXPECT_FALSE(sgc->hasDefaultUser());
        EXPECT_EQ(sgc->getDefaultUser(), "");
        // A short row is listed but cannot be opened: it has no code that could match.
        EXPECT_FALSE(sgc->checkPassword("SEUL--", "1234"));
        EXPECT_EQ(sgc->checkPassword("DUPONT-Jean-CM2", "1234"), c.accounts > 0);
        sgc->addUser("martin", "léa", "cp", 2, "5678");
        EXPECT_TRUE(sgc->checkPassword("MARTIN-Léa-CP", "5678"));
        // Adding a pupil works whatever was stored before, and the rows that could be read are
        // kept beside the new one.
        EXPECT_EQ(sgc->openUserList().size(), c.accounts + 1);
    }
}

TEST_F(AccountsTest, DeletedAccountComesBackEmpty) {
    const QString keep = login("ABEL", "Tom", "CP");
    // Goes to ABEL, the account login() has just made current; the next login() moves the
    // following writes to DUPONT.
    sgc->updateScores("T", QJsonArray{zeros(7), gameRow("T", "01/01/2026", 200)});
    const QString gone = login("DUPONT", "Jean", "CM2");
    sgc->updateScores("T", QJsonArray{zeros(7), gameRow("T", "02/01/2026", 480)});
    sgc->updateBadges("T", QJsonArray{1, 1, 1, 0, 0, 0, 0, 0, 0});
    sgc->updateNumImage(9);

    sgc->deleteCurrentUser();
    // Deleting the account also logs it out, so no later write can reach it.
    EXPECT_EQ(sgc->getCurrentUser(), "");
    restart();
    // Both halves have to go: the record here and the row in the list checked below.
    EXPECT_FALSE(kv->exists(gone));
    EXPECT_FALSE(sgc->tryOpenUser("DUPONT", "Jean", "CM2"));
    EXPECT_EQ(sgc->getNumImage(gone), 0);
    ASSERT_EQ(sgc->openUserList().size(), 1);
    EXPECT_EQ(sgc->openUserList().at(0)[0], QJsonValue("ABEL"));
    // The other pupil's record must come through the deletion unchanged.
    sgc->setCurrentUser(keep);
    EXPECT_EQ(sgc->getOnlyScores("T"), QJsonArray{200});

    sgc->deleteCurrentUser();
    sgc->deleteCurrentUser(); // nobody is logged in any more: nothing happens
    // The same names are used again with another code, so anything left of the old account would
    // show below: scores, badges, picture 9 or the old code.
    login("DUPONT", "Jean", "CM2", "2468");
    restart();
    sgc->setCurrentUser(gone);
    EXPECT_EQ(sgc->getScores("T"), QJsonArray{zeros(7)});
    EXPECT_EQ(sgc->getBadges("T"), badges(1));
    // login() creates accounts with picture 1.
    EXPECT_EQ(sgc->getNumImage(gone), 1);
    EXPECT_TRUE(sgc->checkPassword(gone, "2468"));
    EXPECT_FALSE(sgc->checkPassword(gone, "1234"));
    EXPECT_EQ(sgc->openUserList().size(), 1);
}

// A row left without its record (by an older version, which wrote the two apart): the
// names can be created again, and the new code is the one that opens the account.
TEST_F(AccountsTest, RecreatingARowWithoutARecordReplacesIt) {
    sgc->addUser("dupont", "jean", "cm2", 3, "1111");
    ASSERT_TRUE(kv->erase("DUPONT-Jean-CM2"));
    // A row in the list is not enough to open an account; its record has to exist too.
    ASSERT_FALSE(sgc->tryOpenUser("DUPONT", "Jean", "CM2"));

    sgc->addUser("dupont", "jean", "cm2", 4, "2222");
    restart();
    // The old row is replaced and not joined by a second one with the same names.
    EXPECT_EQ(sgc->openUserList().size(), 1);
    EXPECT_TRUE(sgc->checkPassword("DUPONT-Jean-CM2", "2222"));
    EXPECT_FALSE(sgc->checkPassword("DUPONT-Jean-CM2", "1111"));
    EXPECT_EQ(sgc->getNumImage("DUPONT-Jean-CM2"), 4);
}

// A finished game: its row and its badges land together, on top of what is stored (another
// copy of the game may have written since the results screen read the history).
TEST_F(AccountsTest, GameResultAppendsItsRowAndKeepsEveryBadgeWon) {
    const QString key = login("DUPONT", "Jean", "CM2");
    const QJsonArray first = gameRow("NC", "01/12/2026", 5000);
    const QJsonArray second = gameRow("NC", "02/12/2026", 900);
    // Only the game's own row is handed over; the store adds it after the rows it already holds.
    EXPECT_TRUE(sgc->updateScoresAndBadges("NC", first, QJsonArray{2, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Stored meanwhile by another copy: a badge this game's list does not hold.
    putRaw(key, "badgesNC", QJsonArray{2, 1, 0, 0, 0, 1, 0, 0, 0});
    // This list lacks badges 1 and 5, which are stored. The two lists are merged place by place,
    // so 1, 2 and 5 are all there afterwards: a badge can be added by this call but not lost.
    EXPECT_TRUE(sgc->updateScoresAndBadges("NC", second, QJsonArray{2, 0, 1, 0, 0, 0, 0, 0, 0}));
    restart();
    sgc->setCurrentUser(key);
    EXPECT_EQ(sgc->getScores("NC"), (QJsonArray{zeros(4), first, second}));
    EXPECT_EQ(sgc->getBadges("NC"), (QJsonArray{2, 1, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(sgc->getScores("T"), QJsonArray{zeros(7)}) << "other modes untouched";

    // A badge list cut short keeps the badges it holds through the next game.
    putRaw(key, "badgesT", QJsonArray{1, 1});
    // The two stored entries are filled up to nine when read, so index 5 exists and can be set
    // below.
    const QJsonArray read = sgc->getBadges("T");
    QJsonArray won = read;
    won[5] = 1;
    EXPECT_TRUE(sgc->updateScoresAndBadges("T", gameRow("T", "03/12/2026", 480), won));
    EXPECT_EQ(kv->get(key, "badgesT"), QJsonValue(QJsonArray{1, 1, 0, 0, 0, 1, 0, 0, 0}));

    EXPECT_FALSE(sgc->updateScoresAndBadges("Duo1", gameRow("T", "03/12/2026", 1), badges(1)));
    sgc->setCurrentUser("");
    // Without a current account there is nowhere to write. The answer is false, but no error is
    // told, as the store itself did not fail.
    EXPECT_FALSE(sgc->updateScoresAndBadges("T", gameRow("T", "03/12/2026", 1), badges(1)));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Each kind of write is on disk as soon as the operation returns: a restart after it sees it.
TEST_F(AccountsTest, EveryWriteSurvivesARestart) {
    const QString lea = "MARTIN-Léa-CP";
    const QString tom = "BERNARD-Tom-CE1";
    // The steps form one story and depend on their order: both accounts exist before one is
    // marked, and the last step deletes the first of them. Each restart logs everybody out, so
    // steps and checks that need a current account choose it themselves.
    const struct {
        const char* name;
        std::function<void()> write;
        std::function<void()> check;
    } steps[] = {
        {"addUser", [&] { sgc->addUser("martin", "léa", "cp", 5, "1357"); },
         [&] {
             EXPECT_TRUE(sgc->tryOpenUser("MARTIN", "Léa", "CP"));
             EXPECT_EQ(sgc->getNumImage(lea), 5);
         }},
        {"second addUser", [&] { sgc->addUser("bernard", "tom", "ce1", 6, "2468"); },
         [&] { EXPECT_EQ(sgc->openUserList().size(), 2); }},
        {"setDefaultUserByName", [&] { sgc->setDefaultUserByName("MARTIN", "Léa", "CP"); },
         [&] { EXPECT_EQ(sgc->getDefaultUser(), lea); }},
        {"deleteDefaultUser", [&] { sgc->deleteDefaultUser(); },
         [&] { EXPECT_FALSE(sgc->hasDefaultUser()); }},
        {"setDefaultUser", [&] { sgc->setDefaultUser(tom); }, [&] { EXPECT_EQ(sgc->getDefaultUser(), tom); }},
        {"updatePassword",
         [&] {
             sgc->setCurrentUser(tom);
             EXPECT_TRUE(sgc->updatePassword("8642"));
         },
         [&] { EXPECT_TRUE(sgc->checkPassword(tom, "8642")); }},
        {"updateNumImage",
         [&] {
             sgc->setCurrentUser(tom);
             sgc->updateNumImage(44);
         },
         [&] { EXPECT_EQ(sgc->getNumImage(tom), 44); }},
        {"updateScores of each mode",
         [&] {
             sgc->setCurrentUser(tom);
             for (const QString mode : {"T", "NC", "D"})
                 sgc->updateScores(mode, QJsonArray{zeros(rowWidth(mode)), gameRow(mode, "05/05/2026", 70)});
         },
         [&] {
             sgc->setCurrentUser(tom);
             for (const QString mode : {"T", "NC", "D"})
                 EXPECT_EQ(sgc->getScores(mode),
                           (QJsonArray{zeros(rowWidth(mode)), gameRow(mode, "05/05/2026", 70)}));
         }},
        {"updateBadges",
         [&] {
             sgc->setCurrentUser(tom);
             sgc->updateBadges("NC", QJsonArray{2, 0, 1, 0, 0, 0, 0, 0, 1});
         },
         [&] {
             sgc->setCurrentUser(tom);
             EXPECT_EQ(sgc->getBadges("NC"), (QJsonArray{2, 0, 1, 0, 0, 0, 0, 0, 1}));
         }},
        {"deleteCurrentUser",
         [&] {
             sgc->setCurrentUser(lea);
             sgc->deleteCurrentUser();
         },
         [&] {
             EXPECT_FALSE(sgc->tryOpenUser("MARTIN", "Léa", "CP"));
             EXPECT_EQ(sgc->openUserList().size(), 1);
             // Deleting one pupil must not take the default mark off the other.
             EXPECT_EQ(sgc->getDefaultUser(), tom);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        // Placed between write and check, so that no check can be met by a value still held in
        // memory.
        restart();
        step.check();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Store failures reach the caller through storeError, once per failed write, and a failed
// write is never answered as a success.
TEST_F(AccountsTest, StoreThatCannotBeOpenedActsAsEmptyAndSaysSo) {
    // A plain file stands where the path needs a folder, so the database cannot be made there,
    // whoever runs the tests.
    ASSERT_TRUE(writeBytes(dir.filePath("plain-file"), "x"));
    openAt(dir.filePath("plain-file/kalkora.db"));
    ASSERT_FALSE(kv->isOpen());
    // The message about the opening waits for the event loop, which a test has to run by hand.
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1) << "said once the event loop runs";

    EXPECT_EQ(sgc->openUserList(), QJsonArray());
    sgc->addUser("dupont", "jean", "cm2", 3, "1234");
    // One message came from the opening; openUserList(), which tries to write its empty list, and
    // addUser() bring one more each.
    EXPECT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
    EXPECT_FALSE(sgc->tryOpenUser("DUPONT", "Jean", "CM2"));
    EXPECT_FALSE(sgc->checkPassword("DUPONT-Jean-CM2", "1234"));
    sgc->setCurrentUser("DUPONT-Jean-CM2");
    EXPECT_FALSE(sgc->updatePassword("5678"));
    EXPECT_EQ(sgc->getNumImage("DUPONT-Jean-CM2"), 0);
    // Without a store the histories and badges read as those of a new pupil, so that the pages
    // have something to show.
    EXPECT_EQ(sgc->getScores("T"), QJsonArray{zeros(7)});
    EXPECT_EQ(sgc->getBadges("D"), badges(3));
    const qsizetype before = errors.size();
    sgc->updateScores("T", QJsonArray{zeros(7), gameRow("T", "01/01/2026", 10)});
    EXPECT_EQ(errors.size(), before + 1);
    // The refused history must not be answered from memory as if it had been saved.
    EXPECT_EQ(sgc->getScores("T"), QJsonArray{zeros(7)});
}

TEST_F(AccountsTest, LockedStoreRefusesThePasswordChange) {
    const QString key = login("DUPONT", "Jean", "CM2", "1234");
    // A short wait for the lock, so that each refused write fails soon instead of holding up the
    // test.
    kv->setBusyTimeout(50);
    {
        // Holds the write lock until the end of the block, where its destructor gives it back.
        WriteLock secondCopy(dir.filePath("kalkora.db"));
        ASSERT_TRUE(secondCopy.held());
        EXPECT_FALSE(sgc->updatePassword("5678"));
        EXPECT_EQ(errors.size(), 1);
        sgc->updateScores("T", QJsonArray{zeros(7), gameRow("T", "01/01/2026", 10)});
        EXPECT_EQ(errors.size(), 2);
        // The refused score must not be seen in this run either, or the pupil would find it gone
        // after the next start.
        EXPECT_EQ(sgc->getScores("T"), QJsonArray{zeros(7)});
        EXPECT_TRUE(sgc->checkPassword(key, "1234")) << "reading goes on while another copy writes";
    }
    restart();
    EXPECT_TRUE(sgc->checkPassword(key, "1234"));
    EXPECT_FALSE(sgc->checkPassword(key, "5678"));
    sgc->setCurrentUser(key);
    EXPECT_EQ(sgc->getScores("T"), QJsonArray{zeros(7)});
    // The same change goes through once the lock is gone: a refusal does not last.
    EXPECT_TRUE(sgc->updatePassword("5678"));
}

// Each change of an account says whether it reached the disk, so that a page never announces
// a change the store refused.
TEST_F(AccountsTest, AccountChangesSayWhetherTheyWereWritten) {
    // A change and the proof that it took place. The change is tried once under a lock and once
    // without, and the proof is run again after a restart.
    struct Case {
        const char* what;
        std::function<bool(SystemGestionCompte&)> change;
        std::function<void(SystemGestionCompte&)> holds; // what the store shows once written
    } cases[] = {
        {"mark the default", [](SystemGestionCompte& s) { return s.setDefaultUser("DUPONT-Jean-CM2"); },
         [](SystemGestionCompte& s) {
             // DUPONT sorts before MARTIN, so the marked row is row 0.
             const QJsonArray rows = s.openUserList();
             EXPECT_EQ(rows.at(0).toArray().at(0).toString(), "DUPONT");
             EXPECT_EQ(rows.at(0).toArray().at(5).toString(), "default");
         }},
        {"clear the default marks", [](SystemGestionCompte& s) { return s.deleteDefaultUser(); },
         [](SystemGestionCompte& s) { EXPECT_FALSE(s.hasDefaultUser()); }},
        {"move the mark in one write",
         [](SystemGestionCompte& s) { return s.makeDefaultUser("DUPONT-Jean-CM2"); },
         [](SystemGestionCompte& s) { EXPECT_EQ(s.getDefaultUser(), "DUPONT-Jean-CM2"); }},
        {"change the picture", [](SystemGestionCompte& s) { return s.updateNumImage(30); },
         [](SystemGestionCompte& s) { EXPECT_EQ(s.getNumImage("DUPONT-Jean-CM2"), 30); }},
        {"delete the account", [](SystemGestionCompte& s) { return s.deleteCurrentUser(); },
         [](SystemGestionCompte& s) { EXPECT_FALSE(s.tryOpenUser("DUPONT", "Jean", "CM2")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new file. Both objects are closed before the removal, so that no
        // open connection keeps the old one.
        sgc.reset();
        kv.reset();
        QFile::remove(dir.filePath("kalkora.db"));
        restart();
        sgc->addUser("MARTIN", "Paul", "CE2", 3, "1111");
        // The mark starts on the other account, which gives the cases that clear or move it
        // something to do.
        sgc->setDefaultUserByName("MARTIN", "Paul", "CE2");
        login("DUPONT", "Jean", "CM2");
        const QJsonArray listBefore = rawList();
        kv->setBusyTimeout(50);
        {
            WriteLock secondCopy(dir.filePath("kalkora.db"));
            ASSERT_TRUE(secondCopy.held());
            EXPECT_FALSE(c.change(*sgc)) << "refused while another copy writes";
        }
        // Compared with the raw list, so that a mark half moved or a row already taken out would
        // show.
        EXPECT_EQ(rawList(), listBefore);
        EXPECT_EQ(sgc->getNumImage("DUPONT-Jean-CM2"), 1);
        EXPECT_TRUE(sgc->tryOpenUser("DUPONT", "Jean", "CM2"));
        EXPECT_EQ(sgc->getCurrentUser(), "DUPONT-Jean-CM2") << "a refused deletion keeps the account current";
        // Tried again on the same object: a refused write must not leave it in a state that blocks
        // the next one.
        EXPECT_TRUE(c.change(*sgc)) << "done once the store is free";
        c.holds(*sgc);
        restart();
        // The restart logged everybody out. The key is set again for all cases, the deletion
        // included, whose proof looks the account up by name.
        sgc->setCurrentUser("DUPONT-Jean-CM2");
        c.holds(*sgc);
    }
    // Nothing to clear is no failure; a row that is not there cannot be marked.
    EXPECT_TRUE(sgc->deleteDefaultUser());
    // The first call took the mark off MARTIN-Paul-CE2, left from the last case; this one finds no
    // mark and still answers true.
    EXPECT_TRUE(sgc->deleteDefaultUser());
    EXPECT_FALSE(sgc->setDefaultUser("NOBODY-Here-CP"));
    EXPECT_FALSE(sgc->makeDefaultUser("NOBODY-Here-CP"));
}

// The wrong codes typed for an account are kept in its record, so that a restart does not
// give a classmate a fresh set of tries, and they are cleared on demand.
TEST_F(AccountsTest, WrongCodeCountIsKeptPerAccountAcrossRestarts) {
    const QString jean = login("DUPONT", "Jean", "CM2");
    sgc->addUser("MARTIN", "Paul", "CE2", 3, "1111");
    EXPECT_EQ(sgc->getEssaisRates(jean), 0) << "a new account has none";
    // The count is set as a whole and not added to, so the caller works out the new number.
    EXPECT_TRUE(sgc->setEssaisRates(jean, 5));
    restart();
    EXPECT_EQ(sgc->getEssaisRates(jean), 5);
    EXPECT_EQ(sgc->getEssaisRates("MARTIN-Paul-CE2"), 0) << "each account has its own count";
    EXPECT_TRUE(sgc->setEssaisRates(jean, 0));
    EXPECT_EQ(sgc->getEssaisRates(jean), 0);
    // No record is made for an account that does not exist.
    EXPECT_FALSE(sgc->setEssaisRates("NOBODY-Here-CP", 2));
    // Writing the count must not create a record, or a name that does not exist would look like an
    // account.
    EXPECT_FALSE(kv->exists("NOBODY-Here-CP"));
    // A stored value of another type reads as none.
    for (const QJsonValue& odd :
         {QJsonValue("3"), QJsonValue(-2), QJsonValue(1.5), QJsonValue(QJsonArray{4})}) {
        // Read without a restart, so the odd value itself is what gets read. A text, a negative
        // number, a fraction and a list all count as 0.
        putRaw(jean, "essaisRates", odd);
        EXPECT_EQ(sgc->getEssaisRates(jean), 0) << show(odd);
    }
    // The record keeps every other value: older versions only see one more key.
    sgc->setCurrentUser(jean);
    EXPECT_EQ(sgc->getBadges("T"), badges(1));
}

// A digest made at a lower cost than the game's own is made again at the next right code; a
// wrong code, or a digest already at the game's cost, leaves the entry as it is.
TEST_F(AccountsTest, CheapDigestIsMadeAgainAtTheGamesCostOnTheNextRightCode) {
    // This digest is made at the fixture's low cost.
    const QString key = login("DUPONT", "Jean", "CM2", "2468");
    const QString cheap = rawList().at(0).toArray().at(3).toString();
    ASSERT_TRUE(cheap.startsWith("$argon2id$"));
    const auto entry = [this] { return rawList().at(0).toArray().at(3).toString(); };

    // The same file opened by a game whose cost is higher.
    sgc.reset();
    // A second object on the same open store, one pass more and twice the memory. It is not
    // connected to errors, so its messages would not be collected there.
    sgc = std::make_unique<SystemGestionCompte>(*kv, "userList", crypto_pwhash_OPSLIMIT_MIN + 1,
                                                crypto_pwhash_MEMLIMIT_MIN * 2);
    addGameModes(*sgc);
    EXPECT_FALSE(sgc->checkPassword(key, "1357"));
    EXPECT_EQ(entry(), cheap) << "a wrong code changes nothing";
    EXPECT_TRUE(sgc->checkPassword(key, "2468"));
    const QString strong = entry();
    EXPECT_NE(strong, cheap);
    // libsodium answers 0 when a digest was made with exactly these settings, so this shows the
    // new entry is at the higher cost and not merely different.
    EXPECT_EQ(crypto_pwhash_str_needs_rehash(strong.toLatin1().constData(), crypto_pwhash_OPSLIMIT_MIN + 1,
                                             crypto_pwhash_MEMLIMIT_MIN * 2),
              0)
        << strong.toStdString();
    EXPECT_TRUE(sgc->checkPassword(key, "2468"));
    // A digest made again would have a new salt and another text, so equal text means that it was
    // not touched.
    EXPECT_EQ(entry(), strong) << "at the game's cost: kept";

    // A game of lower cost never weakens a digest.
    restart();
    // restart() brings back the fixture's low cost. libsodium's check reports a digest of higher
    // cost as different too, so the store has to tell a stronger digest from a weaker one by
    // itself.
    EXPECT_TRUE(sgc->checkPassword(key, "2468"));
    EXPECT_EQ(entry(), strong);
}

TEST_F(AccountsTest, FullDiskKeepsTheHistoryAsItWas) {
    login("DUPONT", "Jean", "CM2");
    const QJsonArray before{zeros(7), gameRow("T", "01/01/2026", 480)};
    sgc->updateScores("T", before);
    QJsonArray huge = before;
    // A row takes about 40 bytes as JSON, so 20000 of them come to some 800 KB, well past the 256
    // KB allowed below.
    for (int i = 0; i < 20000; ++i)
        huge.append(gameRow("T", "02/01/2026", i));
    {
        // The limit holds for the whole process until the end of the block, so the restart
        // afterwards can write normally again.
        FileSizeLimit diskFull(256 * 1024);
        ASSERT_TRUE(diskFull.active());
        sgc->updateScores("T", huge);
        EXPECT_EQ(errors.size(), 1);
        // The failed write must leave the old history readable at once, not just after a restart.
        EXPECT_EQ(sgc->getScores("T"), before);
    }
    restart();
    sgc->setCurrentUser("DUPONT-Jean-CM2");
    EXPECT_EQ(sgc->getScores("T"), before);
}

TEST_F(AccountsTest, DamagedFileIsSetAsideAndTheGameStartsAsAGuest) {
    // The file has to be closed before its contents are replaced, or the open connection could go
    // on using what it had.
    sgc.reset();
    kv.reset();
    // 3000 equal bytes do not begin like an SQLite file, so this is damage to the whole file and
    // not to one value.
    ASSERT_TRUE(writeBytes(dir.filePath("kalkora.db"), QByteArray(3000, '\x5a')));
    restart();
    ASSERT_TRUE(kv->isOpen());
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    // The message names the file the damaged data was moved to, so that somebody can find it
    // again.
    EXPECT_TRUE(errors[0].contains(kv->setAsideFile())) << errors[0].toStdString();
    // The bytes are kept exactly as they were; nothing is thrown away when the new file is made.
    EXPECT_EQ(readBytes(kv->setAsideFile()), QByteArray(3000, '\x5a'));
    EXPECT_EQ(sgc->openUserList(), QJsonArray());
    EXPECT_FALSE(sgc->hasDefaultUser());
    sgc->addUser("dupont", "jean", "cm2", 3, "1234");
    restart();
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.size(), 1) << "the fresh file is sound";
    EXPECT_TRUE(sgc->checkPassword("DUPONT-Jean-CM2", "1234"));
}

// Changes the stored text of one value behind the store's back, as a damaged disk would.
void spoilValue(const QString& path, const char* store, const char* key, const char* text) {
    // Opens a second connection beside the store's own, so a value can be changed while the game
    // object is still running.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE kv SET value = ?3 WHERE store = ?1 AND key = ?2", -1, &stmt, nullptr),
        SQLITE_OK);
    // SQLite is told not to copy the texts. That holds here because the caller's strings live
    // until the statement has run.
    sqlite3_bind_text(stmt, 1, store, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, text, -1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    // Exactly one row has to change: a misspelt key would change none, and the test would go on
    // with a file that is still good.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Reads the text as the table holds it, around the store, and gives "<absent>" when there is no
// such row or the file does not open.
std::string storedText(const QString& path, const char* store, const char* key) {
    sqlite3* db = nullptr;
    std::string text = "<absent>";
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE store = ?1 AND key = ?2", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, store, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    // Closed on a failed opening as well, since SQLite normally hands out a connection even then.
    sqlite3_close(db);
    return text;
}

// The bytes a value left in the side table, "<absent>" when none was set aside.
std::string asideText(const QString& path, const char* store, const char* key) {
    // The text is taken as absent until a row proves otherwise, so a missing file, table or row
    // all give the same answer.
    sqlite3* db = nullptr;
    std::string text = "<absent>";
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // Preparing fails when the side table does not exist, which is simply a file where nothing
        // was set aside. The statement stays null then, and finalizing null does nothing.
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv_aside WHERE store = ?1 AND key = ?2", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, store, -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, key, -1, SQLITE_STATIC);
            // The length comes from SQLite and not from a closing zero, so bytes of any value are
            // compared in full.
            if (sqlite3_step(stmt) == SQLITE_ROW)
                text = std::string(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                                   size_t(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return text;
}

// A list that no longer reads back while the game runs is left as it is: nothing is written
// over it. At the next start it is set aside alone and the list is made again from the
// records, so that the class keeps every pupil.
TEST_F(AccountsTest, UndecodableListIsSetAsideAndRebuiltFromTheRecords) {
    sgc->addUser("dupont", "jean", "cm2", 3, "1234");
    sgc->addUser("martin", "léa", "cp", 4, "5678");
    const QString path = dir.filePath("kalkora.db");
    // JSON cut off inside the first row, as a write that stopped halfway would leave it.
    const char* spoiled = "[[[\"DUPONT\",\"Jean\",\"CM2\",\"$argon2id$v=19$m=8,t=1";

    spoilValue(path, "userList", "liste", spoiled);
    // The list reads as empty, but with an error told: that is what sets a list that cannot be
    // read apart from a class without pupils.
    EXPECT_EQ(sgc->openUserList(), QJsonArray());
    EXPECT_FALSE(errors.isEmpty());
    // Adding a pupil writes the whole list. On top of one that reads as empty, that would replace
    // both pupils by a single one, so the call is refused.
    EXPECT_EQ(sgc->addUser("bernard", "tom", "ce1", 5, "1111"), SystemGestionCompte::AddResult::NotWritten);
    EXPECT_FALSE(sgc->tryOpenUser("BERNARD", "Tom", "CE1"));
    sgc->setCurrentUser("DUPONT-Jean-CM2");
    EXPECT_FALSE(sgc->updatePassword("9999"));
    // Still the spoiled bytes, after a refused creation and a refused password change.
    EXPECT_EQ(storedText(path, "userList", "liste"), spoiled);
    // The messages so far were expected; the restart is judged by its own.
    errors.clear();

    restart();
    QCoreApplication::processEvents();
    EXPECT_TRUE(kv->setAsideFile().isEmpty()) << "the file stays";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(asideText(path, "userList", "liste"), spoiled);
    // Rebuilt from the record keys, which hold family name, first name and class. Codes and the
    // default mark are not part of a key.
    const QJsonArray rows = sgc->openUserList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray().first(), QJsonValue("DUPONT"));
    EXPECT_EQ(rows[0].toArray().at(2), QJsonValue("CM2"));
    EXPECT_EQ(rows[1].toArray().at(1), QJsonValue("Léa"));
    EXPECT_EQ(sgc->getNumImage("MARTIN-Léa-CP"), 4);
    // The codes went with the list: the next one typed becomes the pupil's code.
    EXPECT_FALSE(sgc->checkPassword("DUPONT-Jean-CM2", "12"));
    // "12" was refused and set nothing, so this is the first code accepted. It becomes the pupil's
    // own, and from then on the former code no longer opens the account.
    EXPECT_TRUE(sgc->checkPassword("DUPONT-Jean-CM2", "2468"));
    EXPECT_FALSE(sgc->checkPassword("DUPONT-Jean-CM2", "1234"));
    EXPECT_EQ(sgc->addUser("bernard", "tom", "ce1", 5, "1111"), SystemGestionCompte::AddResult::Created);
    restart();
    EXPECT_EQ(sgc->openUserList().size(), 3);
    EXPECT_TRUE(sgc->checkPassword("DUPONT-Jean-CM2", "2468"));
    // Kept through later writes and another restart, so the old list can still be looked at.
    EXPECT_EQ(asideText(path, "userList", "liste"), spoiled);
}

// One value that cannot be used, under any key of any record or the list itself, is set aside
// alone at the next start: every other value and every other pupil stay as they were.
TEST_F(AccountsTest, OneUnusableValueIsSetAsideAloneAndTheClassStays) {
    // Thirteen keys, each spoiled in four ways, make 52 passes. A stored value sits inside a list
    // of one entry: ["5"] holds the text 5 where a number belongs, and [1,2] has two entries and
    // so the wrong shape.
    const struct {
        const char* key;
        const char* wrongType; // one value of a type the game never writes there
    } keys[] = {
        {"liste", "[{\"DUPONT\":1}]"}, {"numImage", "[\"5\"]"},    {"scoresT", "[\"abc\"]"},
        {"scoresNC", "[7]"},           {"scoresD", "[{}]"},        {"scoresDuo1", "[true]"},
        {"scoresDuo2", "[null]"},      {"scoresDuo3", "[\"x\"]"},  {"badgesT", "[\"1,1\"]"},
        {"badgesNC", "[2]"},           {"badgesD", "[{\"a\":3}]"}, {"faitsT", "[[1,2]]"},
        {"essaisRates", "[[3]]"},
    };
    const struct {
        const char* name;
        // Gives the bytes to plant. Only the "wrong type" kind uses the text that goes with the
        // key; the others are the same for all keys.
        std::function<std::string(const char* wrongType)> bytes;
    } kinds[] = {
        {"not JSON", [](const char*) { return std::string("[[0,0,0,0,0,0,0],[\"01/0"); }},
        {"wrong shape", [](const char*) { return std::string("[1,2]"); }},
        {"wrong type", [](const char* wrongType) { return std::string(wrongType); }},
        {"empty", [](const char*) { return std::string(); }},
    };
    const QString pupil = "MARTIN-Martin-CP";
    for (const auto& k : keys) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(k.key) + ", " + kind.name);
            // A folder for this pass alone, so nothing set aside in one pass can be found in the
            // next.
            QTemporaryDir caseDir;
            const QString path = caseDir.filePath("kalkora.db");
            openAt(path);
            // The three pupils score 100, 200 and 300 in the quiz, and one point more each in
            // Dominoes, so that values moved from one record to another would be noticed.
            int score = 100;
            for (const char* nom : {"Dupont", "Martin", "Bernard"}) {
                const QString key = login(QString(nom).toUpper(), nom, "CP");
                QJsonArray won = badges(1);
                won[1] = 1;
                ASSERT_TRUE(sgc->updateScoresAndBadges("T", gameRow("T", "01/01/2026", score), won));
                ASSERT_TRUE(
                    sgc->updateScoresAndBadges("D", gameRow("D", "02/01/2026", score + 1), badges(3)));
                ASSERT_TRUE(
                    facts::recordAnswer(*kv, key, facts::factOf(7, 8), true, 2.0, "01/01/2026", "56"));
                // A new record has no count of wrong codes and no learnt facts. They are written
                // here because spoilValue() needs an existing row to change.
                ASSERT_TRUE(sgc->setEssaisRates(key, 2));
                score += 100;
            }
            // The list is kept in its own store, while the other keys belong to the record of the
            // pupil under test.
            const QString spoiledStore = k.key == std::string("liste") ? QString("userList") : pupil;
            // All values before the damage, by store and key, to compare one by one after the
            // reopening.
            QHash<QString, QJsonValue> before;
            for (const QString& store : kv->storeNames())
                for (const QString& key : kv->keys(store))
                    before.insert(store + "/" + key, kv->get(store, key));
            const std::string bytes = kind.bytes(k.wrongType);
            spoilValue(path, spoiledStore.toUtf8().constData(), k.key, bytes.c_str());
            // What is told from here on comes from the reopening, and nothing should be.
            errors.clear();

            // The check of the values takes place at the opening; until then the spoiled one stays
            // where it is.
            openAt(path);
            QCoreApplication::processEvents();
            EXPECT_TRUE(kv->setAsideFile().isEmpty());
            EXPECT_EQ(asideText(path, spoiledStore.toUtf8().constData(), k.key), bytes)
                << "the bad bytes are kept";
            EXPECT_EQ(sgc->openUserList().size(), 3) << "every pupil stays listed";
            for (const QString& store : kv->storeNames()) {
                for (const QString& key : kv->keys(store)) {
                    // The spoiled value is the one allowed to differ: it is missing now or, for
                    // the list, made again.
                    if (store == spoiledStore && key == k.key) continue;
                    EXPECT_EQ(kv->get(store, key), before.value(store + "/" + key))
                        << (store + "/" + key).toStdString();
                }
            }
            // Follows the order in which the pupils were created, 100 more for each.
            int expected = 100;
            for (const char* key : {"DUPONT-Dupont-CP", "MARTIN-Martin-CP", "BERNARD-Bernard-CP"}) {
                SCOPED_TRACE(key);
                EXPECT_TRUE(sgc->tryOpenUser(SystemGestionCompte::getNom(key),
                                             SystemGestionCompte::getPrenom(key),
                                             SystemGestionCompte::getClasse(key)));
                sgc->setCurrentUser(key);
                const bool spoiledHere = spoiledStore == QString(key);
                // Left out only where the quiz history itself was spoiled; the two other pupils
                // are checked in that pass too.
                if (!(spoiledHere && k.key == std::string("scoresT"))) {
                    EXPECT_EQ(sgc->getOnlyScores("T"), QJsonArray{expected});
                }
                if (!(spoiledHere && k.key == std::string("badgesT"))) {
                    EXPECT_EQ(sgc->getBadges("T").at(1), QJsonValue(1));
                }
                expected += 100;
            }
            // The spoiled key reads as its default, and the pupil plays on.
            sgc->setCurrentUser(pupil);
            EXPECT_TRUE(sgc->updateScoresAndBadges("T", gameRow("T", "03/01/2026", 999), badges(1)));
            EXPECT_TRUE(facts::recordAnswer(*kv, pupil, facts::factOf(6, 7), false, 3.0, "03/01/2026", "41"));
            // Setting a value aside is not a store failure, so neither the opening nor the writes
            // after it tell an error.
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        }
    }
    // The last folder of the loop is gone by now; back to the fixture's file, so that nothing
    // stays open on a removed one.
    openAt(dir.filePath("kalkora.db"));
}

// The pupil whose value was set aside hears of it once, at his next log-in, in his own words.
TEST_F(AccountsTest, PupilIsToldOnceOfWhatWasSetAside) {
    const QString path = dir.filePath("kalkora.db");
    const QString other = login("DUPONT", "Jean", "CM2");
    const QString key = login("MARTIN", "Léa", "CP");
    // Two values of the same pupil are spoiled, to see them gathered in one message.
    spoilValue(path, "MARTIN-Léa-CP", "scoresT", "[[0,0");
    spoilValue(path, "MARTIN-Léa-CP", "badgesD", "[\"x\"]");
    restart();
    QStringList told;
    {
        // The session works on the account object that restart() destroys, so it has to end with
        // this block.
        Session session(*sgc);
        QObject::connect(&session, &Session::notice, [&](const QString& text) { told << text; });
        session.logIn(other);
        // The other pupil's record is whole, so his log-in tells nothing, although something was
        // set aside in the same file.
        EXPECT_TRUE(told.isEmpty());
        session.logIn(key);
        ASSERT_EQ(told.size(), 1);
        // Record keys are turned into everyday words: badgesD and scoresT become badges and
        // scores, without naming the game.
        EXPECT_EQ(told[0].toStdString(), "Un bout de ton compte était abîmé : tes badges et tes scores.");
        session.logIn(key);
        EXPECT_EQ(told.size(), 1);
    }
    restart();
    Session session(*sgc);
    QObject::connect(&session, &Session::notice, [&](const QString& text) { told << text; });
    // A new run and a new session, yet no second message: that it was told is remembered in the
    // file and not just in the session.
    session.logIn(key);
    EXPECT_EQ(told.size(), 1) << "told once, not at every start";
    // Neither the duo scores nor the count of wrong codes has a wording for the pupil, so on their
    // own they give an empty text, which leaves nothing to tell.
    EXPECT_EQ(Session::setAsideText({"scoresDuo2", "essaisRates"}), "");
}

// The file deleted or replaced under a running game: every write says so, none is answered as
// a success, and no new file appears in the old one's place.
TEST_F(AccountsTest, StoreFileGoneUnderARunningGameRefusesEveryWrite) {
    // Operations whose answer is not looked at here return true and are judged by the error count
    // and the file alone.
    const struct {
        const char* name;
        std::function<bool()> write; // the operation's own answer, true for operations with none
    } writes[] = {
        {"addUser",
         [&] {
             sgc->addUser("bernard", "tom", "ce1", 5, "1111");
             return true;
         }},
        {"updateScoresAndBadges",
         [&] { return sgc->updateScoresAndBadges("T", gameRow("T", "01/01/2026", 10), badges(1)); }},
        {"updatePassword", [&] { return sgc->updatePassword("9999"); }},
        {"updateNumImage",
         [&] {
             sgc->updateNumImage(20);
             return true;
         }},
        {"setDefaultUser",
         [&] {
             sgc->setDefaultUser("DUPONT-Jean-CM2");
             return true;
         }},
        {"deleteCurrentUser",
         [&] {
             sgc->deleteCurrentUser();
             return true;
         }},
    };
    // Deleted and replaced are both tried: in the first case nothing is at the path, in the second
    // a file that is not the game's.
    for (const bool replaced : {false, true}) {
        for (const auto& w : writes) {
            SCOPED_TRACE(std::string(replaced ? "replaced, " : "deleted, ") + w.name);
            QTemporaryDir caseDir;
            const QString path = caseDir.filePath("kalkora.db");
            openAt(path);
            login("DUPONT", "Jean", "CM2");
            // Cleared after the account is made, so that the count below belongs to the one write
            // under test.
            errors.clear();
            // Removed while the store has it open. The connection goes on with a file that no
            // longer has a name, so a write there would be lost unless the store notices.
            ASSERT_TRUE(QFile::remove(path));
            if (replaced) {
                ASSERT_TRUE(writeBytes(path, "a teacher's copy"));
            }

            const bool answer = w.write();
            // One message for one failed write, even for an operation that changes both the list
            // and a record.
            EXPECT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
            // These two give an answer of their own, and it must not claim a success.
            if (w.name == std::string("updateScoresAndBadges") || w.name == std::string("updatePassword")) {
                EXPECT_FALSE(answer);
            }
            if (replaced) {
                // The file that took the old one's place belongs to somebody else and must keep
                // its bytes.
                EXPECT_EQ(readBytes(path), QByteArray("a teacher's copy"));
            } else {
                // Making a new file here would hide the loss, since the game would go on with an
                // empty class.
                EXPECT_FALSE(QFileInfo::exists(path));
            }
        }
    }
    openAt(dir.filePath("kalkora.db"));
}

} // namespace

// A name in key form shown again: the menu, the pages and the teacher's table
// all read it this way.
TEST(DisplayName, KeyFormTurnsBackIntoSpacesAndHyphens) {
    // "%" turns back into a space and "_" into a hyphen, in all parts of a name alike; letters and
    // accents stay as they are.
    const struct {
        const char *keyForm, *shown;
    } cases[] = {{"DUPONT%MARTIN", "DUPONT MARTIN"},
                 {"Jean_pierre", "Jean-pierre"},
                 {"CE2%A_B", "CE2 A-B"},
                 {"LE%GOFF", "LE GOFF"},
                 {"", ""},
                 {"Zoé", "Zoé"}};
    // The message prints the key form, which tells the cases apart when one fails.
    for (const auto& c : cases)
        EXPECT_EQ(SystemGestionCompte::displayName(QString::fromUtf8(c.keyForm)), QString::fromUtf8(c.shown))
            << c.keyForm;
    // Back and forth: what the wizard keeps, the pages show as typed.
    EXPECT_EQ(SystemGestionCompte::displayName(SystemGestionCompte::keyFormNom(QStringLiteral("le goff"))),
              QStringLiteral("LE GOFF"));
}
