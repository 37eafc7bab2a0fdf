#include "print_fixture.h"

#include "printing/abbreviations_print.h"
#include "printing/print_output.h"
#include "printing/report_print.h"
#include "printing/sheet_print.h"
#include "printing/table_print.h"

#include <QProcess>
#include <QRectF>
#include <QXmlStreamReader>

#include <functional>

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

// A box of the page model on the sheet, in points.
QRectF onSheet(const QRect& twips)
{
    return QRectF((twips.left() + kPrintableMarginTwips) / 20.0, (twips.top() + kPrintableMarginTwips) / 20.0,
                  twips.width() / 20.0, twips.height() / 20.0);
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
