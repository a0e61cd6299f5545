/*
 * Feeds text, pictures and files into the class store, and runs the command-line import on top of
 * that. Whatever the source, each candidate line ends in offer, which checks it, rewrites it in
 * standard form and stores it. The outcome objects carry the result back up, and runImporter turns
 * them into printed lines, totals and an exit status.
 */
#include "classroom/importer.h"

#include "classroom/class_table.h"
#include "classroom/code_reader.h"
#include "engine/key_value_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QStringConverter>

#include <cstdio>

namespace classroom {

namespace {
// No pupil's result comes near this; a longer line is no record and is not kept whole.
constexpr int kMaxLineLength = 400;
// A text file larger than a class's worth of lines many times over is no list of codes.
constexpr qint64 kMaxTextBytes = 4 * 1024 * 1024;
} // namespace

Outcome offer(ClassStore& store, const QString& rawLine) {
    Outcome o;
    // A line of 400 characters is still read; from 401 on it is refused, and only its first 401
    // characters are kept in the outcome.
    o.line = rawLine.left(kMaxLineLength + 1);
    if (rawLine.size() > kMaxLineLength) {
        o.text = QStringLiteral("ligne trop longue");
        return o;
    }
    const qr::Reading r = qr::read(rawLine);
    if (!r) {
        o.text = r.reason;
        return o;
    }
    // Kept as the writer writes it: a line read with a line break or spaces around it is the same result.
    o.line = qr::record(*r.record);
    o.text = resultLine(*r.record);
    // The kind starts as Refused, so it changes only once the store has answered. The text is
    // already the readable summary, even when storing fails.
    switch (store.add(o.line, *r.record)) {
    case ClassStore::Added::Taken:
        o.kind = Outcome::Kind::Taken;
        break;
    case ClassStore::Added::AlreadyThere:
        o.kind = Outcome::Kind::AlreadyThere;
        break;
    case ClassStore::Added::Failed:
        o.kind = Outcome::Kind::NotStored;
        break;
    }
    return o;
}

QList<Outcome> offerText(ClassStore& store, const QString& text) {
    QList<Outcome> out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // trimmed also removes the carriage return of Windows line ends, so a blank line from such
        // a file is skipped too. A line holding only a byte order mark counts as blank.
        if (line.trimmed().isEmpty() || line.trimmed() == QChar(0xFEFF)) continue;
        out << offer(store, line);
    }
    return out;
}

QList<Outcome> offerImage(ClassStore& store, const QImage& image) {
    QList<Outcome> out;
    // A code is offered whole, without splitting at line breaks, and readCodes has already dropped
    // repeats within the picture.
    for (const QString& code : readCodes(image))
        out << offer(store, code);
    return out;
}

FileReading offerFile(ClassStore& store, const QString& path) {
    FileReading f;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        f.error = QFileInfo::exists(path) ? QStringLiteral("ce n'est pas un fichier")
                                          : QStringLiteral("fichier introuvable");
        return f;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        f.error = QStringLiteral("lecture refusée");
        return f;
    }
    // A picture is told by its content, whatever its name says.
    QImageReader reader(&file);
    // Applies the orientation stored in a photo's metadata when it is read.
    reader.setAutoTransform(true);
    // An empty format means that no image reader recognises the content, and the file is then
    // tried as text. Once a format is recognised, a failed read is an error, with no second try as
    // text.
    if (!reader.format().isEmpty()) {
        const QImage image = reader.read();
        if (image.isNull()) {
            f.error = QStringLiteral("image illisible (%1)").arg(reader.errorString());
            return f;
        }
        f.readable = f.picture = true;
        f.outcomes = offerImage(store, image);
        return f;
    }
    // Looking for an image format may have moved the read position, so go back before reading the
    // text.
    file.seek(0);
    // Tested before readAll so that a huge file is never loaded into memory. Pictures have already
    // returned and are not held to this limit.
    if (file.size() > kMaxTextBytes) {
        f.error = QStringLiteral("fichier trop grand pour une liste de codes");
        return f;
    }
    const QByteArray bytes = file.readAll();
    // Stateless makes a multi-byte character cut off at the end of the file count as an error,
    // instead of being held for a next call.
    auto decode = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens in this conversion to QString, so hasError means something only after it. A
    // zero byte is valid UTF-8, hence its separate test.
    const QString text = decode(bytes);
    if (decode.hasError() || bytes.contains('\0')) {
        f.error = QStringLiteral("ni une image ni un texte");
        return f;
    }
    f.readable = true;
    f.outcomes = offerText(store, text);
    return f;
}

