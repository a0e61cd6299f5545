/*
 * Runs the teacher's page: a code gate, then a table of pupils and games, then one pupil's
 * results, with import, export, camera and deletion. `step_` tells which view stands; each show
 * function clears the old view and builds its own under `page`. Files, pasted text, images and
 * camera codes are offered to `store_`, and their outcomes end in receive(), which reports them
 * and redraws the table. `rows_` is the sorted copy of the store that taps index into. open() has
 * to come first, because `page` is null until then, and close() takes everything down again.
 */
#include "classroom/class_page.h"

#include "accounts/system_gestion_compte.h"

#include "accounts/login_assets.h"
#include "accounts/session.h"
#include "classroom/camera_feed.h"
#include "classroom/class_csv.h"
#include "classroom/code_scanner.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/air_scroll.h"
#include "shell/app.h"
#include "ui/common.h"
#include "ui/game_info.h"
#include "ui/page_parts.h"
#include "ui/palette.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>

using engine::Clip;
using engine::TextField;
namespace palette = assets::palette;

namespace classroom {

namespace {

// The page is drawn in these units and scaled to the screen like the pupil's pages; every
// text is at least kSmallPx units, 18 pixels or more on a 768-pixel-high screen.
struct PageLook {
    double w = 1060, h = 800, margin = 28;
    double smallPx = 21, textPx = 23, titlePx = 36;
    double rowH = 58, headH = 40;
    double nameW = 178, countW = 54, bestW = 70, dateW = 66, gradeW = 84;
    // Counted from the middle of the page, y growing downwards: the page spans -400 to 400, and
    // the table's list runs from -100 to 360.
    double listTop = -100, listBottom = 360;
    double buttonH = 54;
};
const PageLook kLook;

// Three games fill the table's width; more share it, their cells cut to fit.
double gameScale(size_t games) {
    // A game's four columns add up to 274 units, so three games take 822 and, with the name column
    // of 178, fill the 1000 units between the margins. With four games the factor is 0.75: each
    // takes 205.5, which makes 822 again.
    return games > 3 ? 3.0 / double(games) : 1.0;
}
double gameW(size_t games) {
    return (kLook.countW + kLook.bestW + kLook.dateW + kLook.gradeW) * gameScale(games);
}
double left() {
    return -kLook.w / 2 + 30;
}

// A text cut with an ellipsis to `width` at its own size: a long name never spills over
// the next cell nor shrinks below the page's smallest text.
void setCut(TextField* t, const QString& value, double width) {
    // Measures with the field's own font, so size and weight must be set before the cut. Only the
    // cut text stays in the field.
    const QFontMetricsF m(t->font());
    t->setText(m.elidedText(value, Qt::ElideRight, width));
}

QString shortDate(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM")) : QString();
}

} // namespace

ClassPage::ClassPage(App& app)
    : app_(app), store_(app.store()), keypad_(app), scroll_(std::make_unique<AIRScroll>(app)) {
    // libsodium's smallest cost limits, used only when the options ask for cheap passwords.
    if (app.options().lowCostPasswords)
        store_.setDigestCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    // The dialogs and the clipboard are reached through functions held as members. A cancelled
    // dialog gives an empty list or path, on which importFiles() and the export button do nothing.
    chooseFiles = [] {
        return QFileDialog::getOpenFileNames(
            nullptr, QStringLiteral("Images des codes"),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            QStringLiteral("Images et textes (*.png *.jpg *.jpeg *.txt)"));
    };
    chooseExportFile = [] {
        return QFileDialog::getSaveFileName(
            nullptr, QStringLiteral("Exporter la classe"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                QStringLiteral("/classe.csv"),
            QStringLiteral("CSV (*.csv)"));
    };
    clipboardText = [] {
        return QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
    };
}

ClassPage::~ClassPage() {
    release();
}

void ClassPage::release() {
    // Covers the page's, the view's and the confirmation's connections. The lists are emptied as
    // well, so the destructor may call this again after close().
    for (auto* list : {&conns_, &viewConns_, &confirmConns_}) {
        for (auto& c : *list)
            disconnect(c);
        list->clear();
    }
}

Clip* ClassPage::button(const QString& name, const QString& label, double w, const QColor& fill,
                        const QColor& text, std::function<void()> onTap) {
    // Only for buttons that belong to a view: the connection goes into viewConns_, which
    // clearView() cuts. `confirming_` is read at the moment of the tap, not when the button is
    // made.
    Clip* b = assets::pillButton(name, label, w, kLook.buttonH, fill, text, kLook.smallPx);
    viewConns_.push_back(connect(b, &Clip::clicked, this, [this, onTap](const engine::PointerEvent&) {
        // Nothing under the confirmation takes a press.
        if (!confirming_) onTap();
    }));
    return b;
}

// ------------------------------------------------------------------ opening and the code

double ClassPage::codeWait(double now) {
    // The wait depends on the stored number of failures, the time left on when the last one
    // happened. If the wait were 30 and the last failure at 100, asking at 110 would give 20, and
    // from 130 on 0.
    const double wait = Session::waitAfterFailures(store_.failures());
    if (wait <= 0) return 0;
    // A count carried over from an earlier run starts its wait at the first asking.
    if (lastFailureAt_ < 0) lastFailureAt_ = now;
    return std::max(0.0, lastFailureAt_ + wait - now);
}

void ClassPage::open() {
    if (page) return;
    // close() answers this with rebuildMenu(); the two belong together.
    app_.leaveMenu();
    build();
    showGate(store_.hasCode() ? Step::EnterCode : Step::ChooseCode);
}

void ClassPage::build() {
    auto* p = new Clip(QStringLiteral("maClasse"));
    assets::pages::addPageCard(p, kLook.w, kLook.h);
    Clip* titre = assets::text(QStringLiteral("titre"), QStringLiteral("Ma classe"), kLook.titlePx, true,
                               palette::highlight, TextField::Anchor::Left, assets::TextStyle::Line);
    titre->setPos(left() + 10, -kLook.h / 2 + 52);
    p->addChild(titre);
    Clip* quit = assets::pages::pageCloseButton(QStringLiteral("btQuitter"));
    quit->setPos(kLook.w / 2 - 56, -kLook.h / 2 + 52);
    p->addChild(quit);
    // Kept in conns_ and not in viewConns_, because this button must go on working when one view
    // replaces another.
    conns_.push_back(connect(quit, &Clip::clicked, this, [this](const engine::PointerEvent&) {
        if (!confirming_) close();
    }));
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The smaller ratio wins, so that the page and its margins fit both ways. On a scene of 1366
    // by 768 the height decides: 768 / 856 is about 0.897, and the smallest text of 21 units comes
    // out at about 18.8 pixels.
    p->setScaleXY(std::min(H / (kLook.h + 2 * kLook.margin), W / (kLook.w + 2 * kLook.margin)));
    p->setPos(W / 2, H / 2);
    app_.root()->addChild(p);
    page = p;
    // close() takes back these three settings; a new one added here needs its counterpart there.
    app_.stage().setAcceptDrops(true);
    app_.stage().viewport()->setAcceptDrops(true);
    app_.stage().viewport()->installEventFilter(this);
}

bool ClassPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != app_.stage().viewport()) return false;
    const auto t = event->type();
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop) return false;
    // One cast serves the three types let through above: Qt derives the drag-enter event from the
    // drag-move event, and that one from QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList files;
    // Only local files count. A web link dragged from a browser leaves the list empty, and the
    // drag is refused.
    for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    // Only the class table takes files: not the code, not under a confirmation.
    const bool takes = step_ == Step::Class && !confirming_ && !files.isEmpty();
    // A refused drag is consumed all the same: returning true keeps the stage from handling it.
    if (!takes) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    // Entering and moving only answer whether the files would be taken; the import itself waits
    // for the drop.
    if (t == QEvent::Drop) importFiles(files);
    return true;
}

