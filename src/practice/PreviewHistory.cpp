/*
 * Appends every protocol preview to one SQL table and reads it back for listing. Each row carries
 * a few columns copied out for display (time, workstation, user, protocol, patient, weight) beside
 * the whole record as compact JSON. append binds these values and gets the new id from the
 * dialect's returning clause on a server, or from lastInsertId otherwise. Every read goes through
 * select: it first checks that the table exists, so a missing table yields an empty list, not an
 * error. It then runs the query newest id first, filters patients in C++ and decodes kept rows
 * with entryOf. PreviewFamily::named links a stored family name back to its layout, so recordOf
 * can restore numbers and texts.
 */
#include "PreviewHistory.h"

#include "Database.h"
#include "SqlDialect.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

#include <functional>

#include <pwd.h>
#include <unistd.h>

namespace practice {

namespace {

// The whole record goes into one text column as JSON, so the history serves both families'
// layouts, and a layout that gains a field, without a change of its own.
QString recordText(const QVariantMap &record)
{
    // A null stays null (JSON would otherwise turn an empty text field into "").
    QJsonObject object;
    // Nulls become JSON null explicitly; every other value goes through QJsonValue::fromVariant.
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        object.insert(it.key(),
                      it.value().isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(it.value()));
    // Compact form keeps the whole record on one line of text.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Back to the values the single row gives: numbers as numbers, texts as texts, by the layout.
QVariantMap recordOf(const QString &text, const TableLayout *layout)
{
    // Text that is not a JSON object gives an empty object here, and so an empty record.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    QVariantMap record;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        // With no layout, or a key the layout lacks, the value falls through to its plain JSON
        // conversion.
        const FieldDef *def = layout ? layout->field(it.key()) : nullptr;
        if (value.isNull() || value.isUndefined())
            record.insert(it.key(), QVariant(QMetaType::fromType<QString>()));  // as the driver gives NULL
        else if (def && def->type == FieldType::Text)
            record.insert(it.key(), value.toVariant().toString());
        else if (def && def->type == FieldType::Number)
            record.insert(it.key(), value.toDouble());
        else
            record.insert(it.key(), value.toVariant());
    }
    return record;
}

// The order here fixes the indices used by entryOf (0 to 10) and by select's patient check (index
// 7).
const char *const kColumns = "\"ID\", \"Family\", \"Code\", \"CreatedAt\", \"Workstation\", \"UserName\", "
                             "\"Protocol\", \"Patient\", \"Weight\", \"WtUnits\", \"Record\"";

PreviewHistoryEntry entryOf(const QSqlQuery &query)
{
    PreviewHistoryEntry entry;
    entry.id = query.value(0).toLongLong();
    entry.family = query.value(1).toString();
    entry.code = query.value(2).toString();
    // Parsed with the same ISO format append writes; text that does not parse gives an invalid
    // QDateTime.
    entry.stamp.time = QDateTime::fromString(query.value(3).toString(), Qt::ISODateWithMs);
    entry.stamp.workstation = query.value(4).toString();
    entry.stamp.user = query.value(5).toString();
    entry.protocol = query.value(6).toString();
    entry.patient = query.value(7).toString();
    entry.weight = query.value(8);
    entry.weightUnits = query.value(9).toString();
    // An unknown family name leaves the record's values untyped, as recordOf gets no layout.
    const PreviewFamily *family = PreviewFamily::named(entry.family);
    entry.record = recordOf(query.value(10).toString(), family ? family->layout : nullptr);
    return entry;
}

// Three outcomes: true; false with `error` empty when the table is absent; false with `error` set
// when the check itself failed.
bool hasTable(Database &database, QString *error)
{
    QSqlDatabase db = database.connection();
    QSqlError failure;
    const std::optional<bool> present = database.dialect().hasTable(db, PreviewHistory::tableName(), &failure);
    if (!present) {
        database.reportFailure(QStringLiteral("the preview history cannot be read"), failure);
        *error = database.error();
        return false;
    }
    return *present;
}

// Runs `sql` (with `bindings`) over the history, newest first, keeping the entries whose patient
// `keep` accepts until `limit` are kept. Only kept entries have their record decoded.
std::optional<QList<PreviewHistoryEntry>> select(Database &database, const QString &where, const QVariantList &bindings,
                                                 const std::function<bool(const QString &patient)> &keep, int limit,
                                                 QString *error)
{
    // Cleared first so a caller can tell an absent table (empty error) from a failure.
    error->clear();
    QList<PreviewHistoryEntry> found;
    if (!hasTable(database, error))
        return error->isEmpty() ? std::optional(found) : std::nullopt;
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    // `where` is either empty or a WHERE clause whose ? placeholders are bound from `bindings` in
    // order.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY \"ID\" DESC")
                      .arg(QLatin1String(kColumns), quoted(PreviewHistory::tableName()), where));
    for (const QVariant &value : bindings)
        query.addBindValue(value);
    if (!query.exec()) {
        database.reportFailure(QStringLiteral("the preview history cannot be read"), query.lastError());
        *error = database.error();
        return std::nullopt;
    }
    while (query.next()) {
        // Patients are filtered after the query, so rows skipped here are never decoded, and
        // `limit` counts kept rows only.
        if (keep && !keep(query.value(7).toString()))
            continue;
        found << entryOf(query);
        // A limit of 0 keeps every matching row; a limit of 1 stops after the first kept one.
        if (limit > 0 && found.size() >= limit)
            break;
    }
    return found;
}

}  // namespace

// Static locals, so the pointers that all() and named() hand out stay valid.
const PreviewFamily &PreviewFamily::chemotherapy()
{
    static const PreviewFamily family{QStringLiteral("chemo"), &neoProtocolsLayout(), QStringLiteral("ProtoName"),
                                      QStringLiteral("AnName")};
    return family;
}

