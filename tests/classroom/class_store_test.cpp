/*
 * Runs the class store against a real database file, then the table built from its results without
 * any database. Record lines go in through the importer, which answers each with an outcome, and
 * the tests compare those outcomes with what the store holds afterwards. A restart is played by
 * letting one store and its connection go out of scope and opening the same file again. The last
 * test parses lines directly, groups them into one row per pupil and sorts those rows in place.
 */
#include "accounts/store_test_helpers.h"
#include "classroom/class_store.h"
#include "classroom/class_table.h"
#include "classroom/importer.h"
#include "engine/key_value_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sodium.h>

using classroom::ClassStore;
using classroom::Outcome;

namespace {

// One valid line for each of the three games, told apart by the second field. In names "%" stands
// for a space and "_" for a hyphen, so LE%GOFF and Jean_Baptiste are shown as LE GOFF and
// Jean-Baptiste.
const QString kLea = QStringLiteral("20;1;DURAND;Léa;23/12/2026;10;20;2,5,7;3;07 / 10;830");
const QString kZoe = QStringLiteral("20;2;MARTIN;Zoé;01/02/2027;2;8 s;1250");
const QString kJb = QStringLiteral("20;3;LE%GOFF;Jean_Baptiste;05/01/2027;2,3;10;2;1450");

class ClassStoreTest : public ::testing::Test {
  protected:
    // The fixture is built anew for each test, so tests share no file, while two stores opened
    // within one test meet on the same one.
    QString file() const { return dir.filePath("kalkora.sqlite"); }
    QTemporaryDir dir;
};

// Keeps the kinds alone, in order, so a whole batch can be compared at once without its texts.
QList<Outcome::Kind> kinds(const QList<Outcome>& outcomes) {
    QList<Outcome::Kind> out;
    for (const Outcome& o : outcomes)
        out << o.kind;
    return out;
}

} // namespace

TEST_F(ClassStoreTest, ARecordReadManyTimesIsKeptOnceAcrossRestarts) {
    using K = Outcome::Kind;
    {
        engine::KeyValueStore kv(file());
        ClassStore store(kv);
        // Four lines and a blank one mixed with both kinds of line ending: the blank line yields
        // no outcome, the carriage return is not part of the record, and the second kLea is
        // recognised within the same batch.
        const auto first = classroom::offerText(store, kLea + "\n" + kZoe + "\r\n\n" + kLea + "\n");
        EXPECT_EQ(kinds(first), (QList<K>{K::Taken, K::Taken, K::AlreadyThere}));
        EXPECT_EQ(first.at(0).text, "DURAND Léa — Tables 07 / 10 — 830 points");
        // Spaces or a line break around the line do not make another result.
        EXPECT_EQ(classroom::offer(store, "  " + kZoe + " ").kind, K::AlreadyThere);
    }
    // The first store and its connection are closed by now, so the duplicate can be recognised
    // only from what the file holds.
    engine::KeyValueStore kv(file());
    ClassStore store(kv);
    EXPECT_EQ(classroom::offer(store, kLea).kind, K::AlreadyThere);
    EXPECT_EQ(classroom::offer(store, kJb).kind, K::Taken);
    const auto results = store.results();
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results.at(0).line, kLea);
    EXPECT_EQ(results.at(1).line, kZoe);
    EXPECT_EQ(results.at(2).line, kJb);
}

TEST_F(ClassStoreTest, LinesThatAreNoRecordReachNothing) {
    engine::KeyValueStore kv(file());
    ClassStore store(kv);
    // The semicolons inside the name shift the fields after it: the fifth one becomes "--" where a
    // record has its date.
    const QString injection = "20;1;A');DROP TABLE kv;--;B;23/12/2026;10;20;2;3;07 / 10;1";
    const auto outcomes = classroom::offerText(store, "bonjour\n" + injection + "\n" + QString(5000, 'x'));
    ASSERT_EQ(outcomes.size(), 3);
    for (const Outcome& o : outcomes)
        EXPECT_EQ(o.kind, Outcome::Kind::Refused) << o.text.toStdString();
    EXPECT_TRUE(outcomes.at(2).text.contains("trop longue"));
    EXPECT_TRUE(store.results().isEmpty());
    // A name that SQL would misread is only data.
    const QString quoted = "20;2;O'HARA\") OR 1=1 --;Zoé';01/02/2027;2;8 s;1";
    // This name has quotes but no semicolon, so the line keeps its eight fields and must be stored
    // unchanged.
    EXPECT_EQ(classroom::offer(store, quoted).kind, Outcome::Kind::Taken);
    EXPECT_EQ(store.results().value(0).line, quoted);
}

