// The waits a user meets and what each command costs, in one run:
//   build/bench/vorlan_bench [--runs N] [--against OLD_VORLAN] [--only processes|desktop]
//
// Whole processes: every command is run as its own process, each run paired with a run of
// `vorlan --version` (the cost of starting the program at all), the two in alternating order, so
// that the ratio holds on a busy machine. With --against, the same commands of another build of
// the program are paired with this one's. The desktop program: start-up, opening each page,
// Preview Report to a shown sheet, one stored preview with its history entry, and one sheet of
// each family exported, measured in this process on the offscreen platform. Everything runs
// against a fresh SQLite database in a temporary folder, with the settings there too.

#include "ProcessRun.h"
#include "Samples.h"

#include "app/MainWindow.h"
#include "app/PageRegistry.h"
#include "cli/CalcCommand.h"
#include "practice/Database.h"
#include "practice/PreviewHistory.h"
#include "practice/PreviewStore.h"
#include "practice/TableLayout.h"
#include "reports/engine/SheetExport.h"
#include "reports/sheets/SheetRenderer.h"
#include "reports/sheets/summaries/SummarySheet.h"
#include "reports/viewer/ReportHostWindow.h"
#include "shell/AppState.h"
#include "shell/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace {

// One row of the process table: the label printed and the arguments passed after the program path.
struct Command {
    QString label;
    QStringList arguments;
};

// Answers every message OK and counts them: a timed step that met a message measured the
// message too, and says so.
class CountingMessages : public shell::MessageSink {
public:
    // Nothing is shown, so a timed step never waits for a click. The parent widget argument is
    // ignored.
    shell::MsgAnswer show(QWidget *, const shell::Message &message) override
    {
        ++count;
        last = message.text;
        return shell::MsgAnswer::Ok;
    }
    // count only grows; callers take a copy before timing and compare it afterwards.
    int count = 0;
    QString last;
};

