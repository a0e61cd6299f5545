#pragma once

#include <QColor>
#include <QFont>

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
} // namespace palette

QFont font(double pixelSize, bool bold = false);

} // namespace assets
