/*
 * Drives the class page the way a teacher would, by clicks, touches, pasted text, camera frames
 * and dropped pictures, then checks what it shows and stores. The fixture starts a game through
 * its harness h, opens the page from the side panel and types the access code. Results can come in
 * only once the code step is passed, which is why the tests begin with startAt, openFromPanel and
 * typeCode. On a first run the code is typed twice, to choose and then to confirm it. The scanner
 * is also tested alone, without a game.
 */
#include "classroom/camera_feed.h"
#include "classroom/class_page.h"
#include "classroom/code_scanner.h"
#include "engine/qr_image.h"
#include "engine/text_field.h"
#include "shell/main_menu.h"
#include "support/fixture_gtest.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

using classroom::ClassPage;
using engine::Clip;
using engine::TextField;

namespace {

// Result lines are split on semicolons. As the tests below show, the second field picks the game,
// the name, first name and date follow, and the last field is the score: 830 here.
const QString kLea = QStringLiteral("20;1;DURAND;Léa;23/12/2026;10;20;2,5,7;3;07 / 10;830");
const QString kZoe = QStringLiteral("20;2;MARTIN;Zoé;01/02/2027;2;8 s;1250");
// In names, % stands for a space and _ for a hyphen: this one is shown as DE LA FONTAINE DU BOIS
// Marie-Anne Éléonore.
const QString kJb =
    QStringLiteral("20;3;DE%LA%FONTAINE%DU%BOIS;Marie_Anne%Éléonore;05/01/2027;2,3;10;2;1450");

class ClassPageTest : public GameTest {
  protected:
    // An empty dataDir keeps nothing for a later start; a test that restarts the game passes the
    // same folder twice.
    void startAt(QSize size = {1366, 768}, const QString& dataDir = {}) {
        make({.size = size, .dataDir = dataDir});
        h->start();
        h->advance(1);
    }
    // Looked up at each call, because a reference kept across h.reset() would dangle.
    ClassPage& page() { return h->app().shared<ClassPage>(); }
    // A failed ASSERT in a helper leaves only the helper, not the test that called it. The tests
    // therefore assert step() afterwards before they go on.
    void openFromPanel() {
        ASSERT_TRUE(h->click("btMenu"));
        h->advance(1);
        ASSERT_TRUE(h->click("panneauL.menuLateral1.btClasse"));
        h->advance(0.5);
    }
    // Each digit is a click on the key named t plus that digit, and OK submits the whole code. The
    // same helper serves to choose, confirm and enter a code, the page's step deciding which.
    void typeCode(const QString& digits) {
        for (QChar d : digits)
            ASSERT_TRUE(h->click(QStringLiteral("maClasse.code.clavier.t") + d));
        ASSERT_TRUE(h->click("maClasse.code.clavier.toucheOK"));
        h->advance(0.1);
    }
    // A missing clip, or one that is not a text field, gives a marker string, so a comparison
    // fails with a readable value instead of crashing.
    QString text(const QString& path) {
        auto* t = qobject_cast<TextField*>(h->find(path));
        return t ? t->text() : QStringLiteral("<absent>");
    }
};

} // namespace

