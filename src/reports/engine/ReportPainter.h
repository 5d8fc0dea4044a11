#pragma once

// Paints laid-out pages on any QPainter: the screen viewer, a printer, a PDF, an image. The
// page is scaled from twips into the target rectangle, so what is drawn depends on the device
// only through that scale.

#include "reports/engine/Document.h"

#include <QRectF>

class QPainter;

namespace reports {

class ReportPainter {
public:
    // Paints page `pageIndex` (0-based) of `document` so that the whole sheet of paper fills
    // `target` (device coordinates; keep the paper's aspect ratio). Paints no background: the
    // caller lays the paper down.
    static void paintPage(QPainter &painter, const Document &document, int pageIndex, const QRectF &target);

    // Draws one of the built-in pictures ("logo", "heading") into `box`, in the painter's
    // current coordinates. An unknown name draws a grey placeholder frame.
    static void paintPicture(QPainter &painter, const QString &image, const QRectF &box);
};

}  // namespace reports
