#include "reports/engine/RowDeflater.h"

#include <QSysInfo>
#include <QtEndian>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reports {

namespace {

constexpr int kMaxMatch = 258;
constexpr int kMinMatch = 3;
constexpr int kWindow = 32768;
constexpr int kPixelBytes = 3;

// Writes deflate's bit stream: least significant bit first, Huffman codes with their first bit
// first (so stored reversed).
class BitWriter {
public:
    // Bits go after what `out` already holds.
    explicit BitWriter(QByteArray *out) : m_out(out), m_used(out->size()) {}

    void put(quint32 bits, int count)
    {
        m_bits |= quint64(bits) << m_count;
        m_count += count;
        if (m_count >= 32) {
            reserve(4);
            const quint32 word = qToLittleEndian(quint32(m_bits));
            std::memcpy(m_out->data() + m_used, &word, 4);
            m_used += 4;
            m_bits >>= 32;
            m_count -= 32;
        }
    }
    // Writes out the last bits, padded to a whole byte.
    void flush()
    {
        reserve(8);
        while (m_count > 0) {
            m_out->data()[m_used++] = char(m_bits & 0xff);
            m_bits >>= 8;
            m_count -= 8;
        }
        m_bits = 0;
        m_count = 0;
        settle();
    }

private:
    // The output grows in large steps; what is unused is cut off by flush().
    void reserve(qsizetype bytes)
    {
        if (m_used + bytes > m_out->size())
            m_out->resize(std::max<qsizetype>(m_out->size() * 2, m_used + bytes + 65536));
    }
    void settle() { m_out->resize(m_used); }

    QByteArray *m_out;
    qsizetype m_used;
    quint64 m_bits = 0;
    int m_count = 0;
};

quint32 reversed(quint32 code, int length)
{
    quint32 result = 0;
    for (int i = 0; i < length; ++i) {
        result = (result << 1) | (code & 1);
        code >>= 1;
    }
    return result;
}

struct Code {
    quint32 bits = 0;  // already reversed, with any extra bits above the code
    int length = 0;
};

// Deflate's fixed literal/length codes (RFC 1951, 3.2.6).
Code fixedLiteralCode(int symbol)
{
    if (symbol < 144)
        return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256)
        return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280)
        return {reversed(symbol - 256, 7), 7};
    return {reversed(0xc0 + symbol - 280, 8), 8};
}

struct Tables {
    std::array<Code, 256> literals;
    std::array<Code, kMaxMatch + 1> lengths;  // code and extra bits together, by match length
    Code endOfBlock;

    Tables()
    {
        for (int byte = 0; byte < 256; ++byte)
            literals[byte] = fixedLiteralCode(byte);
        endOfBlock = fixedLiteralCode(256);
        static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int length = kMinMatch; length <= kMaxMatch; ++length) {
            int index = 28;
            while (base[index] > length)
                --index;
            const Code code = fixedLiteralCode(257 + index);
            lengths[length] = {code.bits | (quint32(length - base[index]) << code.length), code.length + extra[index]};
        }
    }
};

const Tables &tables()
{
    static const Tables instance;
    return instance;
}

