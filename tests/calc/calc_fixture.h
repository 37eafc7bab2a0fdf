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
        int id = 900000;
        for (const auto& [target, text] : formulas)
            statements += QStringLiteral("INSERT INTO calc_mezok (id, t_nev, mezo, keplet) VALUES (%1, '%2', '%3', '%4');")
                              .arg(++id)
                              .arg(table, target, text);
        sql(statements);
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
