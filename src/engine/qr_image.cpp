#include "engine/qr_image.h"

#include <QPainter>

#include <qrencode.h>

namespace engine {

namespace {
// Beyond this an image would cost hundreds of megabytes for no use.
constexpr qint64 kMaxImageSide = 8192;
} // namespace

QrImage::Matrix QrImage::encode(const QString& text) {
    Matrix m;
    // The encoder reads a C string: an embedded NUL would silently cut the text.
    if (text.isEmpty() || text.contains(QChar(0))) return m;
    const QByteArray utf8 = text.toUtf8();
    QRcode* code = nullptr;
    bool ascii = true;
    for (char c : utf8)
        ascii &= (uchar(c) < 0x80);
    if (ascii) {
        // Lets the encoder use its compact digit and capital-letter modes.
        code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    } else if (QRinput* input = QRinput_new2(0, QR_ECLEVEL_M)) {
        // Without the UTF-8 marker (ECI 26) readers guess the byte encoding,
        // and some read accented names as Shift-JIS.
        if (QRinput_appendECIheader(input, 26) == 0 &&
            QRinput_append(input, QR_MODE_8, int(utf8.size()),
                           reinterpret_cast<const unsigned char*>(utf8.constData())) == 0)
            code = QRcode_encodeInput(input);
        QRinput_free(input);
    }
    if (!code) return m; // too long (ERANGE) or out of memory
    m.size = code->width;
    m.dark.resize(m.size * m.size);
    for (int i = 0; i < m.size * m.size; ++i)
        m.dark[i] = (code->data[i] & 1) != 0;
    QRcode_free(code);
    return m;
}

QImage QrImage::render(const QString& text, int moduleSize) {
    if (moduleSize < 1) return QImage();
    const Matrix m = encode(text);
    if (m.isNull()) return QImage();
    const int total = m.size + 2 * kQuietZone;
    if (qint64(total) * moduleSize > kMaxImageSide) return QImage();
    QImage img(total * moduleSize, total * moduleSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if (m.isDark(x, y))
                p.fillRect((x + kQuietZone) * moduleSize, (y + kQuietZone) * moduleSize, moduleSize,
                           moduleSize, Qt::black);
    return img;
}

QrClip::QrClip(const QString& name, Clip* parent) : Clip(name, parent) {}

bool QrClip::setText(const QString& text) {
    text_ = text;
    matrix_ = QrImage::encode(text);
    rebuild();
    return valid();
}

void QrClip::setSide(double side) {
    side_ = std::max(0.0, side);
    rebuild();
}

void QrClip::rebuild() {
    if (!valid()) {
        setPainter({}, QRectF());
        return;
    }
    setPainter([](QPainter& p, const Clip& self) { static_cast<const QrClip&>(self).paintModules(p); },
               QRectF(0, 0, side_, side_));
}

void QrClip::paintModules(QPainter& p) const {
    const int total = modulesPerSide();
    if (total == 0 || side_ <= 0) return;
    const double unit = side_ / total;
    // One path of horizontal runs: adjacent modules share exact edges, so no
    // seams appear between them at fractional scales.
    QPainterPath dark;
    for (int y = 0; y < matrix_.size; ++y) {
        int x = 0;
        while (x < matrix_.size) {
            if (!matrix_.isDark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < matrix_.size && matrix_.isDark(end, y))
                ++end;
            dark.addRect(QRectF((x + QrImage::kQuietZone) * unit, (y + QrImage::kQuietZone) * unit,
                                (end - x) * unit, unit));
            x = end;
        }
    }
    dark.setFillRule(Qt::WindingFill);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, side_, side_), paintColor(Qt::white));
    p.fillPath(dark, paintColor(Qt::black));
    p.restore();
}

} // namespace engine
