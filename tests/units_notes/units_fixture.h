#pragma once

#include "core/globals.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

// The shipped Dunamenti Tudományegyetem (1010000: faculties 1010100 with
// sites 01 and 02, 1010200 with site 01, 1010300 with sites 01 and 02) as the
// current institution, with an institution sheet 1, a faculty sheet 2 on
// 1010100 and a training-site sheet 3 on 1010101 below it.
class UnitsNotesTest : public ::testing::Test {
protected:
    static constexpr int32_t kInstitution = 1010000;

    UnitsNotesTest() : session_(folder_)
    {
        setMessages(&messages_);
        InitGlobals(folder_.path());
        CurrentInstitutionID = kInstitution;
        RegisterReloadNeeded = false;
        folder_.sql(QStringLiteral(
            "INSERT INTO sta1int (int_id, l_id, kapcs1) VALUES (1010000, 1, 0);"
            "INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01, Ellenorizve) VALUES (1010000, 2, 1, 1010100, 1);"
            "INSERT INTO sta3kep (int_id, l_id, kapcs1, a03g01c01, a03g02c01, Ellenorizve) "
            "VALUES (1010000, 3, 2, 1010100, 1010101, 1);"));
    }

    QVariant value(const QString& statement, const QVariantList& params = {}) const
    {
        return sql::scalar(statement, params);
    }
    qlonglong count(const QString& where) const
    {
        return value(QStringLiteral("SELECT count(*) FROM Intezmenyek WHERE ") + where).toLongLong();
    }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
};
