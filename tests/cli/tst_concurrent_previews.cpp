// Several workstations preview on one practice database at the same time: real processes of the
// built program, each with its own patients and protocol, each exporting its sheet as text.
// Every sheet must name its own patient, the shared row must hold one preview's whole record,
// the history must hold one entry per stored preview, and the only failure allowed is the busy
// message. Runs on both backends: the file, and the PostgreSQL test server.
// VORLAN_CONCURRENT_WORKSTATIONS (up to 4) and VORLAN_CONCURRENT_PREVIEWS make it a longer run
// by hand, e.g. 4 and 200. VORLAN_CONCURRENT_OUTAGE_MS stops the PostgreSQL test server for that
// long when half the previews are done: the previews meanwhile may only fail with the message
// that names the server, and nothing of them may be stored.

#include "practice/Database.h"
#include "practice/PreviewHistory.h"
#include "practice/TableLayout.h"
#include "support/BackendDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Workstation {
    QString tag;
    int protocol;  // the page's protocol button
    QString protocolName;
    QString weight;
};

const QList<Workstation> kWorkstations{{"Alpha", 0, "Chronic Lymphocytic Leukaemia - Ver 1 - Dog", "11"},
                                       {"Bravo", 2, "Lymphosarcoma - COP - Dog", "22"},
                                       {"Charlie", 12, "Mast Cell Tumour - Dog", "33"},
                                       {"Delta", 0, "Chronic Lymphocytic Leukaemia - Ver 1 - Dog", "44"}};

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Field=value lines as the chemo command prints them.
QMap<QString, QString> printedFields(const QString &out)
{
    QMap<QString, QString> fields;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            fields.insert(line.left(equals), line.mid(equals + 1));
    }
    return fields;
}

}  // namespace

class tst_ConcurrentPreviews : public QObject {
    Q_OBJECT

private slots:
    void everySheetNamesItsOwnPatient_data();
    void everySheetNamesItsOwnPatient();
};