void ClassPage::clearView() {
    // The camera view, the scrolling and the keypad work on clips inside the view, so they are let
    // go before the view is destroyed. The preview in particular is a child of `view_`, and
    // `preview_` would be left pointing at a destroyed clip.
    closeCameraView();
    scroll_->removeAIRScroll();
    keypad_.deleteListenersClavierMDP(nullptr);
    for (auto& c : viewConns_)
        disconnect(c);
    viewConns_.clear();
    if (view_) view_->destroy();
    view_ = nullptr;
    // The status line was part of the destroyed view. say() tests this pointer and stays silent
    // until showClass() makes a new one.
    status_ = nullptr;
}

void ClassPage::showGate(Step step) {
    // The three gate steps share one layout and differ in the sentence shown. Each call builds the
    // view anew, with an empty code field and an empty error line.
    clearView();
    step_ = step;
    auto* v = new Clip(QStringLiteral("code"));
    page->addChild(v);
    view_ = v;
    const QString ask = step == Step::ChooseCode
                            ? QStringLiteral("Choisis un code d'enseignant de 4 à 8 chiffres.")
                        : step == Step::ConfirmCode ? QStringLiteral("Tape ce code une seconde fois.")
                                                    : QStringLiteral("Tape ton code d'enseignant.");
    TextField* consigne = assets::text(QStringLiteral("consigne"), ask, kLook.textPx, false, palette::primary,
                                       TextField::Anchor::Center, assets::TextStyle::Line);
    consigne->setPos(0, -kLook.h / 2 + 130);
    v->addChild(consigne);
    TextField* mdp = assets::text(QStringLiteral("mdp"), assets::kPlaceholderMdp, kLook.textPx, true,
                                  palette::secondary, TextField::Anchor::Center, assets::TextStyle::Line);
    mdp->setPos(0, -kLook.h / 2 + 180);
    v->addChild(mdp);
    TextField* erreur = assets::text(QStringLiteral("erreur"), QString(), kLook.smallPx, false,
                                     palette::wrongText, TextField::Anchor::Center, assets::TextStyle::Line);
    erreur->setPos(0, kLook.h / 2 - 40);
    v->addChild(erreur);
    Clip* clavier = assets::makeClavierMDP();
    clavier->setName(QStringLiteral("clavier"));
    v->addChild(clavier);
    const QRectF b = clavier->localBounds();
    // The keypad is fitted to a height of 470 units but never enlarged more than 1.6 times: a
    // height of 400 gives 1.175, a height of 200 would give 2.35 and is held at 1.6. The floor of
    // 1 avoids a division by zero on empty bounds.
    const double scale = std::min(1.6, 470 / std::max(1.0, b.height()));
    clavier->setScaleXY(scale);
    // Brings the middle of the keypad to (0, 60). Its bounds are in unscaled units, hence the
    // multiplication.
    clavier->setPos(-b.center().x() * scale, 60 - b.center().y() * scale);
    keypad_.initClavierMDP(clavier, mdp);
    keypad_.resetField(assets::kPlaceholderMdp);
    keypad_.setKeysEnabled(true);
    viewConns_.push_back(connect(engine::need(clavier, QStringLiteral("toucheOK")), &Clip::pressed, this,
                                 [this](const engine::PointerEvent&) { onCodeOk(); }));
    // A wait still due from earlier wrong codes goes on when the page is opened again. Choosing a
    // new code has no such wait.
    if (step == Step::EnterCode) {
        const double wait = codeWait(app_.clock().now());
        if (wait > 0) keypad_.startWait(wait);
    }
}

