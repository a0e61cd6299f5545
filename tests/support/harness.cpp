/*
 * Drives an App from a test by sending Qt events to its stage and stepping its clock by hand, then
 * reads results back as JSON. Calls that take a path look the node up, take its centre and hand
 * over to the calls that take a point. Those build the event, send it and then settle. Touch calls
 * share touches_, the map of fingers still down, so a test has to lift or cancel what it puts
 * down.
 */
#include "harness.h"

#include "shell/main_menu.h"

#include "classroom/class_page.h"
#include "games/register_games.h"

#include "engine/text_field.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// QTest takes whole pixels, so a point is rounded to the nearest one: (10.5, 20.4) becomes (11,
// 20). Stage points are used as viewport positions with no further mapping.
QPoint toView(const QPointF& p) {
    return p.toPoint();
}
} // namespace

Harness::Harness() : Harness(Config{}) {}

Harness::Harness(const Config& config) {
    dataDir_ = config.dataDir;
    // tempDir_ is a member because QTemporaryDir deletes its folder when destroyed, and the App is
    // given that folder for as long as it lives. A folder named in the config is left in place
    // afterwards.
    if (dataDir_.isEmpty()) {
        tempDir_ = std::make_unique<QTemporaryDir>();
        dataDir_ = tempDir_->path();
    }
    AppOptions o;
    o.size = config.size;
    o.dataDir = dataDir_;
    o.seed = config.seed;
    o.today = config.today;
    o.realTime = false;
    o.lowCostPasswords = true;
    app_ = std::make_unique<App>(o);
    registerGames(*app_);
    classroom::registerClassroom(*app_);
    app_->stage().resize(config.size);
    app_->stage().show();
    // One touch screen for the whole process: Qt keeps input devices registered until exit.
    static QPointingDevice* device = QTest::createTouchDevice();
    touchDevice_ = device;
    // Lets the events queued by resizing and showing the stage arrive before a test sends input.
    QCoreApplication::processEvents();
}

