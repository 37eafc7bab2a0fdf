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

#include <algorithm>
#include <vector>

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

// A framed text laid out line by line; its glyphs, not its font's line
// height, decide what room it needs and where its baselines go.
struct FramedLayout {
    QStringList lines;
    std::vector<double> advances;
    double lineSpacing = 0;
    double inkTop = 0;    // the glyphs' top, from the first baseline
    double inkBottom = 0; // their bottom
    double width = 0;     // the widest line's advance
    double top = 0;       // the highest point it needs room for, from the first baseline
};

QString withoutTrailingBlanks(QString line)
{
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// Lines break where the text has its own breaks and, for a wrapping text,
// after a blank or a period; a word never breaks inside.
QStringList framedLines(const QString& text, const QFontMetricsF& metrics, double width, bool wrap)
{
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (!wrap) {
            out << withoutTrailingBlanks(paragraph);
            continue;
        }
        QString line, piece;
        const auto place = [&] {
            if (!line.isEmpty() && metrics.horizontalAdvance(withoutTrailingBlanks(line + piece)) > width) {
                out << withoutTrailingBlanks(line);
                line.clear();
            }
            line += piece;
            piece.clear();
        };
        for (const QChar c : paragraph) {
            piece += c;
            if (c == QLatin1Char(' ') || c == QLatin1Char('.'))
                place();
        }
        place();
        out << withoutTrailingBlanks(line);
    }
    return out;
}

FramedLayout layoutFramed(const QString& text, const PrintFont& font, double width, bool wrap)
{
    const QFontMetricsF metrics(qFont(font), &twipsDevice());
    FramedLayout layout;
    layout.lines = framedLines(text, metrics, width, wrap);
    layout.lineSpacing = metrics.lineSpacing();
    bool inked = false;
    for (int i = 0; i < layout.lines.size(); ++i) {
        const double advance = metrics.horizontalAdvance(layout.lines[i]);
        layout.advances.push_back(advance);
        layout.width = std::max(layout.width, advance);
        const QRectF ink = metrics.tightBoundingRect(layout.lines[i]);
        if (ink.isEmpty())
            continue;
        const double baseline = i * layout.lineSpacing;
        layout.inkTop = inked ? std::min(layout.inkTop, baseline + ink.top()) : baseline + ink.top();
        layout.inkBottom = inked ? std::max(layout.inkBottom, baseline + ink.bottom()) : baseline + ink.bottom();
        inked = true;
    }
    // Lines stacked at the font's spacing fill their frame from edge to edge:
    // a block of lines keeps its font's whole ascent a padding clear of the
    // inner edge of the frame line above (the area begins a padding inside
    // the frame's edge, the line reaches half its width in), so that an
    // accented capital of its first line does not crowd that line. A single
    // line stands centred and is held by its glyphs alone.
    const double blockTop = -(metrics.ascent() + kFrameLineTwips / 2.0);
    layout.top = layout.lines.size() > 1 ? std::min(layout.inkTop, blockTop) : layout.inkTop;
    return layout;
}

// The lines' capitals and figures stand centred in the text area, so that
// texts side by side share their baselines; accents and descenders that
// would leave the area move the text back inside. Each line is placed by its
// alignment.
void paintFramedText(QPainter& painter, const PrintItem& item)
{
    const QRect area = frameTextArea(item);
    const FramedLayout layout = layoutFramed(item.text, item.font, area.width(), item.wrap);
    const double capitals = QFontMetricsF(qFont(item.font), &twipsDevice()).capHeight();
    const double lastBaseline = (layout.lines.size() - 1) * layout.lineSpacing;
    double firstBaseline = area.top() + area.height() / 2.0 - (lastBaseline - capitals) / 2;
    firstBaseline = std::min(firstBaseline, area.top() + area.height() - layout.inkBottom);
    firstBaseline = std::max(firstBaseline, area.top() - layout.top);
    for (int i = 0; i < layout.lines.size(); ++i) {
        double x = area.left();
        if (item.align == PrintAlign::Right)
            x = area.left() + area.width() - layout.advances[i];
        else if (item.align == PrintAlign::Centre)
            x = area.left() + (area.width() - layout.advances[i]) / 2;
        painter.drawText(QPointF(x, firstBaseline + i * layout.lineSpacing), layout.lines[i]);
    }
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
    if (item.inFrame())
        paintFramedText(painter, item);
    else
        painter.drawText(item.rect, alignmentFlags(item), item.text);
    painter.restore();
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
    if (!item.inFrame())
        return item.rect;
    const int across = textPaddingAcross(item.rect.width());
    return item.rect.adjusted(across, kTextPaddingDownTwips, -across, -kTextPaddingDownTwips);
}

QSizeF framedTextNeed(const QString& text, const PrintFont& font, int width, bool wrap)
{
    const FramedLayout layout = layoutFramed(text, font, width, wrap);
    return {layout.width, layout.inkBottom - layout.top};
}

bool fitsArea(const QSizeF& need, const QRect& area) { return need.width() <= area.width() && need.height() <= area.height(); }

bool textFitsFrame(const PrintItem& item)
{
    const QRect area = frameTextArea(item);
    if (item.inFrame())
        return fitsArea(framedTextNeed(item.text, item.font, area.width(), item.wrap), area);
    return fitsArea(item.wrap ? measureWrappedText(item.text, item.font, area.width()) : measureText(item.text, item.font), area);
}

void fitTextToFrame(PrintItem& item)
{
    // Ends the shrinking in a box too small for any text.
    constexpr double kSmallest = 1;
    if (item.text.isEmpty() || textFitsFrame(item))
        return;
    // Glyphs grow nearly in proportion to their font: a text on its own lines
    // starts from the size its tighter direction allows, then steps down by
    // one per cent, so it ends as large as its box lets it be.
    double size = item.font.pointSize;
    if (!item.wrap) {
        const QRect area = frameTextArea(item);
        const QSizeF need = item.inFrame() ? framedTextNeed(item.text, item.font, area.width(), false)
                                           : measureText(item.text, item.font);
        if (need.width() > 0 && need.height() > 0)
            size = std::min(size, size * std::min(area.width() / need.width(), area.height() / need.height()));
    }
    item.font.pointSize = std::max(kSmallest, size);
    while (!textFitsFrame(item) && item.font.pointSize > kSmallest)
        item.font.pointSize = std::max(kSmallest, item.font.pointSize * 0.99);
}

void FitTextsToFrames(PrintPage& page)
{
    for (PrintItem& item : page.items)
        if (item.visible && (item.border || item.fitToBox))
            fitTextToFrame(item);
}
