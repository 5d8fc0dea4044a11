// Fuzzes the sheet pages' own PNG writer: its row compressor must give back exactly the rows it
// was given, whatever they hold and however long a row is (within deflate's reach back or not),
// and a page image must read back with every pixel as drawn.

#include "FuzzSupport.h"

#include "reports/engine/PngEncoder.h"
#include "reports/engine/RowDeflater.h"

#include <QImage>
#include <zlib.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    // The first two bytes choose the row length, up to beyond what deflate can reach back.
    const int rowLength = 1 + (data[0] | data[1] << 8) % 40000;
    const QByteArray input = fuzz::bytes(data + 2, size - 2);
    // Inputs of few distinct bytes make the runs and repeated rows a page is made of.
    QByteArray rows = input;
    if (data[2] & 1)
        for (char &byte : rows)
            byte = char(byte & 0x03);
    rows.truncate(rows.size() / rowLength * rowLength);
    const QByteArray stream = reports::RowDeflater::compress(rows, rowLength);
    QByteArray back(rows.size() + 1, Qt::Uninitialized);
    uLongf backSize = uLongf(back.size());
    fuzz::require(uncompress(reinterpret_cast<Bytef *>(back.data()), &backSize,
                             reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size())) == Z_OK,
                  "the compressed rows inflate, checksum and all");
    fuzz::require(QByteArray(back.constData(), qsizetype(backSize)) == rows, "the rows inflate to themselves");

    // A small picture of the same bytes, three to a pixel.
    const int width = 1 + data[2] % 64;
    const int height = std::min<int>(64, int(input.size() / 3 / width));
    if (height < 1)
        return 0;
    QImage image(width, height, QImage::Format_RGB32);
    const auto *pixel = reinterpret_cast<const uchar *>(input.constData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += 3)
            image.setPixel(x, y, qRgb(pixel[0] & (data[2] & 2 ? 0xff : 0xf0), pixel[1], pixel[2]));
    const std::optional<QByteArray> png = reports::PngEncoder::encode(image);
    fuzz::require(png.has_value(), "a picture is encoded");
    const QImage read = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32);
    fuzz::require(read == image, "the picture reads back pixel for pixel");
    return 0;
}
