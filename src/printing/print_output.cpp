#include "printing/print_output.h"

#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/program_globals.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int kTwipsPerInch = 1440;

QFont qFont(const PrintFont& font)
{
    FontSpec spec;
    spec.name = font.name;
    spec.bold = font.bold;
    QFont q = toQFont(spec);
    q.setPointSizeF(std::max(1.0, font.pointSize));
    return q;
}

// A device of 1440 dots per inch, so that font metrics come out in twips.
const QImage& twipsDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int perMetre = qRound(kTwipsPerInch / 0.0254);
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        return image;
    }();
    return device;
}

int alignmentFlags(const PrintItem& item)
{
    int flags = Qt::AlignVCenter;
    switch (item.align) {
    case PrintAlign::Left: flags |= Qt::AlignLeft; break;
    case PrintAlign::Right: flags |= Qt::AlignRight; break;
    case PrintAlign::Centre: flags |= Qt::AlignHCenter; break;
    }
    if (item.wrap)
        flags = (flags & ~Qt::AlignVCenter) | Qt::AlignTop | Qt::TextWordWrap;
    return flags;
}

void paintItem(QPainter& painter, const PrintItem& item)
{
    if (!item.visible)
        return;
    if (item.backColor >= 0)
        painter.fillRect(item.rect, colorFromVb(item.backColor));
    if (item.border) {
        painter.setPen(QPen(Qt::black, kFrameLineTwips));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
    }
    if (item.text.isEmpty())
        return;
    painter.setPen(Qt::black);
    painter.setFont(qFont(item.font));
    painter.save();
    painter.setClipRect(item.rect.adjusted(-1, -1, 1, 1));
    painter.drawText(item.border ? frameTextArea(item) : item.rect, alignmentFlags(item), item.text);
    painter.restore();
}

// How far the accents of the tallest capitals reach above the font's ascent.
int accentRoom(const PrintFont& font)
{
    const QFontMetricsF metrics(qFont(font), &twipsDevice());
    const double top = -metrics.tightBoundingRect(QStringLiteral("ŐŰÖÜÉÁ")).top();
    return std::max(0, int(std::ceil(top - metrics.ascent())));
}

// The page goes into the printer's printable area, shrunk as a whole where
// a fixed template would reach beyond it.
void paintPage(QPainter& painter, const PrintPage& page)
{
    const double fit = printableAreaFit(page);
    painter.translate(kPrintableMarginTwips, kPrintableMarginTwips);
    painter.scale(fit, fit);
    for (const PrintItem& item : page.items)
        paintItem(painter, item);
}

int nextDocumentNumber(const QDir& folder)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)-"));
    int highest = 0;
    for (const QString& name : folder.entryList(QDir::Files)) {
        const auto match = numbered.match(name);
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toInt());
    }
    return highest + 1;
}

} // namespace

QString WritePrintDocument(const PrintPage& page, const QString& document)
{
    if (!PrintFolderWritable())
        failPrint(QStringLiteral("nyomtatas"));
    const QDir folder(PrintFolderPath());
    WholeFile file(folder.path(), QStringLiteral("page"));
    if (!file.create())
        failPrintWrite(file.failure());
    {
        QPdfWriter writer(&file);
        writer.setResolution(kTwipsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setCreator(ProgramTitle);
        QPainter painter;
        if (!painter.begin(&writer))
            failPrintWrite(file.failure());
        paintPage(painter, page);
        if (!painter.end())
            failPrintWrite(file.failure());
    }
    for (int number = nextDocumentNumber(folder);; ++number) {
        const QString target = folder.filePath(QStringLiteral("%1-%2.pdf").arg(number, 6, 10, QLatin1Char('0')).arg(document));
        if (file.commit(target, WholeFile::Replace::Never))
            return target;
        if (!file.nameTaken())
            failPrintWrite(file.failure());
    }
}

QSizeF measureText(const QString& text, const PrintFont& font)
{
    const QFontMetricsF metrics(qFont(font), &twipsDevice());
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() * lines.size()};
}

QSizeF measureWrappedText(const QString& text, const PrintFont& font, int width)
{
    const QFontMetricsF metrics(qFont(font), &twipsDevice());
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).size();
}

QRect frameTextArea(const PrintItem& item)
{
    return item.rect.adjusted(kTextPaddingAcrossTwips, kTextPaddingDownTwips + accentRoom(item.font), -kTextPaddingAcrossTwips,
                              -kTextPaddingDownTwips);
}

bool textFitsFrame(const PrintItem& item)
{
    const QRect area = frameTextArea(item);
    const QSizeF text = item.wrap ? measureWrappedText(item.text, item.font, area.width()) : measureText(item.text, item.font);
    return text.width() <= area.width() && text.height() <= area.height();
}

void FitTextsToFrames(PrintPage& page)
{
    // Ends the shrinking in a box too small for any text.
    constexpr double kSmallest = 1;
    for (PrintItem& item : page.items)
        if (item.visible && item.border && !item.text.isEmpty())
            while (!textFitsFrame(item) && item.font.pointSize > kSmallest)
                item.font.pointSize = std::max(kSmallest, item.font.pointSize * 0.95);
}
