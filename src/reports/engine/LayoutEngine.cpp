/*
 * Turns a template and one record into pages of placed text, rules and pictures. layout picks the
 * shown sections by kind, orders the details by name and appends the report footer to them as the
 * body. SectionLayouter evaluates each section's fields and formulas for a given page number
 * through one shared FormulaEngine, wraps and shrinks text, grows boxes and moves the objects
 * below them. PageFiller starts each page by laying out footer and header for its number, then
 * stacks body sections under a cursor, moving or splitting a section that does not fit. Warnings
 * and cut object names collect in the Document, each recorded once.
 */
#include "reports/engine/LayoutEngine.h"

#include "reports/engine/DataSource.h"
#include "reports/engine/FormulaEngine.h"
#include "reports/engine/SectionBlock.h"
#include "reports/engine/TextWrapper.h"

#include <QGuiApplication>

#include <algorithm>
#include <numeric>

namespace reports {

namespace {

// Space kept between a part cut off at the foot of a page and the footer; subtracted from the room
// offered to each breakBefore call.
constexpr int kSplitClearance = 120;  // twips

// The name a section goes by in warnings and errors; details sections carry their own name so two
// of them can be told apart.
QString sectionTitle(const Section &section)
{
    switch (section.kind) {
    case SectionKind::ReportHeader: return QStringLiteral("Report Header");
    case SectionKind::PageHeader: return QStringLiteral("Page Header");
    case SectionKind::Details: return QStringLiteral("Details %1").arg(section.name);
    case SectionKind::ReportFooter: return QStringLiteral("Report Footer");
    case SectionKind::PageFooter: return QStringLiteral("Page Footer");
    }
    return QString();
}

// Turns a field's value into one paragraph per line; an empty line gets no run but keeps the
// field's font through emptyLineFont, so it still takes a line's height.
QList<Paragraph> valueParagraphs(const QString &value, const Font &font)
{
    QList<Paragraph> paragraphs;
    QString text = value;
    // CRLF is replaced before lone CR, else "a\r\nb" would become "a\n\nb" and gain an empty
    // paragraph; "a\r\nb" gives two paragraphs, "a\n" gives "a" and an empty one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString &line : text.split(u'\n')) {
        Paragraph p;
        p.emptyLineFont = font;
        if (!line.isEmpty())
            p.runs << Run{line, font};
        paragraphs << p;
    }
    return paragraphs;
}

// The plain text of a paragraph with fonts dropped, kept in the laid-out block next to its lines.
QString paragraphText(const Paragraph &p)
{
    QString text;
    for (const Run &run : p.runs)
        text += run.text;
    return text;
}

// The paragraphs with every font `by` points smaller, none below `floor`.
QList<Paragraph> smaller(QList<Paragraph> paragraphs, double by, double floor)
{
    for (Paragraph &p : paragraphs) {
        for (Run &run : p.runs)
            run.font.pointSize = std::max(floor, run.font.pointSize - by);
        p.emptyLineFont.pointSize = std::max(floor, p.emptyLineFont.pointSize - by);
    }
    return paragraphs;
}

// Wraps the paragraphs of a shrink-to-fit object, half a point smaller at a time, until each
// paragraph stays on one line or the object's smallest size is reached; `tooWide` tells which.
TextWrapper::Result wrapShrinking(const QList<Paragraph> &paragraphs, const ReportObject &object, int tabStop,
                                  bool *tooWide)
{
    // The object's shrinkToFit value is its smallest point size; largest starts there so a text
    // with no runs, or all runs at or below it, is wrapped only once.
    const double floor = object.shrinkToFit;
    double largest = floor;
    for (const Paragraph &p : paragraphs)
        for (const Run &run : p.runs)
            largest = std::max(largest, run.font.pointSize);
    // Tries sizes in half-point steps down from the largest run: with runs of 12 pt and a floor of
    // 8 it tries 12, 11.5, and so on to 8, then returns that last wrap even if some paragraph
    // still wraps.
    for (double by = 0;; by += 0.5) {
        TextWrapper::Result wrapped =
            TextWrapper::wrap(smaller(paragraphs, by, floor), object.width, tabStop, object.align);
        *tooWide = wrapped.lines.size() > paragraphs.size();
        if (!*tooWide || largest - by <= floor)
            return wrapped;
    }
}

// Each paragraph's first line only, stacked: what a one-line box shows of a text too wide for it.
TextWrapper::Result firstLinesOnly(const TextWrapper::Result &wrapped)
{
    // Moves each paragraph's first line up under the previous one: if the first paragraph wrapped
    // to three lines of 100 twips, the second's first line at top 300 gets dy = 100 - 300 = -200.
    TextWrapper::Result out;
    int top = 0;
    for (int first : wrapped.paragraphFirstLine) {
        TextLine line = wrapped.lines.at(first);
        const int dy = top - line.top;
        line.top += dy;
        line.baseline += dy;
        out.paragraphFirstLine << int(out.lines.size());
        out.lines << line;
        top += line.height;
    }
    out.height = top;
    return out;
}

// Lays out sections against the bound record for one page number at a time.
class SectionLayouter {
public:
    // The warnings and cut-object lists are references into the Document being built, so notes
    // made on any page end up in it.
    SectionLayouter(FormulaEngine &engine, const QString &printDate, int left, QStringList &warnings,
                    QStringList &cutObjects)
        : m_engine(engine), m_printDate(printDate), m_left(left), m_warnings(warnings), m_cutObjects(cutObjects)
    {
    }

