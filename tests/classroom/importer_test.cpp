// The class filled from files: the command line of the game, and the CSV made of it as a
// spreadsheet reads it back.

#include "classroom/class_csv.h"
#include "classroom/class_store.h"
#include "classroom/importer.h"
#include "engine/key_value_store.h"
#include "engine/qr_image.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kLea = QStringLiteral("20;1;DURAND;Léa;23/12/2026;10;20;2,5,7;3;07 / 10;830");
const QString kZoe = QStringLiteral("20;2;MARTIN;Zoé;01/02/2027;2;8 s;1250");
const QString kJb = QStringLiteral("20;3;LE%GOFF;Jean_Baptiste;05/01/2027;2,3;10;2;1450");

// A short write counts as a failure, so a test does not go on with a truncated file.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A white page holding each text as its own QR code, side by side.
QImage page(const QStringList& texts, int module = 6) {
    // All codes are rendered first because the page size depends on them. The 40 pixels around
    // each one are the blank margin a QR reader needs to find it, more than six modules at the
    // default module size.
    QList<QImage> codes;
    for (const QString& t : texts)
        codes << engine::QrImage::render(t, module);
    // Two codes of 200 pixels give a width of 40 + 240 + 240 = 520 and a height of 200 + 80 = 280;
    // the second is drawn at x = 280.
    int w = 40, h = 0;
    for (const QImage& c : codes) {
        w += c.width() + 40;
        h = std::max(h, c.height());
    }
    QImage out(w, h + 80, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    int x = 40;
    for (const QImage& c : codes) {
        p.drawImage(x, 40, c);
        x += c.width() + 40;
    }
    return out;
}

// A status of -1 means the program did not start or did not end in time, and -2 that it crashed;
// otherwise it is the exit code. None of the expected statuses is negative, so such a run cannot
// pass for a normal one.
struct ImporterRun {
    int status = -1;
    QString out, err;
};

// The game itself, with its data folder under `home`.
ImporterRun importer(const QString& home, const QStringList& files) {
    QProcess p;
    // Starts from the real environment and changes two things: the data folder, so the user's own
    // class is not touched, and the display platform, set to one that does not exist. A run that
    // opened a graphical application would abort, so success shows that importing needs no screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home);
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    p.setProcessEnvironment(env);
    // The game is looked for relative to the folder of the test program, so the result does not
    // depend on the current directory.
    p.start(QCoreApplication::applicationDirPath() + "/../kalkora", QStringList{"--importer"} + files);
    ImporterRun r;
    // On a timeout both texts stay empty, and the process is killed when `p` is destroyed.
    if (!p.waitForFinished(60000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

TEST(Importer, CommandLineSaysWhatBecameOfEachRecordAndFailsOnAFileItCannotRead) {
    QTemporaryDir dir;
    const QString text = dir.filePath("scans.txt");
    ASSERT_TRUE(writeFile(text, (kLea + "\n" + "pas un code\n" + kZoe + "\n").toUtf8()));
    const QString picture = dir.filePath("photo.jpg");
    ASSERT_TRUE(page({kJb, kLea}).save(picture, "JPG", 90));
    // A PNG named like a text file is read as the picture it is.
    const QString disguised = dir.filePath("notes.txt");
    ASSERT_TRUE(page({kJb}).save(disguised, "PNG"));

    // Outcomes are printed in the order of the arguments: three lines for the text, two for the
    // photo, one for the disguised picture, then the totals, which makes seven.
    const ImporterRun first = importer(dir.path(), {text, picture, disguised});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QStringList lines = first.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 7) << first.out.toStdString();
    EXPECT_EQ(lines.at(0), text + " : reçu : DURAND Léa — Tables 07 / 10 — 830 points");
    EXPECT_EQ(lines.at(1), text + " : refusé (pas un résultat de Kalkora (repère absent)) : pas un code");
    EXPECT_EQ(lines.at(2), text + " : reçu : MARTIN Zoé — Nombre cible niveau 2 — 1250 points");
    // The two codes of one picture may be found in either order, so these lines are searched for
    // and not indexed; the lines before and after them have fixed places.
    EXPECT_TRUE(lines.filter(picture + " : reçu : LE GOFF Jean-Baptiste — Dominos 10 — 1450 points").size() ==
                1)
        << first.out.toStdString();
    EXPECT_TRUE(lines.filter(picture + " : déjà là : DURAND Léa").size() == 1) << first.out.toStdString();
    EXPECT_EQ(lines.at(5), disguised + " : déjà là : LE GOFF Jean-Baptiste — Dominos 10 — 1450 points");
    // Three different records are taken. Léa's in the photo and Jean-Baptiste's in the last
    // picture repeat earlier ones, and "pas un code" is refused. A refused line does not make the
    // run fail: the status above is 0.
    EXPECT_EQ(lines.at(6), "3 reçu(s), 2 déjà là, 1 refusé(s).");

    // What was taken is in the game's own database.
    {
        // This store opens the file once the program has ended, so it sees only what was written
        // to disk.
        engine::KeyValueStore kv(dir.filePath("kalkora/kalkora2/kalkora.sqlite"));
        classroom::ClassStore store(kv);
        EXPECT_EQ(store.results().size(), 3);
    }

    // An unreadable file makes the status 1 but does not stop the others: the text is still
    // handled, and its two records are now already there.
    const ImporterRun missing = importer(dir.path(), {text, dir.filePath("absent.png")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("absent.png : fichier introuvable")) << missing.err.toStdString();
    EXPECT_TRUE(missing.out.contains("0 reçu(s), 2 déjà là, 1 refusé(s).")) << missing.out.toStdString();

    const QString binary = dir.filePath("data.bin");
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end and leave the file empty.
    ASSERT_TRUE(writeFile(binary, QByteArray("\x00\xff\xfe\x01 abc", 8)));
    EXPECT_EQ(importer(dir.path(), {binary}).status, 1);
    EXPECT_EQ(importer(dir.path(), {dir.path()}).status, 1);
    // Calling it without a file has its own status, distinct from the 1 of a file that cannot be
    // read.
    EXPECT_EQ(importer(dir.path(), {}).status, 2);
}

TEST(Importer, TextFromACodeIsPrintedWithoutItsControlCharacters) {
    // Sequences a terminal would obey: the first sets the window title, the second clears the
    // screen.
    const QString escape = QStringLiteral("\x1b]0;titre\x07\x1b[2J20;1");
    const QString shown = classroom::printable(escape);
    EXPECT_FALSE(shown.contains(QChar(0x1b)));
    EXPECT_FALSE(shown.contains(QChar(0x07)));
    // The limit counts the ellipsis: 100 letters cut to 10 give 9 letters and the ellipsis.
    EXPECT_EQ(classroom::printable(QString(100, 'a'), 10), QString(9, 'a') + QChar(0x2026));
    // A refused line's reason quotes the faulty field: printed without its escapes too.
    QTemporaryDir dir;
    engine::KeyValueStore kv(dir.filePath("kalkora.sqlite"));
    classroom::ClassStore store(kv);
    const classroom::Outcome refused =
        classroom::offer(store, "20;1;A\x1b[2J\x07;B;23/12/2026;10;20;2;3;07 / 10;830");
    ASSERT_EQ(refused.kind, classroom::Outcome::Kind::Refused);
    EXPECT_TRUE(refused.text.startsWith("le nom")) << refused.text.toStdString();
    // Checked on outcomeText, the form meant for display.
    for (QChar c : {QChar(0x1b), QChar(0x07)})
        EXPECT_FALSE(classroom::outcomeText(refused).contains(c))
            << classroom::outcomeText(refused).toStdString();
}

TEST(ClassCsv, ASpreadsheetReadsBothFilesBackWithTheirAccents) {
    const QString python = QStandardPaths::findExecutable("python3");
    ASSERT_FALSE(python.isEmpty()) << "python3 is part of the set-up";
    QTemporaryDir dir;
    engine::KeyValueStore kv(dir.filePath("kalkora.sqlite"));
    classroom::ClassStore store(kv);
    // A name with a quote, a formula-like first name, and a second result of Léa.
    classroom::offerText(store, kLea + "\n" + kZoe + "\n" + kJb + "\n" +
                                    "20;1;DURAND;Léa;02/01/2027;20;25;3;2;20 / 20;4000\n" +
                                    "20;2;D\"ARC;=1+1;01/02/2027;1;12 s;10\n");
    // Only the first path is chosen by the caller; the pupils' file goes beside it, with "-eleves"
    // added before the extension.
    const QString path = dir.filePath("classe.csv");
    QString error;
    ASSERT_TRUE(classroom::exportCsv(store.results(), path, &error)) << error.toStdString();
    EXPECT_EQ(classroom::pupilsPathFor(path), dir.filePath("classe-eleves.csv"));

    // Python's csv module, as a spreadsheet would: each row printed as its fields joined by "|".
    const QString script = QStringLiteral("import csv, sys\n"
                                          "for name in sys.argv[1:]:\n"
                                          "    with open(name, encoding='utf-8-sig', newline='') as f:\n"
                                          "        for row in csv.reader(f, delimiter=';'):\n"
                                          "            print('|'.join(row))\n"
                                          "    print('--')\n");
    QProcess p;
    p.start(python, {"-c", script, path, classroom::pupilsPathFor(path)});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList read = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    // Rows are sorted by name, then from the newest result to the oldest, not in the order
    // collected. The quote in D"ARC survives the round trip, and =1+1 gains an apostrophe so that
    // a spreadsheet takes it as text. A delay of 20 is written "20 s" but 25 becomes "Aucun".
    // Columns of the other games stay empty.
    const QStringList expected{
        "Nom|Prénom|Jeu|Date|Score|Note|Tables|Questions|Délai|Calculs|Niveau|Dominos|Essais",
        "D\"ARC|'=1+1|Nombre cible|01/02/2027|10||||12 s||1||",
        "DURAND|Léa|Tables|02/01/2027|4000|20 / 20|3|20|Aucun|2|||",
        "DURAND|Léa|Tables|23/12/2026|830|07 / 10|2,5,7|10|20 s|3|||",
        "LE GOFF|Jean-Baptiste|Dominos|05/01/2027|1450||2,3|||||10|2",
        "MARTIN|Zoé|Nombre cible|01/02/2027|1250||||8 s||2||",
        "--",
        "Nom|Prénom|Tables résultats|Tables meilleur score|Tables dernière date|Tables dernière note|"
        "Nombre cible résultats|Nombre cible meilleur score|Nombre cible dernière date|"
        "Nombre cible dernière note|Dominos résultats|Dominos meilleur score|Dominos dernière date|"
        "Dominos dernière note",
        "D\"ARC|'=1+1|0||||1|10|01/02/2027|niv. 1|0|||",
        "DURAND|Léa|2|4000|02/01/2027|20 / 20|0||||0|||",
        "LE GOFF|Jean-Baptiste|0||||0||||1|1450|05/01/2027|2 essais",
        "MARTIN|Zoé|0||||1|1250|01/02/2027|niv. 2|0|||",
        "--",
        "",
    };
    // The output ends with a line break, so the split leaves a last empty string, which the
    // expected list has too.
    EXPECT_EQ(read.join('\n').toStdString(), expected.join('\n').toStdString());

    // A folder that cannot take the file: said, not reported as written.
    EXPECT_FALSE(classroom::exportCsv(store.results(), dir.filePath("absent/classe.csv"), &error));
    // Callers can show this text to say why nothing was written.
    EXPECT_FALSE(error.isEmpty());
}
