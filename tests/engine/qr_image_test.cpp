/*
 * Checks QR codes at three levels: the matrix of modules, the rendered image and the QrClip
 * painted in a scene. Rendered codes are compared with their matrix pixel by pixel and, where
 * zbarimg is installed, read back with that independent program. Other tests cover input that
 * cannot be encoded and a clip whose text is replaced.
 */
#include "engine/qr_image.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using engine::QrClip;
using engine::QrImage;

namespace {

// Reads a picture back with zbarimg; an empty optional when it found no code.
std::optional<QString> decode(const QImage& img) {
    // The directory and the picture in it are removed when this goes out of scope, on every return
    // path.
    QTemporaryDir dir;
    const QString file = dir.filePath("code.png");
    if (!img.save(file)) return std::nullopt;
    QProcess p;
    p.start("zbarimg", {"--raw", "-q", file});
    // A program that does not start, takes over 20 seconds or reports failure counts as no code
    // found.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return std::nullopt;
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Drops just the one line end the tool adds after the text, so a line end belonging to the
    // text would survive.
    if (out.endsWith('\n')) out.chop(1);
    return out;
}

// Tests that need the tool skip themselves when it is not on the PATH.
bool haveZbar() {
    return !QStandardPaths::findExecutable("zbarimg").isEmpty();
}

// Whether every pixel of `img` is pure black or pure white.
bool onlyBlackAndWhite(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Masks off the alpha byte, so the comparison works whatever the image format stores
            // there.
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            if (c != 0 && c != 0xFFFFFF) return false;
        }
    return true;
}

// Covers accents, separators, upper and lower case, digits alone and a long text, so codes of
// different sizes are read back.
const QStringList kTexts{
    QString::fromUtf8("20;1;DUPONT;Élodie;23/12/2026;10;20;2,5,7;3;07 / 10;830"),
    QString::fromUtf8("20;2;LE%GOFF;Anaïs;01/02/2027;2;8 s;1250"),
    QString::fromUtf8("20;3;DE%LA%FONTAINE;Jean_Baptiste;05/01/2027;2,3,4,5,6,7,8,9,10,11,12,13;18;3;1450"),
    "HELLO",
    "hello World",
    "0123456789012345678901234567890",
    QString("20;1;X;Y;").repeated(60), // 600 characters: a large version
};

} // namespace

TEST(QrImage, RenderedCodesDecodeToTheirText) {
    if (!haveZbar()) GTEST_SKIP() << "zbarimg not installed";
    for (const QString& text : kTexts) {
        const QImage img = QrImage::render(text, 4);
        ASSERT_FALSE(img.isNull()) << text.toStdString();
        // The placeholder makes a failed read appear in the failure message next to the expected
        // text.
        EXPECT_EQ(decode(img).value_or("<no code>").toStdString(), text.toStdString());
    }
}

TEST(QrImage, ImageHasQuietZoneAndOnlyBlackAndWhiteModules) {
    const QImage img = QrImage::render("HELLO", 3);
    const QrImage::Matrix m = QrImage::encode("HELLO");
    ASSERT_EQ(m.size, 21); // version 1
    // The quiet zone is added on both sides of the 21 modules, and each module is 3 pixels wide.
    ASSERT_EQ(img.width(), (21 + 2 * QrImage::kQuietZone) * 3);
    ASSERT_EQ(img.height(), img.width());
    EXPECT_TRUE(onlyBlackAndWhite(img));

    const int q = QrImage::kQuietZone * 3;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool inZone = x < q || y < q || x >= img.width() - q || y >= img.height() - q;
            if (inZone) {
                ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
            }
        }
    // Each module is a solid block matching the matrix.
    for (int my = 0; my < 21; ++my)
        for (int mx = 0; mx < 21; ++mx)
            for (int k = 0; k < 9; ++k) {
                // k runs over the 9 pixels of a module, k % 3 giving the column and k / 3 the row:
                // k = 5 is column 2, row 1.
                const QRgb c = img.pixel(q + mx * 3 + k % 3, q + my * 3 + k / 3) & 0xFFFFFF;
                ASSERT_EQ(c == 0, m.isDark(mx, my)) << mx << "," << my;
            }
    // The finder pattern's dark ring starts in the top-left corner.
    EXPECT_TRUE(m.isDark(0, 0) && m.isDark(6, 0) && m.isDark(0, 6) && !m.isDark(1, 1) && m.isDark(3, 3));
}

