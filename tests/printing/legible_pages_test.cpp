#include "print_fixture.h"

#include "checking/cell_types.h"
#include "engine/table_definitions.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "printing/abbreviations_print.h"
#include "printing/print_output.h"
#include "printing/report_print.h"
#include "printing/sheet_print.h"
#include "printing/table_print.h"

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <map>
#include <set>

// What a reader holds in hand: every printout's PDF read back with poppler.
// pdftotext -bbox-layout gives each word's box in points from the sheet's top
// left corner. A word box is as high as its font's ascent plus descent, so for
// one font its height is proportional to the font size; the factor is taken
// from the table code of the same page, whose size the page model names and
// which prints in the same font as the captions and values.

namespace {

struct Word {
    QString text;
    QRectF box; // points
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<Word> words;
};

std::vector<PdfPage> wordBoxes(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    QXmlStreamReader xml(process.readAllStandardOutput());
    std::vector<PdfPage> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto at = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({at("width"), at("height"), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            pages.back().words.push_back({xml.readElementText(), box});
        }
    }
    return pages;
}

// The printable area begins 360 twips, 18 points, inside every edge of the
// sheet: a fixed number, so that no change of the program's margin moves it.
constexpr double kMargin = 18.0;

// A box of the page model on the sheet, in points, where the page is shrunk
// by `fit` into the printable area.
QRectF onSheet(const QRect& twips, double fit = 1)
{
    return QRectF((twips.left() * fit + kPrintableMarginTwips) / 20.0, (twips.top() * fit + kPrintableMarginTwips) / 20.0,
                  twips.width() * fit / 20.0, twips.height() * fit / 20.0);
}

bool inside(const Word& word, const QRectF& box) { return box.contains(word.box.center()); }

// Two words overlap when they share more than a hair in both directions.
bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 0.2 && common.height() > 0.2;
}

void expectReadableSheet(const PdfPage& page, const QString& what)
{
    for (size_t i = 0; i < page.words.size(); ++i) {
        const QRectF& box = page.words[i].box;
        EXPECT_GE(box.left(), kMargin - 0.1) << what.toStdString() << ": " << page.words[i].text.toStdString();
        EXPECT_GE(box.top(), kMargin - 0.1) << what.toStdString() << ": " << page.words[i].text.toStdString();
        EXPECT_LE(box.right(), page.width - kMargin + 0.1) << what.toStdString() << ": " << page.words[i].text.toStdString();
        EXPECT_LE(box.bottom(), page.height - kMargin + 0.1) << what.toStdString() << ": " << page.words[i].text.toStdString();
        for (size_t j = i + 1; j < page.words.size(); ++j)
            EXPECT_FALSE(overlap(box, page.words[j].box))
                << what.toStdString() << ": \"" << page.words[i].text.toStdString() << "\" and \""
                << page.words[j].text.toStdString() << '"';
    }
}

// On a table page every value is as large as its row's captions and at least 6 pt.
void expectValuesAsLargeAsCaptions(const PdfPage& pdf, const TablePageModel& model, const QString& what)
{
    const PrintItem* code = model.page.find(QStringLiteral("FormTitle(1)"));
    ASSERT_NE(code, nullptr);
    double codeHeight = 0;
    for (const Word& word : pdf.words)
        if (word.text == code->text && inside(word, onSheet(code->rect)))
            codeHeight = word.box.height();
    ASSERT_GT(codeHeight, 0) << what.toStdString();
    const double pointsPerHeight = code->font.pointSize / codeHeight;

    std::vector<QRectF> captions;
    for (const PrintItem& item : model.page.items)
        if (item.visible && item.name.startsWith(QLatin1String("LeftLabelFront")))
            captions.push_back(onSheet(item.rect));
    int values = 0, compared = 0;
    for (const PrintItem& cell : model.page.items) {
        if (!cell.name.startsWith(QLatin1Char('m')) || cell.text.isEmpty())
            continue;
        const QRectF box = onSheet(cell.rect);
        for (const Word& value : pdf.words) {
            if (!inside(value, box))
                continue;
            ++values;
            const double size = value.box.height() * pointsPerHeight;
            EXPECT_GE(size, 6.0) << what.toStdString() << ' ' << cell.name.toStdString();
            for (const Word& caption : pdf.words) {
                const double middle = caption.box.center().y();
                const bool ofTheRow = middle > box.top() && middle < box.bottom()
                    && std::any_of(captions.begin(), captions.end(), [&](const QRectF& c) { return inside(caption, c); });
                if (!ofTheRow)
                    continue;
                ++compared;
                EXPECT_NEAR(size, caption.box.height() * pointsPerHeight, 0.5)
                    << what.toStdString() << ' ' << cell.name.toStdString() << " \"" << value.text.toStdString()
                    << "\" beside \"" << caption.text.toStdString() << '"';
            }
        }
    }
    EXPECT_GT(values, 0) << what.toStdString() << ": the page shows no value";
    EXPECT_GT(compared, 0) << what.toStdString() << ": no value stands beside a caption";
}