TEST_F(ClassStoreTest, RemovingAResultAPupilOrTheClassKeepsTheRest) {
    engine::KeyValueStore kv(file());
    ClassStore store(kv);
    // The same pupil as a guest, typed otherwise.
    const QString lea2 = "20;2;Durand;léa;02/01/2027;1;12 s;300";
    classroom::offerText(store, kLea + "\n" + kZoe + "\n" + kJb + "\n" + lea2);
    // Four results but three pupils: "Durand;léa" joins the row of "DURAND;Léa" because case does
    // not tell pupils apart.
    ASSERT_EQ(classroom::pupilRows(store.results()).size(), 3);
    ASSERT_TRUE(store.setCode("1234"));

    ASSERT_TRUE(store.removeResult(kZoe));
    EXPECT_FALSE(store.contains(kZoe));
    // One spelling removes the results of both: of the three left after Zoé's, kLea and lea2 go
    // and only kJb stays.
    ASSERT_TRUE(store.removePupil("DURAND", "Léa"));
    ASSERT_EQ(store.results().size(), 1);
    EXPECT_EQ(store.results().at(0).line, kJb);
    ASSERT_TRUE(store.clear());
    EXPECT_TRUE(store.results().isEmpty());
    // The teacher code outlives the class it guarded.
    EXPECT_TRUE(store.checkCode("1234"));
    // A result deleted can be collected again.
    EXPECT_EQ(classroom::offer(store, kZoe).kind, Outcome::Kind::Taken);
}

TEST_F(ClassStoreTest, AWriteThatDidNotReachTheDiskIsNotTaken) {
    engine::KeyValueStore kv(file());
    ClassStore store(kv);
    ASSERT_EQ(classroom::offer(store, kLea).kind, Outcome::Kind::Taken);
    // A write waits this many milliseconds for a locked file before it fails, which keeps the test
    // short.
    kv.setBusyTimeout(50);
    // Declared outside the block because it is checked once the lock has been released.
    Outcome o;
    {
        // Another copy of the game holds the file: the result is said lost, not received.
        store_test::WriteLock lock(file());
        ASSERT_TRUE(lock.held());
        o = classroom::offer(store, kZoe);
    }
    EXPECT_EQ(o.kind, Outcome::Kind::NotStored);
    EXPECT_FALSE(store.contains(kZoe));
    EXPECT_EQ(classroom::outcomeText(o).left(16), "non enregistré :");
    // Read again once the file is free, it is taken.
    EXPECT_EQ(classroom::offer(store, kZoe).kind, Outcome::Kind::Taken);
}

TEST_F(ClassStoreTest, TeacherCodeIsKeptOnlyAsADigest) {
    {
        engine::KeyValueStore kv(file());
        ClassStore store(kv);
        // The lowest cost keeps the test quick. The second store below does not set it and still
        // verifies the code, since an Argon2 digest string carries its own cost parameters.
        store.setDigestCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        EXPECT_FALSE(store.hasCode());
        EXPECT_FALSE(store.checkCode("1234"));
        ASSERT_TRUE(store.setCode("47110815"));
        ASSERT_TRUE(store.setFailures(3));
    }
    engine::KeyValueStore kv(file());
    ClassStore store(kv);
    EXPECT_TRUE(store.hasCode());
    EXPECT_TRUE(store.checkCode("47110815"));
    EXPECT_FALSE(store.checkCode("4711081"));
    EXPECT_FALSE(store.checkCode(""));
    // Still 3 after one right and two wrong codes: checkCode neither counts failures nor resets
    // them, so that is left to its caller.
    EXPECT_EQ(store.failures(), 3);
    // Goes through every key of the store, so the code in clear under another name would be found
    // too.
    for (const QString& key : kv.keys(store.storeName()))
        EXPECT_FALSE(kv.get(store.storeName(), key).toString().contains("47110815")) << key.toStdString();
    EXPECT_TRUE(kv.get(store.storeName(), "codeEnseignant").toString().startsWith("$argon2id$"));
}

