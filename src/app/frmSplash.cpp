/*
 * Builds a frameless, modal splash dialog of fixed size: a white boxed frame that holds the banner
 * picture and four labels, centred on its screen. A 600 ms timer calls tick, which counts up and
 * accepts the dialog at the seventh tick.
 */
#include "app/frmSplash.h"

#include "app/AboutTexts.h"
#include "shell/AppState.h"
#include "shell/Twips.h"

#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {
// The splash's colours: the title and notice in olive, platform and version in aubergine.
const QColor titleColour(0xC0, 0xC0, 0x00);
const QColor versionColour(0x40, 0x00, 0x40);

// Each label gets a bold Arial font at the given point size, with a sans-serif style hint for when
// Arial is absent. Its colour is set through the WindowText palette role.
QLabel *label(QWidget *parent, const char *name, const QString &text, double points, const QColor &colour,
              Qt::Alignment alignment)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    result->setFont(font);
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, colour);
    result->setPalette(palette);
    result->setAlignment(alignment);
    return result;
}
}  // namespace

frmSplash::frmSplash(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    setFixedSize(twipsToPixels(7365, dpiX), twipsToPixels(4830, dpiY));

    // One white frame fills the window, with a fixed dialog border drawn round it.
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    // Without auto-fill, the frame would not paint the white Window colour set below.
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *layout = new QVBoxLayout(frame);
    // The banner is drawn at its size by Qt's SVG picture reader, a plugin loaded when needed, so
    // the program itself links nothing for pictures.
    auto *image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    const QSize bannerSize(twipsToPixels(6735, dpiX), twipsToPixels(1170, dpiY));
    image->setFixedSize(bannerSize);
    QImageReader banner(QStringLiteral(":/icons/splash.svg"));
    const qreal ratio = devicePixelRatioF();
    // The banner is rendered at device pixels and then tagged with the same ratio, so it fills
    // bannerSize in logical pixels. At ratio 2, a 300-pixel-wide box is drawn from 600 pixels. A
    // picture that fails to load leaves the label empty.
    banner.setScaledSize(bannerSize * ratio);
    QPixmap picture = QPixmap::fromImage(banner.read());
    picture.setDevicePixelRatio(ratio);
    image->setPixmap(picture);
    layout->addWidget(image, 0, Qt::AlignHCenter);

    QLabel *product = label(frame, "lblProductName", AppInfo::title(), 24, titleColour, Qt::AlignCenter);
    product->setWordWrap(true);
    layout->addWidget(product);
    layout->addWidget(label(frame, "lblPlatform", AboutTexts::platform(), 15.75, versionColour, Qt::AlignRight));
    layout->addWidget(label(frame, "lblVersion", AboutTexts::splashVersion(), 12, versionColour, Qt::AlignRight));
    QLabel *copyright = label(frame, "lblCopyright", AboutTexts::legalNotice(), 8.25, titleColour, Qt::AlignLeft);
    copyright->setWordWrap(true);
    layout->addWidget(copyright);

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(tickInterval);
    connect(m_timer, &QTimer::timeout, this, &frmSplash::tick);
    m_timer->start();
}

void frmSplash::tick()
{
    // m_ticks is incremented before the test, so ticks one to six pass and the seventh, at 7 × 600
    // = 4200 ms, stops the timer and accepts. Calling tick by hand advances the same count.
    if (++m_ticks >= ticksShown) {
        m_timer->stop();
        accept();
    }
}

}  // namespace shell