TEST_F(ClassPageTest, TheCodeIsChosenOnceThenAskedWithAGrowingWaitThatSurvivesARestart) {
    QTemporaryDir dir;
    startAt({1366, 768}, dir.path());
    openFromPanel();
    ASSERT_EQ(page().step(), ClassPage::Step::ChooseCode);
    EXPECT_EQ(h->find("menu"), nullptr) << "the menu gives way to the page";
    typeCode("2468");
    ASSERT_EQ(page().step(), ClassPage::Step::ConfirmCode);
    // Two codes that differ start over.
    typeCode("2469");
    // A mismatch goes back to ChooseCode, not to ConfirmCode, so the code has to be typed twice
    // again below.
    ASSERT_EQ(page().step(), ClassPage::Step::ChooseCode);
    EXPECT_TRUE(text("maClasse.code.erreur").contains("pas les mêmes"));
    typeCode("2468");
    typeCode("2468");
    ASSERT_EQ(page().step(), ClassPage::Step::Class);
    ASSERT_TRUE(h->click("maClasse.btQuitter"));
    EXPECT_NE(h->find("menu"), nullptr);

    // Wrong codes: the first two are free, then each waits longer.
    openFromPanel();
    // A code now exists, so the page asks for it once instead of having one chosen.
    ASSERT_EQ(page().step(), ClassPage::Step::EnterCode);
    typeCode("1111");
    typeCode("1111");
    EXPECT_EQ(h->find("maClasse.code.clavier.attente"), nullptr);
    typeCode("1111");
    ASSERT_NE(h->find("maClasse.code.clavier.attente"), nullptr);
    EXPECT_EQ(page().store().failures(), 3);
    // Even the right code is not heard during the wait.
    emit h->find("maClasse.code.clavier.toucheOK")->pressed({});
    EXPECT_EQ(page().step(), ClassPage::Step::EnterCode);

    // Closing the game does not wipe the wait out.
    h.reset();
    startAt({1366, 768}, dir.path());
    openFromPanel();
    ASSERT_EQ(page().step(), ClassPage::Step::EnterCode);
    EXPECT_NE(h->find("maClasse.code.clavier.attente"), nullptr);
    EXPECT_GT(page().codeWait(h->app().clock().now()), 0);
    // Advances by just the time left, plus 0.2 s so that the end of the wait is passed and the
    // keypad can update.
    h->advance(page().codeWait(h->app().clock().now()) + 0.2);
    EXPECT_EQ(h->find("maClasse.code.clavier.attente"), nullptr);
    typeCode("2468");
    EXPECT_EQ(page().step(), ClassPage::Step::Class);
    // A right code clears the count, so the next mistakes are free again.
    EXPECT_EQ(page().store().failures(), 0);
}

TEST_F(ClassPageTest, ResultsComeInOnceAndFillTheTable) {
    startAt();
    openFromPanel();
    typeCode("1234");
    typeCode("1234");
    ASSERT_EQ(page().step(), ClassPage::Step::Class);
    // Replaces the page's clipboard source, so the test neither reads nor changes the clipboard of
    // the machine.
    page().clipboardText = [] { return kLea + "\n" + kZoe + "\n"; };
    ASSERT_TRUE(h->click("maClasse.classe.btColler"));
    EXPECT_EQ(text("maClasse.classe.recu"), "2 reçu(s)");
    EXPECT_EQ(h->app().sounds().playCount("juste"), 1);
    // The same line again is counted as already there and is not stored twice.
    page().clipboardText = [] { return kLea; };
    ASSERT_TRUE(h->click("maClasse.classe.btColler"));
    EXPECT_EQ(text("maClasse.classe.recu"), "0 reçu(s), 1 déjà là");
    EXPECT_EQ(h->app().sounds().playCount("juste"), 1) << "nothing new, no sound";
    // A single new result is announced in full, where several give only a count.
    page().importText(kJb);
    EXPECT_EQ(text("maClasse.classe.recu"),
              "Reçu : DE LA FONTAINE DU BOIS Marie-Anne Éléonore — Dominos 10 — 1450 points");

    // Asserted, because rows().at(0) below needs a row to exist.
    ASSERT_EQ(page().rows().size(), 3);
    // Rows start out sorted by name: DE LA FONTAINE is row 0, DURAND row 1 and MARTIN row 2.
    EXPECT_EQ(text("maClasse.classe.liste.eleve_1.nom"), "DURAND Léa");
    // The second field of kLea is 1, so her values land in the c1 cells: the score 830 in c1_2 and
    // the field before it, 07 / 10, in c1_4.
    EXPECT_EQ(text("maClasse.classe.liste.eleve_1.c1_1"), "1");
    EXPECT_EQ(text("maClasse.classe.liste.eleve_1.c1_2"), "830");
    EXPECT_EQ(text("maClasse.classe.liste.eleve_1.c1_4"), "07 / 10");
    // A long name is cut with an ellipsis at the row's own size, never spilling over the next cell.
    auto* longName = qobject_cast<TextField*>(h->find("maClasse.classe.liste.eleve_0.nom"));
    ASSERT_NE(longName, nullptr);
    EXPECT_TRUE(longName->text().endsWith(QChar(0x2026))) << longName->text().toStdString();
    Clip* next = h->find("maClasse.classe.liste.eleve_0.c1_1");
    EXPECT_LT(longName->stageBounds().right(), next->stageBounds().left() + 0.5);

    // Sorting on the best score of the Target number puts Zoé first.
    ASSERT_TRUE(h->click("maClasse.classe.triMeilleur_2"));
    EXPECT_EQ(text("maClasse.classe.liste.eleve_0.nom"), "MARTIN Zoé");
    ASSERT_TRUE(h->click("maClasse.classe.triNom"));
    // rows() keeps the name as received, with its % signs; only the displayed text has spaces.
    EXPECT_EQ(page().rows().at(0).nom, "DE%LA%FONTAINE%DU%BOIS");
}