TEST(ClassTable, RowsGatherEachPupilsGamesAndSortOnAnyColumn) {
    QList<classroom::ClassResult> results;
    qint64 order = 0;
    for (const char* line : {
             "20;1;DURAND;Léa;23/12/2026;10;20;2,5,7;3;07 / 10;830",
             "20;1;DURAND;Léa;02/01/2027;10;20;2,5,7;3;09 / 10;700",
             "20;1;ÉMERY;Zoé;01/01/2027;20;10;3;1;20 / 20;5000",
             "20;3;ABEL;Jean_Baptiste;05/01/2027;2,3;10;2;1450",
             "20;2;ÉMERY;Zoé;01/01/2027;1;8 s;40",
         }) {
        // Parsed without a store, so the order numbers, which a store would give, are assigned
        // here by hand.
        const auto r = qr::read(QString::fromUtf8(line));
        ASSERT_TRUE(r) << line;
        results.append({QString::fromUtf8(line), *r.record, order++});
    }
    auto rows = classroom::pupilRows(results);
    // Captures the rows by reference, so each call reads the order left by the latest sort.
    auto names = [&] {
        QStringList n;
        for (const auto& r : rows)
            n << r.nom;
        return n.join(',');
    };
    // Accents sort with their letter.
    EXPECT_EQ(names().toStdString(), "ABEL,DURAND,ÉMERY");
    // A reference to a position, not to a pupil: it is valid for these checks only because they
    // come before the first sort.
    const auto& lea = rows.at(1);
    EXPECT_EQ(lea.game(1).count, 2);
    EXPECT_EQ(lea.game(1).best, 830);
    // The latest game is chosen by date and not by score: the best stays at 830 from December,
    // while the date and grade come from the January game worth 700.
    EXPECT_EQ(lea.game(1).lastDate, QDate(2027, 1, 2));
    EXPECT_EQ(lea.game(1).lastGrade, "09 / 10");
    // A pupil's results run from the newest to the oldest, so the January line comes first
    // although it was added second.
    EXPECT_EQ(lea.results.at(0).line.section(';', 4, 4), "02/01/2027");
    EXPECT_EQ(rows.at(0).game(3).lastGrade, "2 essais");

    using C = classroom::SortKey::Column;
    // A key holds the column, the game it is read from, and true for descending. Best score of
    // game 1 descending gives 5000, 830, then ABEL, who has none; ascending gives 830, 5000, and
    // ABEL is still last.
    struct Case {
        classroom::SortKey key;
        const char* order;
    } cases[] = {
        {{C::Name, 1, true}, "ÉMERY,DURAND,ABEL"},
        {{C::Best, 1, true}, "ÉMERY,DURAND,ABEL"},
        // Who has not played the game comes last either way.
        {{C::Best, 1, false}, "DURAND,ÉMERY,ABEL"},
        {{C::Count, 1, true}, "DURAND,ÉMERY,ABEL"},
        {{C::LastDate, 1, false}, "ÉMERY,DURAND,ABEL"},
        {{C::LastGrade, 1, true}, "ÉMERY,DURAND,ABEL"},
        {{C::Count, 3, true}, "ABEL,DURAND,ÉMERY"},
    };
    // Each sort starts from the order the previous case left. In the last case DURAND and ÉMERY
    // both lack game 3 and arrive as ÉMERY, DURAND, yet DURAND must come first: ties fall back on
    // the name.
    for (const auto& c : cases) {
        classroom::sortRows(rows, c.key);
        EXPECT_EQ(names().toStdString(), c.order) << int(c.key.column) << " mode " << c.key.mode;
    }
    // A pupil's account and his typing as a guest are one row.
    EXPECT_EQ(classroom::pupilKey("LE%GOFF", "Jean_baptiste"),
              classroom::pupilKey("Le Goff", "Jean-Baptiste"));
    // The space counts: LE GOFF and LEGOFF are two families.
    EXPECT_NE(classroom::pupilKey("LE%GOFF", "Jean"), classroom::pupilKey("LEGOFF", "Jean"));
}
