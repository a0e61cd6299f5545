/*
 * Turns one line of scenario text into one action on a headless game. A line is split into words,
 * the first word picks the command, and the rest are checked before the harness is called.
 * Commands that set up the game fill config_ and are accepted only while h_ is empty; the first
 * command that needs a running game creates the harness from that configuration, and it then stays
 * for the life of the driver. Failures come back as false with a message in the error string,
 * which the caller must pass in empty.
 */
#include "driver.h"
#include "engine/text_field.h"

#include "accounts/system_gestion_compte.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdio>

// Splits on white space outside double quotes. Quotes are dropped and may sit inside a word, so
// a"b c"d becomes the single argument ab cd. There is no escape character, so an argument cannot
// contain a double quote.
QStringList Driver::split(const QString& line, QString* error) {
    QStringList out;
    QString cur;
    bool inQuotes = false, have = false;
    for (QChar ch : line) {
        if (ch == '"') {
            inQuotes = !inQuotes;
            // Marks an argument as begun even if no character follows, so a pair of quotes with
            // nothing between them still yields an empty argument.
            have = true;
        } else if (ch.isSpace() && !inQuotes) {
            // A run of several spaces adds nothing, because have is already false after the first
            // one.
            if (have) out << cur;
            cur.clear();
            have = false;
        } else {
            cur += ch;
            have = true;
        }
    }
    // Words collected so far are thrown away, so a half-read line is never carried out.
    if (inQuotes) {
        *error = QStringLiteral("unclosed double quote");
        return {};
    }
    if (have) out << cur;
    return out;
}

// Creates the game on first use and does nothing on later calls. The configuration is handed over
// here, which is why the setup commands are refused once h_ is set.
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

// Accepts coordinates or a node path and tries coordinates first: "120,-4.5" becomes the point
// (120, -4.5), while text that does not fit the pattern is looked up as a node and gives its
// centre. Coordinates are not checked against the screen size. The game must already be running,
// since h_ is used without a test.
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
    // Stops a scenario from pressing on something the player could not see.
    if (!c->visibleOnStage()) {
        *error = QStringLiteral("the node \"%1\" is not visible").arg(arg);
        return false;
    }
    *out = h_->centreOf(c);
    return true;
}

