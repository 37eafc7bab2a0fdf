/*
 * Builds the shared fixture for the printing tests and the helpers that inspect what was printed.
 * The constructor routes messages to the scripted recorder, sets up fonts and fixes the global
 * state that printouts read. It then loads one institution's sheets and a second institution into
 * the folder's database. The PDF helpers run the poppler command-line tools on files in the
 * folder's nyomtatas directory. A failed or missing tool simply yields empty output.
 */
#include "print_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "printing/print_page.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    // Waits up to 30 seconds and returns only standard output as UTF-8. Standard error is dropped,
    // and a tool that never starts gives an empty string.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString today() { return formatHungarianDate(QDate::currentDate()); }

int sheetOfTable(const QString& table)
{
    // Reads the table name by position. For a03t15, index 2 is 3 and indices 4 and 5 give 15. Only
    // that single digit chooses the sheet, and the number matters only in the default branch,
    // where a04t12 maps to 5 and a04t13 maps to 6.
    const int number = table.mid(4, 2).toInt();
    switch (table.mid(2, 1).toInt()) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    default: return number <= 12 ? 5 : 6;
    }
}

PrintTest::PrintTest()
{
    // All message boxes raised during a test go to the scripted recorder, which the destructor
    // detaches again.
    setMessages(&messages);
    installFontSubstitutions();
    InitSharedFont();
    PrintScalePercent = 100;
    CurrentInstitutionID = kInstitution;
    // A fixed TodayText keeps any text built from it the same on every run.
    TodayText = QStringLiteral("2002.01.31.");
    folder.sql(QStringLiteral(R"(
INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Rnkar, Rovid_nev, Nev) VALUES
  (2710000, 'I', 'xy', NULL, 'XY', 'Velmari Egyetem'),
  (2711400, 'K', 'xy', 'mk', 'XY MK', 'Mérnöki Kar'),
  (2711401, 'H', 'xy', 'mk', 'gyor', ' Győri képzési hely '),
  (2711402, 'H', 'xy', 'mk', 'pápa', 'Pápai képzési hely'),
  (3720000, 'I', 'ot', NULL, 'OT', 'Másik Egyetem');
INSERT INTO sta1int (int_id, l_id, kapcs1, a01g02c01, a01g02c02) VALUES (2710000, 1, 0, 'Dr. Rektor Anna', 'rektor'),
  (3720000, 1, 0, 'Dr. Más Béla', 'rektor');
INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01, a02g02c01) VALUES (2710000, 2, 1, 2711400, 'Dr. Dékán Ede');
INSERT INTO sta3kep (int_id, l_id, kapcs1, a03g01c01, a03g02c01, a03g02c03) VALUES
  (2710000, 3, 2, 2711400, 2711402, 'Pápa'), (2710000, 4, 2, 2711400, 2711401, 'Győr');
INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g01c01, a04g01c02, a04g02c01) VALUES (2710000, 5, 4, 2711400, 2711401, 1);
INSERT INTO sta4tagokl (int_id, l_id, kapcs1, a04g01c01, a04g01c02, a04g02c01) VALUES (2710000, 6, 5, 2711400, 2711401, 1);
)"));
}

PrintTest::~PrintTest()
{
    setMessages(nullptr);
    CurrentInstitutionID = 0;
}

QStringList PrintTest::pdfs() const
{
    QDir dir(folder.file(QStringLiteral("nyomtatas")));
    QStringList out;
    // The names start with a zero-padded counter, so name order is write order: 000001-sta3kep.pdf
    // sorts before 000002-a03t16.pdf.
    for (const QString& name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

QStringList PrintTest::documents() const
{
    QStringList names;
    for (const QString& path : pdfs())
        names << QFileInfo(path).completeBaseName().section(QLatin1Char('-'), 1);
    return names;
}

QString PrintTest::pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString PrintTest::pdfInfo(const QString& path) { return run(QStringLiteral("pdfinfo"), {path}); }

int PrintTest::pdfGrey(const QString& path, int xTwips, int yTwips)
{
    // The process ID in the temp name keeps parallel test processes from overwriting each other's
    // image.
    const QString stem = QDir::temp().filePath(QStringLiteral("vorkela-pixels-%1").arg(QCoreApplication::applicationPid()));
    // -singlefile renders only page 1. At 72 dpi one pixel is 1/72 inch, which is 20 twips.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-png"), path, stem});
    const QImage image(stem + QStringLiteral(".png"));
    QFile::remove(stem + QStringLiteral(".png"));
    if (image.isNull())
        return -1;
    // The margin shifts the page-model point into the printed page before converting to pixels.
    // For example, x = 1000 twips becomes pixel (1000 + kPrintableMarginTwips) / 20. An image that
    // fails to load returns -1 instead.
    return qGray(image.pixel((xTwips + kPrintableMarginTwips) / 20, (yTwips + kPrintableMarginTwips) / 20));
}
