/*
 * Gives the main window one factory for each page and links two of the pages to the rest of the
 * program. The two protocol pages come from their own open calls, which can return nothing; the
 * factory then returns nullptr, as the main window expects. Otherwise it connects the page's
 * previewStored signal to the matching report window before handing the page over. The other pages
 * are constructed directly, and the Converter passes on whatever its open returns.
 */
#include "app/PageRegistry.h"

#include "app/MainWindow.h"
#include "calculators/frmCalculators.h"
#include "calculators/frmProtoOther.h"
#include "chemo/frmProtoNeo.h"
#include "converter/frmConverter.h"
#include "endocrine/frmProtoTests.h"
#include "reports/viewer/ReportHostWindow.h"

#include <QAction>

namespace shell {

void registerPages(frmMain &mainWindow)
{
    mainWindow.setPageFactory(frmMain::ProtoNeo, [&mainWindow](QWidget *parent) -> QWidget * {
        std::unique_ptr<chemo::frmProtoNeo> page = chemo::frmProtoNeo::open(parent);
        if (!page)
            return nullptr;
        // With the main window as the connection's context, the link ends when either the page or
        // the main window is deleted.
        QObject::connect(page.get(), &chemo::frmProtoNeo::previewStored, &mainWindow,
                         [&mainWindow](const QString &code, const QVariantMap &record) {
                             reports::ReportHostWindow::showChemotherapyReport(code, record, &mainWindow);
                         });
        // release hands the page over without deleting it; until then the unique_ptr owned it.
        return page.release();
    });
    mainWindow.setPageFactory(frmMain::ProtoTests, [&mainWindow](QWidget *parent) -> QWidget * {
        std::unique_ptr<endocrine::frmProtoTests> page = endocrine::frmProtoTests::open(parent);
        if (!page)
            return nullptr;
        QObject::connect(page.get(), &endocrine::frmProtoTests::previewStored, &mainWindow,
                         [&mainWindow](const QString &code, const QVariantMap &record) {
                             reports::ReportHostWindow::showEndocrineReport(code, record, &mainWindow);
                         });
        return page.release();
    });
    mainWindow.setPageFactory(frmMain::ProtoOther,
                              [](QWidget *parent) -> QWidget * { return new calculators::frmProtoOther(parent); });
    mainWindow.setPageFactory(frmMain::Calculators,
                              [](QWidget *parent) -> QWidget * { return new calculators::frmCalculators(parent); });
    mainWindow.setPageFactory(frmMain::Converter, [](QWidget *parent) -> QWidget * {
        // When open returns null, release gives nullptr, the factory's "could not load" answer.
        return converter::frmConverter::open(parent).release();
    });
    // Tools > Endocrine Test Protocols shows the page (the main window's own connection, made
    // first) and then puts the usual preparation back in its box.
    if (auto *toolsItem = mainWindow.findChild<QAction *>(QStringLiteral("mnuProtoTest")))
        QObject::connect(toolsItem, &QAction::triggered, &mainWindow, [&mainWindow] {
            // qobject_cast gives null when the page is not loaded or failed to open, and then
            // nothing is restored.
            if (auto *page = qobject_cast<endocrine::frmProtoTests *>(mainWindow.page(frmMain::ProtoTests)))
                page->restoreUsualPreparation();
        });
}

}  // namespace shell