TEST(QrImage, EncodingIsCaseSensitiveAndGrowsWithTheText) {
    const auto upper = QrImage::encode("HELLO WORLD");
    const auto lower = QrImage::encode("hello world");
    ASSERT_FALSE(upper.isNull());
    ASSERT_FALSE(lower.isNull());
    // Were the text folded to upper case first, the two matrices would be equal.
    EXPECT_NE(upper.dark, lower.dark);
    EXPECT_GT(QrImage::encode(kTexts.last()).size, QrImage::encode(kTexts.first()).size);
}

TEST(QrImage, TextsThatCannotBeEncodedGiveNullResults) {
    struct Case {
        const char* what;
        QString text;
        int moduleSize;
    };
    const Case cases[] = {
        {"empty", "", 4},
        {"too long for version 40", QString(3000, 'x'), 4},
        {"embedded NUL", QString("ab") + QChar(0) + "cd", 4},
        {"module size 0", "HELLO", 0},
        {"negative module size", "HELLO", -2},
    };
    // The bad module sizes come with a text that can be encoded, so there it is render() itself
    // that must refuse.
    for (const Case& c : cases)
        EXPECT_TRUE(QrImage::render(c.text, c.moduleSize).isNull()) << c.what;
    EXPECT_TRUE(QrImage::encode("").isNull());
    EXPECT_TRUE(QrImage::encode(QString(3000, 'x')).isNull());
}

namespace {
// Antialiasing is switched on deliberately: a clip that leaves it on while painting its modules
// would produce grey edges.
QImage renderScene(QGraphicsScene& scene, const QRectF& area) {
    QImage img(area.size().toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    scene.render(&p, QRectF(QPointF(0, 0), area.size()), area);
    return img;
}
} // namespace

TEST(QrClip, PaintsSharpDecodableCodeAtFractionalScales) {
    const QString text = kTexts.first();
    QGraphicsScene scene;
    auto* holder = new engine::Clip("holder");
    scene.addItem(holder);
    // At this scale the side of 217.3 becomes about 297.7 pixels in the scene.
    holder->setScaleXY(1.37);
    auto* qr = new QrClip("sp", holder);
    ASSERT_TRUE(qr->setText(text));
    qr->setSide(217.3); // neither the side nor the scale is a whole number of pixels per module
    qr->setPos(10.4, 10.4);
    EXPECT_EQ(qr->boundingRect(), QRectF(0, 0, 217.3, 217.3));
    // The 8 extra modules are the quiet zone, 4 on each side.
    EXPECT_EQ(qr->modulesPerSide(), QrImage::encode(text).size + 8);

    const QRectF onStage = qr->sceneBoundingRect();
    // Trimming 2 pixels from every side keeps the clip's own fractional border out of the colour
    // check.
    const QImage img = renderScene(scene, onStage.adjusted(2, 2, -2, -2));
    EXPECT_TRUE(onlyBlackAndWhite(img)) << "antialiased module edges";

    if (!haveZbar()) GTEST_SKIP() << "zbarimg not installed";
    // For decoding, the area is widened instead, leaving white around the whole code.
    const QImage whole = renderScene(scene, onStage.adjusted(-10, -10, 10, 10));
    EXPECT_EQ(decode(whole).value_or("<no code>").toStdString(), text.toStdString());
}

TEST(QrClip, FailedTextDrawsNothingAndCanBeReplaced) {
    QrClip qr;
    qr.setSide(100);
    EXPECT_FALSE(qr.setText(QString(3000, 'x')));
    EXPECT_FALSE(qr.valid());
    EXPECT_EQ(qr.modulesPerSide(), 0);
    // The side is already set to 100, but without a code there is nothing to paint, so the bounds
    // are empty.
    EXPECT_TRUE(qr.boundingRect().isEmpty());

    EXPECT_TRUE(qr.setText("HELLO"));
    // 21 modules for HELLO plus 4 of quiet zone on each side make 29.
    EXPECT_EQ(qr.modulesPerSide(), 29);
    EXPECT_EQ(qr.boundingRect(), QRectF(0, 0, 100, 100));
    // A failed text also discards the code shown before, so an outdated one cannot stay on screen.
    EXPECT_FALSE(qr.setText(""));
    EXPECT_TRUE(qr.boundingRect().isEmpty());
}
