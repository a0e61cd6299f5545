/*
 * Carries out a scenario language one text line at a time: each line is cut into words, its first
 * word is looked up in a table, and the handler found there acts on a headless game. Setup
 * commands only fill in the configuration, which is read once, when the game is created. Creation
 * happens at an explicit start or at the first command that needs a running game, and setup
 * commands are refused from then on. Each handler returns true, or false with a reason in the
 * error string.
 */
#include "driver.h"
#include "engine/text_field.h"

#include "accounts/system_gestion_compte.h"
#include "games/register_games.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdio>

// Cuts a line at white space outside double quotes. A quote only switches the mode and is dropped,
// so a"b c"d gives the single word ab cd. There is no escape, so a word cannot contain a double
// quote.
QStringList Driver::split(const QString& line, QString* error) {
    QStringList out;
    QString cur;
    bool inQuotes = false, have = false;
    for (QChar ch : line) {
        if (ch == '"') {
            inQuotes = !inQuotes;
            // Marks a word as begun even if nothing stands between the quotes, so "" yields an
            // empty argument instead of vanishing. That is how a scenario can expect an empty
            // text.
            have = true;
        } else if (ch.isSpace() && !inQuotes) {
            if (have) out << cur;
            cur.clear();
            have = false;
        } else {
            cur += ch;
            have = true;
        }
    }
    if (inQuotes) {
        *error = QStringLiteral("unclosed double quote");
        return {};
    }
    // The last word has no space after it to push it out, so it is added here.
    if (have) out << cur;
    return out;
}

// Creates the game on the first call and does nothing on later ones. The configuration is handed
// over at that moment, so changes to it afterwards would not go through this path again.
bool Driver::ensureStarted(QString* error) {
    if (h_) return true;
    h_ = std::make_unique<Harness>(config_);
    h_->start();
    if (!h_) {
        *error = QStringLiteral("the game could not start");
        return false;
    }
    return true;
}

// Turns an argument into a stage position. Two numbers joined by a comma, such as 120,-40, are
// taken as they are; everything else is treated as a node path and gives the node's centre. The
// game must already be running, because the path lookup uses it without a check.
bool Driver::point(const QString& arg, QPointF* out, QString* error) {
    static const QRegularExpression xy(QStringLiteral("^(-?[0-9.]+),(-?[0-9.]+)$"));
    auto m = xy.match(arg);
    if (m.hasMatch()) {
        *out = QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        return true;
    }
    auto* c = h_->find(arg);
    if (!c) {
        *error = QStringLiteral("no node at path \"%1\"").arg(arg);
        return false;
    }
    // A hidden node has no place a user could point at, so the command fails here instead of
    // sending input to that spot. Plain coordinates get no such check.
    if (!c->visibleOnStage()) {
        *error = QStringLiteral("the node \"%1\" is not visible").arg(arg);
        return false;
    }
    *out = h_->centreOf(c);
    return true;
}

bool Driver::writeJson(const QString& target, const QJsonObject& o, QString* error) {
    // A dash sends the JSON to standard output as one compact line. The newline ends the record
    // and the flush lets a program reading through a pipe have it at once. A real file gets the
    // indented form.
    if (target == QLatin1String("-")) {
        QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return true;
    }
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1: %2").arg(target, f.errorString());
        return false;
    }
    f.write(QJsonDocument(o).toJson(QJsonDocument::Indented));
    return true;
}