TEST_F(ClassPageTest, DeletionsWaitForAConfirmationAndActOnce) {
    startAt();
    openFromPanel();
    typeCode("1234");
    typeCode("1234");
    // Three results but two pupils: the last line has the same name and first name as kLea, so it
    // joins her row.
    page().importText(kLea + "\n" + kZoe + "\n20;2;DURAND;Léa;02/01/2027;1;12 s;300");
    ASSERT_TRUE(h->click("maClasse.classe.liste.eleve_0"));
    ASSERT_EQ(page().step(), ClassPage::Step::Pupil);
    EXPECT_EQ(text("maClasse.eleve.nom"), "DURAND Léa");
    ASSERT_NE(h->find("maClasse.eleve.liste.resultat_1"), nullptr);

    ASSERT_TRUE(h->click("maClasse.eleve.liste.resultat_0.btSupprimer"));
    ASSERT_NE(h->find("maClasse.confirmation"), nullptr);
    // Nothing under the confirmation takes a press.
    h->click("maClasse.eleve.btRetour");
    EXPECT_EQ(page().step(), ClassPage::Step::Pupil);
    ASSERT_TRUE(h->click("maClasse.confirmation.btAnnuler"));
    EXPECT_EQ(page().store().results().size(), 3);

    ASSERT_TRUE(h->click("maClasse.eleve.liste.resultat_0.btSupprimer"));
    // This pointer is used for two emits in a row, so the button must outlive its own first
    // handler. Deleting it at once there would leave the second emit on a dangling pointer.
    Clip* yes = h->find("maClasse.confirmation.btConfirmer");
    ASSERT_NE(yes, nullptr);
    // Two taps on the button: one result goes.
    emit yes->clicked({});
    emit yes->clicked({});
    h->advance(0.1);
    EXPECT_EQ(page().store().results().size(), 2);
    // Léa still has one result, so her page stays open.
    EXPECT_EQ(page().step(), ClassPage::Step::Pupil);

    // Takes away her remaining result, leaving one of the two in the store, and goes back to the
    // table since there is no pupil left to show.
    ASSERT_TRUE(h->click("maClasse.eleve.btSupprimerEleve"));
    ASSERT_TRUE(h->click("maClasse.confirmation.btConfirmer"));
    EXPECT_EQ(page().step(), ClassPage::Step::Class);
    ASSERT_EQ(page().store().results().size(), 1);
    // The store keeps the line exactly as it was received.
    EXPECT_EQ(page().store().results().at(0).line, kZoe);

    ASSERT_TRUE(h->click("maClasse.classe.btVider"));
    ASSERT_TRUE(h->click("maClasse.confirmation.btConfirmer"));
    EXPECT_TRUE(page().store().results().isEmpty());
    EXPECT_NE(h->find("maClasse.classe.liste.vide"), nullptr);
}