// What a reader sees of a word: the ink of its glyphs. A word box of poppler
// reaches from the font's ascent to its descent, which the PDF carries as the
// font's own: the box's height gives the size, its bottom the baseline, and
// the glyphs of the word at that size give the ink.
struct ReadWord {
    Word word;
    const PrintItem* item = nullptr; // the box it prints in
    double size = 0;                 // points
    QRectF ink;                      // points
};

QFont printedFont(const PrintFont& font, double size)
{
    FontSpec spec;
    spec.name = font.name;
    spec.bold = font.bold;
    QFont q = toQFont(spec);
    q.setPointSizeF(size);
    return q;
}

// Font metrics in points, at a fine resolution.
QFontMetricsF pointMetrics(const PrintFont& font, double size)
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(7200 / 0.0254));
        image.setDotsPerMeterY(qRound(7200 / 0.0254));
        return image;
    }();
    return QFontMetricsF(printedFont(font, size), &device);
}

// Device pixels of pointMetrics per point.
double glyphScale() { return 7200 / 72.0; }

// The box of the page a word prints in: the smallest box with text around its middle.
const PrintItem* boxOf(const Word& word, const PrintPage& page, double fit)
{
    const PrintItem* best = nullptr;
    for (const PrintItem& item : page.items) {
        if (!item.visible || item.text.isEmpty() || !onSheet(item.rect, fit).contains(word.box.center()))
            continue;
        if (!best || item.rect.width() * item.rect.height() < best->rect.width() * best->rect.height())
            best = &item;
    }
    return best;
}

std::vector<ReadWord> readWords(const PdfPage& pdf, const PrintPage& page, const QString& what)
{
    const double fit = printableAreaFit(page);
    std::vector<ReadWord> out;
    for (const Word& word : pdf.words) {
        ReadWord read;
        read.word = word;
        read.item = boxOf(word, page, fit);
        EXPECT_NE(read.item, nullptr) << what.toStdString() << ": \"" << word.text.toStdString() << "\" outside every box";
        if (!read.item)
            continue;
        const QFontMetricsF unit = pointMetrics(read.item->font, 1);
        read.size = word.box.height() / ((unit.ascent() + unit.descent()) / glyphScale());
        const QFontMetricsF metrics = pointMetrics(read.item->font, read.size);
        const double baseline = word.box.bottom() - metrics.descent() / glyphScale();
        const QRectF glyphs = metrics.tightBoundingRect(word.text);
        read.ink = QRectF(QPointF(word.box.left() + glyphs.left() / glyphScale(), baseline + glyphs.top() / glyphScale()),
                          QPointF(word.box.left() + glyphs.right() / glyphScale(), baseline + glyphs.bottom() / glyphScale()));
        out.push_back(read);
    }
    return out;
}

// Where a frame's line lies on the sheet: its four edges, as wide as the line.
std::vector<QRectF> frameLines(const PrintItem& frame, double fit)
{
    const QRectF box = onSheet(frame.rect, fit);
    const double half = kFrameLineTwips / 2.0 * fit / 20.0;
    return {QRectF(box.left() - half, box.top() - half, box.width() + 2 * half, 2 * half),
            QRectF(box.left() - half, box.bottom() - half, box.width() + 2 * half, 2 * half),
            QRectF(box.left() - half, box.top() - half, 2 * half, box.height() + 2 * half),
            QRectF(box.right() - half, box.top() - half, 2 * half, box.height() + 2 * half)};
}