    // Three passes: measure and wrap every object, work out how far each moves down for the growth
    // above it, then place everything in page coordinates. On a failing field the error names the
    // section and object.
    bool layout(const Section &section, int pageNumber, SectionBlock *out, QString *error) const
    {
        struct Laid {
            const ReportObject *object = nullptr;
            int height = 0;
            bool text = false;
            TextWrapper::Result wrapped;
            QStringList paragraphs;
        };
        QList<Laid> laid;
        for (const ReportObject &object : section.objects) {
            Laid item;
            item.object = &object;
            // The template height stands unless the object is text that can grow.
            item.height = object.height;
            QList<Paragraph> paragraphs;
            // 720 twips is the tab stop for field values; text objects bring their own.
            int tabStop = 720;
            if (const auto *text = std::get_if<TextObject>(&object.content)) {
                paragraphs = text->paragraphs;
                tabStop = text->tabStop;
                item.text = true;
                item.wrapped = TextWrapper::wrap(paragraphs, object.width, text->tabStop, object.align);
            } else if (const auto *field = std::get_if<FieldObject>(&object.content)) {
                QString value;
                if (!fieldText(*field, pageNumber, &value, error)) {
                    *error = QStringLiteral("%1, object %2: %3").arg(sectionTitle(section), object.name, *error);
                    return false;
                }
                paragraphs = valueParagraphs(value, field->font);
                item.text = true;
                item.wrapped = TextWrapper::wrap(paragraphs, object.width, 720, object.align);
            }
            // A shrinkToFit above zero turns shrinking on and is the smallest size allowed; the
            // wrap here replaces the one made above.
            if (item.text && object.shrinkToFit > 0) {
                bool tooWide = false;
                item.wrapped = wrapShrinking(paragraphs, object, tabStop, &tooWide);
                // Still too wide at the smallest size and not allowed to grow: only each
                // paragraph's first line is kept, and the object is noted as cut.
                if (tooWide && !object.canGrow) {
                    item.wrapped = firstLinesOnly(item.wrapped);
                    noteCut(object.name, QStringLiteral("%1, object %2: the text is cut at the edge of its box, even "
                                                        "at %3 pt")
                                             .arg(sectionTitle(section), object.name)
                                             .arg(object.shrinkToFit));
                }
            }
            // Paragraph texts come from the unshrunk paragraphs; their order matches
            // wrapped.paragraphFirstLine, which is what ties them to lines later.
            for (const Paragraph &p : paragraphs)
                item.paragraphs << paragraphText(p);
            // A growing text never ends shorter than its template height.
            if (item.text && object.canGrow)
                item.height = std::max(object.height, item.wrapped.height);
            laid << item;
        }

        // An object moves down by the growth of every object that ends above it (and by what
        // moved that one), so the layout below a growing text keeps its shape.
        QList<int> shift(laid.size(), 0);
        // Objects are handled top first (stable, so equal tops keep template order); anything
        // counted as above another has a smaller top, so its shift is already final when read.
        QList<int> order(laid.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return laid.at(a).object->top < laid.at(b).object->top; });
        int grownBy = 0;
        for (int j : order) {
            const ReportObject &o = *laid.at(j).object;
            for (int i = 0; i < laid.size(); ++i) {
                if (i == j)
                    continue;
                const ReportObject &above = *laid.at(i).object;
                const int growth = laid.at(i).height - above.height;
                // Only an object that grew or was moved pushes others, and a zero-height object at
                // the same top is not above. Example: A at top 0 grows from 200 to 500, so B at
                // top 200 moves 300, and C at 600, below B, moves max(300 + 0, 0 + 300) = 300.
                if (above.top + above.height <= o.top && (growth > 0 || shift.at(i) > 0) &&
                    !(above.top == o.top && above.height == 0))
                    shift[j] = std::max(shift.at(j), shift.at(i) + growth);
            }
            // The section grows by the largest amount any object's bottom moved past its template
            // bottom, its shift plus its own growth.
            grownBy = std::max(grownBy, shift.at(j) + laid.at(j).height - o.height);
        }

