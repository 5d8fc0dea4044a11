/*
 * Lays out the About dialog at fixed positions given in twips, converted to pixels with the
 * widget's logical DPI, and wires its three buttons. OK accepts, System Info opens a modal
 * SystemInfoWindow, and © shows the legal notice in a message box. A single-shot timer started at
 * the end of construction asks for the intro sound one second later. The dialog centres itself on
 * its parent's window, or on its screen when it has no parent.
 */
#include "app/frmAbout.h"

#include "app/AboutTexts.h"
#include "app/ProgramIcons.h"
#include "app/SoundPlayer.h"
#include "app/SystemInfoWindow.h"
#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace shell {

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(AboutTexts::aboutCaption());
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // Horizontal figures go through the X DPI and vertical figures through the Y DPI, so each axis
    // converts on its own.
    auto x = [dpiX](int twips) { return twipsToPixels(twips, dpiX); };
    auto y = [dpiY](int twips) { return twipsToPixels(twips, dpiY); };
    setFixedSize(x(7185), y(3615));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(ProgramIcons::program().pixmap(x(540), y(540)));
    icon->setGeometry(x(240), y(240), x(540), y(540));

    // Each label wraps its text and sits top-left in its box. The bold variant, used for the
    // title, also enlarges the inherited font 1.3 times.
    auto text = [this](const char *name, const QString &value, QRect box, bool bold = false) {
        auto *label = new QLabel(value, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (bold) {
            QFont font = label->font();
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() * 1.3);
            label->setFont(font);
        }
        label->setGeometry(box);
        return label;
    };
    text("lblTitle", AppInfo::title(), QRect(x(1050), y(240), x(5900), y(480)), true);
    text("lblVersion", AboutTexts::aboutVersion(), QRect(x(1050), y(780), x(5900), y(225)));
    text("lblDescription", AboutTexts::description(), QRect(x(1050), y(1125), x(5900), y(1170)));
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(x(225), y(2430), x(4890), y(30));  // stops short of the buttons
    text("lblDisclaimer",
         QStringLiteral("The clinician remains responsible for checking every value entered and every dose given."),
         QRect(x(255), y(2625), x(4470), y(825)));

    // x and y are captured by reference; both live until the constructor returns, and the lambda
    // is used only inside it. Every button shares one left edge and width, and only its top
    // differs.
    auto button = [this, &x, &y](const char *name, const QString &caption, int top) {
        auto *result = new QPushButton(caption, this);
        result->setObjectName(QString::fromLatin1(name));
        result->setGeometry(x(5280), y(top), x(1500), y(345));
        return result;
    };
    QPushButton *ok = button("cmdOK", QStringLiteral("OK"), 2625);
    // As the default button, OK takes the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton *info = button("cmdSysInfo", QStringLiteral("&System Info..."), 3075);
    connect(info, &QPushButton::clicked, this, &frmAbout::showSystemInfo);
    QPushButton *notice = button("Command1", QStringLiteral("\u00a9"), 2175);
    connect(notice, &QPushButton::clicked, this, [this] {
        Messages::show(this, AboutTexts::legalNotice(), MsgIcon::Information, MsgButtons::Ok, AppInfo::messageTitle());
    });
    // The dialog is taller than its drawing if the interface font is large; keep the buttons in.
    setFixedHeight(std::max(height(), info->geometry().bottom() + y(120)));

    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1000);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] {
        // The file name is appended straight to appFolder, so that folder text is expected to end
        // with a separator.
        const QString sound = AppState::instance().appFolder + QStringLiteral("Intro1.wav");
        // The signal goes out before playback, so a listener sees the path whatever SoundPlayer
        // then does with it.
        emit soundRequested(sound);
        SoundPlayer::play(sound);
    });
    timer->start();

    // move takes a top-left point, so the dialog's own centre offset is subtracted from the target
    // centre.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    else if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAbout::showSystemInfo()
{
    // exec blocks until the window closes; the window lives on the stack and is destroyed on
    // return.
    SystemInfoWindow window(this);
    window.exec();
}

}  // namespace shell