// Every text a reader meets on the page: inside the printable area, its
// glyphs clear of every frame line and inside the inner edges of its own
// frame, no two texts on each other.
void expectTextsClearOfFramesAndEachOther(const std::vector<ReadWord>& words, const PdfPage& pdf, const PrintPage& page,
                                          const QString& what)
{
    constexpr double kTolerance = 0.05;
    // Glyphs that come closer to a frame line than this touch it on paper.
    constexpr double kClearance = 0.2;
    const double fit = printableAreaFit(page);
    std::vector<std::pair<const PrintItem*, std::vector<QRectF>>> frames;
    for (const PrintItem& item : page.items)
        if (item.visible && item.border)
            frames.emplace_back(&item, frameLines(item, fit));
    for (size_t i = 0; i < words.size(); ++i) {
        const ReadWord& w = words[i];
        const std::string name = what.toStdString() + ' ' + w.item->name.toStdString() + " \"" + w.word.text.toStdString() + '"';
        EXPECT_GE(w.word.box.left(), kMargin - 0.1) << name;
        EXPECT_GE(w.word.box.top(), kMargin - 0.1) << name;
        EXPECT_LE(w.word.box.right(), pdf.width - kMargin + 0.1) << name;
        EXPECT_LE(w.word.box.bottom(), pdf.height - kMargin + 0.1) << name;
        if (w.item->inFrame()) {
            const double half = kFrameLineTwips / 2.0 * fit / 20.0;
            const QRectF inner = onSheet(w.item->rect, fit).adjusted(half, half, -half, -half);
            EXPECT_TRUE(inner.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(w.ink))
                << name << " at " << w.ink.left() << ',' << w.ink.top() << '-' << w.ink.right() << ',' << w.ink.bottom()
                << " in " << inner.left() << ',' << inner.top() << '-' << inner.right() << ',' << inner.bottom();
        }
        // A label on a white ground covers the line it is drawn over.
        const bool coversLines = !w.item->border && w.item->backColor >= 0;
        for (const auto& [frame, lines] : frames)
            for (const QRectF& line : lines)
                if (!coversLines) {
                    EXPECT_FALSE(w.ink.adjusted(-kClearance, -kClearance, kClearance, kClearance).intersects(line))
                        << name << " touches the frame line of " << frame->name.toStdString();
                }
        for (size_t j = i + 1; j < words.size(); ++j) {
            const QRectF common = w.ink.intersected(words[j].ink);
            EXPECT_FALSE(common.width() > kTolerance && common.height() > kTolerance)
                << name << " on \"" << words[j].word.text.toStdString() << '"';
        }
    }
}

// On a table page every value is as large as its row's caption, unless its
// cell is too narrow for that size: then it is as large as the cell's width
// allows, and the cell is named in `narrow`.
void expectValuesAsLargeAsTheirRowCaptions(const std::vector<ReadWord>& words, const PrintPage& page, const QString& what,
                                           QStringList& narrow)
{
    constexpr double kTolerance = 0.05;
    const double fit = printableAreaFit(page);
    double largestCaption = 0;
    for (const ReadWord& w : words)
        if (w.item->name.startsWith(QLatin1String("LeftLabelFront")))
            largestCaption = std::max(largestCaption, w.size);
    int values = 0, filled = 0;
    for (const PrintItem& cell : page.items)
        filled += cell.name.startsWith(QLatin1Char('m')) && !cell.text.isEmpty();
    for (const ReadWord& value : words) {
        const PrintItem& cell = *value.item;
        if (!cell.name.startsWith(QLatin1Char('m')) || !cell.border)
            continue;
        ++values;
        const QRectF row = onSheet(cell.rect, fit);
        double caption = 0;
        for (const ReadWord& w : words)
            if (w.item->name.startsWith(QLatin1String("LeftLabelFront"))) {
                const QRectF frame = onSheet(w.item->rect, fit);
                if (std::min(frame.bottom(), row.bottom()) - std::max(frame.top(), row.top()) > 1)
                    caption = std::max(caption, w.size);
            }
        const double required = caption > 0 ? caption : std::min(6.0, largestCaption);
        if (value.size >= required - kTolerance)
            continue;
        // Too small: only where the whole text at the caption's size is wider than the cell lets it be.
        const double room = frameTextArea(cell).width() * fit / 20.0;
        const auto width = [&](double size) { return pointMetrics(cell.font, size).horizontalAdvance(cell.text) / glyphScale(); };
        const std::string name = what.toStdString() + ' ' + cell.name.toStdString() + " \"" + cell.text.toStdString() + '"';
        EXPECT_GT(width(required), room) << name << " prints at " << value.size << " pt beside a " << required
                                         << " pt caption though its cell is wide enough";
        EXPECT_GT(width(value.size * 1.03), room) << name << " prints at " << value.size << " pt, smaller than its cell allows";
        narrow << QStringLiteral("%1 %2").arg(what, cell.name);
    }
    EXPECT_GE(values, filled) << what.toStdString() << ": values missing";
}