void ClassPage::onCodeOk() {
    if (!view_ || keypad_.waiting() || !keypad_.readyToConfirm()) return;
    const QString code = keypad_.typedPassword();
    // This field belongs to the view standing now. showGate() destroys that view, so the cases
    // that call it must look the field up again before writing a message.
    auto* erreur = view_->childAs<TextField>(QStringLiteral("erreur"));
    switch (step_) {
    case Step::ChooseCode:
        firstCode_ = code;
        showGate(Step::ConfirmCode);
        return;
    case Step::ConfirmCode: {
        const QString first = firstCode_;
        firstCode_.fill(QLatin1Char('0'));
        firstCode_.clear();
        if (code != first) {
            // After a mismatch neither entry is kept and the choice starts over. The message is
            // set after showGate(), which would otherwise replace the field that holds it.
            showGate(Step::ChooseCode);
            if (auto* e = view_->childAs<TextField>(QStringLiteral("erreur")))
                e->setText(QStringLiteral("Les deux codes ne sont pas les mêmes : recommence."));
            return;
        }
        // The class opens only once the store has accepted the code; a refusal leads back to the
        // first step.
        if (!store_.setCode(code)) {
            showGate(Step::ChooseCode);
            if (auto* e = view_->childAs<TextField>(QStringLiteral("erreur")))
                e->setText(QStringLiteral("Le code n'a pas pu être enregistré : réessaie."));
            return;
        }
        showClass();
        return;
    }
    case Step::EnterCode: {
        if (codeWait(app_.clock().now()) > 0) return;
        if (store_.checkCode(code)) {
            // The count is written only when there is one to clear. The negative time means that
            // no failure is known in this run, which is how codeWait() reads it.
            if (store_.failures() > 0) store_.setFailures(0);
            lastFailureAt_ = -1;
            showClass();
            return;
        }
        const int failures = store_.failures() + 1;
        // Kept on disk, so that closing the game does not wipe the wait out.
        store_.setFailures(failures);
        // codeWait() measures from here, so every wrong code starts its wait afresh.
        lastFailureAt_ = app_.clock().now();
        keypad_.resetField(assets::kPlaceholderMdp);
        if (erreur) erreur->setText(QStringLiteral("Ce n'est pas le bon code."));
        // Uses the count worked out above instead of reading it back, so the keypad waits even if
        // the store did not keep the new number.
        const double wait = Session::waitAfterFailures(failures);
        if (wait > 0) keypad_.startWait(wait);
        return;
    }
    default:
        return;
    }
}

void ClassPage::close() {
    if (!page) return;
    // Goes from the inside out: confirmation, view, scanner, drop handling, connections, and the
    // page clip last, because the views and the confirmation are its children. With `page` null
    // again, open() can build a new one.
    closeConfirm();
    clearView();
    if (scanner_) scanner_.reset();
    app_.stage().viewport()->removeEventFilter(this);
    app_.stage().setAcceptDrops(false);
    app_.stage().viewport()->setAcceptDrops(false);
    release();
    page->destroy();
    page = nullptr;
    step_ = Step::Closed;
    app_.rebuildMenu();
}

// ------------------------------------------------------------------ the class table

