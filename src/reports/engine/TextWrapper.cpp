/*
 * Lays out a list of paragraphs as lines within a given width. Each paragraph's runs are cut into
 * word, space and tab pieces, each measured once in its run's font. The pieces go through one
 * LineBuilder per paragraph, which places them left to right and turns them into a TextLine when a
 * line is full or the paragraph ends. Breaks come only before a word group that does not fit, at a
 * tab that passes the width, or between characters of a word group wider than the box. The running
 * top is carried from one paragraph to the next, so lines stack without gaps.
 */
#include "reports/engine/TextWrapper.h"

#include "reports/engine/TextMeasurer.h"

#include <cmath>

namespace reports {

namespace {

// Slack for comparing sums of measured widths, so rounding never pushes a word that fits exactly
// onto the next line.
constexpr double kFitTolerance = 0.5;

// One indivisible unit from a single run; the kind decides how wrap() treats it and width is the
// measured width in its font.
struct Piece {
    enum class Kind { Word, Space, Tab };
    Kind kind = Kind::Word;
    QString text;
    Font font;
    double width = 0;
};

// A piece, or part of one, with the x it was given on the current line before alignment.
struct Placed {
    double x = 0;
    const Piece *piece = nullptr;
    QString text;  // may be part of the piece's text when a long word was cut
    double width = 0;
};

// A piece never spans two runs, so a word whose letters change font becomes several consecutive
// Word pieces that wrap() keeps together.
QList<Piece> pieces(const Paragraph &paragraph)
{
    QList<Piece> result;
    for (const Run &run : paragraph.runs) {
        for (qsizetype i = 0; i < run.text.size();) {
            const QChar c = run.text.at(i);
            Piece piece;
            piece.font = run.font;
            if (c == u'\t') {
                piece.kind = Piece::Kind::Tab;
                piece.text = c;
                ++i;
            } else {
                const bool space = c == u' ';
                piece.kind = space ? Piece::Kind::Space : Piece::Kind::Word;
                qsizetype j = i;
                // Stops at a tab or where space and non-space alternate, so "ab  cd" gives Word
                // "ab", Space "  ", Word "cd".
                while (j < run.text.size() && run.text.at(j) != u'\t' && (run.text.at(j) == u' ') == space)
                    ++j;
                piece.text = run.text.mid(i, j - i);
                i = j;
            }
            // A tab has no width of its own; its advance is worked out from the line position in
            // LineBuilder::tab().
            piece.width = piece.kind == Piece::Kind::Tab ? 0 : TextMeasurer::width(piece.font, piece.text);
            result << piece;
        }
    }
    return result;
}

class LineBuilder {
public:
    // Builds the lines of one paragraph and appends them straight to out.lines; width and tabStop
    // are expected to be at least 1, as wrap() ensures.
    LineBuilder(int width, int tabStop, Align align, const Font &emptyFont, TextWrapper::Result &out)
        : m_width(width), m_tabStop(tabStop), m_align(align), m_emptyFont(emptyFont), m_out(out)
    {
    }

    bool empty() const { return m_placed.isEmpty(); }
    double x() const { return m_x; }

    // Every placed piece also records its font, so the line height covers fonts even of spaces
    // that finish() later trims.
    void place(const Piece &piece, const QString &text, double width)
    {
        m_placed << Placed{m_x, &piece, text, width};
        m_x += width;
        m_fonts << piece.font;
    }

    void tab(const Piece &piece)
    {
        // Moves to the next multiple of the tab stop, strictly past the current x: with a stop of
        // 720, x 100 goes to 720 and x 720 goes to 1440.
        const double next = (std::floor(m_x / m_tabStop) + 1) * m_tabStop;
        // On an empty line the tab is taken even past the width, so x may exceed the width there.
        if (next > m_width + kFitTolerance && !empty()) {
            finish();
            return;  // the line break stands in for the tab
        }
        m_x = next;
        m_fonts << piece.font;
    }

