/*
 * Loads and stores the practice-details window's data: the six surgery detail texts and the two
 * boxes of the latest bloods time. load reads the single Protocols row and turns the stored hour
 * and minute into box text through clockBoxText. save runs lengthProblem, then textProblem, and
 * writes only when both return empty: Protocols gets the details plus the bloods time,
 * NeoProtocols the details only, both in one writeSingleRows call. The texts list and boxLabels()
 * are both indexed in the order of practiceDetailFields().
 */
#include "PracticeDetails.h"

#include "shell/ControlCharacters.h"
#include "shell/NumberText.h"

#include <cmath>

namespace practice {

// Built once on first call; the returned reference stays valid for the program's life.
const QStringList &PracticeDetails::boxLabels()
{
    static const QStringList labels{
        "Surgery:", "Address line 1:", "Address line 2:", "Tel. No:", "Fax No:", "e-mail Address:"};
    return labels;
}

std::optional<PracticeDetails> PracticeDetails::load(Database &db)
{
    // No Protocols row gives no details at all, rather than empty ones.
    const auto row = db.readSingleRow(protocolsLayout());
    if (!row)
        return std::nullopt;
    PracticeDetails details;
    // A null field's QVariant converts to an empty string here.
    for (const QString &field : practiceDetailFields())
        details.texts << row->value(field).toString();
    details.lastBloodsHr = clockBoxText(row->value("LastBloodsHr"));
    details.lastBloodsMin = clockBoxText(row->value("LastBloodsMin"));
    return details;
}

QString PracticeDetails::lengthProblem() const
{
    const QStringList &fields = practiceDetailFields();
    for (int i = 0; i < fields.size(); ++i) {
        // The limit comes from the Protocols layout, although the same text is also written to
        // NeoProtocols; texts.value(i) gives an empty string past the list's end, so a missing
        // entry counts as length 0.
        const int limit = protocolsLayout().field(fields[i])->maxChars;
        const int length = int(texts.value(i).size());
        // Only the first over-long box is reported, e.g. 35 characters in a 30-character field
        // gives "holds at most 30 characters; it has 35".
        if (length > limit)
            return QStringLiteral("The box \"%1\" holds at most %2 characters; it has %3. Nothing was stored.")
                .arg(boxLabels()[i])
                .arg(limit)
                .arg(length);
    }
    return QString();
}

QString PracticeDetails::textProblem() const
{
    // Bounded by both sizes so that neither list is indexed past its end.
    for (int i = 0; i < texts.size() && i < boxLabels().size(); ++i)
        if (shell::hasControlCharacter(texts.at(i)))
            return shell::controlCharacterMessage(QStringLiteral("The box \"%1\"").arg(boxLabels().at(i))) +
                   QStringLiteral(". Nothing was stored.");
    // Pairs each clock text with the word used in its message.
    const QList<std::pair<QString, QString>> clock{{lastBloodsHr, QStringLiteral("hour")},
                                                   {lastBloodsMin, QStringLiteral("minute")}};
    for (const auto &[text, part] : clock) {
        const QString box = QStringLiteral("The %1 box of the latest permissible time for bloods").arg(part);
        if (shell::hasControlCharacter(text))
            return shell::controlCharacterMessage(box) + QStringLiteral(". Nothing was stored.");
        // Read as 0 it would move the bloods time to midnight without a word.
        if (shell::leadingNumberOutOfRange(text))
            return QStringLiteral("%1 holds a number too large or too small to use. Nothing was stored.").arg(box);
        if (shell::leadingNumberAmbiguous(text))
            return shell::ambiguousNumberMessage(part) + QStringLiteral(" Nothing was stored.");
    }
    return QString();
}

bool PracticeDetails::save(Database &db, QString *error) const
{
    // Lengths are checked before characters; the caller sees only the first problem found.
    QString problem = lengthProblem();
    if (problem.isEmpty())
        problem = textProblem();
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    FieldValues details;
    const QStringList &fields = practiceDetailFields();
    for (int i = 0; i < fields.size(); ++i)
        details << qMakePair(fields[i], QVariant(texts.value(i)));
    // Protocols gets a copy of the detail values, extended by the two clock fields; NeoProtocols
    // gets the details alone.
    FieldValues protocols = details;
    // The hour and minute are stored as typed numbers, without a range check.
    protocols << qMakePair(QStringLiteral("LastBloodsHr"), QVariant(shell::leadingNumber(lastBloodsHr)))
              << qMakePair(QStringLiteral("LastBloodsMin"), QVariant(shell::leadingNumber(lastBloodsMin)));
    // Both rows go in one call, so a failure leaves db.error() to explain it.
    if (!db.writeSingleRows({{&protocolsLayout(), protocols}, {&neoProtocolsLayout(), details}})) {
        if (error)
            *error = db.error();
        return false;
    }
    return true;
}

QString clockBoxText(const QVariant &stored)
{
    // A null stored value shows as 0, in the same spaced form as any other number.
    const double value = stored.isNull() ? 0.0 : stored.toDouble();
    return shell::signSpaced(value);
}

}  // namespace practice
