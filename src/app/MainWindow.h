#pragma once

#include "shell/Twips.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class QAction;
class QLabel;

namespace shell {

// The program's frame window: menus, toolbar with the page buttons, status bar, and the utility
// pages as maximised child windows, at most one of each.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Utility pages, by the index of their page button.
    enum Page { ProtoTests = 0, ProtoNeo = 1, ProtoOther = 2, Calculators = 3, Converter = 4, PageCount = 5 };

    // Makes a page; returns nullptr when the page could not load (it has said why).
    using PageFactory = std::function<QWidget *(QWidget *parent)>;

    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Registers the page that a page button and its Tools menu item open, and enables both.
    void setPageFactory(Page page, PageFactory factory);

    QWidget *page(Page page) const;
    bool showPage(Page page);   // creates the page if needed, shows it maximised
    void closePage(Page page);  // unloads it; its unload releases its button
    void hidePage(Page page);   // keeps its contents
    void pressPageButton(Page page);
    void releasePageButton(Page page);
    QToolButton *pageButton(Page page) const { return m_pageButtons[page]; }

    // Commands.
    void pageButtonClicked(Page page);
    void closeCommand();
    void printerSetup();
    void relocateDatabase();
    void toggleToolbar();
    void toggleStatusBar();
    void openOptions();
    void openSupportPage();
    void playWelcome();
    void reviewDisclaimer();
    void showAbout();

    // The caption: title, then major and minor version each with its sign blank.
    static QString caption();
    static QString printBanner(const QString &newLineIndent);

    // Window placement in twips, converted at the screen's logical resolution.
    static int twipsToPixels(double twips, double dpi) { return shell::twipsToPixels(twips, dpi); }
    static double pixelsToTwips(int pixels, double dpi) { return shell::pixelsToTwips(pixels, dpi); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void restorePlacement();
    void savePlacement();
    QMdiSubWindow *subWindow(Page page) const;
    QAction *addAction(QMenu *menu, const QString &name, const QString &caption, void (frmMain::*slot)());

    QMdiArea *m_mdi = nullptr;
    std::array<PageFactory, PageCount> m_factories;
    std::array<QPointer<QMdiSubWindow>, PageCount> m_subWindows;
    std::array<QToolButton *, PageCount> m_pageButtons{};
    std::array<QAction *, PageCount> m_pageMenuItems{};
    QToolBar *m_toolBar = nullptr;
    QAction *m_viewToolbar = nullptr;
    QAction *m_viewStatusBar = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
};

}  // namespace shell
