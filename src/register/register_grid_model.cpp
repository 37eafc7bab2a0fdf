/*
 * Presents the register's sheet rows to a Qt view as a flat, read-only table of eleven columns.
 * setRows replaces the whole row list inside a model reset. text turns one row and column into a
 * string, and data serves that text with an alignment and colour chosen by column. Each of the
 * five type columns shows X only where it matches the row's typeCode.
 */
#include "register/register_grid_model.h"

#include <QColor>

namespace {

const QStringList& headerTexts()
{
    static const QStringList texts{"Lap",        "Az adatlap neve", "Rövid név", "Kapcs.", "STA1\nINT", "STA2\nKAR",
                                   "STA3\nKEP",  "STA4\nTAG",       "STA4\nTAG\nokl",     "Ell.",   "Hiba"};
    return texts;
}

const QStringList& typeCodes()
{
    static const QStringList codes{"STA1INT", "STA2KAR", "STA3KEP", "STA4TAG", "STA4TAGokl"};
    return codes;
}

// Type columns start right after the Kapcs column, so column c maps to typeCodes()[c -
// kFirstTypeColumn].
constexpr int kFirstTypeColumn = RegisterGridModel::kKapcsColumn + 1;
constexpr int kCheckedColumn = 9;
constexpr int kErrorColumn = 10;

} // namespace

void RegisterGridModel::setRows(std::vector<RegisterRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString RegisterGridModel::text(int row, int column) const
{
    // Rows or columns out of range give an empty string instead of reading rows_.
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return {};
    const RegisterRow& sheet = rows_[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return QString::number(sheet.lapId);
    case 1:
        return sheet.name;
    case 2:
        return sheet.shortName;
    case kKapcsColumn:
        // STA1INT sheets leave the Kapcs cell empty, and every other type shows kapcs1, even when
        // it is zero.
        return sheet.typeCode == QLatin1String("STA1INT") ? QString() : QString::number(sheet.kapcs1);
    case kCheckedColumn:
        return sheet.checked ? QStringLiteral("E") : QString();
    case kErrorColumn:
        return sheet.hasErrors ? QStringLiteral("H") : QString();
    default:
        // Any other column is a type column. For example, a sheet with typeCode "STA3KEP" gets X
        // only at offset 2 from kFirstTypeColumn.
        return typeCodes()[column - kFirstTypeColumn] == sheet.typeCode ? QStringLiteral("X") : QString();
    }
}

int RegisterGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent would mean a child level, which this flat table lacks.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RegisterGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant RegisterGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column == 1 || column == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::ForegroundRole:
        // Kapcs and type columns are blue, the checked mark is magenta and the error mark is red;
        // the others keep the view's default.
        if (column >= kKapcsColumn && column < kCheckedColumn)
            return QColor(0, 0, 255);
        if (column == kCheckedColumn)
            return QColor(255, 0, 255);
        if (column == kErrorColumn)
            return QColor(255, 0, 0);
        return {};
    default:
        return {};
    }
}

QVariant RegisterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return headerTexts()[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RegisterGridModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