        SectionBlock block;
        block.height = section.height + grownBy;
        for (int k = 0; k < laid.size(); ++k) {
            const Laid &item = laid.at(k);
            const ReportObject &o = *item.object;
            const int top = o.top + shift.at(k);
            // Object positions are relative to the section; the page's left margin is added here,
            // and the section's vertical place is added later when the block is put on a page.
            const int left = m_left + o.left;
            // A line object is drawn from the top-left to the bottom-right corner of its box, so a
            // zero height gives a horizontal rule.
            if (const auto *line = std::get_if<LineObject>(&o.content)) {
                block.rules << Rule{QPoint(left, top), QPoint(left + o.width, top + o.height), line->thickness,
                                    line->colour};
            } else if (const auto *picture = std::get_if<PictureObject>(&o.content)) {
                block.pictures << PlacedPicture{QRect(left, top, o.width, o.height), picture->image};
            } else if (item.text) {
                SectionBlock::Text text;
                text.block.objectName = o.name;
                text.block.borders = o.borders;
                text.block.box = QRect(left, top, o.width, item.height);
                text.keepTogether = o.keepTogether;
                text.keepWithNext = o.keepWithNext;
                // The continued title's lines are moved down to the text's first line and across
                // by the box's left, but keep tops relative to the box, unlike the text's lines
                // below.
                if (!o.continuedTitle.isEmpty()) {
                    // In the weight of the text's own first run, so it reads as the same title.
                    Font font = item.wrapped.lines.isEmpty() || item.wrapped.lines.first().fragments.isEmpty()
                                    ? Font{}
                                    : item.wrapped.lines.first().fragments.first().font;
                    const TextWrapper::Result title =
                        TextWrapper::wrap({Paragraph{{Run{o.continuedTitle, font}}, font}}, o.width, 720, Align::Left);
                    for (TextLine line : title.lines) {
                        const int inset = item.wrapped.lines.isEmpty() ? 0 : item.wrapped.lines.first().top;
                        line.top += inset;
                        line.baseline += inset;
                        for (TextFragment &f : line.fragments)
                            f.x += left;
                        text.continuedTitle << line;
                    }
                }
                // dropped counts lines left out because they start below the box; overflowing
                // counts kept lines that run past its bottom.
                int dropped = 0, overflowing = 0;
                // Maps each wrapped line to its index among the kept lines, -1 for a dropped one,
                // so paragraph first lines can be renumbered.
                QList<int> newIndex(item.wrapped.lines.size(), -1);
                for (int l = 0; l < item.wrapped.lines.size(); ++l) {
                    TextLine line = item.wrapped.lines.at(l);
                    // A fixed-height box shows the lines that start inside it (always the first,
                    // however low the box): a line over its neighbour is seen, a missing one not.
                    if (l > 0 && line.top >= item.height) {
                        ++dropped;
                        continue;
                    }
                    // The first line is kept and never counted, however it fits.
                    if (l > 0 && line.top + line.height > item.height)
                        ++overflowing;
                    line.top += top;
                    line.baseline += top;
                    for (TextFragment &f : line.fragments)
                        f.x += left;
                    newIndex[l] = text.block.lines.size();
                    text.block.lines << line;
                }
                // A paragraph whose first line was dropped is left out entirely, keeping
                // block.paragraphs and paragraphFirstLine the same length and in step.
                for (int p = 0; p < item.paragraphs.size(); ++p) {
                    const int first = item.wrapped.paragraphFirstLine.value(p, -1);
                    if (first >= 0 && newIndex.at(first) >= 0) {
                        text.block.paragraphs << item.paragraphs.at(p);
                        text.paragraphFirstLine << newIndex.at(first);
                    }
                }
                if (dropped > 0 || overflowing > 0) {
                    const QString warning = QStringLiteral("%1, object %2: the text does not fit its box (%3 line(s) "
                                                           "not printed, %4 running below it)")
                                                .arg(sectionTitle(section), o.name)
                                                .arg(dropped)
                                                .arg(overflowing);
                    // Only dropped lines mark the object as cut; lines that merely run below the
                    // box give a warning, added once however many pages repeat it.
                    if (dropped > 0)
                        noteCut(o.name, warning);
                    else if (!m_warnings.contains(warning))
                        m_warnings << warning;
                }
                block.texts << text;
            }
        }
        *out = block;
        return true;
    }

private:
    // Furniture is laid out again for every page: say it once.
    void noteCut(const QString &objectName, const QString &warning) const
    {
        if (!m_warnings.contains(warning))
            m_warnings << warning;
        if (!m_cutObjects.contains(objectName))
            m_cutObjects << objectName;
    }

