#include "reports/engine/PngEncoder.h"

#include <QSysInfo>
#include <png.h>

#include <csetjmp>
#include <vector>

namespace reports {

namespace {

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
}

void flushNothing(png_structp) {}

// libpng would print its complaints on standard error, which belongs to the program's own
// messages; a failure is reported by the caller instead, a warning changes nothing written.
[[noreturn]] void failQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports a failure by jumping back to the setjmp below; no object with a destructor may
// be created between the two, so everything that owns memory is made by the caller.
bool writeRows(png_structp png, png_infop info, const QImage &image, QByteArray *out, std::vector<png_text> &texts)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    if (!texts.empty())
        png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(png, info);
    // RGB32 pixels are 32-bit words 0xffRRGGBB: in memory, little end first, B G R and a filler.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    return true;
}

}  // namespace

std::optional<QByteArray> PngEncoder::encode(const QImage &source)
{
    if (source.isNull())
        return std::nullopt;
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    // The texts' bytes live in these lists until the file is written.
    QList<QByteArray> keys;
    QList<QByteArray> values;
    for (const QString &key : image.textKeys()) {
        keys << key.toLatin1();
        values << image.text(key).toLatin1();
    }
    std::vector<png_text> texts(static_cast<size_t>(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[i].key = keys[i].data();
        texts[i].text = values[i].data();
        texts[i].text_length = static_cast<size_t>(values[i].size());
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    QByteArray out;
    const bool written = writeRows(png, info, image, &out, texts);
    png_destroy_write_struct(&png, &info);
    if (!written)
        return std::nullopt;
    return out;
}

}  // namespace reports