void ClassPage::showClass() {
    clearView();
    step_ = Step::Class;
    // No pupil is chosen while the table stands; askRemovePupil() does nothing on this value.
    pupil_ = -1;
    auto* v = new Clip(QStringLiteral("classe"));
    page->addChild(v);
    view_ = v;

    const double top = -kLook.h / 2 + 110;
    double x = left();
    // Laid out from the left with gaps of 14. The five widths add up to 810, so the row ends after
    // 866 of the 1000 units; a further button has to fit in the rest.
    const struct {
        const char* name;
        const char* label;
        double w;
        std::function<void()> tap;
    } buttons[] = {
        {"btImages", "Images", 150, [this] { importFiles(chooseFiles()); }},
        {"btColler", "Coller", 140, [this] { importText(clipboardText()); }},
        {"btCamera", "Caméra", 150, [this] { startCamera(); }},
        {"btExporter", "Exporter", 160,
         [this] {
             const QString path = chooseExportFile();
             if (!path.isEmpty()) exportTo(path);
         }},
        {"btVider", "Vider la classe", 210, [this] { askClear(); }},
    };
    for (const auto& b : buttons) {
        const bool danger = QLatin1String(b.name) == QLatin1String("btVider");
        Clip* c = button(QString::fromLatin1(b.name), QString::fromUtf8(b.label), b.w,
                         danger ? palette::card : palette::idle,
                         danger ? palette::wrongText : palette::primary, b.tap);
        c->setPos(x, top);
        v->addChild(c);
        x += b.w + 14;
    }
    TextField* status = assets::text(QStringLiteral("recu"), QString(), kLook.smallPx, false,
                                     palette::secondary, TextField::Anchor::Left, assets::TextStyle::Line);
    // Each showClass() starts with an empty status line, so a message has to be said after it, not
    // before.
    status->setPos(left(), top + kLook.buttonH + 26);
    v->addChild(status);
    status_ = status;

    // Headings: the pupil, then each game with its four columns; a tap sorts on it.
    const double headY = kLook.listTop - kLook.headH - 38;
    auto heading = [&](const QString& name, const QString& text, double hx, double w, SortKey::Column col,
                       int mode) {
        auto* h = new Clip(name);
        // Finger-sized: the heading takes in the game's title above it.
        const QRectF area(0, -kLook.headH / 2 - 22, w, kLook.headH + 24);
        h->addRect(area, Qt::transparent);
        // The name column belongs to no game, so the mode passed for it is not compared. For the
        // other columns both must match, or the arrow would show under every game.
        const bool active = sort_.column == col && (col == SortKey::Column::Name || sort_.mode == mode);
        const QString arrow =
            active ? (sort_.descending ? QStringLiteral(" ▼") : QStringLiteral(" ▲")) : QString();
        TextField* t = assets::text(QStringLiteral("label"), QString(), kLook.smallPx, true,
                                    active ? palette::highlight : palette::secondary, TextField::Anchor::Left,
                                    assets::TextStyle::Line);
        setCut(t, text + arrow, w - 4);
        h->addChild(t);
        h->setHitArea(area);
        h->setButtonMode(true);
        h->setMouseChildren(false);
        h->setPos(hx, headY + 34);
        viewConns_.push_back(connect(h, &Clip::clicked, this, [this, col, mode](const engine::PointerEvent&) {
            if (!confirming_) sortBy(col, mode);
        }));
        v->addChild(h);
    };
    heading(QStringLiteral("triNom"), QStringLiteral("Élève"), left(), kLook.nameW, SortKey::Column::Name, 1);
    const std::vector<const ScoreGame*> games = app_.scoreGames();
    const double s = gameScale(games.size());
    for (int g = 0; g < int(games.size()); ++g) {
        const ScoreGame& sg = *games[g];
        // With three games the blocks start at -322, -48 and 226. refresh() places its cells by
        // the same formula, so a change here must be made there too, or cells and headings drift
        // apart.
        const double gx = left() + kLook.nameW + g * gameW(games.size());
        TextField* game = assets::text(QStringLiteral("jeu%1").arg(g + 1), sg.record.name, kLook.smallPx,
                                       true, sg.colour, TextField::Anchor::Left, assets::TextStyle::Line);
        game->setPos(gx, headY);
        v->addChild(game);
        const struct {
            const char* name;
            const char* text;
            double w;
            SortKey::Column col;
        } cols[] = {{"Nb", "Nb", kLook.countW * s, SortKey::Column::Count},
                    {"Meilleur", "Max", kLook.bestW * s, SortKey::Column::Best},
                    {"Date", "Date", kLook.dateW * s, SortKey::Column::LastDate},
                    {"Note", "Note", kLook.gradeW * s, SortKey::Column::LastGrade}};
        double cx = gx;
        for (const auto& c : cols) {
            heading(QStringLiteral("tri%1_%2").arg(QLatin1String(c.name)).arg(g + 1),
                    QString::fromUtf8(c.text), cx, c.w, c.col, sg.number);
            cx += c.w;
        }
    }
    auto* list = new Clip(QStringLiteral("liste"));
    list->setPos(0, kLook.listTop);
    v->addChild(list);
    // The list is still empty here; refresh() fills it and attaches the scrolling.
    refresh();
}

