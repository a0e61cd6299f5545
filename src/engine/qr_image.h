#pragma once

#include "engine/clip.h"

#include <QImage>
#include <QString>
#include <QVector>

namespace engine {

// Text to QR code through libqrencode: level M, 8-bit data (UTF-8, marked
// with ECI 26 when it holds non-ASCII characters), case-sensitive, the
// smallest version that holds the text.
class QrImage {
  public:
    static constexpr int kQuietZone = 4; // modules of white around the code

    // The modules of a code, without the quiet zone.
    struct Matrix {
        int size = 0; // modules per side; 0 when the text could not be encoded
        QVector<bool> dark;
        bool isNull() const { return size == 0; }
        bool isDark(int x, int y) const { return dark[y * size + x]; }
    };

    // Null when the text is empty or too long for any QR version.
    static Matrix encode(const QString& text);

    // Dark modules on white, quiet zone included, `moduleSize` pixels per
    // module. A null image when the text cannot be encoded or moduleSize < 1.
    static QImage render(const QString& text, int moduleSize);
};

// A QR code on the display tree, drawn as a square of `side` units (quiet
// zone included) from its origin. Modules are filled rectangles painted
// without antialiasing, so the edges stay sharp at any scale.
class QrClip : public Clip {
    Q_OBJECT
  public:
    explicit QrClip(const QString& name = {}, Clip* parent = nullptr);

    // Encodes `text`; false (and nothing drawn) when it cannot be encoded.
    bool setText(const QString& text);
    QString text() const { return text_; }
    bool valid() const { return !matrix_.isNull(); }

    void setSide(double side);
    double side() const { return side_; }
    // Modules per side, quiet zone included; 0 when not valid.
    int modulesPerSide() const { return valid() ? matrix_.size + 2 * QrImage::kQuietZone : 0; }

  private:
    void rebuild();
    void paintModules(QPainter& painter) const;

    QString text_;
    QrImage::Matrix matrix_;
    double side_ = 100;
};

} // namespace engine
