/*
 * Checks that the text line made for a QR code can be read back, and that a malformed line is
 * refused with a reason in French. The round trip takes records from the three games' own writers,
 * turns them into lines with qr::record and reads these with qr::read. The other tests feed typed
 * lines and so pin the format itself: a leading 20, the mode number, name, first name and date,
 * then the mode's own fields with the score last.
 */
#include "games/common/qr_record.h"
#include "games/dominoes/dominoes_info.h"
#include "games/tables_quiz/tables_quiz_info.h"
#include "games/target_number/target_number_info.h"

#include <gtest/gtest.h>

namespace {

// Fills in who played and when, which the games' qrRecord functions are not given. The texts go
// through fromUtf8 so that accents, as in Léa, are decoded properly.
qr::Record named(qr::Record r, const char* nom, const char* prenom, const char* date) {
    r.values.insert(qr::Field::Nom, QString::fromUtf8(nom));
    r.values.insert(qr::Field::Prenom, QString::fromUtf8(prenom));
    r.values.insert(qr::Field::Date, QString::fromUtf8(date));
    return r;
}

// Records as the results screens write them, one of each mode and the extremes of each field.
QList<qr::Record> writtenRecords() {
    using namespace tables_quiz;
    using namespace target_number;
    using namespace dominoes;
    // The tables {13, 2, 10} are given out of order while the reader refuses a list such as 5,2,
    // so that record passes only if they are sorted on the way to the line. 29/02/2028 is a real
    // date, 2028 being a leap year.
    return {
        named(qrRecordT(10, 20, {2, 5, 7}, {1, 1}, "07 / 10", 830), "DURAND", "Léa", "23/12/2026"),
        named(qrRecordT(20, 5, {3}, {1, 0}, "20 / 20", 19000), "A", "B", "01/02/2027"),
        named(qrRecordT(40, 25, {13, 2, 10}, {0, 1}, "00 / 40", 0), "LE%GOFF", "Jean_Baptiste", "29/02/2028"),
        named(qrRecordNC(2, "8 s", "1250"), "MARTIN", "Zoé", "01/02/2027"),
        named(qrRecordNC(1, "12 s", "12 500"), "O'HARA", "Ève Marie", "31/12/2026"),
        named(qrRecordD({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 18, 3, "1450"), "DE%LA%FONTAINE",
              "Jean_Baptiste", "05/01/2027"),
        named(qrRecordD({7}, 10, 1, ""), "A", "B", "05/01/2027"),
    };
}

} // namespace

TEST(QrRecordRead, EveryRecordTheWriterMakesReadsBackToTheSameLine) {
    for (const qr::Record& written : writtenRecords()) {
        const QString line = qr::record(written);
        const qr::Reading r = qr::read(line);
        ASSERT_TRUE(r) << line.toStdString() << ": " << r.reason.toStdString();
        EXPECT_EQ(qr::modeOf(*r.record), qr::modeOf(written)) << line.toStdString();
        // Writing the record again must give the same text, so a value that reading altered, such
        // as a leading zero lost from 07 / 10, would show here.
        EXPECT_EQ(qr::record(*r.record).toStdString(), line.toStdString());
        EXPECT_EQ(qr::nomOf(*r.record), qr::nomOf(written));
        EXPECT_EQ(qr::prenomOf(*r.record), qr::prenomOf(written));
        EXPECT_EQ(qr::dateOf(*r.record), qr::dateOf(written));
        // section(';', -1) is the text after the last semicolon, so the expected score comes from
        // the written line itself.
        EXPECT_EQ(qr::scoreOf(*r.record), qr::readNumber(qr::record(written).section(';', -1)));
    }
}

// The counts include the leading 20 and the mode number. Mode 2 has these two, then name, first
// name, date, level, delay and score, which makes 8.
TEST(QrRecordRead, LayoutGivesEachModeItsFieldCount) {
    EXPECT_EQ(qr::layout(1).size(), 11);
    EXPECT_EQ(qr::layout(2).size(), 8);
    EXPECT_EQ(qr::layout(3).size(), 9);
    EXPECT_TRUE(qr::layout(0).isEmpty());
    EXPECT_TRUE(qr::layout(4).isEmpty());
}

TEST(QrRecordRead, ForgivesOnlyTheLineAroundTheRecord) {
    const QString line = "20;2;MARTIN;Zoé;01/02/2027;2;8 s;1250";
    for (const QString& text : {line + "\n", line + "\r\n", QChar(0xFEFF) + line, "  " + line + " "})
        EXPECT_TRUE(qr::read(text)) << text.toStdString();
}

// The cases also fix the order of the checks: 20;;A;B has just four fields, yet the reason is the
// unknown game and not the count, because the mode decides how many fields to expect. Fields must
// agree with each other too: 07 / 20 is a well-formed mark but is refused in a game of 10
// questions.
TEST(QrRecordRead, RefusesWhatIsNotARecordWithItsReason) {
    struct Case {
        const char* line;
        const char* reasonHas;
    } cases[] = {
        {"", "vide"},
        {"   \n", "vide"},
        {"https://exemple.fr/?20;1", "repère"},
        {"21;1;A;B;01/02/2027;10;20;2;3;07 / 10;830", "repère"},
        {"020;1;A;B;01/02/2027;10;20;2;3;07 / 10;830", "repère"},
        {"20;4;A;B;01/02/2027;10;20;2;3;07 / 10;830", "jeu inconnu"},
        {"20;01;A;B;01/02/2027;10;20;2;3;07 / 10;830", "jeu inconnu"},
        {"20;;A;B", "jeu inconnu"},
        {"20", "jeu inconnu"},
        // A ";" typed in a guest's name shifts every field after it.
        {"20;1;DU;RAND;Léa;01/02/2027;10;20;2;3;07 / 10;830", "12 champs au lieu de 11"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07 / 10", "10 champs au lieu de 11"},
        {"20;2;A;B;01/02/2027;2;8 s;1250;", "9 champs au lieu de 8"},
        {"20;3;A;B;01/02/2027;7;10;1", "8 champs au lieu de 9"},
        {"20;1;;B;01/02/2027;10;20;2;3;07 / 10;830", "le nom"},
        {"20;1;A;   ;01/02/2027;10;20;2;3;07 / 10;830", "le prénom"},
        {"20;1;A\tB;C;01/02/2027;10;20;2;3;07 / 10;830", "le nom"},
        {"20;1;A;B\u200E;01/02/2027;10;20;2;3;07 / 10;830", "le prénom"},
        {"20;1;A;B;1/02/2027;10;20;2;3;07 / 10;830", "la date"},
        {"20;1;A;B;30/02/2027;10;20;2;3;07 / 10;830", "la date"},
        {"20;1;A;B;2027-02-01;10;20;2;3;07 / 10;830", "la date"},
        {"20;1;A;B;01/02/2027;15;20;2;3;07 / 15;830", "le nombre de questions"},
        {"20;1;A;B;01/02/2027;010;20;2;3;07 / 10;830", "le nombre de questions"},
        {"20;1;A;B;01/02/2027;50;20;2;3;07 / 50;830", "le nombre de questions"},
        {"20;1;A;B;01/02/2027;10;Aucun;2;3;07 / 10;830", "le délai"},
        {"20;1;A;B;01/02/2027;10;30;2;3;07 / 10;830", "le délai"},
        {"20;1;A;B;01/02/2027;10;20;;3;07 / 10;830", "la liste des tables"},
        {"20;1;A;B;01/02/2027;10;20;5,2;3;07 / 10;830", "la liste des tables"},
        {"20;1;A;B;01/02/2027;10;20;2,2;3;07 / 10;830", "la liste des tables"},
        {"20;1;A;B;01/02/2027;10;20;1,2;3;07 / 10;830", "la liste des tables"},
        {"20;1;A;B;01/02/2027;10;20;2,14;3;07 / 10;830", "la liste des tables"},
        {"20;1;A;B;01/02/2027;10;20;2, 5;3;07 / 10;830", "la liste des tables"},
        {"20;1;A;B;01/02/2027;10;20;2;0;07 / 10;830", "le type de calculs"},
        {"20;1;A;B;01/02/2027;10;20;2;4;07 / 10;830", "le type de calculs"},
        {"20;1;A;B;01/02/2027;10;20;2;3;7 / 10;830", "la note"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07 / 20;830", "la note"},
        {"20;1;A;B;01/02/2027;10;20;2;3;11 / 10;830", "la note"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07/10;830", "la note"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07 / 10;-5", "le score"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07 / 10;0830", "le score"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07 / 10;8 30", "le score"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07 / 10;830.", "le score"},
        {"20;1;A;B;01/02/2027;10;20;2;3;07 / 10;1e5", "le score"},
        {"20;2;A;B;01/02/2027;3;8 s;1250", "le niveau"},
        {"20;2;A;B;01/02/2027;2;8;1250", "le délai"},
        {"20;2;A;B;01/02/2027;2;0 s;1250", "le délai"},
        {"20;2;A;B;01/02/2027;2;8 s;abc", "le score"},
        {"20;3;A;B;01/02/2027;7;12;1;100", "le nombre de dominos"},
        {"20;3;A;B;01/02/2027;7;10;0;100", "le nombre d'essais"},
        {"20;3;A;B;01/02/2027;7;10;1;-0", "le score"},
    };
    for (const auto& c : cases) {
        const qr::Reading r = qr::read(QString::fromUtf8(c.line));
        EXPECT_FALSE(r) << c.line;
        EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reasonHas)))
            << c.line << " -> " << r.reason.toStdString();
    }
}

TEST(QrRecordRead, ANameLongerThanAnyPupilsIsRefused) {
    const QString longName(qr::kMaxNameLength + 1, QChar('A'));
    // Both sides of the limit: left() cuts the name to exactly kMaxNameLength characters, which is
    // accepted, and one character more is refused.
    EXPECT_TRUE(qr::read("20;2;" + longName.left(qr::kMaxNameLength) + ";B;01/02/2027;2;8 s;1"));
    EXPECT_FALSE(qr::read("20;2;" + longName + ";B;01/02/2027;2;8 s;1"));
}

// A quiz score can hold a half point, as in 207.5, and a dominoes score can be below zero, whereas
// a quiz score of -5 is refused above.
TEST(QrRecordRead, ScoresAndKindsReadAsTheGamesWroteThem) {
    const auto quiz = qr::read("20;1;A;B;01/02/2027;10;20;2;2;07 / 10;207.5");
    ASSERT_TRUE(quiz) << quiz.reason.toStdString();
    EXPECT_EQ(qr::scoreOf(*quiz.record), 207.5);
    EXPECT_EQ(quiz.record->value(qr::Field::Kind), "2");
    const auto dominos = qr::read("20;3;A;B;01/02/2027;7;10;2;-40");
    ASSERT_TRUE(dominos);
    EXPECT_EQ(qr::scoreOf(*dominos.record), -40);
}
