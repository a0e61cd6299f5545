#pragma once

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cmath>

namespace assets {

// The colours of the game; each keeps one meaning on every screen.
namespace palette {
inline const QColor night{0x1D, 0x23, 0x37};     // shade, panels
inline const QColor card{0x26, 0x2E, 0x48};      // cards
inline const QColor idle{0x46, 0x51, 0x74};      // idle boxes
inline const QColor outline{0x61, 0x6C, 0x8E};   // outlines
inline const QColor secondary{0xA0, 0xAC, 0xCE}; // secondary text
inline const QColor primary{0xCF, 0xD2, 0xDC};   // primary text
inline const QColor right{0x9B, 0xDD, 0x40};     // right, valid, success
inline const QColor wrong{0xE5, 0x62, 0xA0};     // wrong, invalid
inline const QColor highlight{0x5C, 0xCE, 0xFF}; // highlight
inline const QColor answer{0x98, 0x7D, 0xEB};    // answer field, keypad flash
inline const QColor magenta{0xCA, 0x70, 0xC6};
inline const QColor teal{0x22, 0xD8, 0xBA};
inline const QColor rose{0xF3, 0x6E, 0x96};
inline const QColor skyTop{0x14, 0x19, 0x2B};
inline const QColor skyBottom{0x2A, 0x32, 0x55};
// The pink, for texts on the dark cards and windows (pink itself reads at 4.2:1 there).
inline const QColor wrongText{0xF4, 0x8A, 0xC0};

// The contrast ratio of two colours as the accessibility guidelines define it:
// 1 (the same) to 21 (black on white); small text wants 4.5, large shapes 3.
inline double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto lin = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace palette

// `c` with its opacity set to `a` (0..1).
inline QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}

QFont font(double pixelSize, bool bold = false);

} // namespace assets
