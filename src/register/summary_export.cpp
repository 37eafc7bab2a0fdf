/*
 * Writes the table shown in a summary window to "<name>.sum" in a chosen folder, where the name is
 * the window's object name without its first two characters. A grid window (TableWindow) is read
 * from its cell editors, and any other window from the model of its "fxgMain(0)" item view. Both
 * become lines of cells that encode turns into the file's bytes, and an existing file is
 * overwritten only after the user agrees.
 */
#include "register/summary_export.h"

#include "engine/table_window.h"
#include "platform/messages.h"
#include "platform/whole_file.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <vector>

namespace {

const QString kTitle = QStringLiteral("Összesítő tábla");

using Lines = std::vector<QStringList>;

// The template's rows × columns of a grid window as its cells show them.
Lines gridLines(const TableWindow& window)
{
    Lines lines;
    for (int r = 1; r <= window.def.Rows; ++r) {
        QStringList cells;
        for (int c = 0; c < window.def.Cols; ++c) {
            const QLineEdit* cell = window.cell(r, c);
            cells << (cell ? cell->text() : QString());
        }
        lines.push_back(cells);
    }
    return lines;
}

// Every row and column of a list window's grid, its caption rows included.
Lines listLines(const ChildWindow& window)
{
    Lines lines;
    const auto* grid = window.findChild<QAbstractItemView*>(QStringLiteral("fxgMain(0)"));
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    // No grid or no model gives no lines, so the file then holds only its byte-order mark.
    if (!model)
        return lines;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data(Qt::DisplayRole).toString();
        lines.push_back(cells);
    }
    return lines;
}

QByteArray encode(const Lines& lines)
{
    QString text;
    for (const QStringList& cells : lines) {
        for (QString cell : cells) {
            // A cell never breaks the file's layout.
            cell.replace(QLatin1Char('\t'), QLatin1Char(' '))
                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
            text += cell + QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar ch : std::as_const(text)) {
        const char16_t unit = ch.unicode();
        bytes.append(char(unit & 0xFF));
        bytes.append(char(unit >> 8));
    }
    return bytes;
}

bool fail(const QString& reason)
{
    MsgBox(QStringLiteral("A fájl írása nem sikerült !\n\n") + reason, MsgButtons::Ok, MsgIcon::Critical, kTitle);
    return false;
}

} // namespace

bool ExportSummaryTable(const QString& folder, ChildWindow* window)
{
    if (!window)
        return false;
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return fail(QStringLiteral("A mappa nem létezik: ") + QDir::toNativeSeparators(folder));
    const QString table = window->objectName().mid(2);
    const QString path = QDir(folderInfo.canonicalFilePath()).filePath(table + QStringLiteral(".sum"));
    // Declining the overwrite returns false without any further message.
    if (QFileInfo::exists(path)
        && MsgBox(QStringLiteral("A fájl már létezik !  Felülírjam ?"), MsgButtons::YesNo, MsgIcon::Question, kTitle)
            != MsgResult::Yes)
        return false;
    const auto* grid = qobject_cast<const TableWindow*>(window);
    const QByteArray bytes = encode(grid ? gridLines(*grid) : listLines(*window));
    WholeFile file(QFileInfo(path).absolutePath(), table);
    // The bytes reach path only through commit, after create and a full-length write have both
    // succeeded; any failure shows the file's own reason.
    if (!file.create() || file.write(bytes) != bytes.size() || !file.commit(path))
        return fail(file.failure());
    return true;
}
