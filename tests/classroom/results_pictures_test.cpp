// Codes as the game's own results screens show them, photographed from the screen: read back
// into the class, and the same pictures turned, shrunk, blurred, darkened, seen at an angle and
// noisy, read or refused as a phone would read them, never read as another record.

#include "accounts/system_gestion_compte.h"
#include "classroom/class_store.h"
#include "classroom/class_table.h"
#include "classroom/code_reader.h"
#include "classroom/importer.h"
#include "engine/clip.h"
#include "engine/text_field.h"
#include "games/common/qr_code_panel.h"
#include "games/common/results_assets.h"
#include "games/common/table_panel.h"
#include "games/dominoes/dominoes_info.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_results.h"
#include "games/target_number/target_number_info.h"
#include "shell/main_menu.h"
#include "support/fixture_gtest.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTransform>

using engine::Clip;

namespace {

// Builds real results screens in a running game and returns them as images. Each helper starts its
// own game at the requested size, so the codes are tested at the scale the game draws them.
class ResultsPictures : public GameTest {
  protected:
    // The end of a Tables quiz played by a pupil logged in at start-up.
    QImage pupilQuizScreen(QSize size) {
        make({.size = size});
        auto& sgc = h->app().sgc();
        // The account is typed in small letters but selected below by its stored form, LE%GOFF and
        // Jean_baptiste. All this precedes start(), which is when the default user is logged in.
        sgc.addUser("le goff", "jean-baptiste", "cm1", 5, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("LE%GOFF", "Jean_baptiste", "CM1");
        h->start();
        h->app().mainMenu().nettoyageMain();
        App& app = h->app();
        // No question is played: the fields the results panel reads are filled directly, then the
        // panel is asked to show itself. They give the end of the expected record,
        // 10;20;2,5,7;3;07 / 10;830, where the 3 comes from the two kinds of calculation both
        // being on.
        auto& quiz = app.gameAs<TablesQuiz>(4);
        quiz.nbQuestionsT = 10;
        quiz.delaiT = 20;
        TablePanel::of(app).arrayTablesSelection = {2, 5, 7};
        quiz.arrayTypeT = {1, 1};
        quiz.noteT = 7;
        quiz.scoreT = 830;
        quiz.results().afficheBilanT();
        h->advance(0.5);
        return shot();
    }
    // A guest's code of another game, through the QR clip the results panels share.
    QImage guestScreen(QSize size, const qr::Record& record, const QString& nom, const QString& prenom) {
        make({.size = size});
        h->start();
        h->app().mainMenu().nettoyageMain();
        auto* panel = new Clip("bilan");
        Clip* clip = panel->addChild(assets::makeClipQrCode());
        // The panel is scaled on a height of 768: 1 for a 1024x768 screen and 1.40625 for
        // 1920x1080, so the modules of the code grow with the window.
        panel->setScaleXY(size.height() / 768.0);
        panel->setPos(size.width() / 2 - clip->width() / 2, size.height() / 4);
        h->app().root()->addChild(panel);
        auto& qrPanel = h->app().shared<QrCodePanel>();
        qrPanel.show(panel, record);
        // The path of a guest: the first button opens the name fields, they are filled, and the
        // second button confirms and leads to frame 4, where the picture is taken. Time is
        // advanced after each click so the clip can react before the next step.
        EXPECT_TRUE(h->click("bilan.clipQrCode.btQrcode"));
        h->advance(0.3);
        for (const auto& [field, text] : {std::pair{"qrNom", nom}, std::pair{"qrPrenom", prenom}}) {
            auto* f = clip->childAs<engine::EditField>(QString::fromLatin1(field));
            // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
            // value, so the pointer is tested again before use.
            EXPECT_NE(f, nullptr) << field;
            if (f) f->setText(text);
        }
        EXPECT_TRUE(h->click("bilan.clipQrCode.btValider"));
        h->advance(0.3);
        EXPECT_EQ(clip->currentFrame(), 4);
        return shot();
    }
    // The same file name serves for each shot: QImage loads the pixels at once, so an earlier
    // image does not change when the file is overwritten. A failed capture gives a null image.
    QImage shot() {
        const QString file = dir.filePath("shot.png");
        EXPECT_TRUE(h->screenshot(file));
        return QImage(file);
    }
    QTemporaryDir dir;
};

// Turning enlarges the image and leaves transparent corners; drawing it on grey gives them a
// definite colour.
QImage rotated(const QImage& im, double degrees) {
    QImage out = im.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    QImage bg(out.size(), QImage::Format_RGB32);
    bg.fill(Qt::gray);
    QPainter(&bg).drawImage(0, 0, out);
    return bg;
}
// Smooth scaling averages neighbouring pixels, as a camera further away would: at 0.5, a screen of
// 1366x768 becomes 683x384.
QImage shrunk(const QImage& im, double f) {
    return im.scaled(im.size() * f, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
// A box blur of `r` pixels each way, as an out-of-focus phone gives.
QImage blurred(const QImage& im, int r) {
    // One pass along the rows and one along the columns give the average of a square of 2r + 1
    // pixels a side, 3x3 for r = 1, with far fewer reads. Past the edges the nearest pixel is
    // repeated, so `n` is the same everywhere.
    QImage g = im.convertToFormat(QImage::Format_Grayscale8), out = g;
    for (int pass = 0; pass < 2; ++pass) {
        // Holds the input of the pass: the first write to `out` detaches it from this shared copy,
        // so the sums do not read pixels already blurred.
        const QImage src = out;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) {
                int sum = 0, n = 0;
                for (int d = -r; d <= r; ++d) {
                    const int xx = pass ? x : std::clamp(x + d, 0, g.width() - 1);
                    const int yy = pass ? std::clamp(y + d, 0, g.height() - 1) : y;
                    sum += src.constScanLine(yy)[xx];
                    ++n;
                }
                out.scanLine(y)[x] = uchar(sum / n);
            }
    }
    return out;
}
// Contrast shrinks with the light: at 0.1 white falls from 255 to 25 while black stays at 0, so a
// reader with a fixed threshold at mid-grey would see only black.
QImage darkened(const QImage& im, double f) {
    QImage g = im.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            g.scanLine(y)[x] = uchar(g.constScanLine(y)[x] * f);
    return g;
}
QImage perspective(const QImage& im, double squeeze) {
    const double w = im.width(), h = im.height();
    QTransform t;
    // The right edge stays in place while the left one moves inwards and gets shorter. At 0.2 on
    // 1366x768 it stands at x = 273.2 and runs from y = 76.8 to 691.2, which is 80 % of the
    // height.
    QTransform::quadToQuad(
        QPolygonF({{0, 0}, {w, 0}, {w, h}, {0, h}}),
        QPolygonF({{w * squeeze, h * squeeze * 0.5}, {w, 0}, {w, h}, {w * squeeze, h * (1 - squeeze * 0.5)}}),
        t);
    QImage out(im.size(), QImage::Format_RGB32);
    out.fill(Qt::gray);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(t);
    p.drawImage(0, 0, im);
    return out;
}
QImage noisy(const QImage& im, int amplitude) {
    QImage g = im.convertToFormat(QImage::Format_Grayscale8);
    // The fixed seed gives the same noise at each run, so a borderline picture does not pass one
    // day and fail the next.
    QRandomGenerator random(7);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            g.scanLine(y)[x] = uchar(
                std::clamp(int(g.constScanLine(y)[x]) + random.bounded(-amplitude, amplitude + 1), 0, 255));
    // The upper bound of bounded() is excluded, hence the + 1 above. At 120, black spreads over 0
    // to 120 and white over 135 to 255, so the two still do not overlap.
    return g;
}

} // namespace

TEST_F(ResultsPictures, EachModesCodeOnTheScreenReadsBackIntoTheClass) {
    struct Case {
        const char* what;
        // A function and not a ready image, so that each game starts within the trace of its own
        // case and a failure there names it.
        std::function<QImage()> screen;
        const char* record;
        const char* line;
    } cases[] = {
        {"a pupil's Tables quiz",
         [&] {
             return pupilQuizScreen({1366, 768});
         },
         "20;1;LE%GOFF;Jean_baptiste;23/12/2026;10;20;2,5,7;3;07 / 10;830",
         "LE GOFF Jean-baptiste — Tables 07 / 10 — 830 points"},
        {"a guest's Target number at 1024x768",
         [&] {
             return guestScreen({1024, 768}, target_number::qrRecordNC(2, "8 s", "1250"), "de la fontaine",
                                "Marie-Éléonore");
         },
         "20;2;DE LA FONTAINE;Marie-Éléonore;23/12/2026;2;8 s;1250",
         "DE LA FONTAINE Marie-Éléonore — Nombre cible niveau 2 — 1250 points"},
        {"a guest's Dominoes at 1920x1080",
         [&] {
             return guestScreen({1920, 1080}, dominoes::qrRecordD({3, 9}, 14, 2, "1250"), "N'Diaye",
                                "Zoé Ève");
         },
         "20;3;N'DIAYE;Zoé Ève;23/12/2026;3,9;14;2;1250", "N'DIAYE Zoé Ève — Dominos 14 — 1250 points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage screen = c.screen();
        ASSERT_FALSE(screen.isNull());
        // The fourth character of the record is the digit of the game, so "20;1;..." uses
        // class_1.sqlite. With a database for each case, one outcome and one pupil are expected
        // every time.
        engine::KeyValueStore kv(dir.filePath(QStringLiteral("class_%1.sqlite").arg(c.record[3])));
        classroom::ClassStore store(kv);
        const auto outcomes = classroom::offerImage(store, screen);
        ASSERT_EQ(outcomes.size(), 1);
        EXPECT_EQ(outcomes.at(0).kind, classroom::Outcome::Kind::Taken) << outcomes.at(0).text.toStdString();
        // The record and the text shown are checked apart: the first keeps the coded name LE%GOFF,
        // the second shows LE GOFF.
        EXPECT_EQ(outcomes.at(0).line.toStdString(), c.record);
        EXPECT_EQ(outcomes.at(0).text.toStdString(), c.line);
        ASSERT_EQ(classroom::pupilRows(store.results()).size(), 1);
    }
}

TEST_F(ResultsPictures, PhotosOfTheScreenAreReadOrRefusedNeverMisread) {
    // Every picture below comes from this one capture, so a difference in reading is due to the
    // alteration alone.
    const QImage screen = pupilQuizScreen({1366, 768});
    const QString record = "20;1;LE%GOFF;Jean_baptiste;23/12/2026;10;20;2,5,7;3;07 / 10;830";
    struct Case {
        const char* what;
        QImage picture;
        bool read; // what a phone held before a screen would read
    } cases[] = {
        {"as shown", screen, true},
        {"turned 15 degrees", rotated(screen, 15), true},
        {"turned 90 degrees", rotated(screen, 90), true},
        {"turned 180 degrees", rotated(screen, 180), true},
        {"shrunk to 50 %", shrunk(screen, 0.5), true},
        {"shrunk to 33 %", shrunk(screen, 0.33), true},
        // Under two pixels a module: beyond what a phone's picture of the screen gives.
        {"shrunk to 25 %", shrunk(screen, 0.25), false},
        {"shrunk to 12 %", shrunk(screen, 0.12), false},
        {"blurred 1 px", blurred(screen, 1), true},
        {"blurred 2 px", blurred(screen, 2), true},
        {"blurred 3 px", blurred(screen, 3), false},
        {"blurred 8 px", blurred(screen, 8), false},
        {"darkened to 40 %", darkened(screen, 0.4), true},
        {"darkened to 10 %", darkened(screen, 0.1), true},
        {"in perspective, 20 %", perspective(screen, 0.2), true},
        {"in perspective, 45 %", perspective(screen, 0.45), true},
        {"noise +-40", noisy(screen, 40), true},
        {"noise +-120", noisy(screen, 120), true},
    };
    for (const auto& c : cases) {
        // Read without a store: a misread code that the class would refuse must fail the test too.
        const QStringList codes = classroom::readCodes(c.picture);
        // Whatever is read is the record itself, never another one.
        for (const QString& code : codes)
            EXPECT_EQ(code.toStdString(), record.toStdString()) << c.what;
        // Checked both ways: a picture marked false must give no code at all, so a change in the
        // reader's reach in either direction shows up here.
        EXPECT_EQ(!codes.isEmpty(), c.read) << c.what;
    }
}
