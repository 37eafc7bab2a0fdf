/*
 * Turns failed rules into rows of the hibalista error table and reports each check run's outcome.
 * ExecErrorListCommand is the entry point: its failure commands make rule ids, descriptions and
 * cell references readable before storing them, while "clear", "go" and "send" frame a run. Rule
 * names noted as skipped during a run are reported once and then forgotten.
 */
#include "checking/error_list.h"

#include "checking/checking_hooks.h"
#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/database.h"
#include "platform/messages.h"

namespace {

QStringList& skippedRules()
{
    static QStringList names;
    return names;
}

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

const QString kTitle = QStringLiteral("Hibaellenőrzés");

// An empty text is stored as NULL; the other values are stored as given.
void insertRow(const QString& code, int32_t institution, const QString& sheetIds, const QString& tableNames,
               const QString& text, const QString& references)
{
    ExecuteSql(QStringLiteral("INSERT INTO hibalista (hibakod,int_id,lap_idk,tbl_nevek,hiba,sor_idk) "
                              "VALUES (?,?,?,?,?,?)"),
               {code, institution, sheetIds, tableNames, text.isEmpty() ? QVariant() : QVariant(text), references});
}

// Up to three pieces of a reference list, each ended by ";": the third slot
// keeps the last of any further pieces, and a last piece without its ";" is
// dropped. Pieces after the first begin with the ";" before them.
QStringList cutReferences(const QString& references)
{
    // Worked case: "(1,2,3);(4,5,6);" yields "(1,2,3)", ";(4,5,6)" and an empty third piece. A
    // text without ";", such as "0" or "-", yields three empty pieces.
    QStringList pieces{QString(), QString(), QString()};
    int count = 0;
    qsizetype start = 0;
    while (references.indexOf(QLatin1Char(';'), start) >= 0) {
        const qsizetype end = references.indexOf(QLatin1Char(';'), start + 1);
        if (end < 0) {
            ++start;
            continue;
        }
        pieces[std::min(count, 2)] = references.mid(start, end - start);
        ++count;
        start = end;
    }
    return pieces;
}

// For "d", "7" gives "d007", and "12b" gives "d012" once its last character is dropped. The width
// is a minimum, so "1234" gives "d1234". Every other command keeps command + id, and so does an id
// that is not a number even without its last character.
QString crossRuleCode(const QString& command, const QString& id)
{
    if (command != QLatin1String("d"))
        return command + id;
    bool digitsOnly = false;
    id.toInt(&digitsOnly);
    bool ok = false;
    const int number = digitsOnly ? id.toInt() : id.left(id.size() - 1).toInt(&ok);
    if (!digitsOnly && !ok)
        return command + id;
    return QStringLiteral("d%1").arg(number, 3, 10, QLatin1Char('0'));
}

void storeCrossRule(int32_t institution, const QString& sheetIds, const QString& id, const QString& command,
                    const QString& tableNames, const QString& description, const QString& references)
{
    QStringList refs = cutReferences(references);
    for (QString& ref : refs)
        ref = FormatCellReference(ref);
    QString text = description;
    // The optional clause around VALAMI is kept, without its brackets, only when a third reference
    // exists. Otherwise it is removed together with its trailing space.
    text.replace(QStringLiteral("BAL"), refs[0]).replace(QStringLiteral("JOBB"), refs[1]);
    if (!refs[2].isEmpty())
        text.replace(QStringLiteral("VALAMI"), refs[2]).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    else
        text.remove(QStringLiteral("[Ha VALAMI,] "));
    // Two references are stored as "t15s02o03;t15s04o03;;": three pieces, each ended by ";".
    insertRow(crossRuleCode(command, id), institution, sheetIds, tableNames, text,
              refs.join(QLatin1Char(';')) + QLatin1Char(';'));
}

void reportSkippedRules()
{
    if (skippedRules().isEmpty())
        return;
    MsgBox(QStringLiteral("Az alábbi ellenőrzési feltételek hibásak, ezért kimaradtak az ellenőrzésből: ")
               + skippedRules().join(QStringLiteral(", ")),
           MsgButtons::Ok, MsgIcon::Warning, kTitle);
    skippedRules().clear();
}

void reportResult(int32_t institution)
{
    const CheckingHooks& windows = checkingHooks();
    call(windows.closeOpenErrorList);
    reportSkippedRules();
    // Only this institution's rows are counted, although "clear" empties the table for every
    // institution.
    const int count = sql::scalar(QStringLiteral("select count(*) from hibalista where int_id=?"), {institution}).toInt();
    if (count == 0) {
        MsgBox(QStringLiteral("Az ellenőrzés nem talált hibát."), MsgButtons::Ok, MsgIcon::Information, kTitle);
    } else if (MsgBox(QStringLiteral("Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?"), MsgButtons::YesNo,
                      MsgIcon::Warning, kTitle)
               == MsgResult::Yes) {
        // Viewing the list (mode 1) returns before the register refresh. Declining marks the
        // register for reload and then, as a clean result also does, refreshes the active
        // register.
        if (windows.openErrorList)
            windows.openErrorList(1);
        return;
    } else {
        RegisterReloadNeeded = true;
    }
    call(windows.refreshActiveRegister);
}

} // namespace