// The distance code with its extra bits (fixed 5-bit codes).
Code distanceCode(int distance)
{
    static const int base[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int extra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    int index = 29;
    while (base[index] > distance)
        --index;
    return {reversed(quint32(index), 5) | (quint32(distance - base[index]) << 5), 5 + extra[index]};
}

// How many bytes from `at` repeat those from `from` (`from` < `at`), up to `limit`; eight at a
// time, since most of a page is long runs.
int matchLength(const uchar *data, qsizetype at, qsizetype from, qsizetype limit)
{
    int length = 0;
    while (length + 8 <= limit) {
        quint64 a;
        quint64 b;
        std::memcpy(&a, data + at + length, 8);
        std::memcpy(&b, data + from + length, 8);
        const quint64 differ = a ^ b;
        if (differ) {
            const int same = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? std::countr_zero(differ) / 8
                                                                           : std::countl_zero(differ) / 8;
            return length + same;
        }
        length += 8;
    }
    while (length < limit && data[at + length] == data[from + length])
        ++length;
    return length;
}

// The Adler-32 checksum that ends a zlib stream. A page is megabytes, and checksumming them a
// byte at a time took longer than compressing them; with SSE2 (every x86-64 processor) sixteen
// bytes are summed at once.
quint32 adler32Of(const uchar *data, qsizetype size)
{
    constexpr quint32 kModulus = 65521;
    quint64 s1 = 1;
    quint64 s2 = 0;
#if defined(__SSE2__)
    // Blocks small enough that no 32-bit lane can overflow before the sums are reduced.
    constexpr qsizetype kBlock = 16 * 256;
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsHigh = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsLow = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (size >= 16) {
        const qsizetype block = std::min(size, kBlock) & ~qsizetype(15);
        __m128i sums = zero;         // the bytes' sum
        __m128i earlierSums = zero;  // the sums before each chunk, added up
        __m128i weighted = zero;     // each byte times its distance from the chunk's end
        for (qsizetype i = 0; i < block; i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            earlierSums = _mm_add_epi32(earlierSums, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(chunk, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(chunk, zero), weightsHigh));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(chunk, zero), weightsLow));
        }
        alignas(16) quint32 lanes[4];
        auto total = [&](__m128i vector) {
            _mm_store_si128(reinterpret_cast<__m128i *>(lanes), vector);
            return quint64(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
        };
        s2 += quint64(block) * s1 + 16 * total(earlierSums) + total(weighted);
        s1 += total(sums);
        s1 %= kModulus;
        s2 %= kModulus;
        data += block;
        size -= block;
    }
#endif
    for (qsizetype i = 0; i < size; ++i) {
        s1 += data[i];
        s2 += s1;
        if ((i & 4095) == 4095) {
            s1 %= kModulus;
            s2 %= kModulus;
        }
    }
    s1 %= kModulus;
    s2 %= kModulus;
    return quint32(s2 << 16 | s1);
}

QByteArray bigEndian32(quint32 value)
{
    uchar bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(reinterpret_cast<const char *>(bytes), 4);
}

QByteArray *withZlibHeader(QByteArray *out)
{
    out->append(char(0x78));  // deflate, 32 KB window
    out->append(char(0x01));  // fastest, no dictionary: 0x7801 is a multiple of 31
    return out;
}

}  // namespace

struct RowDeflater::Private {
    Private(QByteArray *out, int rowLength)
        : m_out(out), m_codes(tables()), m_bits(withZlibHeader(out)), m_rowLength(rowLength),
          m_up(distanceCode(std::min(rowLength, kWindow))), m_left(distanceCode(kPixelBytes)),
          m_window(2 * qsizetype(rowLength) + 8, '\0'), m_rowsReachable(rowLength <= kWindow)
    {
        m_bits.put(1, 1);  // the final block
        m_bits.put(1, 2);  // fixed codes
    }

    // Where the next row's bytes go: rowLength bytes, and a few spare ones after them.
    uchar *nextRow() { return reinterpret_cast<uchar *>(m_window.data()) + m_rowLength; }

