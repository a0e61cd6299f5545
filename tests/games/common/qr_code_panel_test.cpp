/*
 * Checks the text that a results screen puts in its QR code, from the record a game builds to the
 * image on the stage. The record tests compare strings: mode, names and date come first, then the
 * game's own fields, separated by semicolons. The screen tests set a quiz's results by hand, press
 * the panel's buttons and read the clip's frame as its state: 1 for a pupil, 2 for a guest's
 * request button, 3 for the name fields, 4 for the guest's code. A guest's names stay in the
 * shared QrCodePanel between results screens. Call startAs() first, then finishQuiz(), before
 * using the clip.
 */
#include "games/common/table_panel.h"
#include "games/dominoes/dominoes_info.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_info.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_info.h"
#include "support/fixture_gtest.h"

#include "engine/qr_image.h"
#include "engine/text_field.h"
#include "games/common/qr_code_panel.h"
#include "games/common/qr_record.h"
#include "games/common/results_assets.h"
#include "games/tables_quiz/tables_quiz_results.h"
#include "shell/main_menu.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

using engine::Clip;
using engine::EditField;
using engine::TextField;

// ------------------------------------------------------------------ the record

TEST(QrRecord, EachModeWritesItsFieldsInOrder) {
    // The second field is the mode: 1 for the Tables quiz, 2 for Target number, 3 for Dominoes. In
    // a quiz record the two type flags become one number, the first adding 1 and the second 2: {1,
    // 0} gives 1, {0, 1} gives 2 and {1, 1} gives 3. Tables are sorted as numbers, so {13, 2, 10}
    // gives 2,10,13, where a sort as text would put 2 last.
    struct Case {
        const char* what;
        QString record;
        const char* expected;
    } cases[] = {
        {"the guest example of a Tables quiz",
         qr::record(tables_quiz::qrRecordT(10, 20, {2, 5, 7}, {1, 1}, "07 / 10", 830), "DURAND", "Léa",
                    "23/12/2026"),
         "20;1;DURAND;Léa;23/12/2026;10;20;2,5,7;3;07 / 10;830"},
        {"direct calculations only",
         qr::record(tables_quiz::qrRecordT(20, 5, {3}, {1, 0}, "20 / 20", 19000), "A", "B", "01/02/2027"),
         "20;1;A;B;01/02/2027;20;5;3;1;20 / 20;19000"},
        {"calculations with a gap only",
         qr::record(tables_quiz::qrRecordT(30, 15, {4, 6, 8}, {0, 1}, "12 / 30", 2415), "A", "B",
                    "01/02/2027"),
         "20;1;A;B;01/02/2027;30;15;4,6,8;2;12 / 30;2415"},
        {"no time limit writes the setting, tables sorted",
         qr::record(tables_quiz::qrRecordT(40, 25, {13, 2, 10}, {1, 1}, "00 / 40", 0), "A", "B",
                    "01/02/2027"),
         "20;1;A;B;01/02/2027;40;25;2,10,13;3;00 / 40;0"},
        {"a pupil's names in key form",
         qr::record(tables_quiz::qrRecordT(10, 10, {2, 3}, {1, 1}, "10 / 10", 6500), "LE%GOFF",
                    "Jean_Baptiste", "05/01/2027"),
         "20;1;LE%GOFF;Jean_Baptiste;05/01/2027;10;10;2,3;3;10 / 10;6500"},
        {"Target number: the delay with its unit, the score read from the panel",
         qr::record(target_number::qrRecordNC(2, "8 s", "1250"), "MARTIN", "Zoé", "01/02/2027"),
         "20;2;MARTIN;Zoé;01/02/2027;2;8 s;1250"},
        {"Target number: a spaced score reads as one number",
         qr::record(target_number::qrRecordNC(1, "12 s", "12 500"), "MARTIN", "Zoé", "01/02/2027"),
         "20;2;MARTIN;Zoé;01/02/2027;1;12 s;12500"},
        {"Dominoes: tables, dominoes and tries, no unit",
         qr::record(dominoes::qrRecordD({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 18, 3, "1450"),
                    "DE%LA%FONTAINE", "Jean_Baptiste", "05/01/2027"),
         "20;3;DE%LA%FONTAINE;Jean_Baptiste;05/01/2027;2,3,4,5,6,7,8,9,10,11,12,13;18;3;1450"},
        {"Dominoes: a panel score that is no number reads 0",
         qr::record(dominoes::qrRecordD({7}, 10, 1, ""), "A", "B", "05/01/2027"),
         "20;3;A;B;05/01/2027;7;10;1;0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.record.toStdString(), std::string(c.expected)) << c.what;
}

// Negative zero must lose its sign, and a half keeps its decimals. readNumber() goes the other
// way, from a panel's text to a number, past a leading zero or a no-break space between thousands.
TEST(QrRecord, NumbersHaveNoDecimalPointOrLeadingZero) {
    EXPECT_EQ(qr::numberText(830.0), "830");
    EXPECT_EQ(qr::numberText(-0.0), "0");
    EXPECT_EQ(qr::numberText(207.5), "207.5");
    EXPECT_EQ(qr::readNumber("0830"), 830);
    EXPECT_EQ(qr::readNumber("1\u00A0250"), 1250);
}

// ------------------------------------------------------------------ through the results screen

namespace {

// Gives the text that the zbarimg program reads in the image file at path png. nullopt stands for
// a program that did not start, took more than 20 seconds or ended with an error, as it does when
// it finds no code. The newline that zbarimg adds after the text is no part of the record, so one
// is cut off.
std::optional<QString> zbarDecode(const QString& png) {
    QProcess p;
    p.start("zbarimg", {"--raw", "-q", png});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return std::nullopt;
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith('\n')) out.chop(1);
    return out;
}

// Sets up a pupil or a guest, shows a quiz's results and works the QR clip. state(), fieldText()
// and enterText() use qr() unchecked, so they need a results panel on the stage.
class QrCodeTest : public GameTest {
  protected:
    // A pupil logged in at start-up, or a guest.
    void startAs(const char* nom, QSize size = {1366, 768}, const QString& dataDir = {}) {
        make({.size = size, .dataDir = dataDir});
        if (nom) {
            // The account must be there before it can be made the default, and all this comes
            // before start() so that the pupil is already logged in when the app opens. The lookup
            // takes the names in the form the account holds: "jean-baptiste" was added,
            // "Jean_baptiste" is asked for.
            auto& sgc = h->app().sgc();
            sgc.addUser(nom, "jean-baptiste", "cm1", 5, "1234");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName(SystemGestionCompte::keyFormNom(nom), "Jean_baptiste", "CM1");
        }
        h->start();
        h->app().mainMenu().nettoyageMain();
    }
    // The end of a Tables quiz: 10 questions at 20 s on 2, 5 and 7, 7 right.
    void finishQuiz() {
        // No question is played: the fields that the results screen reads are set directly. They
        // give the end of the record seen in the tests, 10;20;2,5,7;3;07 / 10;830.
        App& app = h->app();
        app.gameAs<TablesQuiz>(4).nbQuestionsT = 10;
        app.gameAs<TablesQuiz>(4).delaiT = 20;
        // The chosen tables belong to the shared TablePanel, not to the quiz, so they are set
        // there.
        TablePanel::of(app).arrayTablesSelection = {2, 5, 7};
        app.gameAs<TablesQuiz>(4).arrayTypeT = {1, 1};
        app.gameAs<TablesQuiz>(4).noteT = 7;
        app.gameAs<TablesQuiz>(4).scoreT = 830;
        app.gameAs<TablesQuiz>(4).results().afficheBilanT();
        h->advance(0.5);
    }
    // Looked up again at each call, since a test may leave the results and show a new panel.
    Clip* qr() { return h->find("bilan.clipQrCode"); }
    int state() { return qr()->currentFrame(); }
    // Whether a child of the QR clip is on the stage for a pupil to see.
    bool shown(const QString& child) {
        Clip* c = h->find("bilan.clipQrCode." + child);
        return c && c->visibleOnStage();
    }
    // The text held by the QR image, found through the quiz's bilan pointer. It is empty when
    // there is no panel or no image, so an empty result means that no code is shown.
    QString code() {
        auto* image = h->app().gameAs<TablesQuiz>(4).bilan
                          ? h->app().gameAs<TablesQuiz>(4).bilan->childAs<engine::QrClip>("clipQrCode.sp.qr")
                          : nullptr;
        return image ? image->text() : QString();
    }
    QString fieldText(const char* name) {
        auto* f = qr()->childAs<EditField>(name);
        return f ? f->text() : "<none>";
    }
    // setText() just empties the field; the text is then typed through the harness, so the field's
    // own filter on characters applies. A failed ASSERT leaves this helper alone, and the calling
    // test goes on.
    void enterText(const char* field, const QString& text) {
        auto* f = qr()->childAs<EditField>(field);
        ASSERT_NE(f, nullptr) << field;
        f->setText("");
        ASSERT_TRUE(h->type(QStringLiteral("bilan.clipQrCode.") + field, text));
    }
    void enterNames(const QString& nom, const QString& prenom) {
        enterText("qrNom", nom);
        enterText("qrPrenom", prenom);
    }
};

} // namespace

// A pupil has nothing to ask for or type: state 1 comes with the code already made. The names are
// written as the account holds them, "le goff" as LE%GOFF.
TEST_F(QrCodeTest, PupilSeesTheCodeAtOnceWithTheAccountNamesAsHeld) {
    startAs("le goff");
    finishQuiz();
    EXPECT_EQ(state(), 1);
    EXPECT_TRUE(shown("cible"));
    for (const char* none : {"btQrcode", "qrNom", "qrPrenom", "btValider", "btEdit"})
        EXPECT_FALSE(shown(none)) << none;
    EXPECT_EQ(code().toStdString(), "20;1;LE%GOFF;Jean_baptiste;23/12/2026;10;20;2,5,7;3;07 / 10;830");
    // The image lies exactly on its placeholder.
    Clip* cible = qr()->child("cible");
    Clip* sp = qr()->child("sp");
    EXPECT_NEAR(sp->x(), cible->x(), 1e-9);
    EXPECT_NEAR(sp->y(), cible->y(), 1e-9);
    EXPECT_NEAR(sp->width(), cible->width(), 1e-6);
    // The code is square, so its height too is compared with the placeholder's width.
    EXPECT_NEAR(sp->height(), cible->width(), 1e-6);
}

TEST_F(QrCodeTest, GuestGoesThroughTheFourStates) {
    startAs(nullptr);
    finishQuiz();
    App& app = h->app();
    EXPECT_EQ(state(), 2);
    // id_qr holds the mode of the record on show, here the Tables quiz, even before a code is
    // made.
    EXPECT_EQ(app.shared<QrCodePanel>().id_qr, 1);
    EXPECT_TRUE(code().isEmpty());

    ASSERT_TRUE(h->press("bilan.clipQrCode.btQrcode"));
    h->release("bilan.clipQrCode.btQrcode");
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(fieldText("qrNom"), "");
    EXPECT_EQ(fieldText("qrPrenom"), "");

    // Two letters are too few: nothing happens, no message.
    enterNames("Du", "léa");
    // A refused name is not kept either: nom_qr stays empty, so nothing half valid could come back
    // later.
    h->click("bilan.clipQrCode.btValider");
    EXPECT_EQ(state(), 3);
    EXPECT_TRUE(app.shared<QrCodePanel>().nom_qr.isEmpty());
    EXPECT_TRUE(code().isEmpty());
    // Now the first name alone is too short. "lé" is two characters but three bytes in UTF-8, so a
    // count in bytes would let it through.
    enterNames("durand", "lé");
    h->click("bilan.clipQrCode.btValider");
    EXPECT_EQ(state(), 3);

    // Three letters are enough; the family name goes to capitals, the first
    // name stays as typed.
    enterNames("dur", "léa");
    h->click("bilan.clipQrCode.btValider");
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(app.shared<QrCodePanel>().nom_qr, "DUR");
    EXPECT_EQ(app.shared<QrCodePanel>().prenom_qr, "léa");
    EXPECT_EQ(code().toStdString(), "20;1;DUR;léa;23/12/2026;10;20;2,5,7;3;07 / 10;830");
    EXPECT_TRUE(shown("btEdit"));

    // Edit: the code goes, the names come back in the fields.
    h->click("bilan.clipQrCode.btEdit");
    EXPECT_EQ(state(), 3);
    // The image is taken out of the clip, not just hidden.
    EXPECT_EQ(qr()->child("sp"), nullptr);
    EXPECT_EQ(fieldText("qrNom"), "DUR");
    EXPECT_EQ(fieldText("qrPrenom"), "léa");

    // Three spaces count as three characters.
    enterNames("   ", "Léa");
    h->click("bilan.clipQrCode.btValider");
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(app.shared<QrCodePanel>().nom_qr, "   ");
    EXPECT_EQ(code().toStdString(), "20;1;   ;Léa;23/12/2026;10;20;2,5,7;3;07 / 10;830");

    // Edit, then cancel: the request button again and no code; asking again
    // brings the names last validated.
    h->click("bilan.clipQrCode.btEdit");
    // These names are typed but never validated. Cancelling must drop them, which is why nom_qr
    // still holds the three spaces below.
    enterNames("MARTIN", "Paul");
    h->click("bilan.clipQrCode.btAnnuler");
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(qr()->child("sp"), nullptr);
    EXPECT_TRUE(shown("btQrcode"));
    EXPECT_EQ(app.shared<QrCodePanel>().nom_qr, "   ");
    h->click("bilan.clipQrCode.btQrcode");
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(fieldText("qrNom"), "   ");
    EXPECT_EQ(fieldText("qrPrenom"), "Léa");
}

TEST_F(QrCodeTest, EachButtonActsOnlyInItsOwnState) {
    startAs(nullptr);
    finishQuiz();
    // A handler left attached would move the clip from a state that hides its button.
    ASSERT_TRUE(h->click("bilan.clipQrCode.btQrcode"));
    enterNames("DURAND", "Léa");
    h->click("bilan.clipQrCode.btValider");
    ASSERT_EQ(state(), 4);
    // Emitting the signal goes round the hit test, so buttons hidden in state 4 still get a press.
    // The state must not move.
    emit qr()->child("btQrcode")->pressed({});
    emit qr()->child("btAnnuler")->pressed({});
    EXPECT_EQ(state(), 4);
    h->click("bilan.clipQrCode.btEdit");
    // The first press on btEdit led to state 3; a second one sent straight to the button must
    // change nothing.
    emit qr()->child("btEdit")->pressed({});
    EXPECT_EQ(state(), 3);
    // Enter in a name field validates like the button.
    emit qr()->childAs<EditField>("qrPrenom")->submitted();
    EXPECT_EQ(state(), 4);
    // A code was made, edited away and made again, so an image left from the first time would be
    // counted here.
    int images = 0;
    for (Clip* c : qr()->childClips())
        images += c->name() == "sp";
    EXPECT_EQ(images, 1) << "one code shown, the old one removed";
}

// The semicolon separates the fields of the record, so one inside a name would shift all that
// follows it. It is dropped as the name is typed, while hyphen, space and apostrophe stay.
TEST_F(QrCodeTest, NameFieldsRefuseTheFieldSeparator) {
    startAs(nullptr);
    finishQuiz();
    h->click("bilan.clipQrCode.btQrcode");
    enterNames("DU;RAND", "Léa-Marie d'Arc");
    EXPECT_EQ(fieldText("qrNom"), "DURAND");
    EXPECT_EQ(fieldText("qrPrenom"), "Léa-Marie d'Arc");
}

TEST_F(QrCodeTest, GuestNamesLastForTheRunOnlyAndAreNeverStored) {
    QTemporaryDir dir;
    // Both runs share this directory, so whatever the first one stored is there for the second.
    startAs(nullptr, {1366, 768}, dir.path());
    finishQuiz();
    h->click("bilan.clipQrCode.btQrcode");
    enterNames("Durand", "Léa");
    h->click("bilan.clipQrCode.btValider");
    ASSERT_EQ(state(), 4);

    // Back to the menu, and another game's results: the names are there.
    ASSERT_TRUE(h->click("bilan.btGoBackMenu"));
    h->advance(0.5);
    ASSERT_EQ(h->app().gameAs<TablesQuiz>(4).bilan, nullptr);
    finishQuiz();
    // Known names do not skip the request: the guest starts again at state 2 and finds the fields
    // filled in state 3.
    EXPECT_EQ(state(), 2);
    h->click("bilan.clipQrCode.btQrcode");
    EXPECT_EQ(fieldText("qrNom"), "DURAND");
    EXPECT_EQ(fieldText("qrPrenom"), "Léa");
    // The whole of the stored data as JSON text, searched for the names in the form the panel
    // holds them.
    const QByteArray stored = QJsonDocument(h->dump()).toJson();
    EXPECT_FALSE(stored.contains("DURAND"));
    EXPECT_FALSE(stored.contains("Léa"));

    // After a restart the fields are empty again.
    h.reset();
    // The new run reads the same directory, so a name that had been written there would come back
    // in the fields.
    startAs(nullptr, {1366, 768}, dir.path());
    finishQuiz();
    h->click("bilan.clipQrCode.btQrcode");
    EXPECT_EQ(fieldText("qrNom"), "");
    EXPECT_EQ(fieldText("qrPrenom"), "");
}

TEST_F(QrCodeTest, OtherGamesRecordsGiveTheirCodes) {
    startAs(nullptr);
    App& app = h->app();
    // A results panel of another game: its QR clip only; the code comes from the record.
    auto* panel = new Clip("bilan");
    panel->addChild(assets::makeClipQrCode());
    app.root()->addChild(panel);
    app.gameAs<TablesQuiz>(4).bilan = panel; // where code() looks
    auto& qrPanel = app.shared<QrCodePanel>();
    // Set directly, as if a guest had validated them in an earlier game; the loop then has no name
    // to type.
    qrPanel.nom_qr = "MARTIN";
    qrPanel.prenom_qr = "Zoé";

    struct Case {
        qr::Record record;
        int mode;
        const char* expected;
    } cases[] = {{target_number::qrRecordNC(2, "8 s", "1250"), 2, "20;2;MARTIN;Zoé;23/12/2026;2;8 s;1250"},
                 {dominoes::qrRecordD({9, 3}, 14, 2, "1250"), 3, "20;3;MARTIN;Zoé;23/12/2026;3,9;14;2;1250"}};
    for (const auto& c : cases) {
        // The same panel takes one record after the other. The second call must bring the clip
        // back from state 4 to the request button, or the click below finds nothing to press.
        qrPanel.show(panel, c.record);
        EXPECT_EQ(qrPanel.id_qr, c.mode);
        // The names of the last game are already there.
        ASSERT_TRUE(h->click("bilan.clipQrCode.btQrcode"));
        EXPECT_EQ(fieldText("qrNom"), "MARTIN");
        h->click("bilan.clipQrCode.btValider");
        ASSERT_EQ(state(), 4);
        EXPECT_EQ(code().toStdString(), std::string(c.expected));
    }
}

// Follows the code to the end: it is drawn on the stage, saved as a picture and read by an outside
// program. Without that program the test is skipped, not failed.
TEST_F(QrCodeTest, CodeOnTheScreenDecodesToTheRecord) {
    if (QStandardPaths::findExecutable("zbarimg").isEmpty()) GTEST_SKIP() << "zbarimg not installed";
    QTemporaryDir dir;
    // Two stage widths at one height, since the drawn size of the code may depend on the stage.
    // startAs() makes a new app for each.
    for (QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        startAs(nullptr, size);
        finishQuiz();
        h->click("bilan.clipQrCode.btQrcode");
        enterNames("Dupont", "Élodie");
        h->click("bilan.clipQrCode.btValider");
        ASSERT_EQ(state(), 4);
        // The width goes into the file name, so the second picture does not replace the first.
        const QString file = dir.filePath(QStringLiteral("results_%1.png").arg(size.width()));
        ASSERT_TRUE(h->screenshot(file));
        // "Élodie" checks that an accented capital comes through the image and the decoder. A
        // failed read shows as "<no code>" in the comparison.
        EXPECT_EQ(zbarDecode(file).value_or("<no code>").toStdString(),
                  "20;1;DUPONT;Élodie;23/12/2026;10;20;2,5,7;3;07 / 10;830")
            << size.width();
    }
    // A pupil's code is up as soon as the results are, so the picture is taken without pressing a
    // button.
    startAs("durand");
    finishQuiz();
    const QString file = dir.filePath("pupil.png");
    ASSERT_TRUE(h->screenshot(file));
    EXPECT_EQ(zbarDecode(file).value_or("<no code>").toStdString(),
              "20;1;DURAND;Jean_baptiste;23/12/2026;10;20;2,5,7;3;07 / 10;830");
}
