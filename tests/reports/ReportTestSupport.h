#pragma once

// Small helpers for the report engine tests: templates written inline, a fixed paper and print
// date so that every position in a test is known.

#include "reports/engine/Document.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/TemplateLoader.h"

#include <QByteArray>
#include <QString>

namespace reports::testing {

inline PageSetup a4()
{
    return PageSetup::forPaper(PaperSize::A4);
}

inline bool loadInline(const QByteArray &json, Template *tmpl, QString *error)
{
    return TemplateLoader::loadJson(json, QStringLiteral("inline"), tmpl, error);
}

inline bool layOut(const Template &tmpl, const QVariantMap &record, Document *document, QString *error,
                   const PageSetup &setup = a4())
{
    LayoutEngine engine(setup);
    engine.setPrintDate(QDate(2024, 3, 5));
    return engine.layout(tmpl, record, document, error);
}

// Every text block whose object has this name, page by page.
inline QList<const TextBlock *> blocksNamed(const Document &document, const QString &name, int pageIndex = -1)
{
    QList<const TextBlock *> found;
    for (int p = 0; p < document.pages.size(); ++p) {
        if (pageIndex >= 0 && p != pageIndex)
            continue;
        for (const TextBlock &block : document.pages.at(p).texts)
            if (block.objectName == name)
                found << &block;
    }
    return found;
}

inline QString lineText(const TextLine &line)
{
    QString text;
    for (const TextFragment &f : line.fragments)
        text += f.text;
    return text;
}

inline QVariantMap neoRecord()
{
    return {{"ProtoName", "CLL Ver 1"},
            {"AnName", "Bramble"},
            {"Vet", "A. Vet"},
            {"Weight", 12.5},
            {"WtUnits", "kg"},
            {"SA", 0.543},
            {"Surgery", "Riverside Surgery"},
            {"Address 1", "1 High Street"},
            {"Address 2", "Lowtown"},
            {"Tel No", "01234 567890"},
            {"Fax No", "01234 567891"},
            {"e-mail", "desk@example.org"}};
}

}  // namespace reports::testing
