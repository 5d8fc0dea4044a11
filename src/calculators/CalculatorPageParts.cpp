/*
 * Supplies the widget builders and helpers the calculator pages share, so both pages look and
 * behave alike. The style sheet from pageStyle picks out labels by the "comment" and "white"
 * dynamic properties, which commentLabel and the page set. onScreen turns the CR LF breaks kept in
 * calculated text into the single line feeds a label shows.
 */
#include "CalculatorPageParts.h"

#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/PlainTextValidator.h"
#include "shell/SelectAll.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace calculators::PageParts {

QString pageStyle(const QString &pageName)
{
    // %1 is the page's objectName, so the grey background applies to the page widget alone and not
    // to every child QWidget.
    return QStringLiteral("QWidget#%1 { background-color: rgb(192, 192, 192); }"
                          "QLabel[comment=\"true\"] { background-color: rgb(255, 255, 192); color: black;"
                          " border: 1px solid black; padding: 4px; font-size: 9.75pt; }"
                          "QLabel[white=\"true\"] { background-color: white; color: black; border: 1px solid black;"
                          " padding: 3px; }")
        .arg(pageName);
}

QLabel *commentLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(onScreen(text), parent);
    label->setObjectName(name);
    label->setProperty("comment", true);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *captionLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit *numberBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(110);
    box->setValidator(new shell::PlainTextValidator(box));
    shell::SelectAllText(box);
    return box;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setAutoDefault(false);
    return result;
}

QString onScreen(const QString &text)
{
    QString shown = text;
    // Only the CR LF pair is replaced; a lone CR or LF passes through unchanged.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void showRefusal(QWidget *page, const Calculation &calculation)
{
    shell::Messages::show(page, calculation.message, shell::MsgIcon::Critical, shell::MsgButtons::Ok,
                          shell::AppInfo::messageTitle());
    if (calculation.focusBox.isEmpty())
        return;
    // findChild searches all descendants by objectName; a name that matches nothing leaves the
    // focus where it was.
    if (auto *box = page->findChild<QWidget *>(calculation.focusBox))
        box->setFocus(Qt::OtherFocusReason);
}

void closePage(QWidget *page)
{
    // When the page sits in a QMdiSubWindow, closing only the page would leave the empty
    // sub-window behind, so the sub-window is closed instead.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(page->parentWidget()))
        frame->close();
    else
        page->close();
}

QGroupBox *frame(int index, const QString &caption)
{
    // Made without a parent; CalculatorPage::assemble reparents it to the page. Tab 2, for
    // example, is named "Frame1_2".
    auto *box = new QGroupBox(caption);
    box->setObjectName(QStringLiteral("Frame1_") + QString::number(index));
    return box;
}

QHBoxLayout *buttonRow(QPushButton *calculate, QPushButton *print)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(calculate);
    row->addWidget(print);
    return row;
}

}  // namespace calculators::PageParts