void ClassPage::refresh() {
    // receive() calls this whatever the step, so outside the table it does nothing. The next
    // showClass() reads the store anyway.
    if (step_ != Step::Class || !view_) return;
    // Detached before the rows are destroyed, and attached again at the end only if there are rows
    // to scroll.
    scroll_->removeAIRScroll();
    Clip* list = view_->child(QStringLiteral("liste"));
    if (!list) return;
    for (Clip* c : list->childClips())
        c->destroy();
    // Puts the list back at its starting height, so the rebuilt table shows its first row.
    list->setPos(0, kLook.listTop);
    const QList<ClassResult> results = store_.results();
    rows_ = pupilRows(results);
    sortRows(rows_, sort_);
    if (rows_.isEmpty()) {
        TextField* empty = assets::text(QStringLiteral("vide"), QString(), kLook.textPx, false,
                                        palette::secondary, TextField::Anchor::Left, assets::TextStyle::Line);
        empty->setMultiline(true, kLook.w - 80);
        empty->setText(
            QStringLiteral("Aucun résultat pour l'instant. Montre les codes QR des élèves à la caméra, "
                           "choisis des images, ou colle les lignes lues par un téléphone."));
        empty->setPos(left(), 20);
        list->addChild(empty);
        return;
    }
    const std::vector<const ScoreGame*> games = app_.scoreGames();
    const double s = gameScale(games.size());
    for (int i = 0; i < rows_.size(); ++i) {
        const PupilRow& r = rows_.at(i);
        auto* row = new Clip(QStringLiteral("eleve_%1").arg(i));
        row->addRoundedRect(QRectF(left() - 10, 0, kLook.w - 40, kLook.rowH - 4), 10,
                            i % 2 ? assets::withAlpha(palette::card, 0.6)
                                  : assets::withAlpha(palette::idle, 0.35));
        TextField* name = assets::text(QStringLiteral("nom"), QString(), kLook.smallPx, true,
                                       palette::primary, TextField::Anchor::Left, assets::TextStyle::Line);
        setCut(name,
               SystemGestionCompte::displayName(r.nom) + QLatin1Char(' ') +
                   SystemGestionCompte::displayName(r.prenom),
               kLook.nameW - 8);
        name->setPos(left(), kLook.rowH / 2 - 2);
        row->addChild(name);
        for (int g = 0; g < int(games.size()); ++g) {
            // A pupil without results in this game gets a dash for the count and an empty best
            // score, which keeps "never played" apart from a best score of 0.
            const GameColumn c = r.game(games[g]->number);
            double cx = left() + kLook.nameW + g * gameW(games.size());
            const QString cells[] = {c.count ? QString::number(c.count) : QStringLiteral("–"),
                                     c.count ? qr::numberText(c.best) : QString(), shortDate(c.lastDate),
                                     c.lastGrade};
            const double widths[] = {kLook.countW * s, kLook.bestW * s, kLook.dateW * s, kLook.gradeW * s};
            // The second cell, the best score, is the bold one in the main colour.
            for (int k = 0; k < 4; ++k) {
                TextField* t =
                    assets::text(QStringLiteral("c%1_%2").arg(g + 1).arg(k + 1), QString(), kLook.smallPx,
                                 k == 1, k == 1 ? palette::primary : palette::secondary,
                                 TextField::Anchor::Left, assets::TextStyle::Line);
                setCut(t, cells[k], widths[k] - 6);
                t->setPos(cx, kLook.rowH / 2 - 2);
                row->addChild(t);
                cx += widths[k];
            }
        }
        row->setY(i * kLook.rowH);
        row->setMouseChildren(false);
        row->setButtonMode(true);
        // Only the index is kept. It fits `rows_` because rows and clips are made in the same
        // pass, so code that reorders `rows_` must also rebuild the view.
        viewConns_.push_back(connect(row, &Clip::clicked, this, [this, i](const engine::PointerEvent&) {
            if (!confirming_) openPupil(i);
        }));
        list->addChild(row);
    }
    // The window is 460 units high and rows are 58 apart, so a little under eight show at once.
    scroll_->addAIRScroll(list,
                          QRectF(left() - 12, kLook.listTop, kLook.w - 36, kLook.listBottom - kLook.listTop));
}

void ClassPage::sortBy(SortKey::Column column, int mode) {
    // Worked out before `sort_` is overwritten. The same column under another game counts as a new
    // heading: going from one game's "Max" to another's starts with the best first again, while a
    // first tap on the names sorts them upwards.
    const bool same = sort_.column == column && (column == SortKey::Column::Name || sort_.mode == mode);
    // A second tap on the same heading turns the order round; a first one on a score puts the best first.
    sort_.descending = same ? !sort_.descending : column != SortKey::Column::Name;
    sort_.column = column;
    sort_.mode = mode;
    // The whole view is rebuilt, not just the list, because the arrow and the highlight are in the
    // headings.
    if (step_ == Step::Class) showClass();
}

void ClassPage::say(const QString& line, const QColor& colour) {
    // Only the class table has a status line; in the other views the message is dropped.
    if (!status_) return;
    status_->setColor(colour);
    setCut(status_, line, kLook.w - 70);
}

void ClassPage::receive(const QList<Outcome>& outcomes) {
    int taken = 0, already = 0, refused = 0, lost = 0;
    QString last;
    for (const Outcome& o : outcomes) {
        switch (o.kind) {
        case Outcome::Kind::Taken:
            ++taken;
            last = QStringLiteral("Reçu : ") + o.text;
            break;
        case Outcome::Kind::AlreadyThere:
            ++already;
            break;
        case Outcome::Kind::Refused:
            ++refused;
            break;
        case Outcome::Kind::NotStored:
            ++lost;
            break;
        }
    }
    // A result that could not be stored outranks all other news, even when others in the same
    // batch were taken. A single taken result is named; a mixed batch gets a count such as "3
    // reçu(s), 1 déjà là, 2 refusé(s)", followed by the text of the first refusal.
    if (lost) {
        say(QStringLiteral("%1 résultat(s) n'ont pas pu être enregistrés : réessaie.").arg(lost),
            palette::wrongText);
        app_.setNotification(QStringLiteral("Error"),
                             QStringLiteral("Un résultat n'a pas pu être enregistré."));
    } else if (taken == 1 && !already && !refused) {
        say(last, palette::right);
    } else if (outcomes.isEmpty()) {
        say(QStringLiteral("Aucun code lu."), palette::secondary);
    } else {
        QString s = QStringLiteral("%1 reçu(s)").arg(taken);
        if (already) s += QStringLiteral(", %1 déjà là").arg(already);
        if (refused) {
            // The search cannot come back empty: `refused` is above zero only if the loop met an
            // outcome of this kind.
            const auto first = std::find_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) {
                return o.kind == Outcome::Kind::Refused;
            });
            s += QStringLiteral(", %1 refusé(s) (%2)").arg(refused).arg(printable(first->text));
        }
        say(s, taken ? palette::right : palette::secondary);
    }
    // Only a taken result changes what the table shows. refresh() replaces the list alone, so the
    // line just said stays on screen.
    if (taken) {
        app_.playSound(QStringLiteral("juste"));
        refresh();
    }
}

