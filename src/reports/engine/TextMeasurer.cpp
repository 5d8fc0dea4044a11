#include "reports/engine/TextMeasurer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace reports {

namespace {

// The layout and the painter ask for the same few fonts hundreds of times a sheet, and asking the
// font database whether a family is installed goes to fontconfig every time. The answer cannot
// change while the program runs, so each family is resolved once, and each font (family, size and
// style) is built and measured once. Sheets are laid out and drawn on the GUI thread; the lock
// only keeps the cache itself whole should another thread ever ask.
struct FontKey {
    QString family;
    double pointSize;
    bool bold;
    bool italic;
    bool underline;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.pointSize, key.bold, key.italic, key.underline);
}

struct MeasuredFont {
    QFont font;
    QFontMetricsF metrics;
    double ascent;
    double descent;
    double lineSpacing;
    // Every word and line the layout has measured in this font. The same few hundred words come
    // back in every layout; the cache is emptied should a long session ever fill it.
    QHash<QString, double> widths;
};

constexpr qsizetype kMaxCachedWidths = 50000;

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

QFont buildFont(const Font &font, const QString &family)
{
    QFont f(family);
    f.setPixelSize(qMax(1, qRound(font.pointSize * 20)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QMutex &cacheLock()
{
    static QMutex lock;
    return lock;
}

// The caller holds cacheLock(). Entries are never removed, so the reference stays valid.
MeasuredFont &measuredLocked(const Font &font)
{
    static QHash<QString, QString> families;
    static QHash<FontKey, std::shared_ptr<MeasuredFont>> fonts;
    const FontKey key{font.family, font.pointSize, font.bold, font.italic, font.underline};
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        auto family = families.constFind(font.family);
        if (family == families.constEnd())
            family = families.insert(font.family, resolvedFamily(font.family));
        const QFont qfont = buildFont(font, *family);
        const QFontMetricsF metrics(qfont, referenceDevice());
        it = fonts.insert(key, std::make_shared<MeasuredFont>(MeasuredFont{
                                   qfont, metrics, metrics.ascent(), metrics.descent(), metrics.lineSpacing(), {}}));
    }
    return **it;
}

}  // namespace

QFont TextMeasurer::qfont(const Font &font)
{
    QMutexLocker locker(&cacheLock());
    return measuredLocked(font).font;
}

double TextMeasurer::width(const Font &font, const QString &text)
{
    QMutexLocker locker(&cacheLock());
    MeasuredFont &measured = measuredLocked(font);
    const auto known = measured.widths.constFind(text);
    if (known != measured.widths.constEnd())
        return *known;
    if (measured.widths.size() >= kMaxCachedWidths)
        measured.widths.clear();
    const double width = measured.metrics.horizontalAdvance(text);
    measured.widths.insert(text, width);
    return width;
}

double TextMeasurer::ascent(const Font &font)
{
    QMutexLocker locker(&cacheLock());
    return measuredLocked(font).ascent;
}

double TextMeasurer::descent(const Font &font)
{
    QMutexLocker locker(&cacheLock());
    return measuredLocked(font).descent;
}

double TextMeasurer::lineSpacing(const Font &font)
{
    QMutexLocker locker(&cacheLock());
    return measuredLocked(font).lineSpacing;
}

}  // namespace reports
