#pragma once

// The texts every chemotherapy sheet shares, written once in templates/chemo_texts.json: the
// client-care introduction, the closing line and the notes on each drug. Templates name them;
// the sheets never hold copies, so a correction to a drug note reaches every sheet that lists it.

#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace reports {

class ChemoTexts {
public:
    // The paragraphs (in the notation of FlowText) of a shared text, or an undefined value.
    static QJsonValue clientCareIntroduction();
    static QJsonValue closingLine();
    static QJsonValue drugNote(const QString &drug);
    static QStringList drugNoteNames();

    // Why the shared texts could not be read; empty when they were.
    static QString loadError();
};

}  // namespace reports
