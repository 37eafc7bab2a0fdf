/*
 * Asks for, or makes straight away, a backup of the current institution before its data is deleted
 * or replaced, and reports whether the operation may go on.
 */
#include "exchange/safety_backup.h"

#include "core/globals.h"
#include "core/unit_id.h"
#include "exchange/data_file_writer.h"
#include "platform/messages.h"

bool BackUpCurrentInstitution()
{
    if (CurrentInstitutionID == 0)
        return true;
    // With AutoBackup on, the question is never shown.
    const bool wanted = AutoBackup
        || MsgBox(QStringLiteral("Készít biztonsági másolatot a(z) ") + formatUnitId(CurrentInstitutionID)
                      + QStringLiteral(" azonosítójú intézményről?"),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Intézmény biztonsági mentése"))
            == MsgResult::Yes;
    // Answering No gives true: the operation goes on without a backup.
    return !wanted || WriteDataFile(CurrentInstitutionID, EnteringParty, false, false, 0, QString(), 0);
}
