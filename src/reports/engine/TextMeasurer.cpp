#include "reports/engine/TextMeasurer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>

namespace reports {

namespace {

QString resolvedFamily(const QString &family)
{
    // The Liberation faces are installed with the program and measure exactly as the faces the
    // sheets were designed with; using them always keeps every workstation's layout the same.
    static const QHash<QString, QString> substitutes{
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}};
    const QString substitute = substitutes.value(family);
    if (!substitute.isEmpty() && QFontDatabase::hasFamily(substitute))
        return substitute;
    return family;
}

const QPaintDevice *referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(1440 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

const QFontMetricsF &metrics(const Font &font)
{
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(font.family)
                            .arg(font.pointSize)
                            .arg(font.bold)
                            .arg(font.italic)
                            .arg(font.underline);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(TextMeasurer::qfont(font), referenceDevice()));
    return **it;
}

}  // namespace

QFont TextMeasurer::qfont(const Font &font)
{
    QFont f(resolvedFamily(font.family));
    f.setPixelSize(qMax(1, qRound(font.pointSize * 20)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

double TextMeasurer::width(const Font &font, const QString &text)
{
    return metrics(font).horizontalAdvance(text);
}

double TextMeasurer::ascent(const Font &font)
{
    return metrics(font).ascent();
}

double TextMeasurer::descent(const Font &font)
{
    return metrics(font).descent();
}

double TextMeasurer::lineSpacing(const Font &font)
{
    return metrics(font).lineSpacing();
}

}  // namespace reports