// Flushes after every line, so progress shows while later, slower steps still run, even when
// stdout is a pipe.
void line(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

QString padded(const QString &text, int width)
{
    return text.leftJustified(width);
}

// Times `work` `runs` times, in milliseconds. Setup outside `work` is not counted, and anything
// one run leaves behind carries into the next run.
Samples timed(int runs, const std::function<void()> &work)
{
    Samples times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        // Dividing nanoseconds by 1e6 keeps the fraction: 1234567 ns gives 1.234567 ms.
        times.add(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

void report(const QString &what, const Samples &times)
{
    // The label is padded to 52 columns so the summaries line up in one column.
    line(QStringLiteral("  %1 %2").arg(padded(what, 52), times.summary(QStringLiteral(" ms"))));
}

// Runs `a` and `b` as processes `runs` times each, in alternating order; collects both costs and
// the ratio a / b of each pair.
struct Pairing {
    // A is the command under test and B its reference. A failed pair adds to none of the six sets.
    Samples cpuA, cpuB, wallA, wallB, cpuRatio, wallRatio;
    // Pairs dropped because either side could not start, was ended by a signal or exited non-zero.
    int failures = 0;
};

Pairing paired(int runs, const QString &programA, const QStringList &argsA, const QString &programB,
               const QStringList &argsB, const QStringList &environment)
{
    Pairing pairing;
    for (int i = 0; i < runs; ++i) {
        ProcessCost a, b;
        // Even runs start A and odd runs start B, so any advantage of running first or second
        // falls on each side in turn.
        if (i % 2 == 0) {
            a = runProcess(programA, argsA, environment);
            b = runProcess(programB, argsB, environment);
        } else {
            b = runProcess(programB, argsB, environment);
            a = runProcess(programA, argsA, environment);
        }
        // A pair is kept only if both sides exited 0, so every ratio compares two runs made back
        // to back.
        if (a.exitCode != 0 || b.exitCode != 0) {
            ++pairing.failures;
            continue;
        }
        pairing.cpuA.add(a.cpuMs);
        pairing.cpuB.add(b.cpuMs);
        pairing.wallA.add(a.wallMs);
        pairing.wallB.add(b.wallMs);
        // The divisor is never below 0.001 ms, so a reading of 0 gives a large finite ratio
        // instead of a division by zero: 2 ms over 0 gives 2000.
        pairing.cpuRatio.add(a.cpuMs / std::max(b.cpuMs, 0.001));
        pairing.wallRatio.add(a.wallMs / std::max(b.wallMs, 0.001));
    }
    return pairing;
}

// Empty when every pair succeeded, so the note appears only on lines that lost runs.
QString failuresNote(const Pairing &pairing)
{
    return pairing.failures ? QStringLiteral("   [%1 runs failed]").arg(pairing.failures) : QString();
}

// Returns 3 if the database cannot be created, and 0 otherwise. Failed pairs are only noted on
// their line and never become a failure status.
int benchProcesses(int runs, const QString &program, const QString &against, const QString &folder)
{
    // HOME and the XDG folders point every child at the temporary folder.
    const QStringList environment{QStringLiteral("HOME=") + folder, QStringLiteral("XDG_CONFIG_HOME=") + folder,
                                  QStringLiteral("XDG_DATA_HOME=") + folder};
    const QString database = folder + QStringLiteral("/Processes.mdb");
    // The program under test creates the database itself, before any timing, so every command
    // below finds it in place.
    if (runProcess(program, {QStringLiteral("init-db"), database}, environment).exitCode != 0) {
        line(QStringLiteral("cannot create %1 with %2").arg(database, program));
        return 3;
    }
    // Only the output extension changes between the three CLL commands, so their rows compare the
    // export formats.
    auto chemo = [&](const QString &format) {
        return QStringList{QStringLiteral("--database"),
                           database,
                           QStringLiteral("chemo"),
                           QStringLiteral("--species"),
                           QStringLiteral("canine"),
                           QStringLiteral("--protocol"),
                           QStringLiteral("0"),
                           QStringLiteral("--weight"),
                           QStringLiteral("20"),
                           QStringLiteral("--name"),
                           QStringLiteral("Rex"),
                           QStringLiteral("--vet"),
                           QStringLiteral("Duty Vet"),
                           QStringLiteral("--out"),
                           folder + QStringLiteral("/cll.") + format};
    };
    // The reference that every command is paired with: starting the program and doing nothing
    // else.
    const QStringList version{QStringLiteral("--version")};
    // The order matters. commands[0] (.pdf) and commands[1] (.png) are reused for the format
    // pairing, and the first four for --against.
    const QList<Command> commands{
        {QStringLiteral("chemo CLL (CLL_1, 5 pages) to .pdf"), chemo(QStringLiteral("pdf"))},
        {QStringLiteral("chemo CLL (CLL_1, 5 pages) to .png"), chemo(QStringLiteral("png"))},
        {QStringLiteral("chemo CLL (CLL_1, 5 pages) to .txt"), chemo(QStringLiteral("txt"))},
        {QStringLiteral("endocrine LDDS (LDDS_Test) to .pdf"),
         {QStringLiteral("--database"), database, QStringLiteral("endocrine"), QStringLiteral("--species"),
          QStringLiteral("canine"), QStringLiteral("--test"), QStringLiteral("0"), QStringLiteral("--weight"),
          QStringLiteral("20"), QStringLiteral("--name"), QStringLiteral("Rex"), QStringLiteral("--out"),
          folder + QStringLiteral("/ldds.pdf")}},
        {QStringLiteral("chemo CLL preview, no sheet written"),
         {QStringLiteral("--database"), database, QStringLiteral("chemo"), QStringLiteral("--species"),
          QStringLiteral("canine"), QStringLiteral("--protocol"), QStringLiteral("0"), QStringLiteral("--weight"),
          QStringLiteral("20")}},
        {QStringLiteral("history --limit 20"),
         {QStringLiteral("--database"), database, QStringLiteral("history"), QStringLiteral("--limit"),
          QStringLiteral("20")}},
        {QStringLiteral("calc pcr --summary"),
         {QStringLiteral("calc"), QStringLiteral("pcr"), QStringLiteral("--protein"), QStringLiteral("1.2"),
          QStringLiteral("--creatinine"), QStringLiteral("2"), QStringLiteral("--species"), QStringLiteral("dog"),
          QStringLiteral("--summary")}},
    };

    line(QStringLiteral("Whole processes: %1 runs of each, every run paired with `vorlan --version` in alternating "
                        "order. CPU is user + system time; median (lowest–highest).")
             .arg(runs));
    line(QStringLiteral("  %1 %2 %3 %4")
             .arg(padded(QStringLiteral("command"), 38), padded(QStringLiteral("CPU"), 28),
                  padded(QStringLiteral("wall"), 28), QStringLiteral("CPU / --version")));
    Samples versionCpu, versionWall;
    for (const Command &command : commands) {
        // --version is B for every command, so cpuRatio divides this command's CPU time by a bare
        // start-up measured at nearly the same moment.
        const Pairing pairing = paired(runs, program, command.arguments, program, version, environment);
        line(QStringLiteral("  %1 %2 %3 %4%5")
                 .arg(padded(command.label, 38), padded(pairing.cpuA.summary(QStringLiteral(" ms")), 28),
                      padded(pairing.wallA.summary(QStringLiteral(" ms")), 28),
                      pairing.cpuRatio.summary(QStringLiteral(" ×")), failuresNote(pairing)));
        // The --version costs come from the first command with any successful pair and are not
        // pooled across commands. If every pair fails, they stay empty and print zeros.
        if (versionCpu.isEmpty()) {
            versionCpu = pairing.cpuB;
            versionWall = pairing.wallB;
        }
    }
    line(QStringLiteral("  %1 %2 %3")
             .arg(padded(QStringLiteral("vorlan --version"), 38), padded(versionCpu.summary(QStringLiteral(" ms")), 28),
                  versionWall.summary(QStringLiteral(" ms"))));

    // .png is A and .pdf is B, so a ratio of 1.5 means the .png run took half as long again as the
    // .pdf run.
    const Pairing pngToPdf = paired(runs, program, commands[1].arguments, program, commands[0].arguments, environment);
    line(QStringLiteral("  CLL to .png against CLL to .pdf, paired: CPU %1, wall %2%3")
             .arg(pngToPdf.cpuRatio.summary(QStringLiteral(" ×")), pngToPdf.wallRatio.summary(QStringLiteral(" ×")),
                  failuresNote(pngToPdf)));

    // Runs only when another build was given. Both builds get the same arguments, so the other
    // build must accept them.
    if (!against.isEmpty()) {
        line(QString());
        line(QStringLiteral("This build against %1: %2 pairs each, alternating which runs first.")
                 .arg(against)
                 .arg(runs));
        line(QStringLiteral("  %1 %2 %3 %4")
                 .arg(padded(QStringLiteral("command"), 38), padded(QStringLiteral("CPU, this build"), 28),
                      padded(QStringLiteral("CPU, the other"), 28), QStringLiteral("CPU this / other (wall)")));
        // --version comes first, to compare bare start-up, followed by the first four commands,
        // the ones that write a sheet.
        QList<Command> compared{{QStringLiteral("vorlan --version"), version}};
        compared << commands.mid(0, 4);
        for (const Command &command : compared) {
            // This build is A and the other is B, so a ratio below 1 means this build used less.
            const Pairing pairing = paired(runs, program, command.arguments, against, command.arguments, environment);
            line(QStringLiteral("  %1 %2 %3 %4 (%5)%6")
                     .arg(padded(command.label, 38), padded(pairing.cpuA.summary(QStringLiteral(" ms")), 28),
                          padded(pairing.cpuB.summary(QStringLiteral(" ms")), 28), pairing.cpuRatio.summary(QString()),
                          pairing.wallRatio.summary(QString()), failuresNote(pairing)));
        }
    }
    return 0;
}

// Produces the PCR calculator's summary text in this process, as input for laying out a summary
// sheet. Only standard output is kept; error output is discarded.
QString summaryText()
{
    QString text;
    QString messages;
    QTextStream out(&text);
    QTextStream err(&messages);
    cli::runCalcCommand({QStringLiteral("pcr"), QStringLiteral("--protein"), QStringLiteral("1.2"),
                         QStringLiteral("--creatinine"), QStringLiteral("2"), QStringLiteral("--species"),
                         QStringLiteral("dog"), QStringLiteral("--name"), QStringLiteral("Rex"),
                         QStringLiteral("--summary")},
                        out, err, QDate(2026, 12, 12));
    out.flush();
    // Every \n becomes \r\n before layout: "a\nb" gives "a\r\nb".
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Returns 3 if the database cannot be created or opened, and 0 otherwise. It changes the shared
// application state and installs a message sink, which is cleared before the final return.
int benchDesktop(int runs, const QString &folder)
{
    shell::AppState &state = shell::AppState::instance();
    state.databasePath = folder + QStringLiteral("/Desktop.mdb");
    QString error;
    // The database is created before any window is built, so it exists when the windows and pages
    // below are made.
    if (!practice::Database::create(state.databasePath, &error)) {
        line(error);
        return 3;
    }
    CountingMessages messages;
    // Installs the counter as the message sink for the rest of this function.
    shell::Messages::setSink(&messages);
    // Reports a step, and if the counter rose since `before`, how many messages came up during its
    // runs and the first 100 characters of the last one.
    auto noted = [&](const QString &what, const Samples &times, int before) {
        report(what, times);
        if (messages.count > before)
            line(QStringLiteral("    (%1 messages answered OK during these runs, the last: %2)")
                     .arg(messages.count - before)
                     .arg(messages.last.left(100)));
    };

    line(QStringLiteral("The desktop program, in this process on the offscreen platform: %1 runs each; median "
                        "(lowest–highest).")
             .arg(runs));
    // Each run builds, registers, shows and destroys a whole window. processEvents lets the events
    // from showing it be handled inside the timed run.
    report(QStringLiteral("start-up: main window built and shown"), timed(runs, [] {
               shell::frmMain window;
               shell::registerPages(window);
               window.show();
               QApplication::processEvents();
           }));

    // One window is kept for the rest of the function; every page and preview below runs in it.
    shell::frmMain mainWindow;
    shell::registerPages(mainWindow);
    mainWindow.show();
    QApplication::processEvents();
    // Each page is opened with its button and closed at the end of every run, so each run opens it
    // afresh.
    for (int index = 0; index < shell::frmMain::PageCount; ++index) {
        const auto page = static_cast<shell::frmMain::Page>(index);
        QString title;
        const int before = messages.count;
        const Samples times = timed(runs, [&] {
            mainWindow.pageButton(page)->click();
            QApplication::processEvents();
            // The title is read while the page is shown. It stays empty if page() returns null.
            if (QWidget *shown = mainWindow.page(page))
                title = shown->windowTitle();
            mainWindow.closePage(page);
            QApplication::processEvents();
        });
        // The label can only be made after the runs, because the title comes from the open page.
        // Titles are cut to 24 characters.
        noted(QStringLiteral("open and close the page \"%1\"").arg(title.left(24)), times, before);
    }

    // The form is filled once, outside the timing, so each run repeats only the Prepare click with
    // the same inputs.
    auto preview = [&](shell::frmMain::Page pageIndex, const QString &choice, const QString &what,
                       reports::ReportFamily family) {
        mainWindow.pageButton(pageIndex)->click();
        QApplication::processEvents();
        QWidget *page = mainWindow.page(pageIndex);
        page->findChild<QAbstractButton *>(QStringLiteral("Species_0"))->click();
        page->findChild<QAbstractButton *>(choice)->click();
        page->findChild<QLineEdit *>(QStringLiteral("NName"))->setText(QStringLiteral("Rex"));
        page->findChild<QLineEdit *>(QStringLiteral("Weight"))->setText(QStringLiteral("20"));
        QApplication::processEvents();
        const int before = messages.count;
        const Samples times = timed(runs, [&] {
            page->findChild<QAbstractButton *>(QStringLiteral("Prepare"))->click();
            QApplication::processEvents();
        });
        noted(what, times, before);
        // After the timing, the report window that openWindow returns for this family, if any, is
        // closed before the page itself.
        if (auto *host = reports::ReportHostWindow::openWindow(family))
            host->close();
        mainWindow.closePage(pageIndex);
        QApplication::processEvents();
    };
    preview(shell::frmMain::ProtoNeo, QStringLiteral("Test_0"),
            QStringLiteral("Preview Report to a shown sheet: chemo CLL_1"), reports::ReportFamily::Chemotherapy);
    preview(shell::frmMain::ProtoTests, QStringLiteral("Test_0"),
            QStringLiteral("Preview Report to a shown sheet: endocrine LDDS"), reports::ReportFamily::Endocrine);

    // A connection of its own to the same database file, opened after the pages have run.
    auto db = practice::Database::open(state.databasePath, QStringLiteral("bench"), &error);
    if (!db) {
        line(error);
        return 3;
    }
    // The single row of each protocol table, or an empty map if there is none, is the record the
    // sheets below are laid out from.
    const QVariantMap chemoRecord = db->readSingleRow(practice::neoProtocolsLayout()).value_or(QVariantMap());
    const QVariantMap endocrineRecord = db->readSingleRow(practice::protocolsLayout()).value_or(QVariantMap());
    // Counts across runs, so each stored preview has a new name and new values: run 31 gives
    // Patient 31, weight 11 and Required1i 1.4.
    int stored = 0;
    report(QStringLiteral("one preview stored with its history entry"), timed(runs, [&] {
               const practice::FieldValues values{{"AnName", QStringLiteral("Patient %1").arg(++stored)},
                                                  {"ProtoName", "Mast Cell Tumour - Dog"},
                                                  {"Weight", 10.0 + stored % 30},
                                                  {"Drug1", "Vinblastine"},
                                                  {"Required1i", 0.1 * (stored % 17)}};
               practice::PreviewStore::store(*db, practice::PreviewFamily::chemotherapy(), QStringLiteral("MCT"),
                                             values);
           }));

    line(QStringLiteral("One sheet of each family, laid out and exported in this process:"));
    // Each format writes to the same path in every run, so each run overwrites the file from the
    // one before.
    for (const char *format : {"pdf", "png", "txt"}) {
        const QString file = folder + QStringLiteral("/cll.") + QLatin1String(format);
        report(QStringLiteral("chemotherapy CLL_1 to .%1").arg(QLatin1String(format)),
               timed(runs, [&] { reports::renderSheet(QStringLiteral("CLL_1"), chemoRecord, file, &error); }));
    }
    report(QStringLiteral("endocrine LDDS_Test to .pdf"), timed(runs, [&] {
               reports::renderSheet(QStringLiteral("LDDS_Test"), endocrineRecord, folder + QStringLiteral("/ldds.pdf"),
                                    &error);
           }));
    // Made once, outside the timing, so only the layout and the export are measured.
    const QString summary = summaryText();
    // When layout fails, nothing is exported, and that run times only the failed layout.
    report(QStringLiteral("calculator summary (PCR) to .pdf"), timed(runs, [&] {
               if (const auto document = reports::SummarySheet::layout(
                       summary, reports::PageSetup::forPaper(reports::PaperSize::A4), &error))
                   reports::exportDocument(*document, folder + QStringLiteral("/summary.pdf"), &error);
           }));
    // Export alone, paired and alternated, as the file formats compare.
    reports::Document document;
    // Built once, so the loop below times the export alone, with no layout in it.
    reports::buildSheet(QStringLiteral("CLL_1"), chemoRecord, &document, &error);
    Samples ratio;
    for (int i = 0; i < runs; ++i) {
        double pdf = 0, png = 0;
        for (int step = 0; step < 2; ++step) {
            // doPng is true in step 0 of even runs and step 1 of odd runs: run 0 exports .png then
            // .pdf, and run 1 .pdf then .png.
            const bool doPng = (step == 0) == (i % 2 == 0);
            QElapsedTimer timer;
            timer.start();
            reports::exportDocument(document, folder + (doPng ? QStringLiteral("/x.png") : QStringLiteral("/x.pdf")),
                                    &error);
            (doPng ? png : pdf) = timer.nsecsElapsed() / 1e6;
        }
        // The ratio of two exports made back to back: 12 ms over 8 ms gives 1.5.
        ratio.add(png / pdf);
    }
    line(QStringLiteral("  %1 %2").arg(padded(QStringLiteral("CLL_1 export alone, .png time / .pdf time"), 52),
                                       ratio.summary(QStringLiteral(" ×"))));
    // Cleared so no later message reaches a counter that is about to go out of scope.
    shell::Messages::setSink(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Uses offscreen unless the caller chose a platform, so the desktop part runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 20;
    QString against;
    QString only;
    // Options are read as pairs. An unknown word, or an option whose value is missing or out of
    // range, prints usage and returns 2.
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        // toInt gives 0 for a non-number, so "--runs x" fails the > 0 test.
        if (arg == QLatin1String("--runs") && next.toInt() > 0) {
            runs = next.toInt();
            ++i;
        } else if (arg == QLatin1String("--against") && !next.isEmpty()) {
            against = next;
            ++i;
        } else if (arg == QLatin1String("--only") &&
                   (next == QLatin1String("processes") || next == QLatin1String("desktop"))) {
            only = next;
            ++i;
        } else {
            std::fprintf(stderr, "usage: vorlan_bench [--runs N] [--against OLD_VORLAN] [--only processes|desktop]\n");
            return 2;
        }
    }
    // The folder lives until main returns and is removed then, together with every database and
    // export written into it.
    QTemporaryDir dir;
    // The program's settings and data folders for this run: nothing of the user's is read or
    // changed.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    int status = 0;
    // The process part runs unless --only desktop is given. The desktop part runs unless --only
    // processes is given, and only if the process part returned 0.
    if (only != QLatin1String("desktop"))
        status = benchProcesses(runs, QStringLiteral(VORLAN_PROGRAM), against, dir.path());
    // Prints a blank separator line only when both parts run.
    if (only.isEmpty())
        line(QString());
    if (only != QLatin1String("processes") && status == 0)
        status = benchDesktop(runs, dir.path());
    return status;
}
