#include "app/Disclaimer.h"

#include "app/DisclaimerRules.h"
#include "shell/AppState.h"
#include "shell/Settings.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

Disclaimer::Disclaimer(Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_mode(mode)
{
    setObjectName(QStringLiteral("Disclaimer"));
    setWindowTitle(QStringLiteral("Quillon Disclaimer"));
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    auto x = [dpiX](int twips) { return twipsToPixels(twips, dpiX); };
    auto y = [dpiY](int twips) { return twipsToPixels(twips, dpiY); };

    auto *text = new QLabel(DisclaimerRules::text(), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setFrameShape(QFrame::Box);
    text->setAutoFillBackground(true);
    text->setMargin(4);
    QPalette whiteOnBlack = text->palette();
    whiteOnBlack.setColor(QPalette::Window, Qt::black);
    whiteOnBlack.setColor(QPalette::WindowText, Qt::white);
    text->setPalette(whiteOnBlack);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFixedWidth(x(5415));
    // The box is as tall as drawn, or taller where the interface font needs it for the whole text.
    text->setMinimumHeight(std::max(y(1935), text->heightForWidth(x(5415))));

    m_permAgree = new QCheckBox(QStringLiteral("Do not show at start up, I agree each and every time"), this);
    m_permAgree->setObjectName(QStringLiteral("PermAgree"));

    auto button = [this, &x](const char *name, const QString &caption) {
        auto *result = new QPushButton(caption, this);
        result->setObjectName(QString::fromLatin1(name));
        result->setMinimumWidth(x(1215));
        return result;
    };
    QPushButton *exit = button("Exit", QStringLiteral("&Exit"));
    QPushButton *agree = button("Agree", QStringLiteral("I &Agree"));
    QPushButton *ok = button("OK", QStringLiteral("&OK"));  // in I Agree's place; one of them is shown
    ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(exit);
    buttons->addStretch();
    buttons->addWidget(agree);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(x(105), y(105), x(105), y(105));
    layout->addWidget(text);
    layout->addWidget(m_permAgree);
    layout->addLayout(buttons);

    if (mode == Mode::StartUp) {
        ok->hide();
        connect(agree, &QPushButton::clicked, this, &Disclaimer::agree);
        connect(exit, &QPushButton::clicked, this, [this] {
            m_finished = true;
            emit exitChosen();
        });
    } else {
        // The check box shows the choice read at start-up, not one saved since.
        m_permAgree->setChecked(DisclaimerRules::agreeEachTimeFor(AppState::instance().disclaimerSetting));
        agree->hide();
        exit->hide();
        connect(ok, &QPushButton::clicked, this, [this] {
            storeChoice();
            m_finished = true;
            accept();
        });
    }

    const QSize drawn(x(5625), y(3150));
    setFixedSize(sizeHint().expandedTo(drawn));
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void Disclaimer::storeChoice()
{
    Settings::write(QStringLiteral("Options"), QStringLiteral("Disclaimer"),
                    DisclaimerRules::settingFor(m_permAgree->isChecked()));
}

void Disclaimer::agree()
{
    storeChoice();
    m_finished = true;
    emit agreed();
    accept();
}

void Disclaimer::closeEvent(QCloseEvent *event)
{
    // At start-up the close box is a way of not agreeing: it has the effect of Exit rather than
    // leaving an invisible main window running.
    if (m_mode == Mode::StartUp && !m_finished) {
        m_finished = true;
        event->accept();
        emit exitChosen();
        return;
    }
    QDialog::closeEvent(event);
}

void Disclaimer::keyPressEvent(QKeyEvent *event)
{
    // Esc at start-up is the close box; in review it closes without storing, as the close box does.
    if (event->key() == Qt::Key_Escape && m_mode == Mode::StartUp) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace shell