QString squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Every text of a bordered box, and every caption of a table page, prints
// whole in its frame: its words, in reading order, make up its text.
void expectFramedTextsWhole(const PdfPage& pdf, const PrintPage& page, const QString& what)
{
    const double fit = printableAreaFit(page);
    for (const PrintItem& item : page.items) {
        if (!item.visible || !item.inFrame() || item.text.isEmpty())
            continue;
        const QRectF frame = onSheet(item.rect, fit);
        QString shown;
        for (const Word& word : pdf.words)
            if (frame.contains(word.box.center()))
                shown += word.text;
        EXPECT_EQ(shown.toStdString(), squeezed(item.text).toStdString()) << what.toStdString() << ' ' << item.name.toStdString();
    }
}

// Every accented word of a bordered box stands, by the top of its box as
// poppler gives it (its font's ascent, not its ink), at least half a point
// below the lower edge of the frame line above it: a name wrapped into two
// lines as much as a single line.
void expectAccentsClearOfTheFrameLineAbove(const PdfPage& pdf, const PrintPage& page, const QString& what)
{
    constexpr double kClearance = 0.5;
    const double fit = printableAreaFit(page);
    const double half = kFrameLineTwips / 2.0 * fit / 20.0;
    const auto accented = [](const QString& word) {
        return std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() > 0x7F && c.isLetter(); });
    };
    int checked = 0;
    for (const PrintItem& item : page.items) {
        if (!item.visible || !item.border || item.text.isEmpty())
            continue;
        const QRectF frame = onSheet(item.rect, fit);
        for (const Word& word : pdf.words) {
            if (!frame.contains(word.box.center()) || !accented(word.text))
                continue;
            ++checked;
            EXPECT_GE(word.box.top() - (frame.top() + half), kClearance)
                << what.toStdString() << ' ' << item.name.toStdString() << " \"" << word.text.toStdString() << '"';
        }
    }
    EXPECT_GT(checked, 0) << what.toStdString() << ": no accented word in a frame";
}

// The longest value each type of cell takes, as stored: as many digits as
// its box types, a sign where it takes one, and sums and differences of
// eight digits where the program computes them.
QString longestValue(int type)
{
    switch (type) {
    case celltype::Whole4:
    case celltype::Year: return QStringLiteral("9999.0");
    case celltype::Whole6:
    case celltype::Whole6Mandatory: return QStringLiteral("999999.0");
    case celltype::Whole5Unfiltered: return QStringLiteral("-9999.0");
    case celltype::Decimal: return QStringLiteral("9999.99");
    default: return QStringLiteral("-87654321.0");
    }
}

// Every cell of a grid table's sheet at its longest value.
void fillWithLongestValues(const ProgramFolder& folder, const QString& table, int sheet)
{
    Recordset cells = sql::query(QStringLiteral("SELECT Nev, Tipus FROM tip_%1 WHERE Nev LIKE ?;").arg(cellCatalogueSheet(table)),
                                    {table + QStringLiteral("s%")});
    std::map<int, std::pair<QStringList, QStringList>> rows;
    for (; !cells.eof(); cells.moveNext()) {
        const QString name = cells.value(0).toString();
        auto& [columns, values] = rows[name.mid(7, 2).toInt()];
        columns << name.mid(9, 3);
        values << longestValue(cells.value(1).toInt());
    }
    QString statements;
    for (const auto& [row, cellsOfRow] : rows)
        statements += QStringLiteral("INSERT OR REPLACE INTO %1 (int_id, l_id, s_id, %2) VALUES (%3, %4, %5, %6);")
                          .arg(table, cellsOfRow.first.join(QStringLiteral(", ")))
                          .arg(kInstitution)
                          .arg(sheet)
                          .arg(row)
                          .arg(cellsOfRow.second.join(QStringLiteral(", ")));
    folder.sql(statements);
}

std::vector<PdfPage> printed(const PrintPage& page, const QString& document)
{
    return wordBoxes(WritePrintDocument(page, document));
}

void fillDivisionTables(const ProgramFolder& folder)
{
    QString grid, list;
    for (int s = 1; s <= 26; ++s)
        grid += QStringLiteral("%1(2710000, 5, %2, %3, %4, 17, 1204, 3, 88, 5, 12, 9)")
                    .arg(s > 1 ? "," : "").arg(s).arg(100 + s).arg(s % 4);
    for (int s = 1; s <= 70; ++s)
        list += QStringLiteral("%1(2710000, 5, %2, %3, %4)").arg(s > 1 ? "," : "").arg(s).arg(s == 1 ? "NULL" : "1").arg(s * 7);
    folder.sql(QStringLiteral("INSERT INTO a04t06 (int_id, l_id, s_id, o01, o02, o03, o04, o05, o06, o07, o08, o09) VALUES ")
               + grid + QStringLiteral(";INSERT INTO a04t10 (int_id, l_id, s_id, o01, o02) VALUES ") + list + QLatin1Char(';'));
}