namespace {

// When a command may run: it sets up the game before it starts, it works on
// either side of the start, or it needs the game running (and starts it).
enum class When { BeforeStart, Either, Running };

// One row of the command table. Several names may share a handler, which then tells them apart by
// the command word in the call.
struct Command {
    const char* name;
    int arguments; // how many it needs at least
    When when;
    // All handlers need this one signature, since they are called through a member pointer.
    bool (Driver::*run)(const Driver::Call&, QString*);
};

// Every command of the scenario language, and what it needs.
const Command kCommands[] = {
    {"screen", 1, When::BeforeStart, &Driver::screen}, {"data", 1, When::BeforeStart, &Driver::data},
    {"seed", 1, When::BeforeStart, &Driver::seed},     {"today", 1, When::BeforeStart, &Driver::today},
    {"account", 5, When::Either, &Driver::account},    {"start", 0, When::BeforeStart, &Driver::start},
    {"tap", 1, When::Running, &Driver::pointer},       {"click", 1, When::Running, &Driver::pointer},
    {"touch", 1, When::Running, &Driver::pointer},     {"press", 1, When::Running, &Driver::pointer},
    {"release", 1, When::Running, &Driver::pointer},   {"move", 1, When::Running, &Driver::pointer},
    {"touches", 1, When::Running, &Driver::touches},   {"drag", 2, When::Running, &Driver::drag},
    {"type", 2, When::Running, &Driver::type},         {"key", 1, When::Running, &Driver::key},
    {"wait", 1, When::Running, &Driver::wait},         {"shot", 1, When::Running, &Driver::shot},
    {"tree", 1, When::Running, &Driver::tree},         {"dump", 1, When::Running, &Driver::dump},
    {"expect", 2, When::Running, &Driver::expect},
};

bool needs(const Driver::Call& c, int n, QString* error) {
    if (c.a.size() >= n) return true;
    *error = QStringLiteral("%1 needs %2 argument(s)").arg(c.cmd).arg(n);
    return false;
}

} // namespace

bool Driver::run(const QString& rawLine, QString* error) {
    QString line = rawLine.trimmed();
    // A # starts a comment only at the beginning of the line; further on it is part of an
    // argument.
    if (line.isEmpty() || line.startsWith('#')) return true;
    QStringList a = split(line, error);
    // A trimmed line that is not empty yields at least one word, so an empty list here means an
    // unclosed quote, and the reason already set makes the result false.
    if (a.isEmpty()) return error->isEmpty();
    Call call;
    call.cmd = a.takeFirst();
    call.a = a;
    const Command* found = nullptr;
    for (const Command& c : kCommands)
        if (call.cmd == QLatin1String(c.name)) found = &c;
    if (!found) {
        *error = QStringLiteral("unknown command \"%1\"").arg(call.cmd);
        return false;
    }
    if (found->when == When::Running && !ensureStarted(error)) return false;
    // Handlers index their arguments without checking up to the minimum in the table, so this test
    // has to come before the call. Arguments beyond the minimum are let through.
    if (!needs(call, found->arguments, error)) return false;
    // The start command is in this group too, so a second start, or one after a command that
    // started the game by itself, is an error.
    if (found->when == When::BeforeStart && h_) {
        *error = QStringLiteral("%1 must come before the game starts").arg(call.cmd);
        return false;
    }
    return (this->*found->run)(call, error);
}

bool Driver::screen(const Call& c, QString* error) {
    static const QRegularExpression re(QStringLiteral("^([0-9]+)x([0-9]+)$"));
    auto m = re.match(c.a[0]);
    // For 800x600 the captures are 800 and 600. A number too large for an int converts to 0, so
    // the lower limit of 100 turns it away as well.
    if (!m.hasMatch() || m.captured(1).toInt() < 100 || m.captured(2).toInt() < 100) {
        *error = QStringLiteral("screen wants WIDTHxHEIGHT, got \"%1\"").arg(c.a[0]);
        return false;
    }
    config_.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return true;
}

bool Driver::data(const Call& c, QString* error) {
    // mkpath also succeeds when the folder already exists, so a scenario can reuse one.
    if (!QDir().mkpath(c.a[0])) {
        *error = QStringLiteral("cannot make the folder %1").arg(c.a[0]);
        return false;
    }
    // Stored as an absolute path, so it keeps its meaning if the working directory changes later.
    config_.dataDir = QDir(c.a[0]).absolutePath();
    return true;
}

bool Driver::seed(const Call& c, QString* error) {
    bool ok = false;
    config_.seed = c.a[0].toULongLong(&ok);
    if (!ok) *error = QStringLiteral("seed wants a whole number, got \"%1\"").arg(c.a[0]);
    return ok;
}

bool Driver::today(const Call& c, QString* error) {
    QDate d = QDate::fromString(c.a[0], QStringLiteral("dd/MM/yyyy"));
    // Dates that do not exist, such as 31/02/2024, are refused here along with badly formed ones.
    if (!d.isValid()) {
        *error = QStringLiteral("today wants dd/MM/yyyy, got \"%1\"").arg(c.a[0]);
        return false;
    }
    config_.today = d;
    return true;
}

