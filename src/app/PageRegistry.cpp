#include "app/PageRegistry.h"

#include "app/MainWindow.h"
#include "chemo/frmProtoNeo.h"
#include "reports/viewer/ReportHostWindow.h"

namespace shell {

void registerPages(frmMain &mainWindow)
{
    mainWindow.setPageFactory(frmMain::ProtoNeo, [&mainWindow](QWidget *parent) -> QWidget * {
        std::unique_ptr<chemo::frmProtoNeo> page = chemo::frmProtoNeo::open(parent);
        if (!page)
            return nullptr;
        QObject::connect(page.get(), &chemo::frmProtoNeo::previewStored, &mainWindow,
                         [&mainWindow](const QString &code, const QVariantMap &record) {
                             reports::ReportHostWindow::showChemotherapyReport(code, record, &mainWindow);
                         });
        return page.release();
    });
}

}  // namespace shell
