#pragma once

#include "core/globals.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QStringList>

// Two institutions in one working database. The first: institution sheet 1,
// faculties 2 and 5, site 3 under 2, division 4 under 3, graduates sheets 6
// and 7 under 4. The second reuses ids 1–3 for its institution, faculty and site.
class SheetTreeTest : public ::testing::Test {
protected:
    static constexpr int32_t kInstitution = 1230000;
    static constexpr int32_t kOther = 4560000;

    SheetTreeTest() : session_(folder_)
    {
        setMessages(&messages_);
        InitGlobals(folder_.path());
        CurrentInstitutionID = kInstitution;
        folder_.sql(QStringLiteral(
            "INSERT INTO sta1int (int_id, l_id, kapcs1) VALUES (1230000, 1, 0), (4560000, 1, 0);"
            "INSERT INTO sta2kar (int_id, l_id, kapcs1) VALUES (1230000, 2, 1), (1230000, 5, 1), (4560000, 2, 1);"
            "INSERT INTO sta3kep (int_id, l_id, kapcs1) VALUES (1230000, 3, 2), (4560000, 3, 2);"
            "INSERT INTO sta4tag (int_id, l_id, kapcs1) VALUES (1230000, 4, 3);"
            "INSERT INTO sta4tagokl (int_id, l_id, kapcs1) VALUES (1230000, 6, 4), (1230000, 7, 4);"));
    }

    // Ids of one institution's sheets matching a condition on LajstromUnion, in l_id order.
    QStringList sheetsWhere(int32_t institution, const QString& condition) const
    {
        Recordset rows = sql::query(
            QStringLiteral("SELECT l_id FROM LajstromUnion WHERE int_id = ? AND (%1) ORDER BY l_id").arg(condition),
            {institution});
        QStringList ids;
        for (; !rows.eof(); rows.moveNext())
            ids << rows.value(0).toString();
        return ids;
    }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
};
