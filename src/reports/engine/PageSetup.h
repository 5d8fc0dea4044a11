#pragma once

// The paper a sheet is laid out on. Everything is in twips (1/1440 inch). The content area is
// kContentWidth wide and centred horizontally on the paper; the top and bottom margins keep the
// sheet clear of the unprintable edge of common printers.

#include <QLocale>
#include <QPageSize>

namespace reports {

enum class PaperSize { A4, Letter };

struct PageSetup {
    PaperSize paper = PaperSize::A4;
    int pageWidth = 11906;   // twips (A4: 210 mm)
    int pageHeight = 16838;  // twips (A4: 297 mm)
    int topMargin = 540;
    int bottomMargin = 540;

    // Left edge of the content area on the paper.
    int leftMargin() const;
    // First and last usable vertical positions on the paper.
    int contentTop() const { return topMargin; }
    int contentBottom() const { return pageHeight - bottomMargin; }
    int contentHeight() const { return contentBottom() - contentTop(); }

    QPageSize pageSize() const;

    static PageSetup forPaper(PaperSize paper);
    // The default printer's paper when it is A4 or Letter, else the paper of the locale.
    static PageSetup systemDefault();
    // Letter in the United States and Canada, A4 elsewhere.
    static PaperSize paperForLocale(const QLocale &locale);

    bool operator==(const PageSetup &) const = default;
};

}  // namespace reports
