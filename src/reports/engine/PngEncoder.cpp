#include "reports/engine/PngEncoder.h"

#include "reports/engine/RowDeflater.h"

#include <QtEndian>
#include <zlib.h>

#include <cstring>

namespace reports {

namespace {

constexpr int kPixelBytes = 3;

void appendChunk(QByteArray *png, const char *type, const QByteArray &body)
{
    uchar length[4];
    qToBigEndian(quint32(body.size()), length);
    png->append(reinterpret_cast<const char *>(length), 4);
    const qsizetype start = png->size();
    png->append(type, 4);
    png->append(body);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(png->constData() + start), uInt(png->size() - start));
    uchar crcBytes[4];
    qToBigEndian(quint32(crc), crcBytes);
    png->append(reinterpret_cast<const char *>(crcBytes), 4);
}

QByteArray bigEndian32(quint32 value)
{
    uchar bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(reinterpret_cast<const char *>(bytes), 4);
}

// RGB32 pixels (0xffRRGGBB words) as R, G, B bytes, four bytes written for each three: `to`
// needs one spare byte after the row.
void storeRgb(const QRgb *pixels, int width, uchar *to)
{
    for (int x = 0; x < width; ++x, to += kPixelBytes) {
        const quint32 rgb = qToBigEndian(quint32(pixels[x]) << 8);  // R, G, B, 0 in memory
        std::memcpy(to, &rgb, 4);
    }
}

}  // namespace

std::optional<QByteArray> PngEncoder::encode(const QImage &source)
{
    if (source.isNull())
        return std::nullopt;
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const int rowLength = 1 + width * kPixelBytes;  // the filter byte (0: none), then the pixels

    QByteArray compressed;
    RowDeflater compressor(&compressed, rowLength);
    const QRgb *previous = nullptr;
    for (int y = 0; y < height; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (previous && std::memcmp(pixels, previous, size_t(width) * sizeof(QRgb)) == 0) {
            compressor.repeatRow();
        } else {
            uchar *row = compressor.nextRow();
            row[0] = 0;  // no filter
            storeRgb(pixels, width, row + 1);
            compressor.addRow();
        }
        previous = pixels;
    }
    compressor.finish();

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header = bigEndian32(quint32(width)) + bigEndian32(quint32(height));
    header.append(char(8));  // bits per sample
    header.append(char(2));  // RGB
    header.append(char(0));  // deflate
    header.append(char(0));  // adaptive filtering (each row says its filter)
    header.append(char(0));  // not interlaced
    appendChunk(&png, "IHDR", header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray physical = bigEndian32(quint32(image.dotsPerMeterX())) + bigEndian32(quint32(image.dotsPerMeterY()));
        physical.append(char(1));  // per metre
        appendChunk(&png, "pHYs", physical);
    }
    for (const QString &key : image.textKeys()) {
        // A keyword is 1 to 79 Latin-1 characters; any other is left out rather than written wrong.
        const QByteArray keyword = key.toLatin1();
        if (keyword.isEmpty() || keyword.size() > 79 || keyword.contains('\0'))
            continue;
        appendChunk(&png, "tEXt", keyword + '\0' + image.text(key).toLatin1());
    }
    appendChunk(&png, "IDAT", compressed);
    appendChunk(&png, "IEND", QByteArray());
    return png;
}

}  // namespace reports