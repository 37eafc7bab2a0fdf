/*
 * Navigates a snapshot of rows already held in memory, with `position_` as an index into them: -1
 * is BOF and `recordCount()` is EOF. The move methods keep `position_` within that range, but the
 * set methods do not. A value read outside the rows, or read from an unknown field, comes back as
 * a null QVariant. `find` walks forward from the cursor using a loose equality. `RecordsetBuilder`
 * fills the private fields as a friend and marks the set open.
 */
#include "platform/recordset.h"

void Recordset::close()
{
    open_ = false;
    rows_.clear();
    position_ = 0;
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int field) const
{
    // Here `eof()` covers both a closed set and a cursor past the last row, and a negative
    // `position_` is BOF. A field of -1, which `fieldIndex` gives for an unknown name, also yields
    // null.
    if (eof() || position_ < 0 || field < 0 || field >= fieldCount())
        return {};
    return rows_[position_][field];
}

QVariant Recordset::value(const QString& field) const { return value(fieldIndex(field)); }

void Recordset::moveNext()
{
    if (position_ < recordCount())
        ++position_;
}

void Recordset::movePrevious()
{
    if (position_ >= 0)
        --position_;
}

int Recordset::absolutePosition() const
{
    if (position_ < 0 || position_ >= recordCount())
        return 0;
    return position_ + 1;
}

// Any number is taken as it stands: 0 puts `position_` at -1 (BOF), and 1 puts it on the first
// row.
void Recordset::setAbsolutePosition(int position) { position_ = position - 1; }

namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Where either side is text and both parse as numbers, they compare numerically, so "2.0"
    // equals 2. Otherwise the texts are compared ignoring case. Two non-text values compare as
    // doubles.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        bool aNumber = false;
        bool bNumber = false;
        const double x = a.toDouble(&aNumber);
        const double y = b.toDouble(&bNumber);
        if (aNumber && bNumber)
            return x == y;
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    }
    return a.toDouble() == b.toDouble();
}

} // namespace

bool Recordset::find(const QString& field, const QVariant& value)
{
    const int index = fieldIndex(field);
    // A search from BOF starts at the first row. An unknown field scans to EOF and returns false.
    if (position_ < 0)
        position_ = 0;
    for (; position_ < recordCount(); ++position_)
        if (index >= 0 && sameValue(rows_[position_][index], value))
            return true;
    return false;
}

Recordset RecordsetBuilder::make(QStringList names, QStringList declaredTypes, std::vector<QVariantList> rows)
{
    Recordset result;
    result.open_ = true;
    result.names_ = std::move(names);
    result.declaredTypes_ = std::move(declaredTypes);
    result.rows_ = std::move(rows);
    return result;
}
