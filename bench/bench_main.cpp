// Times the waits a user meets, each repeated and reported as the median and the slowest run.
// Runs on the offscreen platform against a fresh database in a temporary folder.

#include "app/MainWindow.h"
#include "app/PageRegistry.h"
#include "app/StartUp.h"
#include "chemo/frmProtoNeo.h"
#include "practice/Database.h"
#include "reports/sheets/ReportCatalogue.h"
#include "reports/sheets/SheetRenderer.h"
#include "reports/viewer/ReportHostWindow.h"
#include "shell/AppState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void measure(const char *what, int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    std::printf("%-46s median %8.2f ms   slowest %8.2f ms   (%d runs)\n", what, times[times.size() / 2], times.last(),
                runs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    shell::AppState &state = shell::AppState::instance();
    state.databasePath = dir.path() + "/Vorlan.mdb";
    QString error;
    if (!practice::Database::create(state.databasePath, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    const int runs = argc > 1 ? QString(argv[1]).toInt() : 10;

    measure("start-up: main window built and shown", runs, [] {
        shell::frmMain window;
        shell::registerPages(window);
        window.show();
        QApplication::processEvents();
    });

    shell::frmMain mainWindow;
    shell::registerPages(mainWindow);
    mainWindow.show();
    measure("open the chemotherapy page (load sequence)", runs, [&] {
        mainWindow.pageButton(shell::frmMain::ProtoNeo)->click();
        QApplication::processEvents();
        mainWindow.closePage(shell::frmMain::ProtoNeo);
    });

    mainWindow.pageButton(shell::frmMain::ProtoNeo)->click();
    QWidget *page = mainWindow.page(shell::frmMain::ProtoNeo);
    page->findChild<QLineEdit *>("NName")->setText("Rex");
    page->findChild<QLineEdit *>("Weight")->setText("12.5");
    measure("Preview Report to a shown sheet (COP, 5 pages)", runs, [&] {
        page->findChild<QPushButton *>("Prepare")->click();
        QApplication::processEvents();
    });
    if (auto *host = reports::ReportHostWindow::openWindow(reports::ReportFamily::Chemotherapy))
        host->close();

    QString code = state.currentReportCode;
    QVariantMap record;
    {
        auto db = practice::Database::open(state.databasePath, "bench", &error);
        record = db->readSingleRow(practice::neoProtocolsLayout()).value_or(QVariantMap());
    }
    for (const char *format : {"pdf", "png", "txt"}) {
        const QString file = dir.path() + "/sheet." + format;
        measure(qPrintable(QString("export the COP sheet to .%1").arg(format)), runs,
                [&] { reports::renderSheet("Lympho_1", record, file, &error); });
    }
    return 0;
}