// account NOM PRENOM CLASSE IMAGE CODE [default] — before or after start.
bool Driver::account(const Call& c, QString* error) {
    const QStringList& a = c.a;
    bool ok = false;
    int image = a[3].toInt(&ok);
    // The code is checked and passed on as text, so leading zeros count: 0042 is four digits and
    // stays so.
    static const QRegularExpression code(QStringLiteral("^[0-9]{4,8}$"));
    if (!ok || image < 1 || image > 48) {
        *error = QStringLiteral("the picture must be 1 to 48, got \"%1\"").arg(a[3]);
        return false;
    }
    if (!code.match(a[4]).hasMatch()) {
        *error = QStringLiteral("the code must be 4 to 8 digits");
        return false;
    }
    bool makeDefault = a.size() > 5 && a[5] == QLatin1String("default");
    if (a.size() > 5 && !makeDefault) {
        *error = QStringLiteral("unknown account option \"%1\"").arg(a[5]);
        return false;
    }
    // Shared by both cases below, so an account is made by the same steps before and after the
    // start. The user is added first, then the old default is removed, and the new one is set
    // through the key forms of the three names, not the raw arguments.
    auto add = [&](SystemGestionCompte& sgc) {
        sgc.addUser(a[0], a[1], a[2], image, a[4]);
        if (!makeDefault) return;
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName(SystemGestionCompte::keyFormNom(a[0]),
                                 SystemGestionCompte::keyFormPrenom(a[1]),
                                 SystemGestionCompte::keyFormClasse(a[2]));
    };
    // A running game gets the account through its own account system; only without one is the
    // store opened directly.
    if (h_) {
        add(h_->app().sgc());
        return true;
    }
    // Before start: write into the data folder the game will open.
    if (config_.dataDir.isEmpty()) {
        *error = QStringLiteral("account before start needs a data folder (data DIR)");
        return false;
    }
    engine::KeyValueStore kv(QDir(config_.dataDir).filePath(QStringLiteral("kalkora.sqlite")));
    // The two limits are libsodium's lowest cost settings for password hashing, which keep account
    // setup quick.
    SystemGestionCompte sgc(kv, QStringLiteral("userList"), crypto_pwhash_OPSLIMIT_MIN,
                            crypto_pwhash_MEMLIMIT_MIN);
    addGameModes(sgc);
    add(sgc);
    if (!kv.isOpen()) {
        *error = QStringLiteral("the store could not be opened: %1").arg(kv.lastError());
        return false;
    }
    return true;
}

bool Driver::start(const Call&, QString* error) {
    return ensureStarted(error);
}

// tap and click: a mouse click; touch: a finger; press, release, move: one half of a gesture.
bool Driver::pointer(const Call& c, QString* error) {
    QPointF p;
    if (!point(c.a[0], &p, error)) return false;
    if (c.cmd == QLatin1String("tap") || c.cmd == QLatin1String("click")) {
        h_->clickAt(p);
    } else if (c.cmd == QLatin1String("touch")) {
        // Mind the names: the harness's tapAt serves the touch command, while the tap command goes
        // to clickAt.
        h_->tapAt(p);
    } else if (c.cmd == QLatin1String("press")) {
        // The pointer is moved to the spot first, so the press does not arrive from wherever it
        // was last.
        h_->moveAt(p);
        h_->pressAt(p);
    } else if (c.cmd == QLatin1String("release")) {
        h_->releaseAt(p);
    } else {
        h_->moveAt(p);
    }
    return true;
}

// touches X1,Y1 X2,Y2 ...: the fingers go down in one touch event and up in the next.
bool Driver::touches(const Call& c, QString* error) {
    // All positions are worked out before anything is sent, so one bad argument means no finger
    // goes down.
    QList<QPointF> points;
    for (const QString& arg : c.a) {
        QPointF p;
        if (!point(arg, &p, error)) return false;
        points << p;
    }
    h_->touchesAt(points);
    return true;
}

bool Driver::drag(const Call& c, QString* error) {
    QPointF to;
    // The end may be coordinates or a visible node, but the start must be a node path, as the
    // harness is given the path itself.
    if (!point(c.a[1], &to, error)) return false;
    if (!h_->find(c.a[0])) {
        *error = QStringLiteral("no node at path \"%1\"").arg(c.a[0]);
        return false;
    }
    h_->drag(c.a[0], to);
    return true;
}

