#include "reports/sheets/chemo/ChemoSheetStyle.h"

#include "practice/TableLayout.h"

#include "reports/engine/TextMeasurer.h"

#include <QGuiApplication>

#include <cmath>

namespace reports {

int ChemoSheetStyle::lineHeight(const Font &font)
{
    // Fonts can only be measured in a program with a GUI application object; a template read
    // without one (a command-line check) is given the usual pitch of a Times-metric face.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return int(std::ceil(font.pointSize * 20 * 1.15));
    // As the layout pitches lines, so that a grid's rows and a rule beside them agree.
    return int(std::ceil(TextMeasurer::lineSpacing(font)));
}

Font ChemoSheetStyle::bodyFont()
{
    return Font{};
}

Font ChemoSheetStyle::headingFont()
{
    Font f;
    f.pointSize = 14;
    f.bold = true;
    f.underline = true;
    return f;
}

Font ChemoSheetStyle::subHeadingFont()
{
    Font f;
    f.bold = true;
    f.underline = true;
    return f;
}

Font ChemoSheetStyle::legendFont()
{
    Font f;
    f.pointSize = 10;
    f.bold = true;
    return f;
}

Font ChemoSheetStyle::gridFont()
{
    Font f;
    f.pointSize = 10;
    return f;
}

Font ChemoSheetStyle::gridCornerFont()
{
    Font f;
    f.pointSize = 14;
    f.bold = true;
    return f;
}

QString ChemoSheetStyle::field(const QString &name)
{
    // The short form: a field of the template's own data source.
    return QStringLiteral("{.%1}").arg(name);
}

QString ChemoSheetStyle::textLiteral(const QString &text)
{
    // A double quote inside a literal is written twice.
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString ChemoSheetStyle::weightExpression()
{
    return QStringLiteral("ToText(%1) + \" \" + %2 + \" (SA = \" + ToText(Round(%3, 3)) + "
                          "\" square metres)\"")
        .arg(field(QStringLiteral("Weight")), field(QStringLiteral("WtUnits")), field(QStringLiteral("SA")));
}

QString ChemoSheetStyle::prepExpression(int slot, PrepForm form)
{
    QString middle;
    QString tail;
    switch (form) {
    case PrepForm::Tablet:
        middle = QStringLiteral(" mg tablets ");
        tail = QStringLiteral(", PO.");
        break;
    case PrepForm::InjectionA:
        middle = QStringLiteral(" mg/ml  ");
        tail = QStringLiteral(", iv.");
        break;
    case PrepForm::InjectionB:
        middle = QStringLiteral(" mg/ml ");
        tail = QStringLiteral(", iv.");
        break;
    }
    return QStringLiteral("ToText(%1) + %2 + %3 + %4")
        .arg(field(practice::prepField(slot)), textLiteral(middle), field(practice::drugField(slot)),
             textLiteral(tail));
}

QString ChemoSheetStyle::doseRateExpression(int slot, const QString &phase, const QString &unit)
{
    return QStringLiteral("%1 + \": \" + ToText(%2) + %3")
        .arg(field(practice::drugField(slot)), field(practice::doseRateField(slot, phase.at(0))), textLiteral(unit));
}

QString ChemoSheetStyle::requiredExpression(int slot, const QString &phase, const QString &unit)
{
    return QStringLiteral("%1 + \": \" + AmountText(%2) + %3")
        .arg(field(practice::drugField(slot)), field(practice::requiredField(slot, phase.at(0))), textLiteral(unit));
}

}  // namespace reports
