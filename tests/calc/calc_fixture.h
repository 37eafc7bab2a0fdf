#pragma once

#include "core/globals.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

// A program folder with the shipped working database, one current
// institution, and helpers to put fixture rows in and read values out.
class CalcTest : public ::testing::Test {
protected:
    static constexpr int32_t kInstitution = 1230000;

    CalcTest() : session_(folder_)
    {
        setMessages(&messages_);
        CurrentInstitutionID = kInstitution;
    }
    ~CalcTest() override { CurrentInstitutionID = 0; }

    void sql(const QString& statements) const { folder_.sql(statements); }

    // Inserts one data row: values in column order from o01; an invalid
    // QVariant leaves the column Null.
    void insertRow(const QString& table, int sheetId, int sId, const QVariantList& values) const
    {
        QStringList columns{"int_id", "l_id", "s_id"};
        QStringList literals{QString::number(kInstitution), QString::number(sheetId), QString::number(sId)};
        for (int c = 0; c < values.size(); ++c) {
            if (!values[c].isValid())
                continue;
            columns << QStringLiteral("o%1").arg(c + 1, 2, 10, QLatin1Char('0'));
            const QVariant& value = values[c];
            literals << (value.typeId() == QMetaType::QString ? "'" + value.toString() + "'" : value.toString());
        }
        sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table, columns.join(','), literals.join(',')));
    }

    // Replaces the shipped formulas of a table by the given (target, text) pairs, in id order.
    void setFormulas(const QString& table, const QList<QPair<QString, QString>>& formulas) const
    {
        QString statements = QStringLiteral("DELETE FROM calc_mezok WHERE t_nev = '%1';").arg(table);
        for (const auto& [target, text] : formulas)
            statements += QStringLiteral("INSERT INTO calc_mezok (id, t_nev, mezo, keplet) "
                                         "SELECT ifnull(max(id), 0) + 1, '%1', '%2', '%3' FROM calc_mezok;")
                              .arg(table, target, text);
        sql(statements);
    }

    // One sheet row of the register tree: level 1..5, its id, its parent's id
    // and, for division sheets, the division code.
    void addSheet(int level, int sheetId, int parentId, int division = 0) const
    {
        static const char* tables[] = {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"};
        const QString table = QString::fromLatin1(tables[level - 1]);
        if (level >= 4)
            sql(QStringLiteral("INSERT INTO %1 (int_id, l_id, kapcs1, a04g02c01) VALUES (%2, %3, %4, %5);")
                    .arg(table).arg(kInstitution).arg(sheetId).arg(parentId).arg(division));
        else
            sql(QStringLiteral("INSERT INTO %1 (int_id, l_id, kapcs1) VALUES (%2, %3, %4);")
                    .arg(table).arg(kInstitution).arg(sheetId).arg(parentId));
    }

    // Rows first..last of a sheet with every numeric column o01..oN set to
    // `fill(row, column)` (integers, which REAL columns store as reals); text
    // columns stay Null.
    template <typename Fill>
    void fillRows(const QString& table, int sheetId, int first, int last, int columns, Fill fill) const
    {
        Recordset types = sql::query("SELECT name, type FROM pragma_table_info(?)", {table});
        QStringList textColumns;
        for (types.moveFirst(); !types.eof(); types.moveNext()) {
            if (types.value(1).toString().startsWith("VARCHAR"))
                textColumns << types.value(0).toString();
        }
        for (int r = first; r <= last; ++r) {
            QVariantList values;
            for (int c = 1; c <= columns; ++c) {
                const bool text = textColumns.contains(QStringLiteral("o%1").arg(c, 2, 10, QLatin1Char('0')));
                values << (text ? QVariant() : QVariant::fromValue(static_cast<qlonglong>(fill(r, c))));
            }
            insertRow(table, sheetId, r, values);
        }
    }

    static int columnCount(const QString& table)
    {
        return sql::scalar("SELECT oszlop FROM tablak WHERE tablanev = ?", {table}).toInt();
    }

    static QVariant value(const QString& table, int sheetId, int sId, int column)
    {
        return sql::scalar(QStringLiteral("SELECT o%1 FROM %2 WHERE l_id = ? AND s_id = ?")
                               .arg(column, 2, 10, QLatin1Char('0'))
                               .arg(table),
                           {sheetId, sId});
    }

    static int rowCount(const QString& table, int sheetId)
    {
        return sql::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE l_id = ?").arg(table), {sheetId}).toInt();
    }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
};