// The table's code and caption print at 6 pt or more, or as large as the
// page's values where those are smaller.
void expectReadableTitle(const TablePageModel& model, const QString& what)
{
    double valueSize = 0;
    for (const PrintItem& item : model.page.items)
        if (item.name.startsWith(QLatin1Char('m')))
            valueSize = std::max(valueSize, item.font.pointSize);
    for (const char* name : {"FormTitle(1)", "FormTitle(2)"}) {
        const PrintItem* title = model.page.find(QString::fromLatin1(name));
        ASSERT_NE(title, nullptr) << what.toStdString();
        EXPECT_GE(title->font.pointSize, std::min(6.0, valueSize)) << what.toStdString() << ' ' << name;
    }
}

// Checks every page of a table printout as a reader holds it; answers the
// cells whose values are smaller than their rows' captions because the cells
// are too narrow.
QStringList expectWholeTablePages(const std::vector<TablePageModel>& models, const QString& table)
{
    QStringList narrow;
    for (size_t i = 0; i < models.size(); ++i) {
        const QString what = QStringLiteral("%1 page %2").arg(table).arg(i + 1);
        const std::vector<PdfPage> pdf = printed(models[i].page, table);
        EXPECT_EQ(pdf.size(), 1u) << what.toStdString();
        if (pdf.size() != 1)
            continue;
        const std::vector<ReadWord> words = readWords(pdf[0], models[i].page, what);
        expectTextsClearOfFramesAndEachOther(words, pdf[0], models[i].page, what);
        expectValuesAsLargeAsTheirRowCaptions(words, models[i].page, what, narrow);
        expectFramedTextsWhole(pdf[0], models[i].page, what);
        expectReadableTitle(models[i], what);
    }
    return narrow;
}

} // namespace

TEST_F(PrintTest, TablePagesPrintValuesAsLargeAsTheirCaptionsInsideThePrintableArea)
{
    fillDivisionTables(folder);
    const struct {
        const char* table;
        size_t pages;
    } tables[] = {{"a04t06", 1}, {"a04t10", 0}};
    for (const auto& table : tables) {
        const std::vector<TablePageModel> models = BuildTablePrintout({QString::fromLatin1(table.table), 5});
        if (table.pages)
            ASSERT_EQ(models.size(), table.pages) << table.table;
        else
            ASSERT_GT(models.size(), 1u) << table.table << " should need several pages";
        for (size_t i = 0; i < models.size(); ++i) {
            const QString what = QStringLiteral("%1 page %2").arg(QLatin1String(table.table)).arg(i + 1);
            const std::vector<PdfPage> pdf = wordBoxes(WritePrintDocument(models[i].page, QString::fromLatin1(table.table)));
            ASSERT_EQ(pdf.size(), 1u) << what.toStdString();
            expectReadableSheet(pdf[0], what);
            expectValuesAsLargeAsCaptions(pdf[0], models[i], what);
        }
        EXPECT_TRUE(expectWholeTablePages(models, QString::fromLatin1(table.table)).isEmpty()) << table.table;
    }
}

TEST_F(PrintTest, ReportPagesLieInsideThePrintableAreaWithoutOverlappingTexts)
{
    QString errors;
    for (int i = 0; i < 23; ++i)
        errors += QStringLiteral("%1(2710000, 'H%2', '4, 5', 'a03t15', 'Hibás sor %2: az összeg nem egyezik', 'm01(2)')")
                      .arg(i ? "," : "").arg(i);
    folder.sql(QStringLiteral("INSERT INTO hibalista (int_id, hibakod, lap_idk, tbl_nevek, hiba, sor_idk) VALUES ") + errors + ';');
    const struct {
        const char* name;
        std::function<std::vector<PrintPage>()> build;
    } printouts[] = {
        {"hibalista", [] { return BuildErrorListPages(kInstitution); }},
        {"lajstrom", [] { return BuildRegisterPages(kInstitution); }},
        {"roviditesek", [] { return BuildAbbreviationPages(); }},
    };
    for (const auto& printout : printouts) {
        const std::vector<PrintPage> pages = printout.build();
        ASSERT_FALSE(pages.empty()) << printout.name;
        for (size_t i = 0; i < pages.size(); ++i) {
            const QString what = QStringLiteral("%1 page %2").arg(QLatin1String(printout.name)).arg(i + 1);
            const std::vector<PdfPage> pdf = wordBoxes(WritePrintDocument(pages[i], QString::fromLatin1(printout.name)));
            ASSERT_EQ(pdf.size(), 1u) << what.toStdString();
            expectReadableSheet(pdf[0], what);
        }
    }
}