QList<Outcome> ClassPage::importFiles(const QStringList& paths) {
    QList<Outcome> all;
    QStringList unread;
    for (const QString& path : paths) {
        // All files are offered before anything is reported, so a batch gives one message and at
        // most one redraw.
        const FileReading f = offerFile(store_, path);
        if (!f.readable) unread << QFileInfo(path).fileName();
        all << f.outcomes;
    }
    // No path means a cancelled dialog, which must not be answered with "Aucun code lu."
    if (paths.isEmpty()) return all;
    receive(all);
    if (!unread.isEmpty())
        app_.setNotification(
            QStringLiteral("Error"),
            QStringLiteral("Fichier illisible : %1").arg(printable(unread.join(QStringLiteral(", ")), 60)));
    return all;
}

QList<Outcome> ClassPage::importText(const QString& text) {
    const QList<Outcome> out = offerText(store_, text);
    receive(out);
    return out;
}

QList<Outcome> ClassPage::importImage(const QImage& image) {
    const QList<Outcome> out = offerImage(store_, image);
    receive(out);
    return out;
}

bool ClassPage::exportTo(const QString& path) {
    QString error;
    // Exports what the store holds, not `rows_`, so the sort chosen on screen does not reach the
    // files.
    if (!exportCsv(store_.results(), path, &error)) {
        app_.setNotification(QStringLiteral("Error"), QStringLiteral("L'export n'a pas pu être écrit."));
        say(QStringLiteral("Export impossible : ") + error, palette::wrongText);
        return false;
    }
    say(QStringLiteral("Exporté : ") + QFileInfo(path).fileName() + QStringLiteral(" et ") +
            QFileInfo(pupilsPathFor(path)).fileName(),
        palette::right);
    return true;
}

// ------------------------------------------------------------------ a pupil's results

void ClassPage::openPupil(int row) {
    if (row < 0 || row >= rows_.size()) return;
    pupil_ = row;
    showPupil();
}

void ClassPage::showPupil() {
    // A copy taken before the view is cleared. value() gives an empty row for an index out of
    // range, where at() would not allow one.
    const PupilRow r = rows_.value(pupil_);
    clearView();
    step_ = Step::Pupil;
    auto* v = new Clip(QStringLiteral("eleve"));
    page->addChild(v);
    view_ = v;
    const double top = -kLook.h / 2 + 110;
    Clip* back = button(QStringLiteral("btRetour"), QStringLiteral("Retour"), 150, palette::idle,
                        palette::primary, [this] { showClass(); });
    back->setPos(left(), top);
    v->addChild(back);
    Clip* del = button(QStringLiteral("btSupprimerEleve"), QStringLiteral("Supprimer l'élève"), 240,
                       palette::card, palette::wrongText, [this] { askRemovePupil(); });
    del->setPos(left() + 170, top);
    v->addChild(del);
    TextField* name = assets::text(QStringLiteral("nom"), QString(), kLook.textPx, true, palette::highlight,
                                   TextField::Anchor::Left, assets::TextStyle::Line);
    setCut(name,
           SystemGestionCompte::displayName(r.nom) + QLatin1Char(' ') +
               SystemGestionCompte::displayName(r.prenom),
           kLook.w - 520);
    name->setPos(left() + 430, top + kLook.buttonH / 2);
    v->addChild(name);

    auto* list = new Clip(QStringLiteral("liste"));
    const double listTop = top + kLook.buttonH + 30;
    list->setPos(0, listTop);
    v->addChild(list);
    // Comes to 78: a box 72 high and a gap of 6, with the two text lines at 22 and 56.
    const double rowH = 2 * 46 - 14;
    for (int i = 0; i < r.results.size(); ++i) {
        const ClassResult& res = r.results.at(i);
        auto* row = new Clip(QStringLiteral("resultat_%1").arg(i));
        row->addRoundedRect(QRectF(left() - 10, 0, kLook.w - 40, rowH - 6), 12,
                            i % 2 ? assets::withAlpha(palette::card, 0.6)
                                  : assets::withAlpha(palette::idle, 0.35));
        TextField* t1 = assets::text(QStringLiteral("titre"), QString(), kLook.smallPx, true,
                                     palette::primary, TextField::Anchor::Left, assets::TextStyle::Line);
        // The text may run 770 units from -500, up to 270, and the delete button starts at 300.
        // Widening one means moving the other.
        setCut(t1,
               qr::dateOf(res.record) + QStringLiteral(" — ") + resultTitle(res.record) +
                   QStringLiteral(" — ") + qr::numberText(qr::scoreOf(res.record)) +
                   QStringLiteral(" points"),
               kLook.w - 290);
        t1->setPos(left(), 22);
        row->addChild(t1);
        const RecordLayout* layout = recordLayout(qr::modeOf(res.record));
        // A game without a layout or without a detail function simply leaves the second line
        // empty.
        const QString detail = layout && layout->detail ? layout->detail(res.record.values) : QString();
        TextField* t2 = assets::text(QStringLiteral("detail"), QString(), kLook.smallPx, false,
                                     palette::secondary, TextField::Anchor::Left, assets::TextStyle::Line);
        setCut(t2, detail, kLook.w - 290);
        t2->setPos(left(), 56);
        row->addChild(t2);
        // Copied for the lambda: `res` refers into a local row that is gone by the time the button
        // is tapped. The line itself is what tells the store which result to remove.
        const QString line = res.line;
        Clip* bt = button(QStringLiteral("btSupprimer"), QStringLiteral("Supprimer"), 170, palette::card,
                          palette::wrongText, [this, line] { askRemoveResult(line); });
        bt->setPos(kLook.w / 2 - 40 - 190, (rowH - 6 - kLook.buttonH) / 2);
        row->addChild(bt);
        row->setY(i * rowH);
        list->addChild(row);
    }
    // This view has no headings, so its window starts higher, at -206, and ends at 390.
    scroll_->addAIRScroll(list, QRectF(left() - 12, listTop, kLook.w - 36, kLook.listBottom + 30 - listTop));
}

