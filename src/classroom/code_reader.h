#pragma once

#include <QImage>
#include <QStringList>

namespace classroom {

// The text of every QR code found in `image` (a photo, a screenshot, a camera frame), in
// the order found; the same text found twice is given once.
QStringList readCodes(const QImage& image);

// The same for a frame already in 8-bit grey, row after row (`stride` bytes a row): what a
// camera's luminance plane gives without a copy.
QStringList readCodes(const uchar* grey, int width, int height, int stride);

} // namespace classroom