    // Print date and page number come as given; a database field is read from the bound record
    // through the engine. Engine errors pass up unchanged and the caller prefixes them.
    bool fieldText(const FieldObject &field, int pageNumber, QString *value, QString *error) const
    {
        switch (field.source) {
        case FieldSource::PrintDate: *value = m_printDate; return true;
        case FieldSource::PageNumber: *value = QString::number(pageNumber); return true;
        case FieldSource::DatabaseField: {
            FormulaValue v;
            if (!m_engine.fieldValue(field.name, &v, error))
                return false;
            *value = v.displayText();
            return true;
        }
        case FieldSource::Formula: {
            FormulaValue v;
            // The engine is shared by all sections, so the page number must be set before every
            // formula evaluation or a PageNumber in it would read the previous page's number.
            m_engine.setPageNumber(pageNumber);
            if (!m_engine.evaluate(field.name, &v, error))
                return false;
            *value = v.displayText();
            return true;
        }
        }
        return false;
    }

    FormulaEngine &m_engine;
    QString m_printDate;
    int m_left;
    QStringList &m_warnings;
    QStringList &m_cutObjects;
};

// Fills pages: header and footer on each, body sections one below another.
class PageFiller {
public:
    // Holds references only; the template's sections, the layouter and the document must outlive
    // the filler.
    PageFiller(const PageSetup &setup, const SectionLayouter &layouter, const Section *reportHeader,
               const Section *pageHeader, const Section *pageFooter, Document &document)
        : m_setup(setup), m_layouter(layouter), m_reportHeader(reportHeader), m_pageHeader(pageHeader),
          m_pageFooter(pageFooter), m_document(document)
    {
    }

