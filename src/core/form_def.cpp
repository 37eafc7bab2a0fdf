/*
 * Copies one Forms row into a FormDef by column name: a nonzero number becomes a true flag, and
 * each count is read as a 64-bit number and then narrowed to int16_t, so a stored count outside
 * that range does not keep its value.
 */
#include "core/form_def.h"

#include "platform/recordset.h"

void ReadFormDefinition(const Recordset& form, FormDef& def)
{
    const auto flag = [&form](const char* name) { return form.value(QLatin1String(name)).toLongLong() != 0; };
    const auto count = [&form](const char* name) { return static_cast<int16_t>(form.value(QLatin1String(name)).toLongLong()); };
    def.FormName = form.value(QStringLiteral("FormName")).toString();
    def.Caption = form.value(QStringLiteral("Caption")).toString();
    def.Appendable = flag("Appendable");
    def.ReadOnly = flag("ReadOnly");
    def.TopCounter = flag("TopCounter");
    def.LeftCounter = flag("LeftCounter");
    def.TitleLabel = flag("TitleLabel");
    def.StartRow = count("StartRow");
    def.StartCol = count("StartCol");
    def.Rows = count("Rows");
    def.Cols = count("Cols");
    def.FixedRows = count("FixedRows");
    def.FixedCols = count("FixedCols");
}