bool Driver::writeJson(const QString& target, const QJsonObject& o, QString* error) {
    // On standard output each document is compact and takes exactly one line, so a program reading
    // the pipe can parse line by line. The flush hands it over at once. Files get the indented
    // form instead.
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

bool Driver::run(const QString& rawLine, QString* error) {
    QString line = rawLine.trimmed();
    // Only a # at the start of the line makes a comment; later in a line it is ordinary text.
    if (line.isEmpty() || line.startsWith('#')) return true;
    QStringList a = split(line, error);
    // split gives an empty list when a quote is left open, and the error text it set then turns
    // this into a failure.
    if (a.isEmpty()) return error->isEmpty();
    const QString cmd = a.takeFirst();
    // Checks a minimum only, counted after the command name has been removed; optional arguments
    // are looked at by the commands themselves.
    auto need = [&](int n) {
        if (a.size() < n) {
            *error = QStringLiteral("%1 needs %2 argument(s)").arg(cmd).arg(n);
            return false;
        }
        return true;
    };
    auto notStarted = [&] {
        if (h_) {
            *error = QStringLiteral("%1 must come before the game starts").arg(cmd);
            return false;
        }
        return true;
    };

    if (cmd == QLatin1String("screen")) {
        if (!need(1) || !notStarted()) return false;
        static const QRegularExpression re(QStringLiteral("^([0-9]+)x([0-9]+)$"));
        auto m = re.match(a[0]);
        // A number too large for an int converts to 0, so it is turned away by the lower limit of
        // 100 as well.
        if (!m.hasMatch() || m.captured(1).toInt() < 100 || m.captured(2).toInt() < 100) {
            *error = QStringLiteral("screen wants WIDTHxHEIGHT, got \"%1\"").arg(a[0]);
            return false;
        }
        config_.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        return true;
    }
    if (cmd == QLatin1String("data")) {
        if (!need(1) || !notStarted()) return false;
        if (!QDir().mkpath(a[0])) {
            *error = QStringLiteral("cannot make the folder %1").arg(a[0]);
            return false;
        }
        // Stored as an absolute path, so a later change of working directory does not move the
        // data.
        config_.dataDir = QDir(a[0]).absolutePath();
        return true;
    }
    if (cmd == QLatin1String("seed")) {
        if (!need(1) || !notStarted()) return false;
        bool ok = false;
        config_.seed = a[0].toULongLong(&ok);
        if (!ok) *error = QStringLiteral("seed wants a whole number, got \"%1\"").arg(a[0]);
        return ok;
    }
    if (cmd == QLatin1String("today")) {
        if (!need(1) || !notStarted()) return false;
        QDate d = QDate::fromString(a[0], QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            *error = QStringLiteral("today wants dd/MM/yyyy, got \"%1\"").arg(a[0]);
            return false;
        }
        config_.today = d;
        return true;
    }
    // All the arguments are checked before anything is stored, so a rejected line leaves no
    // half-made account.
    if (cmd == QLatin1String("account")) {
        // account NOM PRENOM CLASSE IMAGE CODE [default] — before or after start.
        if (!need(5)) return false;
        bool ok = false;
        int image = a[3].toInt(&ok);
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
        std::unique_ptr<Harness> temp;
        Harness* h = h_.get();
        if (!h) {
            // Before start: write into the data folder the game will open.
            if (config_.dataDir.isEmpty()) {
                *error = QStringLiteral("account before start needs a data folder (data DIR)");
                return false;
            }
            // This store lives only inside the block, so it is destroyed before a later command
            // can start the game on the same folder.
            engine::KeyValueStore kv(QDir(config_.dataDir).filePath(QStringLiteral("kalkora.sqlite")));
            // The lowest libsodium cost limits are passed, which suits scenarios that create
            // accounts often.
            SystemGestionCompte sgc(kv, QStringLiteral("userList"), crypto_pwhash_OPSLIMIT_MIN,
                                    crypto_pwhash_MEMLIMIT_MIN);
            sgc.addUser(a[0], a[1], a[2], image, a[4]);
            if (makeDefault) {
                // The old default is removed before the new one is set. The names go through the
                // keyForm functions because the lookup is by key form, not by the text typed in
                // the scenario.
                sgc.deleteDefaultUser();
                sgc.setDefaultUserByName(SystemGestionCompte::keyFormNom(a[0]),
                                         SystemGestionCompte::keyFormPrenom(a[1]),
                                         SystemGestionCompte::keyFormClasse(a[2]));
            }
            if (!kv.isOpen()) {
                *error = QStringLiteral("the store could not be opened: %1").arg(kv.lastError());
                return false;
            }
            return true;
        }
        // With the game running, the account goes through the game's own manager rather than a
        // second store.
        auto& sgc = h->app().sgc();
        sgc.addUser(a[0], a[1], a[2], image, a[4]);
        if (makeDefault) {
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName(SystemGestionCompte::keyFormNom(a[0]),
                                     SystemGestionCompte::keyFormPrenom(a[1]),
                                     SystemGestionCompte::keyFormClasse(a[2]));
        }
        return true;
    }
    if (cmd == QLatin1String("start")) {
        if (!notStarted()) return false;
        return ensureStarted(error);
    }

    // Everything below needs a running game, so the first such command starts it without an
    // explicit start. Setup commands after this point are refused.
    if (!ensureStarted(error)) return false;

    if (cmd == QLatin1String("tap") || cmd == QLatin1String("touch") || cmd == QLatin1String("click") ||
        cmd == QLatin1String("press") || cmd == QLatin1String("release") || cmd == QLatin1String("move")) {
        if (!need(1)) return false;
        QPointF p;
        if (!point(a[0], &p, error)) return false;
        // tap and click share the harness's click, while touch takes its separate tap call.
        if (cmd == QLatin1String("tap") || cmd == QLatin1String("click")) {
            h_->clickAt(p);
        } else if (cmd == QLatin1String("touch")) {
            h_->tapAt(p);
        } else if (cmd == QLatin1String("press")) {
            // The pointer is brought to the spot first, so the press does not arrive from wherever
            // it was last left.
            h_->moveAt(p);
            h_->pressAt(p);
        } else if (cmd == QLatin1String("release")) {
            h_->releaseAt(p);
        } else {
            h_->moveAt(p);
        }
        return true;
    }
    if (cmd == QLatin1String("touches")) {
        // touches X1,Y1 X2,Y2 ...: the fingers go down in one touch event and up in the next.
        if (!need(1)) return false;
        // Every point is resolved before any finger goes down, so one bad argument leaves the game
        // untouched.
        QList<QPointF> points;
        for (const QString& arg : a) {
            QPointF p;
            if (!point(arg, &p, error)) return false;
            points << p;
        }
        h_->touchesAt(points);
        return true;
    }
    if (cmd == QLatin1String("drag")) {
        if (!need(2)) return false;
        QPointF to;
        if (!point(a[1], &to, error)) return false;
        // The source must be a node path, as drag takes it by name; the destination may also be
        // coordinates.
        if (!h_->find(a[0])) {
            *error = QStringLiteral("no node at path \"%1\"").arg(a[0]);
            return false;
        }
        h_->drag(a[0], to);
        return true;
    }
    if (cmd == QLatin1String("type")) {
        if (!need(2)) return false;
        // The remaining words are joined with single spaces, so wider gaps survive only inside
        // quotes.
        if (!h_->type(a[0], a.mid(1).join(' '))) {
            *error = QStringLiteral("no entry field at path \"%1\"").arg(a[0]);
            return false;
        }
        return true;
    }
    if (cmd == QLatin1String("key")) {
        if (!need(1)) return false;
        static const QMap<QString, int> keys = {{"Enter", Qt::Key_Return},
                                                {"Return", Qt::Key_Return},
                                                {"Backspace", Qt::Key_Backspace},
                                                {"Escape", Qt::Key_Escape}};
        if (a[0].size() == 1 && a[0][0].isDigit()) {
            // Qt numbers the digit keys in sequence, so "7" becomes Key_0 + 7, which is Key_7. The
            // character is passed along as the text of the key.
            h_->key(Qt::Key_0 + a[0][0].digitValue(), a[0]);
            return true;
        }
        if (!keys.contains(a[0])) {
            *error = QStringLiteral("unknown key \"%1\"").arg(a[0]);
            return false;
        }
        h_->key(keys[a[0]]);
        return true;
    }
    if (cmd == QLatin1String("wait")) {
        if (!need(1)) return false;
        bool ok = false;
        double s = a[0].toDouble(&ok);
        if (!ok || s < 0 || s > 3600) {
            *error = QStringLiteral("wait wants seconds from 0 to 3600, got \"%1\"").arg(a[0]);
            return false;
        }
        h_->advance(s);
        return true;
    }
    if (cmd == QLatin1String("shot")) {
        if (!need(1)) return false;
        if (!h_->screenshot(a[0])) {
            *error = QStringLiteral("cannot write the screenshot %1").arg(a[0]);
            return false;
        }
        return true;
    }
    if (cmd == QLatin1String("tree")) {
        if (!need(1)) return false;
        return writeJson(a[0], h_->tree(), error);
    }
    if (cmd == QLatin1String("dump")) {
        if (!need(1)) return false;
        return writeJson(a[0], h_->dump(), error);
    }
    if (cmd == QLatin1String("expect")) {
        // expect PATH visible|hidden|frame N|text "T"
        if (!need(2)) return false;
        auto* c = h_->find(a[0]);
        // Handled before the missing-node check because a node that does not exist satisfies it,
        // as does one that is not visible. By contrast, hidden needs the node to exist, so a
        // mistyped path fails there.
        if (a[1] == QLatin1String("absent")) {
            if (c && c->visibleOnStage()) {
                *error = QStringLiteral("\"%1\" is on display").arg(a[0]);
                return false;
            }
            return true;
        }
        if (!c) {
            *error = QStringLiteral("no node at path \"%1\"").arg(a[0]);
            return false;
        }
        const QString& what = a[1];
        if (what == QLatin1String("visible")) {
            if (!c->visibleOnStage()) {
                *error = QStringLiteral("\"%1\" is not visible").arg(a[0]);
                return false;
            }
        } else if (what == QLatin1String("hidden")) {
            if (c->visibleOnStage()) {
                *error = QStringLiteral("\"%1\" is visible").arg(a[0]);
                return false;
            }
        } else if (what == QLatin1String("frame")) {
            if (!need(3)) return false;
            if (c->currentFrame() != a[2].toInt()) {
                *error = QStringLiteral("\"%1\" shows frame %2, not %3")
                             .arg(a[0])
                             .arg(c->currentFrame())
                             .arg(a[2]);
                return false;
            }
        } else if (what == QLatin1String("text")) {
            if (!need(3)) return false;
            QString shown;
            // Fixed text and entry fields are separate classes, so each is tried in turn.
            if (auto* t = qobject_cast<engine::TextField*>(c))
                shown = t->text();
            else if (auto* e = qobject_cast<engine::EditField*>(c))
                shown = e->text();
            else {
                *error = QStringLiteral("\"%1\" is not a text").arg(a[0]);
                return false;
            }
            // The match is exact and uses one argument, so text with spaces must be quoted: text
            // "12 + 5".
            if (shown != a[2]) {
                *error = QStringLiteral("\"%1\" shows \"%2\", not \"%3\"").arg(a[0], shown, a[2]);
                return false;
            }
        } else {
            *error = QStringLiteral("unknown expectation \"%1\" (visible, hidden, absent, frame N, text T)")
                         .arg(what);
            return false;
        }
        return true;
    }
    *error = QStringLiteral("unknown command \"%1\"").arg(cmd);
    return false;
}