void tst_ConcurrentPreviews::everySheetNamesItsOwnPatient_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_ConcurrentPreviews::everySheetNamesItsOwnPatient()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(database, backend);
    const int workstations = qMin(fromEnvironment("VORLAN_CONCURRENT_WORKSTATIONS", 3), int(kWorkstations.size()));
    const int previewsEach = fromEnvironment("VORLAN_CONCURRENT_PREVIEWS", 30);
    QTemporaryDir sheets;

    struct Run {
        QString patient;
        QString sheet;
        const Workstation *workstation;
    };
    QList<QString> wrongSheets, tornOutputs, otherFailures;
    QMap<QString, QMap<QString, QString>> storedByPatient;
    int busy = 0;
    int unreachable = 0;
    int finished = 0;
    const int outageMs = fromEnvironment("VORLAN_CONCURRENT_OUTAGE_MS", 0);
    const QString control = qEnvironmentVariable("VORLAN_TEST_PG_CONTROL");
    const bool outage = database.isServer() && outageMs > 0 && !control.isEmpty();
    bool outageDone = false;
    int stored = 0;
    int running = 0;

    QEventLoop loop;
    std::function<void(const Workstation *, int)> start = [&](const Workstation *ws, int round) {
        if (round >= previewsEach)
            return;
        auto *process = new QProcess(this);
        const Run run{QStringLiteral("%1-%2").arg(ws->tag).arg(round),
                      sheets.filePath(QStringLiteral("%1-%2.txt").arg(ws->tag).arg(round)), ws};
        ++running;
        connect(process, &QProcess::finished, this, [&, process, run, round](int exitCode) {
            const QString out = QString::fromUtf8(process->readAllStandardOutput());
            const QString err = QString::fromUtf8(process->readAllStandardError());
            process->deleteLater();
            if (exitCode == 0) {
                ++stored;
                const QMap<QString, QString> fields = printedFields(out);
                if (fields.value("AnName") != run.patient || fields.value("ProtoName") != run.workstation->protocolName)
                    tornOutputs << run.patient + ": " + fields.value("AnName") + " / " + fields.value("ProtoName");
                storedByPatient.insert(run.patient, fields);
                QFile sheet(run.sheet);
                const QString text = sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString();
                const QRegularExpression patientLine(QStringLiteral("^Patient: (.*)$"),
                                                     QRegularExpression::MultilineOption);
                auto match = patientLine.globalMatch(text);
                if (!match.hasNext())
                    wrongSheets << run.patient + ": no patient line";
                while (match.hasNext()) {
                    const QString named = match.next().captured(1);
                    if (named != run.patient)
                        wrongSheets << run.patient + ": names " + named;
                }
            } else if (err.contains(QLatin1String("database is busy"))) {
                ++busy;
            } else if (outage && err.contains(QLatin1String("cannot be reached"))) {
                ++unreachable;
            } else {
                otherFailures << QStringLiteral("%1: exit %2: %3").arg(run.patient).arg(exitCode).arg(err);
            }
            --running;
            ++finished;
            if (outage && !outageDone && finished >= workstations * previewsEach / 2) {
                // Stopped and started again while the workstations go on previewing.
                outageDone = true;
                auto *stop = new QProcess(this);
                connect(stop, &QProcess::finished, this, [&, stop] {
                    stop->deleteLater();
                    QTimer::singleShot(outageMs, this, [&] { QProcess::execute(control, {"start"}); });
                });
                stop->start(control, {"stop"});
            }
            start(run.workstation, round + 1);
            if (running == 0)
                loop.quit();
        });
        process->start(QStringLiteral(VORLAN_PROGRAM),
                       {"--database", database.location(), "chemo", "--species", "canine", "--protocol",
                        QString::number(ws->protocol), "--weight", ws->weight, "--name", run.patient, "--out",
                        run.sheet});
    };
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < workstations; ++i)
        start(&kWorkstations[i], 0);
    QTimer::singleShot(std::max(240000, workstations * previewsEach * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    qInfo("%s: %d previews from %d processes at once in %.1f s: %d stored, %d busy, %d server unreachable, %d "
          "failed, %d sheets naming another patient, %d torn records",
          qPrintable(backend), workstations * previewsEach, workstations, timer.elapsed() / 1000.0, stored, busy,
          unreachable, int(otherFailures.size()), int(wrongSheets.size()), int(tornOutputs.size()));

    QCOMPARE(running, 0);
    QVERIFY2(otherFailures.isEmpty(), qPrintable(otherFailures.join('\n')));
    QVERIFY2(wrongSheets.isEmpty(), qPrintable(wrongSheets.join('\n')));
    QVERIFY2(tornOutputs.isEmpty(), qPrintable(tornOutputs.join('\n')));
    QCOMPARE(stored + busy + unreachable, workstations * previewsEach);
    QVERIFY(stored > 0);

    // The shared row is one stored preview's whole record, the newest history entry's.
    QString error;
    auto db = practice::Database::open(database.location(), "check", &error);
    QVERIFY2(db, qPrintable(error));
    const QVariantMap row = *db->readSingleRow(practice::neoProtocolsLayout());
    const QString last = row.value("AnName").toString();
    QVERIFY2(storedByPatient.contains(last), qPrintable(last));
    const QMap<QString, QString> printed = storedByPatient.value(last);
    for (const QString &field : practice::neoProtocolsLayout().fieldNames()) {
        const QVariant value = row.value(field);
        const QString text =
            value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 17) : value.toString();
        const QString expected = value.typeId() == QMetaType::Double
                                     ? QString::number(printed.value(field).toDouble(), 'g', 17)
                                     : printed.value(field);
        QVERIFY2(text == expected, qPrintable(field + ": " + text + " / " + expected));
    }

    // One history entry per stored preview, the newest holding the row.
    const auto entries = practice::PreviewHistory::entries(*db, {}, &error);
    QVERIFY2(entries, qPrintable(error));
    QCOMPARE(int(entries->size()), stored);
    QSet<QString> patients;
    for (const practice::PreviewHistoryEntry &entry : *entries)
        patients.insert(entry.patient);
    QCOMPARE(int(patients.size()), stored);
    QCOMPARE(entries->first().record, row);
}

QTEST_GUILESS_MAIN(tst_ConcurrentPreviews)
#include "tst_concurrent_previews.moc"