TEST_F(ClassPageTest, TheTableScrollsByTouchAndItsTextStaysReadableOnEverySize) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        // Each size gets a new game with no saved data, so the code is chosen again and the 25
        // rows are counted from zero.
        startAt(size);
        openFromPanel();
        typeCode("1234");
        typeCode("1234");
        QString lines;
        // Names run from ELEVEA to ELEVEY and scores from 100 to 124. The names must differ, or
        // the results would be grouped into fewer rows.
        for (int i = 0; i < 25; ++i)
            lines +=
                QStringLiteral("20;2;ELEVE%1;Prénom;01/02/2027;2;8 s;%2\n").arg(QChar('A' + i)).arg(100 + i);
        page().importText(lines);
        ASSERT_EQ(page().rows().size(), 25);
        // The card lies on the screen (the list's hidden rows lie outside, under its mask).
        Clip* card = h->find("maClasse.fond");
        ASSERT_NE(card, nullptr);
        EXPECT_GE(card->stageBounds().left(), -0.5);
        EXPECT_GE(card->stageBounds().top(), -0.5);
        EXPECT_LE(card->stageBounds().right(), size.width() + 0.5);
        EXPECT_LE(card->stageBounds().bottom(), size.height() + 0.5);
        // Every text of the table is drawn at 18 pixels or more.
        for (const char* path : {"maClasse.classe.liste.eleve_0.nom", "maClasse.classe.liste.eleve_0.c2_2",
                                 "maClasse.classe.triNom", "maClasse.classe.btColler"}) {
            Clip* c = h->find(path);
            ASSERT_NE(c, nullptr) << path;
            // A path may name a text field or a button; for a button, the text measured is its
            // child called label.
            auto* t = qobject_cast<TextField*>(c) ? qobject_cast<TextField*>(c)
                                                  : c->childAs<TextField>(QStringLiteral("label"));
            ASSERT_NE(t, nullptr) << path;
            // The size on screen is the font size times the vertical scale of the field and of all
            // its ancestors. A 24 pixel text under a total scale of 0.75 is drawn at exactly 18,
            // which passes; the 1e-6 absorbs rounding.
            double scale = 1;
            for (Clip* p = t; p; p = p->parentClip())
                scale *= p->scaleY();
            EXPECT_GE(t->shownPixelSize() * scale, 18 - 1e-6) << path << " at " << size.width();
        }
        // A finger dragging the list up scrolls it, and opens no pupil.
        Clip* list = h->find("maClasse.classe.liste");
        const double before = list->y();
        const QPointF from = h->centreOf(h->find("maClasse.classe.liste.eleve_5"));
        // Ten moves of 20 pixels, one per frame at 60 frames a second, take the finger 200 pixels
        // up. The list must then have moved by more than 100 in its own y.
        h->touchDown(1, from);
        for (int i = 1; i <= 10; ++i) {
            h->touchMove(1, from - QPointF(0, 20 * i));
            h->advance(1.0 / 60);
        }
        h->touchUp(1, from - QPointF(0, 200));
        h->advance(1);
        EXPECT_LT(list->y(), before - 100) << size.width();
        EXPECT_EQ(this->page().step(), ClassPage::Step::Class) << size.width();
    }
}

namespace {

// A frame of a camera 1280 x 720 showing `texts` as codes, on grey, or nothing.
QImage cameraFrame(const QStringList& texts) {
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(90, 90, 90));
    QPainter p(&frame);
    int x = 80;
    for (const QString& t : texts) {
        const QImage code = engine::QrImage::render(t, 8);
        p.drawImage(x, 80, code);
        // Moves past the code just drawn and leaves 60 pixels of grey, so neighbouring codes never
        // touch. Codes reaching beyond the 1280 pixel width would be cut off.
        x += code.width() + 60;
    }
    return frame;
}

} // namespace

