#pragma once

#include "core/globals.h"
#include "core/new_sheet.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <vector>

// Sheets of one institution with list-table rows: the sheet's Forms copy and
// total rows as a new sheet gets them, then data records with their count.
struct ListRows {
    static constexpr int32_t kInstitution = 1230000;

    explicit ListRows(const ProgramFolder& folder) : folder_(folder) {}

    void sql(const QString& statements) const { folder_.sql(statements); }

    // The total rows and the Forms copy of the table for the sheet, and the
    // sheet's own row when it has none: a save stores only for a sheet that exists.
    void createSheet(const QString& table, int sheetId) const
    {
        const QString sheetTable = table.startsWith(QLatin1String("a03")) ? QStringLiteral("sta3kep")
            : table.mid(4, 2).toInt() >= 13                             ? QStringLiteral("sta4tagokl")
                                                                         : QStringLiteral("sta4tag");
        sql(QStringLiteral("INSERT INTO %1 (int_id, l_id, kapcs1) SELECT %2, %3, 0 "
                           "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE int_id = %2 AND l_id = %3);")
                .arg(sheetTable)
                .arg(kInstitution)
                .arg(sheetId));
        CreateTableRows(table, sheetId);
    }

    // Data records appended after what the sheet holds, each given as
    // "column=value" pairs; Forms.Rows follows.
    void append(const QString& table, int sheetId, const std::vector<QStringList>& records) const
    {
        for (const QStringList& record : records) {
            QStringList columns{"int_id", "l_id", "s_id"};
            QStringList values{QString::number(kInstitution), QString::number(sheetId),
                               QStringLiteral("(SELECT count(*) + 1 FROM %1 WHERE l_id = %2)").arg(table).arg(sheetId)};
            for (const QString& pair : record) {
                columns << pair.section('=', 0, 0);
                values << pair.section('=', 1);
            }
            sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table, columns.join(','), values.join(',')));
        }
        sql(QStringLiteral("UPDATE Forms SET \"Rows\" = \"Rows\" + %1 WHERE l_id = %2 AND FormName = '%3';")
                .arg(records.size()).arg(sheetId).arg(table));
    }

    // Pair-table records: 1 for a single row, 2 for a pair; o02 and SorparID
    // as the editors write them, `value` in o05 counting up from 1.
    void appendUnits(const QString& table, int sheetId, const std::vector<int>& units) const
    {
        int value = 1;
        for (int size : units) {
            std::vector<QStringList> records;
            const QString first = QStringLiteral("(SELECT count(*) + 1 FROM %1 WHERE l_id = %2)").arg(table).arg(sheetId);
            records.push_back({QStringLiteral("o02=1"), QStringLiteral("SorparID=") + first,
                               QStringLiteral("o05=%1").arg(value++)});
            append(table, sheetId, records);
            if (size == 2)
                append(table, sheetId,
                       {{QStringLiteral("o02=2"), QStringLiteral("SorparID=") + first + QStringLiteral(" - 1"),
                         QStringLiteral("o05=%1").arg(value++)}});
        }
    }

    // One column of the sheet's records in s_id order, as text.
    QStringList column(const QString& table, int sheetId, const QString& name) const
    {
        Recordset rows = sql::query(QStringLiteral("SELECT %1 FROM %2 WHERE l_id = ? ORDER BY s_id").arg(name, table), {sheetId});
        QStringList values;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            values << rows.value(0).toString();
        return values;
    }

    int formsRows(const QString& table, int sheetId) const
    {
        return sql::scalar(QStringLiteral("SELECT \"Rows\" FROM Forms WHERE l_id = ? AND FormName = ?"), {sheetId, table}).toInt();
    }

private:
    const ProgramFolder& folder_;
};

class ListDataTest : public ::testing::Test {
protected:
    ListDataTest() : session_(folder_), rows(folder_)
    {
        setMessages(&messages);
        CurrentInstitutionID = ListRows::kInstitution;
    }
    ~ListDataTest() override { CurrentInstitutionID = 0; }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages;
    ListRows rows;
};