const PreviewFamily &PreviewFamily::endocrine()
{
    static const PreviewFamily family{QStringLiteral("endocrine"), &protocolsLayout(), QStringLiteral("Test"),
                                      QStringLiteral("Name")};
    return family;
}

const QList<const PreviewFamily *> &PreviewFamily::all()
{
    static const QList<const PreviewFamily *> families{&chemotherapy(), &endocrine()};
    return families;
}

const PreviewFamily *PreviewFamily::named(const QString &name)
{
    for (const PreviewFamily *family : all())
        if (family->name == name)
            return family;
    return nullptr;
}

// The user name comes from the effective uid's account entry, falling back to the USER variable;
// both can be missing, leaving it empty.
PreviewStamp PreviewStamp::current()
{
    PreviewStamp stamp;
    stamp.time = QDateTime::currentDateTimeUtc();
    stamp.workstation = QSysInfo::machineHostName();
    if (const passwd *account = getpwuid(geteuid()))
        stamp.user = QString::fromLocal8Bit(account->pw_name);
    if (stamp.user.isEmpty())
        stamp.user = qEnvironmentVariable("USER");
    return stamp;
}

QString PreviewHistoryEntry::timeText() const
{
    return stamp.time.toUTC().toString(Qt::ISODateWithMs);
}

QString PreviewHistory::tableName()
{
    return QStringLiteral("PreviewHistory");
}

bool PreviewHistory::ensureTable(QSqlDatabase &db, QSqlError *problem)
{
    const SqlDialect &dialect = SqlDialect::of(db);
    // On a server an existing table returns early; on any other dialect the statements below run
    // on every call.
    if (dialect.isServer()) {
        // Made with the database; only a table that is missing is made here, so that an ordinary
        // preview takes no lock on the table's definition.
        const std::optional<bool> present = dialect.hasTable(db, tableName(), problem);
        if (!present)
            return false;
        if (*present)
            return true;
    }
    QSqlQuery query(db);
    // The first statement that fails stops the loop and sets `problem`.
    for (const QString &statement : dialect.historyTableStatements(tableName())) {
        if (!query.exec(statement)) {
            *problem = query.lastError();
            return false;
        }
    }
    return true;
}

std::optional<qint64> PreviewHistory::append(QSqlDatabase &db, const PreviewFamily &family, const QString &code,
                                             const QVariantMap &record, const PreviewStamp &stamp, QSqlError *problem)
{
    QSqlQuery insert(db);
    // The bindings below must follow this column order; %2 adds the dialect's clause for returning
    // the new id.
    insert.prepare(QStringLiteral("INSERT INTO %1 (\"Family\", \"Code\", \"CreatedAt\", \"Workstation\", "
                                  "\"UserName\", \"Protocol\", \"Patient\", \"Weight\", \"WtUnits\", \"Record\") "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)%2")
                       .arg(quoted(tableName()), SqlDialect::of(db).returningId()));
    insert.addBindValue(family.name);
    insert.addBindValue(code);
    insert.addBindValue(stamp.time.toUTC().toString(Qt::ISODateWithMs));
    insert.addBindValue(stamp.workstation);
    insert.addBindValue(stamp.user);
    // A field missing from the record binds as an empty string; Weight is passed as is, so a null
    // weight stays null.
    insert.addBindValue(record.value(family.protocolField).toString());
    insert.addBindValue(record.value(family.patientField).toString());
    insert.addBindValue(record.value(QStringLiteral("Weight")));
    insert.addBindValue(record.value(QStringLiteral("WtUnits")).toString());
    insert.addBindValue(recordText(record));
    if (!insert.exec()) {
        *problem = insert.lastError();
        return std::nullopt;
    }
    // On a server the id arrives as a result row; otherwise the driver's lastInsertId supplies it.
    if (SqlDialect::of(db).isServer())
        return insert.next() ? insert.value(0).toLongLong() : std::optional<qint64>();
    return insert.lastInsertId().toLongLong();
}

std::optional<QList<PreviewHistoryEntry>> PreviewHistory::entries(Database &database,
                                                                  const PreviewHistoryFilter &filter, QString *error)
{
    QString where;
    QVariantList bindings;
    // An empty family leaves out the WHERE clause, so both families are listed.
    if (!filter.family.isEmpty()) {
        where = QStringLiteral("WHERE \"Family\" = ?");
        bindings << filter.family;
    }
    // SQL's own comparison folds the case of plain letters only; the names are compared here.
    const QString text = filter.patientText;
    // "ann" matches both "Joanne" and "ANNA"; an empty text matches every patient.
    const auto matches = [&text](const QString &patient) {
        return text.isEmpty() || patient.contains(text, Qt::CaseInsensitive);
    };
    return select(database, where, bindings, matches, filter.limit, error);
}

std::optional<PreviewHistoryEntry> PreviewHistory::entry(Database &database, qint64 id, QString *error)
{
    // No matching id gives nothing with `error` left empty by select.
    auto found = select(database, QStringLiteral("WHERE \"ID\" = ?"), {id}, {}, 1, error);
    if (!found || found->isEmpty())
        return std::nullopt;
    return found->constFirst();
}

std::optional<PreviewHistoryEntry> PreviewHistory::latest(Database &database, const QString &family, QString *error)
{
    // With ids ordered descending and a limit of 1, the first row is the family's newest preview.
    auto found = select(database, QStringLiteral("WHERE \"Family\" = ?"), {family}, {}, 1, error);
    if (!found || found->isEmpty())
        return std::nullopt;
    return found->constFirst();
}

}  // namespace practice