// ------------------------------------------------------------------ confirmations

void ClassPage::confirm(const QString& question, const QString& action, std::function<bool()> act) {
    // One question at a time: a second request while one is open is dropped, and its action never
    // runs.
    if (confirming_ || !page) return;
    // The page's close button, the view's buttons, the headings, the rows and file drops all test
    // this flag. A new handler outside button() has to test it as well.
    confirming_ = true;
    auto* c = new Clip(QStringLiteral("confirmation"));
    // A veil over the whole page takes every press meant for what lies under it.
    c->addRect(QRectF(-5000, -5000, 10000, 10000), assets::withAlpha(palette::night, 0.75));
    c->addRoundedRect(QRectF(-330, -100, 660, 200), 28, palette::card, QPen(palette::outline, 2.5));
    TextField* q = assets::text(QStringLiteral("question"), QString(), kLook.textPx, true, palette::primary,
                                TextField::Anchor::Center, assets::TextStyle::Line);
    q->setMultiline(true, 600);
    q->setText(question);
    q->setPos(0, -62);
    c->addChild(q);
    // These two are not made with button(), which ignores taps while a confirmation is open. Their
    // connections have their own list, so closing the window leaves the view's connections alone.
    Clip* no = assets::pillButton(QStringLiteral("btAnnuler"), QStringLiteral("Annuler"), 240, kLook.buttonH,
                                  palette::idle, palette::primary, kLook.smallPx);
    no->setPos(-260, 12);
    c->addChild(no);
    Clip* yes = assets::pillButton(QStringLiteral("btConfirmer"), action, 240, kLook.buttonH, palette::wrong,
                                   palette::night, kLook.smallPx);
    yes->setPos(20, 12);
    c->addChild(yes);
    page->addChild(c);
    confirm_ = c;
    confirmConns_.push_back(
        connect(no, &Clip::clicked, this, [this](const engine::PointerEvent&) { closeConfirm(); }));
    confirmConns_.push_back(connect(yes, &Clip::clicked, this, [this, act](const engine::PointerEvent&) {
        // One press acts once: the window is gone before the store is touched.
        const std::function<bool()> run = act;
        // This cuts the connection that holds the lambda now running, so the action was first
        // copied to `run`.
        closeConfirm();
        // The actions return false before touching the view, so after a failed removal the teacher
        // still sees what was there.
        if (!run()) {
            app_.setNotification(QStringLiteral("Error"),
                                 QStringLiteral("La suppression n'a pas pu être enregistrée."));
            return;
        }
    }));
}

void ClassPage::closeConfirm() {
    // Also called by close() when no question is open; the list is then empty and the pointer
    // null.
    for (auto& c : confirmConns_)
        disconnect(c);
    confirmConns_.clear();
    if (confirm_) confirm_->destroy();
    confirm_ = nullptr;
    confirming_ = false;
}

void ClassPage::askRemoveResult(const QString& line) {
    confirm(QStringLiteral("Supprimer ce résultat ?"), QStringLiteral("Supprimer"), [this, line] {
        // `line` has to be one that reads as a record. The pupil's names are taken from it to find
        // the same pupil again after the removal.
        const QString nom = qr::nomOf(*qr::read(line).record), prenom = qr::prenomOf(*qr::read(line).record);
        if (!store_.removeResult(line)) return false;
        rows_ = pupilRows(store_.results());
        sortRows(rows_, sort_);
        // The old index no longer counts: losing a result can change the pupil's count, best score
        // or last date, and with it the place in the sort. Sorted by count, a pupil who falls from
        // 5 results to 4 may move past others, so the row is looked up by key.
        pupil_ = -1;
        for (int i = 0; i < rows_.size(); ++i)
            if (pupilKey(rows_.at(i).nom, rows_.at(i).prenom) == pupilKey(nom, prenom)) pupil_ = i;
        // When the last result goes, the pupil has no row any more and the table comes back
        // instead.
        if (pupil_ >= 0)
            showPupil();
        else
            showClass();
        return true;
    });
}

