#include "reports/engine/SheetExport.h"

#include "reports/engine/PngEncoder.h"
#include "reports/engine/ReportPainter.h"
#include "reports/engine/SaveFileSet.h"
#include "reports/engine/TextExport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <future>
#include <optional>

namespace reports {

namespace {

constexpr int kPngDpi = 150;
// Marks the pages we write, so that only our own leftover pages are ever removed.
const QString kPngMark = QStringLiteral("Vorlan sheet");

bool fail(QString *error, const QString &file, const QString &problem)
{
    if (error)
        *error = QStringLiteral("cannot write \"%1\": %2. Nothing was replaced.").arg(file, problem);
    return false;
}

bool writePdf(const Document &document, const QString &file, QString *error)
{
    SaveFileSet out;
    if (!out.open({file}, error))
        return false;
    {
        QPdfWriter writer(&out.file(0));
        writer.setTitle(document.templateName);
        writer.setCreator(QStringLiteral("Vorlan"));
        writer.setPageSize(document.pageSetup.pageSize());
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1440);
        QPainter painter;
        if (!painter.begin(&writer)) {
            out.cancel();
            return fail(error, file, QStringLiteral("the PDF could not be started"));
        }
        const QRectF target(0, 0, writer.width(), writer.height());
        for (int i = 0; i < document.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            ReportPainter::paintPage(painter, document, i, target);
        }
        painter.end();
    }
    return out.commit(error);
}

// Draws a page into `image`, which is made the page's size at the first page and reused after.
void drawPage(const Document &document, int index, QImage &image)
{
    const PageSetup &setup = document.pageSetup;
    const QSize size(qRound(setup.pageWidth * kPngDpi / 1440.0), qRound(setup.pageHeight * kPngDpi / 1440.0));
    if (image.size() != size) {
        image = QImage(size, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kPngDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.setText(QStringLiteral("Software"), kPngMark);
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportPainter::paintPage(painter, document, index, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
}

// Every page as a PNG file. Pages are drawn on this thread (the fonts belong to it) into two
// images in turn, and each is encoded on a thread of its own while the next page is drawn. A fresh
// page-sized image costs more to allocate than to encode, so the two are reused throughout.
QList<std::optional<QByteArray>> encodedPages(const Document &document)
{
    const int count = static_cast<int>(document.pages.size());
    QList<std::optional<QByteArray>> encoded(count);
    QImage images[2];
    std::future<std::optional<QByteArray>> encoding[2];
    for (int i = 0; i < count; ++i) {
        const int slot = i % 2;
        if (encoding[slot].valid())
            encoded[i - 2] = encoding[slot].get();
        drawPage(document, i, images[slot]);
        const QImage *image = &images[slot];
        // On a thread of its own, or, should the system refuse one, here when its result is asked for.
        encoding[slot] =
            std::async(std::launch::async | std::launch::deferred, [image] { return PngEncoder::encode(*image); });
    }
    for (int i = std::max(0, count - 2); i < count; ++i)
        encoded[i] = encoding[i % 2].get();
    return encoded;
}

bool writePngs(const Document &document, const QString &file, QString *error)
{
    // The pages go in place together: a failure on page 3 must not leave pages 1 and 2 of this
    // sheet beside page 3 of the one before.
    const QStringList files = pngPageFiles(file, static_cast<int>(document.pages.size()));
    SaveFileSet out;
    if (!out.open(files, error))
        return false;
    // Each page is encoded in memory first and then written, so that a failed write is the
    // file's own error, reported as such.
    const QList<std::optional<QByteArray>> encoded = encodedPages(document);
    for (int i = 0; i < files.size(); ++i) {
        if (!encoded.at(i)) {
            out.cancel();
            return fail(error, files.at(i), QStringLiteral("the image could not be encoded"));
        }
        if (out.file(i).write(*encoded.at(i)) != encoded.at(i)->size()) {
            const QString problem = out.file(i).errorString();
            out.cancel();
            return fail(error, files.at(i), problem);
        }
    }
    if (!out.commit(error))
        return false;
    // Later pages of an earlier, longer sheet would pass for pages of this one (perhaps of
    // another patient). Only pages this program wrote are removed.
    for (int page = static_cast<int>(files.size()) + 1; page >= 2; ++page) {
        const QString stale = pngPageFiles(file, page).constLast();
        if (!QFileInfo::exists(stale) || QImageReader(stale).text(QStringLiteral("Software")) != kPngMark)
            break;
        QFile::remove(stale);
    }
    return true;
}

}  // namespace

QStringList pngPageFiles(const QString &file, int pageCount)
{
    QStringList files;
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    const QString stem = file.left(file.size() - suffix.size() - 1);
    for (int page = 1; page <= pageCount; ++page)
        files << (page == 1 ? file : QStringLiteral("%1-%2.%3").arg(stem).arg(page).arg(suffix));
    return files;
}

bool exportDocument(const Document &document, const QString &file, QString *error)
{
    if (document.pages.isEmpty())
        return fail(error, file, QStringLiteral("the sheet has no pages"));
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return writePdf(document, file, error);
    if (suffix == QLatin1String("png"))
        return writePngs(document, file, error);
    if (suffix == QLatin1String("txt"))
        return TextExport::write(document, file, error);
    return fail(error, file,
                QStringLiteral("unknown file type \"%1\" (use .pdf, .png or .txt)")
                    .arg(suffix.isEmpty() ? QStringLiteral("(none)") : QStringLiteral(".") + suffix));
}

bool printDocument(const Document &document, QPrinter *printer)
{
    if (!printer || document.pages.isEmpty())
        return false;
    printer->setDocName(document.templateName);
    printer->setPageSize(document.pageSetup.pageSize());
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const QRectF target(0, 0, paper.width(), paper.height());
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !printer->newPage())
            return false;
        ReportPainter::paintPage(painter, document, i, target);
    }
    return painter.end();
}

}  // namespace reports