    // Lays out the footer first because its height fixes where the body must stop; the new page is
    // appended only after everything on it succeeded, so a failure leaves the page count
    // unchanged.
    bool startPage(QString *error)
    {
        Page page;
        // The number the page will have once appended, used for its own footer and header fields.
        page.number = m_document.pages.size() + 1;
        SectionBlock footer, header;
        if (!furniture(m_pageFooter, page.number, &footer, error) ||
            !furniture(m_pageHeader, page.number, &header, error))
            return false;
        m_bodyBottom = m_setup.contentBottom() - footer.height;
        footer.placeOn(page, m_bodyBottom);
        int y = m_setup.contentTop();
        // The report header appears only on page 1, above the page header.
        if (page.number == 1 && m_reportHeader) {
            SectionBlock reportHeader;
            if (!m_layouter.layout(*m_reportHeader, 1, &reportHeader, error))
                return false;
            reportHeader.placeOn(page, y);
            y += reportHeader.height;
        }
        header.placeOn(page, y);
        y += header.height;
        // A body with no room at all would make place start pages forever, so it is refused here.
        if (y >= m_bodyBottom) {
            *error = QStringLiteral("the headers and the page footer leave no room on a page of "
                                    "%1 twips")
                         .arg(m_setup.contentHeight());
            return false;
        }
        m_bodyTop = y;
        m_cursor = y;
        m_document.pages << page;
        return true;
    }

    // Lays the section out for the current page and places it at the cursor, moving to a new page
    // or splitting it until all of it is placed. Every page started here goes through startPage,
    // so furniture follows on each.
    bool place(const Section &section, QString *error)
    {
        SectionBlock block;
        if (!m_layouter.layout(section, currentPage(), &block, error))
            return false;
        bool fromTop = true;  // the block is the section's beginning, not a continuation
        for (;;) {
            const int room = m_bodyBottom - m_cursor;
            if (block.height <= room) {
                block.placeOn(m_document.pages.last(), m_cursor);
                m_cursor += block.height;
                return true;
            }
            // Something is already on this page; starting a new page only helps then, which keeps
            // an empty page from being followed by another endless empty one.
            const bool pageHasBody = m_cursor > m_bodyTop;
            int nextRoom = 0;
            if (pageHasBody && !nextPageRoom(&nextRoom, error))
                return false;
            // The whole block fits on the next page: move it there rather than split it.
            if (pageHasBody && block.height <= nextRoom) {
                if (!startPage(error))
                    return false;
                // Page numbers in the section follow it to its new page.
                if (fromTop && !m_layouter.layout(section, currentPage(), &block, error))
                    return false;
                continue;
            }
            // A part cut off at the foot of a page keeps clear of the footer, borders included.
            int pageRoom = 0;
            // The next page's body room is measured before the cut is looked for; breakBefore
            // returns 0 or less when it finds no cut.
            if (!nextPageRoom(&pageRoom, error))
                return false;
            // The first try passes true and the next page's room; if it finds no cut on a page
            // that already has body, the section moves to a fresh page and is tried again.
            int cut = block.breakBefore(room - kSplitClearance, true, pageRoom - kSplitClearance);
            if (cut <= 0 && pageHasBody) {
                if (!startPage(error))
                    return false;
                continue;
            }
            // On a page of its own, what cannot be kept together is cut where it must be.
            if (cut <= 0)
                cut = block.breakBefore(room - kSplitClearance);
            if (cut <= 0) {
                *error = QStringLiteral("%1 holds an item taller than a page").arg(sectionTitle(section));
                return false;
            }
            block.above(cut).placeOn(m_document.pages.last(), m_cursor);
            block = block.below(cut);
            // The remaining part is a continuation: it is not laid out again on later pages, which
            // would restart it from the top.
            fromTop = false;
            if (!startPage(error))
                return false;
        }
    }

    // The number of the last page started, 1-based; 0 before the first startPage.
    int currentPage() const { return m_document.pages.size(); }

private:
    bool furniture(const Section *section, int pageNumber, SectionBlock *block, QString *error) const
    {
        if (!section)
            return true;
        return m_layouter.layout(*section, pageNumber, block, error);
    }

    // Footer and header are laid out for the next page's number, as their fields are evaluated per
    // page and their heights can differ; the report header is left out because the next page is
    // never page 1 here.
    bool nextPageRoom(int *room, QString *error) const
    {
        SectionBlock footer, header;
        const int next = currentPage() + 1;
        if (!furniture(m_pageFooter, next, &footer, error) || !furniture(m_pageHeader, next, &header, error))
            return false;
        *room = m_setup.contentHeight() - footer.height - header.height;
        return true;
    }

