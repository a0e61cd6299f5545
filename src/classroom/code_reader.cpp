/*
 * Finds the QR codes in a picture with ZXing and returns their distinct texts. A QImage is first
 * converted to 8-bit grey, then takes the same path as a raw grey frame.
 */
#include "classroom/code_reader.h"

// Has to come before the include: it makes Result::text() return UTF-8 in a std::string, as the
// conversion below expects.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace classroom {

namespace {
ZXing::DecodeHints hints() {
    ZXing::DecodeHints h;
    h.setFormats(ZXing::BarcodeFormat::QRCode);
    h.setTryHarder(true);
    h.setTryRotate(true);
    h.setMaxNumberOfSymbols(64);
    return h;
}
} // namespace

QStringList readCodes(const uchar* grey, int width, int height, int stride) {
    QStringList out;
    if (!grey || width <= 0 || height <= 0) return out;
    const ZXing::ImageView view(grey, width, height, ZXing::ImageFormat::Lum, stride);
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints())) {
        if (!r.isValid()) continue;
        const std::string text = r.text();
        const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (!out.contains(s)) out << s;
    }
    return out;
}

QStringList readCodes(const QImage& image) {
    if (image.isNull()) return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // QImage pads its rows to 4 bytes, so a width of 101 has a stride of 104.
    return readCodes(grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine()));
}

} // namespace classroom