    void finish()
    {
        // Only trailing spaces are dropped, so a space that ended up before a wrap takes no width
        // in the alignment; leading spaces stay.
        while (!m_placed.isEmpty() && m_placed.last().piece->kind == Piece::Kind::Space)
            m_placed.removeLast();
        // Used width is where the last kept piece ends, tab advances included; with width 1000 and
        // used 600, Centre gives an offset of 200 and Right 400.
        const double used = m_placed.isEmpty() ? 0 : m_placed.last().x + m_placed.last().width;
        double offset = 0;
        if (m_align == Align::Centre)
            offset = std::max(0.0, (m_width - used) / 2);
        else if (m_align == Align::Right)
            offset = std::max(0.0, m_width - used);

        double ascent = 0, pitch = 0;
        // A line with no pieces and no tabs, such as an empty paragraph, takes its height and
        // baseline from the paragraph's empty-line font.
        if (m_fonts.isEmpty())
            m_fonts << m_emptyFont;
        for (const Font &f : m_fonts) {
            ascent = std::max(ascent, TextMeasurer::ascent(f));
            pitch = std::max(pitch, TextMeasurer::lineSpacing(f));
        }
        TextLine line;
        line.top = m_top;
        // Height is the largest line spacing on the line, rounded up, and the baseline sits the
        // largest ascent below the top, so mixed fonts share one baseline.
        line.height = static_cast<int>(std::ceil(pitch));
        line.baseline = m_top + static_cast<int>(std::lround(ascent));
        for (int i = 0; i < m_placed.size(); ++i) {
            const Placed &p = m_placed.at(i);
            // Neighbours in the same font that touch (end within 0.01 of the next x) merge into
            // one fragment; a tab jump or a font change starts a new one.
            const bool joins = !line.fragments.isEmpty() && i > 0 && m_placed.at(i - 1).piece->font == p.piece->font &&
                               std::fabs(m_placed.at(i - 1).x + m_placed.at(i - 1).width - p.x) < 0.01;
            if (joins) {
                line.fragments.last().text += p.text;
            } else {
                TextFragment fragment;
                fragment.x = static_cast<int>(std::lround(offset + p.x));
                fragment.text = p.text;
                fragment.font = p.piece->font;
                line.fragments << fragment;
            }
        }
        m_out.lines << line;
        // The next line starts directly under this one; the builder is then reset for it.
        m_top += line.height;
        m_placed.clear();
        m_fonts.clear();
        m_x = 0;
    }

    int top() const { return m_top; }
    void setTop(int top) { m_top = top; }

private:
    int m_width;
    int m_tabStop;
    Align m_align;
    Font m_emptyFont;
    TextWrapper::Result &m_out;
    QList<Placed> m_placed;
    QList<Font> m_fonts;
    double m_x = 0;
    int m_top = 0;
};

}  // namespace

// Every paragraph ends with finish(), so each one gives at least one line, and paragraphFirstLine
// has one entry per paragraph.
TextWrapper::Result TextWrapper::wrap(const QList<Paragraph> &paragraphs, int width, int tabStop, Align align)
{
    Result result;
    int top = 0;
    // Widths below 1 are treated as 1, and the tab stop likewise, which keeps the tab division
    // away from zero.
    const int limit = std::max(width, 1);
    for (const Paragraph &paragraph : paragraphs) {
        result.paragraphFirstLine << result.lines.size();
        const QList<Piece> all = pieces(paragraph);
        LineBuilder line(limit, std::max(tabStop, 1), align, paragraph.emptyLineFont, result);
        line.setTop(top);
        for (qsizetype i = 0; i < all.size();) {
            const Piece &piece = all.at(i);
            if (piece.kind == Piece::Kind::Tab) {
                line.tab(piece);
                ++i;
                continue;
            }
            if (piece.kind == Piece::Kind::Space) {
                // Spaces are placed even past the width; the following word either fits or starts
                // a new line, and finish() then drops them as trailing.
                line.place(piece, piece.text, piece.width);
                ++i;
                continue;
            }
            // A word may run through several runs (a bold part inside a word); it breaks only
            // where it meets a space or a tab.
            qsizetype end = i;
            double wordWidth = 0;
            // Gathers the whole word group across runs and sums its widths, stopping at the next
            // space or tab piece.
            while (end < all.size() && all.at(end).kind == Piece::Kind::Word)
                wordWidth += all.at(end++).width;
            // An empty line is not finished here, so an oversized word never leaves a blank line
            // before it.
            if (line.x() + wordWidth > limit + kFitTolerance && !line.empty())
                line.finish();
            if (wordWidth <= limit + kFitTolerance) {
                for (qsizetype k = i; k < end; ++k)
                    line.place(all.at(k), all.at(k).text, all.at(k).width);
            } else {
                // Wider than the box: cut between characters rather than lose the end of it.
                for (qsizetype k = i; k < end; ++k) {
                    const Piece &part = all.at(k);
                    QString pending;
                    for (const QChar c : part.text) {
                        const QString candidate = pending + c;
                        // The candidate string is measured as a whole rather than summing
                        // character widths, so kerning within the run is counted.
                        const double w = TextMeasurer::width(part.font, candidate);
                        // A character that alone does not fit an empty line is still placed, so
                        // each line takes at least one character and the loop always advances.
                        if (line.x() + w > limit + kFitTolerance && (!line.empty() || !pending.isEmpty())) {
                            if (!pending.isEmpty())
                                line.place(part, pending, TextMeasurer::width(part.font, pending));
                            line.finish();
                            // The character that did not fit opens the next line.
                            pending = QString(c);
                        } else {
                            pending = candidate;
                        }
                    }
                    if (!pending.isEmpty())
                        line.place(part, pending, TextMeasurer::width(part.font, pending));
                }
            }
            i = end;
        }
        line.finish();
        top = line.top();
    }
    // The total height is the top left after the last paragraph's last line.
    result.height = top;
    return result;
}

}  // namespace reports