TEST_F(PrintTest, SheetPagesShowEveryLabelWholeAndUncovered)
{
    const struct {
        const char* form;
        int lapId;
        int kapcsId;
    } sheets[] = {{"p_sta1int", 1, 0}, {"p_sta2kar", 2, 1}, {"p_sta3kep", 4, 2}, {"p_sta4tag", 5, 4}, {"p_sta4tagokl", 6, 5}};
    for (const auto& sheet : sheets) {
        const QString what = QString::fromLatin1(sheet.form);
        const PrintPage page = BuildSheetPage(what, sheet.lapId, sheet.kapcsId, 1);
        EXPECT_EQ(printableAreaFit(page), 1.0) << sheet.form;
        const std::vector<PdfPage> pdf = wordBoxes(WritePrintDocument(page, what.mid(2)));
        ASSERT_EQ(pdf.size(), 1u) << sheet.form;
        expectReadableSheet(pdf[0], what);
        for (const PrintItem& label : page.items) {
            if (label.border || label.text.isEmpty())
                continue;
            // The label's words, in its box, in reading order, make up its whole text.
            QStringList shown;
            for (const Word& word : pdf[0].words)
                if (inside(word, onSheet(label.rect))) {
                    shown << word.text;
                    for (const PrintItem& box : page.items) {
                        if (box.border && box.backColor >= 0) {
                            EXPECT_FALSE(overlap(word.box, onSheet(box.rect)))
                                << sheet.form << ": \"" << word.text.toStdString() << "\" under " << box.name.toStdString();
                        }
                    }
                }
            EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), label.text.simplified().toStdString()) << sheet.form << ' ' << label.name.toStdString();
        }
    }
}

TEST_F(PrintTest, EveryGridTableAndSummaryPrintsItsLongestValuesWholeInsideTheirCells)
{
    QStringList grids;
    for (Recordset forms = sql::query(QStringLiteral("SELECT FormName FROM Forms WHERE l_id = 0 AND int_id = 0 ORDER BY FormName;"));
         !forms.eof(); forms.moveNext())
        if (!isListTable(forms.value(0).toString()))
            grids << forms.value(0).toString();
    ASSERT_EQ(grids.size(), 22);
    QStringList narrow;
    for (const QString& table : grids) {
        fillWithLongestValues(folder, table, sheetOfTable(table));
        narrow << expectWholeTablePages(BuildTablePrintout({table, sheetOfTable(table)}), table);
    }
    // The faculty's summary adds the other site's values: a difference of
    // seven digits with its sign in a03t21's one narrow column.
    fillWithLongestValues(folder, QStringLiteral("a03t21"), 3);
    const std::vector<TablePageModel> summary = BuildTablePrintout({QStringLiteral("a03t21"), 2, 0, 2});
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].page.find(QStringLiteral("m05(0)"))->text, QStringLiteral("-4999995"));
    narrow << expectWholeTablePages(summary, QStringLiteral("a03t21"));
    // The institution's summary re-derives the division's sums of eight digits.
    const std::vector<TablePageModel> institution = BuildTablePrintout({QStringLiteral("a04t04"), 1, 0, 1});
    ASSERT_EQ(institution.size(), 1u);
    narrow << expectWholeTablePages(institution, QStringLiteral("a04t04"));
    // a03t27 carries the values of other tables, shorter in this fixture than
    // a large institution's: its narrow column gets those figures directly.
    std::vector<TablePageModel> large = BuildTablePrintout({QStringLiteral("a03t27"), 4});
    ASSERT_EQ(large.size(), 1u);
    for (PrintItem& cell : large[0].page.items)
        if (cell.name.startsWith(QLatin1Char('m')))
            cell.text = QStringLiteral("3870908");
    FitTextsToFrames(large[0].page);
    narrow << expectWholeTablePages(large, QStringLiteral("a03t27"));
    RecordProperty("cells too narrow for their captions' size", narrow.join(QStringLiteral(", ")).toStdString());
    // Only eight-digit sums and seven-digit figures in single narrow columns.
    QStringList narrowTables;
    for (const QString& cell : narrow)
        if (!narrowTables.contains(cell.section(QLatin1Char(' '), 0, 0)))
            narrowTables << cell.section(QLatin1Char(' '), 0, 0);
    narrowTables.sort();
    EXPECT_EQ(narrowTables, (QStringList{"a03t21", "a03t27", "a04t04"})) << narrow.join(QStringLiteral(", ")).toStdString();
}

