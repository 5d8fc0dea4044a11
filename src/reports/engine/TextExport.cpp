/*
 * Turns a laid-out document into plain text and writes it as UTF-8 through SaveFileSet. toText
 * reads each page's text blocks by top, then by left, and writes each paragraph as one line. It
 * turns form feeds inside paragraphs into spaces, so the only form feeds in the output are page
 * separators.
 */
#include "reports/engine/TextExport.h"

#include "reports/engine/SaveFileSet.h"

#include <algorithm>

namespace reports {

QString TextExport::toText(const Document &document)
{
    QStringList pages;
    for (const Page &page : document.pages) {
        QList<const TextBlock *> blocks;
        for (const TextBlock &block : page.texts)
            blocks << &block;
        // The stable sort keeps page order for blocks at the same top and left.
        std::stable_sort(blocks.begin(), blocks.end(), [](const TextBlock *a, const TextBlock *b) {
            if (a->box.top() != b->box.top())
                return a->box.top() < b->box.top();
            return a->box.left() < b->box.left();
        });
        QString text;
        for (const TextBlock *block : blocks)
            for (const QString &paragraph : block->paragraphs)
                text += QString(paragraph).replace(u'\f', u' ') + u'\n';
        pages << text;
    }
    // Each non-empty page ends in '\n', so pages "A\n" and "B\n" join to "A\n\f\nB\n", putting the
    // form feed on a line of its own.
    return pages.join(QStringLiteral("\f\n"));
}

bool TextExport::write(const Document &document, const QString &file, QString *error)
{
    SaveFileSet out;
    if (!out.open({file}, error))
        return false;
    if (out.file(0).write(toText(document).toUtf8()) < 0) {
        if (error)
            *error =
                QStringLiteral("cannot write \"%1\": %2. Nothing was replaced.").arg(file, out.file(0).errorString());
        // cancel() discards the output instead of committing it, as the message says.
        out.cancel();
        return false;
    }
    return out.commit(error);
}

}  // namespace reports