    const PageSetup &m_setup;
    const SectionLayouter &m_layouter;
    const Section *m_reportHeader;
    const Section *m_pageHeader;
    const Section *m_pageFooter;
    Document &m_document;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    int m_cursor = 0;
};

}  // namespace

LayoutEngine::LayoutEngine(const PageSetup &pageSetup) : m_pageSetup(pageSetup) {}

// An invalid (unset) print date means today.
QDate LayoutEngine::printDate() const
{
    return m_printDate.isValid() ? m_printDate : QDate::currentDate();
}

// Takes the locale's short date format, numbers only, with a four-digit year: "M/d/yy" becomes
// "M/d/yyyy", while a format containing "MMM" is swapped for dd/MM/yyyy.
QString LayoutEngine::printDateText(const QDate &date, const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Some locales (the C locale among them) write the month as a word; the sheets want numbers.
    if (format.contains(QLatin1String("MMM")))
        format = QStringLiteral("dd/MM/yyyy");
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

// Builds the whole document in a local and writes it to `out` only on success; every error is
// prefixed with the sheet's name, and `error` may be null.
bool LayoutEngine::layout(const Template &tmpl, const QVariantMap &record, Document *out, QString *error) const
{
    QString message;
    auto failed = [&] {
        if (error)
            *error = QStringLiteral("sheet %1: %2").arg(tmpl.name, message);
        return false;
    };
    // Text is measured with the fonts, which only a GUI application (if headless) provides; a
    // program that started without one says so instead of stopping dead on the first word.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        message = QStringLiteral("the fonts were not set up in this program, so no sheet can be laid out");
        return failed();
    }
    const DataSource *source = DataSource::find(tmpl.dataSource);
    if (!source) {
        message = QStringLiteral("unknown data source \"%1\"").arg(tmpl.dataSource);
        return failed();
    }
    // One engine bound to the record serves every section and page of this sheet.
    FormulaEngine engine(source, tmpl.formulas);
    engine.setRecord(record);

    Document document;
    document.templateName = tmpl.name;
    document.pageSetup = m_pageSetup;

    const Section *reportHeader = nullptr, *pageHeader = nullptr, *pageFooter = nullptr, *reportFooter = nullptr;
    QList<const Section *> details;
    // Hidden sections are skipped; of several shown sections of a header or footer kind the last
    // one wins, while all details sections are kept.
    for (const Section &s : tmpl.sections) {
        if (!s.shown)
            continue;
        switch (s.kind) {
        case SectionKind::ReportHeader: reportHeader = &s; break;
        case SectionKind::PageHeader: pageHeader = &s; break;
        case SectionKind::PageFooter: pageFooter = &s; break;
        case SectionKind::ReportFooter: reportFooter = &s; break;
        case SectionKind::Details: details << &s; break;
        }
    }
    // Details print in name order, compared by QString code units, so "B" comes before "a";
    // stable, so equal names keep template order.
    std::stable_sort(details.begin(), details.end(),
                     [](const Section *a, const Section *b) { return a->name < b->name; });
    // The report footer follows the last details section in the body flow rather than sitting at
    // the page foot.
    QList<const Section *> body = details;
    if (reportFooter)
        body << reportFooter;

    SectionLayouter layouter(engine, printDateText(printDate()), m_pageSetup.leftMargin(), document.warnings,
                             document.cutObjects);
    PageFiller filler(m_pageSetup, layouter, reportHeader, pageHeader, pageFooter, document);
    if (!filler.startPage(&message))
        return failed();
    // newPageAfter starts a page before the next body section, so the last section never leaves an
    // empty page behind it.
    bool newPage = false;
    for (const Section *section : body) {
        if (newPage && !filler.startPage(&message))
            return failed();
        if (!filler.place(*section, &message))
            return failed();
        newPage = section->newPageAfter;
    }
    *out = document;
    return true;
}

}  // namespace reports