TEST_F(PrintTest, ListTablesOfLongValuesPrintWholeAtSixPointsOrMore)
{
    const QVariant major = sql::scalar(QStringLiteral("SELECT Sorszam FROM Szakok ORDER BY Sorszam LIMIT 1"));
    const int graduates = 2 * ListRowsPerPage(QStringLiteral("a04t13")) + 1;
    QString rows;
    for (int s = 8; s < 8 + graduates; ++s)
        rows += QStringLiteral("%1(2710000, 6, %2, 2, %3, 1, 'NNNN', 'M', 999999, 999999, 999999, 999999, 999999, 999999, 87654321)")
                    .arg(s > 8 ? "," : "")
                    .arg(s)
                    .arg(major.toInt());
    QString students;
    for (int s = 5; s < 9; ++s)
        students += QStringLiteral("%1(2710000, 5, %2, 1, 1, 999999, 999999, 999999, 99999999, 999999, 999999, 99999999, "
                                   "999999, 999999, 999999, 999999)")
                        .arg(s > 5 ? "," : "")
                        .arg(s);
    folder.sql(QStringLiteral("INSERT INTO a04t13 (int_id, l_id, s_id, o02, o03, o04, o05, o06, o07, o08, o09, o10, o11, o12, o13) "
                              "VALUES ") + rows + QStringLiteral(";INSERT INTO a04t02 (int_id, l_id, s_id, o01, o02, o03, o04, o05, "
                              "o06, o07, o08, o09, o10, o11, o12, o13) VALUES ") + students + QLatin1Char(';'));
    // The narrowest row headings: the abbreviations of the training types and levels.
    QString majors;
    const int types[] = {5, 4, 5}, levels[] = {4, 3, 3};
    for (int r = 0; r < 3; ++r)
        majors += QStringLiteral("%1(2710000, 5, %2, %3, 2, %4, %5, 1, 999999, 999999, 999999, 999999, 999999, 999999)")
                      .arg(r ? "," : "")
                      .arg(6 + r)
                      .arg(types[r])
                      .arg(major.toInt())
                      .arg(levels[r]);
    folder.sql(QStringLiteral("INSERT INTO a04t01 (int_id, l_id, s_id, o03, o04, o05, o07, o08, o09, o10, o11, o12, o13, o14) "
                              "VALUES ") + majors + QLatin1Char(';'));
    // Foreign students: a country named with an accented capital, and more
    // than nine rows, so that the row numbers take two digits.
    QString foreigners;
    for (int s = 4; s < 16; ++s)
        foreigners += QStringLiteral("%1(2710000, 5, %2, 'ARM', 'ARM', 955433, 955433, 955433, 955433, 955433, 955433, "
                                     "955433, 955433, 955433)")
                          .arg(s > 4 ? "," : "")
                          .arg(s);
    folder.sql(QStringLiteral("INSERT INTO a04t03 (int_id, l_id, s_id, o01, o02, o03, o04, o05, o06, o07, o08, o09, o10, o11) "
                              "VALUES ") + foreigners + QLatin1Char(';'));
    const struct {
        const char* table;
        int sheet;
        size_t pages;
        int level;
    } lists[] = {{"a04t13", 6, 3, 0}, {"a04t02", 5, 1, 0}, {"a04t01", 5, 1, 0}, {"a04t01", 1, 1, 1}, {"a04t03", 5, 1, 0}};
    for (const auto& list : lists) {
        const std::vector<TablePageModel> models =
            BuildTablePrintout({QString::fromLatin1(list.table), list.sheet, 0, list.level});
        ASSERT_GE(models.size(), list.pages) << list.table;
        for (const TablePageModel& model : models)
            for (const PrintItem& item : model.page.items) {
                if (item.name.startsWith(QLatin1Char('m')) && !item.text.isEmpty()) {
                    EXPECT_GE(item.font.pointSize, 6.0) << list.table << ' ' << item.name.toStdString() << " \""
                                                        << item.text.toStdString() << '"';
                }
            }
        if (QLatin1String(list.table) == QLatin1String("a04t01")) {
            QStringList captions = models[0].page.texts();
            EXPECT_TRUE(captions.contains(QStringLiteral("másod.")) && captions.contains(QStringLiteral("szakir.")))
                << captions.join(QLatin1Char('|')).toStdString();
        }
        expectWholeTablePages(models, QString::fromLatin1(list.table));
    }
}

