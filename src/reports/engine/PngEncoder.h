#pragma once

// Encodes a drawn sheet page as an ordinary PNG (8-bit RGB, unfiltered rows, with the image's
// resolution and texts), with a compressor made for what a sheet is: white paper with type and
// rules. The page is compressed as runs of one colour and as stretches that repeat the row above,
// with deflate's fixed codes; everything else is stored byte for byte. That is many times quicker
// than a general-purpose compressor, and on a sheet it costs little in size: most of a page is
// blank or repeats the row above.

#include <QByteArray>
#include <QImage>
#include <optional>

namespace reports {

class PngEncoder {
public:
    // The PNG file of `image` (any format; drawn pages are RGB32), with every text of the
    // image's text() map as a tEXt chunk; nothing for a null image, or one wider than a
    // compressor's window can reach back a row (10922 pixels).
    static std::optional<QByteArray> encode(const QImage &image);

    // The zlib stream (RFC 1950, deflate with fixed codes) of `data`, where `rowLength` is the
    // distance at which data repeats the row above (at most 32768).
    static QByteArray compressRows(const QByteArray &data, int rowLength);
};

}  // namespace reports