Harness::~Harness() {
    // The App goes first, while its data folder still exists, since tempDir_ is destroyed after
    // this body. Objects it left to deleteLater are then deleted here and do not linger into the
    // next test.
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Deletes objects waiting on deleteLater. Qt does that on return to an event loop, and a test
// calling straight through has none running. Other kinds of posted event stay queued.
void Harness::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Harness::start() {
    app_->start();
    settle();
}

void Harness::advance(double seconds, double step) {
    // The small subtraction keeps rounding noise from adding a step: a quotient of 60.0000000001
    // still gives 60. A remainder gets a shorter last step: 0.04 s at 1/60 s makes three, two full
    // ones and one of about 0.0067 s. step must be above zero.
    int n = int(std::ceil(seconds / step - 1e-9));
    double done = 0;
    for (int i = 0; i < n; ++i) {
        double dt = std::min(step, seconds - done);
        if (dt <= 0) break;
        app_->clock().advance(dt);
        done += dt;
        settle();
    }
}

void Harness::ticks(int n, double step) {
    for (int i = 0; i < n; ++i) {
        app_->clock().advance(step);
        settle();
    }
}

// An empty path or "stage" means the root itself. Callers taking a path treat a null result as an
// absent node and return false.
engine::Clip* Harness::find(const QString& path) const {
    if (path.isEmpty() || path == QLatin1String("stage")) return app_->root();
    return app_->root()->child(path);
}

QPointF Harness::centreOf(const engine::Clip* node) const {
    return node->stageBounds().center();
}

void Harness::pressAt(const QPointF& p) {
    mousePos_ = p;
    QTest::mousePress(stage().viewport(), Qt::LeftButton, {}, toView(p));
    settle();
}

void Harness::releaseAt(const QPointF& p) {
    mousePos_ = p;
    QTest::mouseRelease(stage().viewport(), Qt::LeftButton, {}, toView(p));
    settle();
}

void Harness::moveAt(const QPointF& p) {
    mousePos_ = p;
    QTest::mouseMove(stage().viewport(), toView(p));
    settle();
}

// The pointer is moved first so that the stage sees it arrive before the press. No clock time
// passes between the three events.
void Harness::clickAt(const QPointF& p) {
    moveAt(p);
    pressAt(p);
    releaseAt(p);
}

// Every sequence names the other fingers still down, as a real screen does.
void Harness::touchDown(int id, const QPointF& p) {
    auto seq = QTest::touchEvent(stage().viewport(), touchDevice_);
    for (const auto& [other, where] : touches_)
        seq.stationary(other);
    seq.press(id, toView(p), stage().viewport());
    // Recorded after the loop above, or the new finger would be named stationary in the same event
    // that presses it.
    touches_[id] = p;
    // Committed by hand so that the event is delivered before settle; left to the sequence's
    // destructor, it would go out afterwards.
    seq.commit();
    settle();
}

void Harness::touchMove(int id, const QPointF& p) {
    auto seq = QTest::touchEvent(stage().viewport(), touchDevice_);
    for (const auto& [other, where] : touches_)
        if (other != id) seq.stationary(other);
    seq.move(id, toView(p), stage().viewport());
    touches_[id] = p;
    seq.commit();
    settle();
}

void Harness::touchUp(int id, const QPointF& p) {
    auto seq = QTest::touchEvent(stage().viewport(), touchDevice_);
    for (const auto& [other, where] : touches_)
        if (other != id) seq.stationary(other);
    seq.release(id, toView(p), stage().viewport());
    touches_.erase(id);
    seq.commit();
    settle();
}

void Harness::touchMoves(const std::map<int, QPointF>& points) {
    auto seq = QTest::touchEvent(stage().viewport(), touchDevice_);
    for (const auto& [other, where] : touches_)
        if (!points.count(other)) seq.stationary(other);
    // Moving several fingers in one commit gives the stage a single event. With 0, 1 and 2 down
    // and points for 0 and 1, finger 2 is sent as stationary. The ids must already be down, as
    // they are entered in touches_ regardless.
    for (const auto& [id, p] : points) {
        seq.move(id, toView(p), stage().viewport());
        touches_[id] = p;
    }
    seq.commit();
    settle();
}

// The id must not belong to a held finger, because touchUp drops it from touches_.
void Harness::tapAt(const QPointF& p, int id) {
    touchDown(id, p);
    touchUp(id, p);
}

void Harness::touchesAt(const QList<QPointF>& points) {
    // New ids start above the highest one held, which is last in the ordered map: with 0 and 3
    // down, two points get 4 and 5. They are lifted before returning, so touches_ is left
    // unchanged.
    int first = touches_.empty() ? 0 : touches_.rbegin()->first + 1;
    auto down = QTest::touchEvent(stage().viewport(), touchDevice_);
    for (const auto& [other, where] : touches_)
        down.stationary(other);
    for (int i = 0; i < points.size(); ++i)
        down.press(first + i, toView(points[i]), stage().viewport());
    down.commit();
    settle();
    auto up = QTest::touchEvent(stage().viewport(), touchDevice_);
    for (const auto& [other, where] : touches_)
        up.stationary(other);
    for (int i = 0; i < points.size(); ++i)
        up.release(first + i, toView(points[i]), stage().viewport());
    up.commit();
    settle();
}

void Harness::touchCancel() {
    // Sent as the window's own event: the test library has no cancelled sequence.
    QTouchEvent cancel(QEvent::TouchCancel, touchDevice_);
    QCoreApplication::sendEvent(stage().viewport(), &cancel);
    touches_.clear();
    settle();
}

void Harness::untilPressesTaken() {
    // Gives up after 60 ticks, one second at the default step, and the caller then presses anyway.
    for (int i = 0; i < 60 && stage().pressesHeld(); ++i)
        ticks(1);
}

bool Harness::press(const QString& path) {
    // Waiting comes before the lookup because the ticks may move, remove or create the node.
    untilPressesTaken();
    auto* c = find(path);
    if (!c) return false;
    pressAt(centreOf(c));
    return true;
}

bool Harness::release(const QString& path) {
    // Looked up afresh with no wait, so the release lands on the node's present centre even if it
    // moved since the press.
    auto* c = find(path);
    if (!c) return false;
    releaseAt(centreOf(c));
    return true;
}

bool Harness::click(const QString& path) {
    untilPressesTaken();
    auto* c = find(path);
    if (!c) return false;
    clickAt(centreOf(c));
    return true;
}

bool Harness::tap(const QString& path) {
    untilPressesTaken();
    auto* c = find(path);
    if (!c) return false;
    tapAt(centreOf(c));
    return true;
}

bool Harness::moveTo(const QString& path) {
    auto* c = find(path);
    if (!c) return false;
    moveAt(centreOf(c));
    return true;
}

bool Harness::drag(const QString& path, const QPointF& to, int steps) {
    untilPressesTaken();
    auto* c = find(path);
    if (!c) return false;
    QPointF from = centreOf(c);
    moveAt(from);
    pressAt(from);
    for (int i = 1; i <= steps; ++i) {
        // Evenly spaced points that end exactly on the target: from x 0 to 80 in 8 steps gives 10,
        // 20, up to 80. Each is followed by one tick, so the game can react along the way.
        QPointF p = from + (to - from) * (double(i) / steps);
        // A move with the button held.
        QMouseEvent ev(QEvent::MouseMove, p, stage().viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
        QApplication::sendEvent(stage().viewport(), &ev);
        settle();
        ticks(1);
    }
    releaseAt(to);
    return true;
}

bool Harness::type(const QString& path, const QString& text) {
    // The cast also gives null for a missing node, so a wrong path and a node that is not an edit
    // field both return false.
    auto* field = qobject_cast<engine::EditField*>(find(path));
    if (!field || !field->lineEdit()) return false;
    field->focus();
    // Key events that carry their text, so accented letters arrive as typed.
    for (const QChar ch : text) {
        // Qt's codes for ASCII letters and digits equal their upper-case characters, so "a" gives
        // 65. Anything else, such as "é" or a space, gets code 0 and relies on the event's text.
        const int key = ch.isLetterOrNumber() && ch.unicode() < 128 ? ch.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field->lineEdit(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field->lineEdit(), &release);
    }
    settle();
    return true;
}

void Harness::key(int qtKey, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(&stage(), &press);
    QKeyEvent rel(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(&stage(), &rel);
    settle();
}

bool Harness::screenshot(const QString& file) {
    QImage img = stage().grab();
    return img.save(file);
}

namespace {
QJsonObject nodeJson(const engine::Clip* c) {
    QJsonObject o;
    o["name"] = c->name();
    o["frame"] = c->currentFrame();
    // A node counts as visible when its own flag is set and it is present on the current frame.
    // Hidden nodes and their children are still listed.
    o["visible"] = c->visible() && c->presentOnFrame();
    o["alpha"] = c->alpha();
    QRectF b = c->stageBounds();
    o["x"] = b.x();
    o["y"] = b.y();
    o["w"] = b.width();
    o["h"] = b.height();
    if (auto* t = qobject_cast<const engine::TextField*>(c)) o["text"] = t->text();
    if (auto* e = qobject_cast<const engine::EditField*>(c)) o["text"] = e->text();
    QJsonArray kids;
    for (auto* k : c->childClips())
        kids.append(nodeJson(k));
    o["children"] = kids;
    return o;
}
} // namespace

QJsonObject Harness::tree() const {
    return nodeJson(app_->root());
}

QJsonObject Harness::dump() const {
    QJsonObject all;
    auto& kv = app_->store();
    for (const auto& s : kv.storeNames()) {
        QJsonObject store;
        for (const auto& k : kv.keys(s))
            store[k] = kv.get(s, k);
        all[s] = store;
    }
    return all;
}

void Harness::openGame(int screen) {
    // Starts the App only when it is on screen 0, so a game can be opened from another screen
    // without starting again.
    if (app_->currentScreen() == 0) start();
    // As the menu's button does: the menu goes, then the game comes.
    app_->mainMenu().nettoyageMain();
    app_->gotoScreen(screen);
    advance(1.0);
}