void NoteSkippedRule(const QString& name)
{
    if (!skippedRules().contains(name))
        skippedRules() << name;
}

QStringList SkippedRules() { return skippedRules(); }

void ExecErrorListCommand(int32_t institution, const QString& sheetIds, const QVariant& ruleId,
                          const QString& command, const QString& tableNames, const QString& description,
                          QString& references)
{
    // Only an "a" row stores this "-" as given. The cross-table commands cut it into three empty
    // pieces and store ";;;".
    if (references.isEmpty())
        references = QStringLiteral("-");
    SharedConnectionScope shared;
    if (command == QLatin1String("a")) {
        insertRow(QStringLiteral("a") + ruleId.toString(), institution, sheetIds, tableNames,
                  FormatRuleDescription(description) + QStringLiteral(" feltétel nem teljesül."), references);
    } else if (command == QLatin1String("b") || command == QLatin1String("c") || command == QLatin1String("d")) {
        storeCrossRule(institution, sheetIds, ruleId.toString(), command, tableNames, description, references);
    } else if (command == QLatin1String("clear")) {
        skippedRules().clear();
        ExecuteSql(QStringLiteral("DELETE FROM hibalista"));
        RecordSaveStamp();
    } else if (command == QLatin1String("go")) {
        reportResult(institution);
    } else if (command == QLatin1String("send")) {
        // "send" counts nothing: it opens the list in mode 3 even when the list is empty.
        reportSkippedRules();
        if (checkingHooks().openErrorList)
            checkingHooks().openErrorList(3);
    }
}

void ExecErrorListCommand(int32_t institution, const QString& command)
{
    QString references;
    ExecErrorListCommand(institution, QString(), QVariant(), command, QString(), QString(), references);
}

QString FormatRuleDescription(const QString& description)
{
    if (description.startsWith(QLatin1Char('g')))
        return description;
    QString text = description;
    // "m01(2)" becomes "s01o2)": the array letter turns into the row prefix and the bracket into
    // the column prefix. Every "o" in the text, including one that was already there, is then
    // taken as the start of a column.
    text.replace(QLatin1Char('m'), QLatin1Char('s')).replace(QLatin1Char('('), QLatin1Char('o'));
    qsizetype at = text.indexOf(QLatin1Char('o'));
    while (at >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char(')'), at + 1);
        if (close < 0)
            break;
        const QString inner = text.mid(at + 1, close - at - 1);
        // The rule's 0-based column is shown 1-based in two digits, so "o2)" becomes "o03)". "y"
        // is left for the removal below, and text that is no number reads as 0 and becomes "01".
        if (inner != QLatin1String("y"))
            text.replace(at + 1, close - at - 1, QStringLiteral("%1").arg(inner.toInt() + 1, 2, 10, QLatin1Char('0')));
        at = text.indexOf(QLatin1Char('o'), at + 3);
    }
    // Terms lose their leftover brackets, their "oy)" markers, "sxx" and their ending commas, and
    // + and - get spaces around them.
    text.remove(QStringLiteral("oy)"))
        .remove(QLatin1Char(')'))
        .remove(QStringLiteral("sxx"))
        .remove(QLatin1Char(','))
        .replace(QLatin1Char('+'), QStringLiteral(" + "))
        .replace(QLatin1Char('-'), QStringLiteral(" - "));
    return text;
}

QString FormatCellReference(const QString& reference)
{
    const QString trimmed = reference.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(";"))
        return {};
    QString text = reference;
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char(';'));
    // The appended comma lets "5" split as well, giving "t05". Each of the first three parts that
    // is a whole number gets its letter; any other part stays as written.
    const QStringList parts = (text + QLatin1Char(',')).split(QLatin1Char(','));
    static const QString letters = QStringLiteral("tso");
    QString result;
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool number = false;
        const int value = parts[i].trimmed().toInt(&number);
        // Values of 99 and above get three digits and lower values two: 5 gives "05", 120 gives
        // "120".
        if (number)
            result += letters[i] + QStringLiteral("%1").arg(value, value >= 99 ? 3 : 2, 10, QLatin1Char('0'));
        else
            result += parts[i];
    }
    return result;
}