bool Driver::type(const Call& c, QString* error) {
    // The words after the path are joined again with single spaces, so Jean Paul needs no quotes.
    // Wider gaps survive only inside quotes.
    if (!h_->type(c.a[0], c.a.mid(1).join(' '))) {
        *error = QStringLiteral("no entry field at path \"%1\"").arg(c.a[0]);
        return false;
    }
    return true;
}

bool Driver::key(const Call& c, QString* error) {
    static const QMap<QString, int> keys = {{"Enter", Qt::Key_Return},
                                            {"Return", Qt::Key_Return},
                                            {"Backspace", Qt::Key_Backspace},
                                            {"Escape", Qt::Key_Escape}};
    const QString& k = c.a[0];
    if (k.size() == 1 && k[0].isDigit()) {
        // Qt numbers its digit keys in sequence, so 7 becomes Key_0 + 7, which is Key_7. The
        // character goes along as the key's text.
        h_->key(Qt::Key_0 + k[0].digitValue(), k);
        return true;
    }
    if (!keys.contains(k)) {
        *error = QStringLiteral("unknown key \"%1\"").arg(k);
        return false;
    }
    h_->key(keys[k]);
    return true;
}

bool Driver::wait(const Call& c, QString* error) {
    bool ok = false;
    double s = c.a[0].toDouble(&ok);
    // The bounds are inclusive, so 0 is accepted.
    if (!ok || s < 0 || s > 3600) {
        *error = QStringLiteral("wait wants seconds from 0 to 3600, got \"%1\"").arg(c.a[0]);
        return false;
    }
    h_->advance(s);
    return true;
}

bool Driver::shot(const Call& c, QString* error) {
    if (!h_->screenshot(c.a[0])) {
        *error = QStringLiteral("cannot write the screenshot %1").arg(c.a[0]);
        return false;
    }
    return true;
}

bool Driver::tree(const Call& c, QString* error) {
    return writeJson(c.a[0], h_->tree(), error);
}

bool Driver::dump(const Call& c, QString* error) {
    return writeJson(c.a[0], h_->dump(), error);
}

// expect PATH visible|hidden|absent|frame N|text "T"
bool Driver::expect(const Call& c, QString* error) {
    const QString& path = c.a[0];
    const QString& what = c.a[1];
    auto* node = h_->find(path);
    // Handled before the missing node check, because here a missing node is a success. A node that
    // exists but is not visible passes too, whereas hidden demands that the node exists.
    if (what == QLatin1String("absent")) {
        if (node && node->visibleOnStage()) {
            *error = QStringLiteral("\"%1\" is on display").arg(path);
            return false;
        }
        return true;
    }
    if (!node) {
        *error = QStringLiteral("no node at path \"%1\"").arg(path);
        return false;
    }
    if (what == QLatin1String("visible")) {
        if (!node->visibleOnStage()) {
            *error = QStringLiteral("\"%1\" is not visible").arg(path);
            return false;
        }
    } else if (what == QLatin1String("hidden")) {
        if (node->visibleOnStage()) {
            *error = QStringLiteral("\"%1\" is visible").arg(path);
            return false;
        }
    } else if (what == QLatin1String("frame")) {
        // The table asks for only two arguments, since visible, hidden and absent take no value;
        // frame and text check for their third one themselves.
        if (!needs(c, 3, error)) return false;
        if (node->currentFrame() != c.a[2].toInt()) {
            *error = QStringLiteral("\"%1\" shows frame %2, not %3")
                         .arg(path)
                         .arg(node->currentFrame())
                         .arg(c.a[2]);
            return false;
        }
    } else if (what == QLatin1String("text")) {
        if (!needs(c, 3, error)) return false;
        QString shown;
        // Display texts and entry fields are separate types, so each is tried in turn.
        if (auto* t = qobject_cast<engine::TextField*>(node))
            shown = t->text();
        else if (auto* e = qobject_cast<engine::EditField*>(node))
            shown = e->text();
        else {
            *error = QStringLiteral("\"%1\" is not a text").arg(path);
            return false;
        }
        // The match is exact, including case. Only the third argument is compared, so unlike with
        // type, an expected text with spaces must be quoted.
        if (shown != c.a[2]) {
            *error = QStringLiteral("\"%1\" shows \"%2\", not \"%3\"").arg(path, shown, c.a[2]);
            return false;
        }
    } else {
        *error =
            QStringLiteral("unknown expectation \"%1\" (visible, hidden, absent, frame N, text T)").arg(what);
        return false;
    }
    return true;
}