QString printable(const QString& s, int max) {
    QString out;
    for (QChar c : s) {
        const auto cat = c.category();
        out += (cat == QChar::Other_Control || cat == QChar::Other_Format || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                   ? QChar(u'?')
                   : c;
    }
    // The ellipsis counts towards the limit: with max 80, a longer text becomes 79 characters plus
    // the ellipsis.
    if (out.size() > max) out = out.left(max - 1) + QChar(0x2026);
    return out;
}

QString outcomeText(const Outcome& o) {
    switch (o.kind) {
    case Outcome::Kind::Taken:
        return QStringLiteral("reçu : ") + printable(o.text, 200);
    case Outcome::Kind::AlreadyThere:
        return QStringLiteral("déjà là : ") + printable(o.text, 200);
    case Outcome::Kind::NotStored:
        return QStringLiteral("non enregistré : ") + printable(o.text, 200);
    // Leaves the switch for the refusal text below. Both parts go into a single arg call, so a
    // "%2" inside the reason is not taken for a placeholder.
    case Outcome::Kind::Refused:
        break;
    }
    // The reason quotes the field that is wrong: it is read text too.
    return QStringLiteral("refusé (%1) : %2").arg(printable(o.text), printable(o.line));
}

int runImporter(const QStringList& files, const QString& databaseFile) {
    auto print = [](FILE* to, const QString& s) {
        const QByteArray b = (s + QLatin1Char('\n')).toUtf8();
        std::fwrite(b.constData(), 1, size_t(b.size()), to);
    };
    // Checked before the database is opened, so a call without files does not touch it.
    if (files.isEmpty()) {
        print(stderr, QStringLiteral("kalkora --importer : donne au moins un fichier (image ou texte)."));
        return 2;
    }
    engine::KeyValueStore kv(databaseFile);
    if (!kv.isOpen()) {
        print(stderr, QStringLiteral("kalkora --importer : la base %1 ne s'ouvre pas : %2")
                          .arg(databaseFile, kv.lastError()));
        return 1;
    }
    ClassStore store(kv);
    // Once set to 1 it stays so, while the remaining files are still processed. Refused lines do
    // not change it: a readable file whose lines are all refused still ends with 0.
    int status = 0;
    int taken = 0, already = 0, refused = 0;
    for (const QString& path : files) {
        const FileReading f = offerFile(store, path);
        const QString name = printable(path, 200);
        if (!f.readable) {
            print(stderr, name + QStringLiteral(" : ") + f.error);
            status = 1;
            continue;
        }
        if (f.outcomes.isEmpty())
            print(stdout, name + (f.picture ? QStringLiteral(" : aucun code lu")
                                            : QStringLiteral(" : aucune ligne")));
        for (const Outcome& o : f.outcomes) {
            print(stdout, name + QStringLiteral(" : ") + outcomeText(o));
            if (o.kind == Outcome::Kind::Taken) ++taken;
            if (o.kind == Outcome::Kind::AlreadyThere) ++already;
            if (o.kind == Outcome::Kind::Refused) ++refused;
            // Not part of the printed totals; a failed store shows in its own line and in the exit
            // status.
            if (o.kind == Outcome::Kind::NotStored) status = 1;
        }
    }
    print(stdout,
          QStringLiteral("%1 reçu(s), %2 déjà là, %3 refusé(s).").arg(taken).arg(already).arg(refused));
    return status;
}

int importerMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The names the game gives itself, so that the data folder is the game's.
    QCoreApplication::setApplicationName(QStringLiteral("kalkora2"));
    // Both names must be set before writableLocation is called, because the application data
    // folder is built from them.
    QCoreApplication::setOrganizationName(QStringLiteral("kalkora"));
    // Everything after --importer is a file, even a name that starts with a dash.
    QStringList files = QCoreApplication::arguments();
    const qsizetype at = files.indexOf(QStringLiteral("--importer"));
    // With "kalkora --importer a.png -b.txt" the option is at index 1 and the two names after it
    // are kept. Without the option the list is empty and runImporter returns 2.
    files = at < 0 ? QStringList() : files.mid(at + 1);
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return runImporter(files, QDir(dir).filePath(QStringLiteral("kalkora.sqlite")));
}

} // namespace classroom
