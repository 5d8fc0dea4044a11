#pragma once

// Compresses image rows into a zlib stream (RFC 1950) of one deflate block with fixed codes, made
// for what a sheet page is: white paper with type and rules. A row that repeats the row above is
// written as copies of it without looking at its bytes again; any other row as runs of one
// colour (three-byte pixels), stretches that repeat the row above, and single bytes. That is
// many times quicker than a general-purpose compressor, and on a sheet it costs little in size.

#include <QByteArray>
#include <memory>

namespace reports {

class RowDeflater {
public:
    // Appends the stream to `out`. Rows are `rowLength` bytes; rows further apart than deflate
    // can reach back (32768 bytes) are compressed without reference to the row above.
    RowDeflater(QByteArray *out, int rowLength);
    ~RowDeflater();
    RowDeflater(const RowDeflater &) = delete;
    RowDeflater &operator=(const RowDeflater &) = delete;

    // Where the next row's bytes go: rowLength bytes, with one spare byte after them.
    uchar *nextRow();
    // Compresses the row written into nextRow().
    void addRow();
    // A row exactly like the one before it, which need not be written into nextRow().
    void repeatRow();
    bool hasRows() const;
    // Ends the stream with its checksum.
    void finish();

    // The whole stream of `rows` (whole rows of `rowLength` bytes).
    static QByteArray compress(const QByteArray &rows, int rowLength);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace reports