TEST_F(ClassPageTest, CameraFramesAreReadOffTheUiThreadAndACodeHeldInViewIsTakenOnce) {
    startAt();
    openFromPanel();
    typeCode("1234");
    typeCode("1234");
    // Opens the view directly, and frames are then passed to cameraFrame by hand, so the test
    // needs no real camera.
    page().openCameraView();
    ASSERT_TRUE(page().cameraViewOpen());
    ASSERT_NE(h->find("maClasse.classe.camera.image"), nullptr);

    // The same code held up for twenty frames, then a second code beside it, then nothing.
    QList<QImage> frames;
    for (int i = 0; i < 20; ++i)
        frames << cameraFrame({kLea});
    for (int i = 0; i < 10; ++i)
        frames << cameraFrame({kLea, kZoe});
    frames << cameraFrame({});
    // At a camera's rate: one frame every 33 ms, each handed over at once, whatever the reading.
    qint64 longestHandOver = 0;
    for (const QImage& f : frames) {
        QElapsedTimer handOver;
        handOver.start();
        page().cameraFrame(f);
        longestHandOver = std::max(longestHandOver, handOver.elapsed());
        QElapsedTimer frameTime;
        frameTime.start();
        // Spends the rest of the 33 ms running the event loop, which lets finished readings get
        // back to the page between frames.
        while (frameTime.elapsed() < 33)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_LT(longestHandOver, 30) << "a frame is handed over, not read, on the UI thread";
    QElapsedTimer waited;
    waited.start();
    // Waits for both conditions, since the last frames may still be in reading when the loop above
    // ends. The 30 s limit turns a stuck scanner into a failure instead of a hang.
    while ((page().scanner()->busy() || page().store().results().size() < 2) && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(page().scanner()->busy());

    const auto results = page().store().results();
    // kLea is in 30 of the 31 frames and kZoe in 10, yet each is stored once and sounds once.
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(h->app().sounds().playCount("juste"), 2);
    // The message is still about Zoé, the last new code, although Léa was beside her in the same
    // frames.
    EXPECT_EQ(text("maClasse.classe.recu"), "Reçu : MARTIN Zoé — Nombre cible niveau 2 — 1250 points");
    ASSERT_TRUE(h->click("maClasse.classe.camera.btFermerCamera"));
    EXPECT_FALSE(page().cameraViewOpen());
}

TEST_F(ClassPageTest, WithoutACameraThePageSaysSoAndKeepsTheOtherWaysIn) {
    // The refusal message can only be seen on a machine with no camera.
    if (classroom::CameraFeed::available()) GTEST_SKIP() << "this machine has a camera";
    startAt();
    openFromPanel();
    typeCode("1234");
    typeCode("1234");
    ASSERT_TRUE(h->click("maClasse.classe.btCamera"));
    EXPECT_FALSE(page().cameraViewOpen());
    EXPECT_TRUE(text("maClasse.classe.recu").startsWith("Pas de caméra ici"))
        << text("maClasse.classe.recu").toStdString();
    EXPECT_NE(h->find("maClasse.classe.btImages"), nullptr);
    EXPECT_NE(h->find("maClasse.classe.btColler"), nullptr);
}

TEST(CodeScanner, FramesComingWhileOneIsReadReplaceEachOtherInsteadOfQueueing) {
    classroom::CodeScanner scanner;
    QStringList seen;
    // With no context object given, the lambda runs in the thread that emits codeSeen. The list
    // has no lock, so the signal has to come from this thread.
    QObject::connect(&scanner, &classroom::CodeScanner::codeSeen, [&](const QString& t) { seen << t; });
    // Ten frames in one go: the first is read, the last waits, the eight between are dropped.
    for (int i = 0; i < 9; ++i)
        scanner.offer(cameraFrame({kLea}));
    scanner.offer(cameraFrame({kZoe}));
    QElapsedTimer waited;
    waited.start();
    while (scanner.busy() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // This count is what proves the dropping: a queue would read ten frames and still give the
    // same two codes.
    EXPECT_EQ(scanner.framesRead(), 2);
    EXPECT_EQ(seen, (QStringList{kLea, kZoe}));
    // Held in view again: not given twice; after a reset, given again.
    scanner.offer(cameraFrame({kLea}));
    // The timer is not restarted, so the three waits share one limit of 30 s.
    while (scanner.busy() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(seen.size(), 2);
    scanner.reset();
    scanner.offer(cameraFrame({kLea}));
    while (scanner.busy() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(ClassPageTest, PicturesDroppedOnTheTableComeIn) {
    QTemporaryDir dir;
    const QString file = dir.filePath("codes.png");
    ASSERT_TRUE(cameraFrame({kLea, kZoe}).save(file));
    startAt();
    openFromPanel();
    // Sends the enter event and then the drop to the viewport, and returns true only if both were
    // accepted. sendEvent returns after the event is handled, so the events and their data can
    // live on the stack.
    auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(400, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h->stage().viewport(), &enter);
        QDropEvent e(QPointF(400, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h->stage().viewport(), &e);
        return enter.isAccepted() && e.isAccepted();
    };
    // Behind the code, a drop is refused.
    EXPECT_FALSE(drop());
    typeCode("1234");
    typeCode("1234");
    EXPECT_TRUE(drop());
    // Checked with no wait in between: the picture is read and its two codes stored before the
    // drop event returns.
    EXPECT_EQ(page().store().results().size(), 2);
    EXPECT_EQ(text("maClasse.classe.recu"), "2 reçu(s)");
}
