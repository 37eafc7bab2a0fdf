#pragma once

#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>

// A program folder with the register's tree built through InsertSTA:
//  1 sta1int (DTE)
//  2 sta2kar under 1 (ÁJK)
//  3 sta3kep under 2 (Győr), 4 sta3kep under 2 (Tatabánya, a leaf)
//  5 sta4tag under 3 (nappali), 6 sta4tagokl under 5, 7 sta4tag under 3 (esti)
// plus notes on several sheets and of another institution.
class SheetTreeTest : public ::testing::Test {
protected:
    SheetTreeTest();
    ~SheetTreeTest() override;

    // Inserts the institution sheet and chooses the institution.
    void buildInstitutionOnly();
    void buildSevenSheets();
    // Notes of the institution, with ids deliberately out of (l_id, cella) order.
    void addNotes();

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
};

constexpr int kInstitution = 1010000;

// Every broken rule of the sheet tree, one line each; empty when it is sound:
// ids 1..N, every kapcs1 names a sheet of the parent type with a lower id,
// Kapcsolatok equals the live child count, every data, Forms-copy and note row
// names an existing sheet of the owning type, note ids 1..M.
QStringList treeViolations();

// (l_id, lap_tip, Azonosito, kapcs1) of every sheet, in l_id order.
QStringList sheetList();

// Every row of every table, to prove a refused or failed operation changed nothing.
std::string databaseDump();

int scalarInt(const QString& sql, const QVariantList& params = {});