void ClassPage::askRemovePupil() {
    if (pupil_ < 0 || pupil_ >= rows_.size()) return;
    // The action keeps its own copy of the row, so the pupil removed is the one named in the
    // question, whatever happens to `rows_` meanwhile.
    const PupilRow r = rows_.at(pupil_);
    confirm(QStringLiteral("Supprimer %1 %2 et ses %3 résultat(s) ?")
                .arg(printable(SystemGestionCompte::displayName(r.nom), 30),
                     printable(SystemGestionCompte::displayName(r.prenom), 30))
                .arg(r.results.size()),
            QStringLiteral("Supprimer"), [this, r] {
                if (!store_.removePupil(r.nom, r.prenom)) return false;
                showClass();
                return true;
            });
}

void ClassPage::askClear() {
    confirm(QStringLiteral("Vider la classe ? Tous les résultats seront effacés."), QStringLiteral("Vider"),
            [this] {
                // The table is redrawn only after the store has been emptied; it then shows the
                // hint for an empty class.
                if (!store_.clear()) return false;
                showClass();
                return true;
            });
}

void ClassPage::startCamera() {
    if (!CameraFeed::available()) {
        say(QStringLiteral("Pas de caméra ici : choisis des images ou colle le texte lu par un téléphone."),
            palette::secondary);
        return;
    }
    camera_ = std::make_unique<CameraFeed>();
    // Connected before start(), so that nothing sent while the camera starts is missed.
    connect(camera_.get(), &CameraFeed::frame, this, &ClassPage::cameraFrame);
    connect(camera_.get(), &CameraFeed::failed, this, [this](const QString& reason) {
        closeCameraView();
        say(QStringLiteral("La caméra ne répond pas (%1) : choisis des images ou colle le texte.")
                .arg(printable(reason, 60)),
            palette::wrongText);
    });
    QString error;
    if (!camera_->start(&error)) {
        camera_.reset();
        say(QStringLiteral("La caméra est refusée (%1) : choisis des images ou colle le texte.")
                .arg(printable(error, 60)),
            palette::wrongText);
        return;
    }
    // The preview comes only after a successful start. Until `preview_` exists, cameraFrame()
    // drops the frames it receives.
    openCameraView();
}

void ClassPage::openCameraView() {
    // Only the class table can hold the preview, and only one at a time.
    if (!view_ || step_ != Step::Class || preview_) return;
    // Made at the first opening and kept until close(), so codeSeen is connected once; connecting
    // at each opening would report a code several times. The reset below gives each opening a
    // fresh start.
    if (!scanner_) {
        scanner_ = std::make_unique<CodeScanner>();
        connect(scanner_.get(), &CodeScanner::codeSeen, this, [this](const QString& text) {
            // A code that is no record is said once, like a new one.
            receive({offer(store_, text)});
        });
    }
    scanner_->reset();
    constexpr double w = 560, h = 315 + 80;
    auto* v = new Clip(QStringLiteral("camera"));
    v->addRoundedRect(QRectF(-12, -12, w + 24, h + 24), 24, palette::night, QPen(palette::outline, 2.5));
    auto* image = new Clip(QStringLiteral("image"));
    // Draws whatever `lastFrame_` holds at the time of painting, so a new frame needs only a new
    // image and an invalidated cache, not a new clip.
    image->setPainter(
        [this](QPainter& p, const Clip&) {
            const QRectF box(0, 0, 560, 315);
            p.fillRect(box, palette::card);
            if (lastFrame_.isNull()) return;
            // The whole frame, its shape kept, in the middle of the box.
            QSizeF s = lastFrame_.size();
            // A frame of 640 by 480 becomes 420 by 315 and leaves 70 units free on each side.
            s.scale(box.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s), lastFrame_);
        },
        QRectF(0, 0, w, 315));
    v->addChild(image);
    TextField* hint = assets::text(QStringLiteral("consigne"),
                                   QStringLiteral("Montre un code QR à la caméra."), kLook.smallPx, false,
                                   palette::secondary, TextField::Anchor::Left, assets::TextStyle::Line);
    hint->setPos(0, 315 + 40);
    v->addChild(hint);
    Clip* shut = button(QStringLiteral("btFermerCamera"), QStringLiteral("Fermer"), 140, palette::idle,
                        palette::primary, [this] { closeCameraView(); });
    shut->setPos(w - 140, 315 + 40 - kLook.buttonH / 2);
    v->addChild(shut);
    v->setPos(kLook.w / 2 - 40 - w, kLook.listTop - 10);
    view_->addChild(v);
    preview_ = v;
}

void ClassPage::closeCameraView() {
    // Works with no camera open too, as clearView() calls it at every change of view.
    if (camera_) camera_->stop();
    camera_.reset();
    if (preview_) preview_->destroy();
    preview_ = nullptr;
    // Otherwise the next preview would open on the last picture of this one.
    lastFrame_ = QImage();
}

void ClassPage::cameraFrame(const QImage& frame) {
    // The test on `preview_` also vouches for `scanner_` below: openCameraView() makes the scanner
    // before it sets the preview.
    if (!preview_ || frame.isNull()) return;
    lastFrame_ = frame;
    if (Clip* image = preview_->child(QStringLiteral("image"))) image->invalidateCache();
    // A code found in the frame comes back through codeSeen, which offers it to the store and
    // reports it with receive().
    scanner_->offer(frame);
}

// ------------------------------------------------------------------ registration

void registerClassroom(App& app) {
    // The page object is asked for at each opening, not at registration. The reference to `app`
    // stays good because the function is held by that same object.
    app.onOpenMaClasse = [&app] { app.shared<ClassPage>().open(); };
}

} // namespace classroom