TEST_F(PrintTest, ReportAndSheetTextsWithAccentedCapitalsStayClearOfTheirFrames)
{
    // The longest name the institution's field holds, in the register's header.
    QString name = QStringLiteral("Észak-dunántúli Erdőgazdasági Egyetem");
    while (name.size() < 150)
        name += QStringLiteral(" Szombathelyi Kar");
    name = name.left(150);
    folder.sql(QStringLiteral("UPDATE Intezmenyek SET Nev = '%1' WHERE Azonosito = 2710000;").arg(name));
    folder.sql(QStringLiteral(
        "UPDATE sta1int SET a01g02c01 = 'Űrmösi Éva', a01g02c02 = 'Őszi félév vezetője' WHERE int_id = 2710000;"
        "UPDATE Intezmenyek SET Nev = 'Északnyugati Őszi Kar' WHERE Azonosito = 2711400;"
        "UPDATE Intezmenyek SET Nev = 'Üzemmérnöki Képzési Hely' WHERE Azonosito = 2711402;"
        "UPDATE Intezmenyek SET Nev = 'Északnyugat-dunántúli Erdőgazdasági és Faipari Mérnöki Kar Győri Képzési Hely' "
        "WHERE Azonosito = 2711401;"));
    QString errors;
    for (int i = 0; i < 21; ++i)
        errors += QStringLiteral("%1(2710000, 'H%2', '4, 5, 6', 'a03t15', 'Űrlap hiba %2: Összesen nem egyezik', 'm01(2)')")
                      .arg(i ? "," : "")
                      .arg(i);
    folder.sql(QStringLiteral("INSERT INTO hibalista (int_id, hibakod, lap_idk, tbl_nevek, hiba, sor_idk) VALUES ") + errors + ';');
    std::vector<std::pair<QString, PrintPage>> pages;
    for (const PrintPage& page : BuildErrorListPages(kInstitution))
        pages.emplace_back(QStringLiteral("hibalista"), page);
    for (const PrintPage& page : BuildRegisterPages(kInstitution))
        pages.emplace_back(QStringLiteral("lajstrom"), page);
    for (const PrintPage& page : BuildAbbreviationPages())
        pages.emplace_back(QStringLiteral("roviditesek"), page);
    const struct {
        const char* form;
        int lapId;
        int kapcsId;
    } sheets[] = {{"p_sta1int", 1, 0}, {"p_sta2kar", 2, 1}, {"p_sta3kep", 3, 2}, {"p_sta4tag", 5, 4}, {"p_sta4tagokl", 6, 5}};
    for (const auto& sheet : sheets)
        pages.emplace_back(QString::fromLatin1(sheet.form), BuildSheetPage(QString::fromLatin1(sheet.form), sheet.lapId, sheet.kapcsId, 1));
    ASSERT_EQ(pages[0].second.find(QStringLiteral("hiba(0)"))->text, QStringLiteral("Űrlap hiba 0: Összesen nem egyezik"));
    const auto registerPage = std::find_if(pages.begin(), pages.end(), [](const auto& p) { return p.first == "lajstrom"; });
    ASSERT_NE(registerPage, pages.end());
    const PrintItem* header = registerPage->second.find(QStringLiteral("Label6(1)"));
    ASSERT_TRUE(header && header->text.endsWith(name)) << (header ? header->text.toStdString() : "");
    EXPECT_LE(header->rect.right(), registerPage->second.find(QStringLiteral("lbldatum"))->rect.left()) << "beside the date";
    // The site's sheet names it alone: a name that wraps into two lines of its row.
    const PrintItem* wrapped = registerPage->second.find(QStringLiteral("m04(0)"));
    ASSERT_TRUE(wrapped && wrapped->text.startsWith(QStringLiteral("Északnyugat-"))) << (wrapped ? wrapped->text.toStdString() : "");
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString what = QStringLiteral("%1 (%2)").arg(pages[i].first).arg(i + 1);
        const std::vector<PdfPage> pdf = printed(pages[i].second, pages[i].first);
        ASSERT_EQ(pdf.size(), 1u) << what.toStdString();
        expectTextsClearOfFramesAndEachOther(readWords(pdf[0], pages[i].second, what), pdf[0], pages[i].second, what);
        expectFramedTextsWhole(pdf[0], pages[i].second, what);
        if (pages[i].first != QLatin1String("lajstrom"))
            continue;
        expectAccentsClearOfTheFrameLineAbove(pdf[0], pages[i].second, what);
        std::set<long> lines;
        for (const Word& word : pdf[0].words)
            if (onSheet(wrapped->rect, printableAreaFit(pages[i].second)).contains(word.box.center()))
                lines.insert(std::lround(word.box.top() * 10));
        EXPECT_EQ(lines.size(), 2u) << what.toStdString() << ": the wrapped name's lines";
    }
}
