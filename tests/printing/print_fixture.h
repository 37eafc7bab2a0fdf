#pragma once

#include "platform/scripted_messages.h"
#include "support/program_folder.h"
#include "support/recording_status.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

// A program folder holding one institution (271-00-00) and a second one
// (372-00-00) that no printout of the first may show:
//  1 sta1int, 2 sta2kar (faculty 271-14-00, "xy"/"mk"),
//  3 sta3kep (site 271-14-02), 4 sta3kep (site 271-14-01, " Győri képzési hely "),
//  5 sta4tag under 4 (nappali), 6 sta4tagokl under 5.
class PrintTest : public ::testing::Test {
protected:
    PrintTest();
    ~PrintTest() override;

    // The PDFs written so far, in the order they were written.
    QStringList pdfs() const;
    // What each of them prints ("sta3kep", "a03t15", "lajstrom"), in that order.
    QStringList documents() const;
    // pdftotext -layout of a PDF; pdfinfo's "Page size" and page count lines.
    static QString pdfText(const QString& path);
    static QString pdfInfo(const QString& path);
    // The grey level (0-255) of one point of page 1, given in twips of a page
    // model that lies in the printable area whole.
    static int pdfGrey(const QString& path, int xTwips, int yTwips);

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    RecordingStatus status;
};

constexpr int kInstitution = 2710000;
constexpr int kOtherInstitution = 3720000;
QString today();
// The sheet of the fixture that holds a table ("a03t15" on 4).
int sheetOfTable(const QString& table);