    // The row written into nextRow().
    void addRow()
    {
        const auto *bytes = reinterpret_cast<const uchar *>(m_window.constData());
        const quint32 rowAdler = adler32Of(bytes + m_rowLength, m_rowLength);
        m_adler = quint32(adler32_combine(m_adler, rowAdler, m_rowLength));
        const qsizetype end = 2 * qsizetype(m_rowLength);
        // Nothing before the first row may be referred to.
        const qsizetype start = m_rows == 0 ? m_rowLength : 0;
        qsizetype at = m_rowLength;
        while (at < end) {
            const qsizetype limit = std::min<qsizetype>(kMaxMatch, end - at);
            int best = 0;
            const Code *distance = nullptr;
            if (m_rowsReachable && at - m_rowLength >= start) {
                best = matchLength(bytes, at, at - m_rowLength, limit);
                distance = &m_up;
            }
            if (best < limit && at - kPixelBytes >= start) {
                const int run = matchLength(bytes, at, at - kPixelBytes, limit);
                if (run > best) {
                    best = run;
                    distance = &m_left;
                }
            }
            if (best >= kMinMatch) {
                putMatch(best, *distance);
                at += best;
            } else {
                const Code &literal = m_codes.literals[bytes[at]];
                m_bits.put(literal.bits, literal.length);
                ++at;
            }
        }
        // This row is the row above the next one.
        std::memcpy(m_window.data(), m_window.constData() + m_rowLength, size_t(m_rowLength));
        m_lastRowAdler = rowAdler;
        ++m_rows;
    }

    // A row exactly like the one before it (already in nextRow() when rows are out of reach).
    void repeatRow()
    {
        // A row too far back to copy, or too short for a copy (three bytes at the least), is
        // compressed like any other: the row above, which it repeats, is still in the window.
        if (!m_rowsReachable || m_rowLength < kMinMatch) {
            std::memcpy(m_window.data() + m_rowLength, m_window.constData(), size_t(m_rowLength));
            addRow();
            return;
        }
        qsizetype left = m_rowLength;
        while (left > 0) {
            int length = int(std::min<qsizetype>(kMaxMatch, left));
            // Never leave less than a match's minimum for the last copy.
            if (left - length > 0 && left - length < kMinMatch)
                length -= kMinMatch;
            putMatch(length, m_up);
            left -= length;
        }
        m_adler = quint32(adler32_combine(m_adler, m_lastRowAdler, m_rowLength));
        ++m_rows;
    }

    bool hasRows() const { return m_rows > 0; }

    void finish()
    {
        m_bits.put(m_codes.endOfBlock.bits, m_codes.endOfBlock.length);
        m_bits.flush();
        m_out->append(bigEndian32(m_adler));
    }

    void putMatch(int length, const Code &distance)
    {
        const Code &code = m_codes.lengths[length];
        m_bits.put(code.bits, code.length);
        m_bits.put(distance.bits, distance.length);
    }

    QByteArray *m_out;
    const Tables &m_codes;
    BitWriter m_bits;
    int m_rowLength;
    Code m_up;
    Code m_left;
    QByteArray m_window;  // the row above, then the row being written
    quint32 m_adler = 1;
    quint32 m_lastRowAdler = 1;
    bool m_rowsReachable;
    qsizetype m_rows = 0;
};

// RGB32 pixels (0xffRRGGBB words) as R, G, B bytes, four bytes written for each three: `to`
// needs one spare byte after the row.

RowDeflater::RowDeflater(QByteArray *out, int rowLength) : d(std::make_unique<Private>(out, rowLength)) {}

RowDeflater::~RowDeflater() = default;

uchar *RowDeflater::nextRow()
{
    return d->nextRow();
}

void RowDeflater::addRow()
{
    d->addRow();
}

void RowDeflater::repeatRow()
{
    d->repeatRow();
}

bool RowDeflater::hasRows() const
{
    return d->hasRows();
}

void RowDeflater::finish()
{
    d->finish();
}

QByteArray RowDeflater::compress(const QByteArray &rows, int rowLength)
{
    QByteArray out;
    RowDeflater deflater(&out, rowLength);
    for (qsizetype at = 0; at + rowLength <= rows.size(); at += rowLength) {
        const char *row = rows.constData() + at;
        if (deflater.hasRows() && std::memcmp(row, row - rowLength, size_t(rowLength)) == 0) {
            deflater.repeatRow();
        } else {
            std::memcpy(deflater.nextRow(), row, size_t(rowLength));
            deflater.addRow();
        }
    }
    deflater.finish();
    return out;
}

}  // namespace reports
