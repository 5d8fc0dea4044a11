#pragma once

// Encodes a drawn sheet page as an ordinary PNG (8-bit RGB, with its resolution and a text
// chunk), tuned for what a sheet is: mostly white paper with black type. Rows go unfiltered and
// zlib packs them at its fastest level; for such pages that is both several times quicker and no
// larger than the general-purpose writer's adaptive filtering at zlib's default level.

#include <QByteArray>
#include <QImage>
#include <optional>

namespace reports {

class PngEncoder {
public:
    // The PNG file of `image` (any format; drawn pages are RGB32), with every text of the
    // image's text() map as a tEXt chunk; nothing when the encoder fails.
    static std::optional<QByteArray> encode(const QImage &image);
};

}  // namespace reports
