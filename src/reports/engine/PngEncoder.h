#pragma once

// Encodes a drawn sheet page as an ordinary PNG (8-bit RGB, unfiltered rows, with the image's
// resolution and texts), its rows compressed by RowDeflater.

#include <QByteArray>
#include <QImage>
#include <optional>

namespace reports {

class PngEncoder {
public:
    // The PNG file of `image` (any format; drawn pages are RGB32), with every text of the
    // image's text() map as a tEXt chunk; nothing for a null image.
    static std::optional<QByteArray> encode(const QImage &image);
};

}  // namespace reports
