/*
 * Holds the page's own lookups and the small text rules that the page builders share. A page
 * answers its items by name and its visible texts in reading order, and printableAreaFit scales a
 * page into the printable area. The other functions turn query values, captions and faculty codes
 * into printed text, or raise a PrintFailure that ends a printout.
 */
#include "printing/print_page.h"

#include "platform/numbers.h"

#include <QDate>

#include <algorithm>

PrintItem& PrintPage::add(PrintItem item)
{
    items.push_back(std::move(item));
    // The reference points into the vector, so it holds only until a later add may reallocate it.
    return items.back();
}

const PrintItem* PrintPage::find(const QString& name) const
{
    const auto it = std::find_if(items.begin(), items.end(), [&](const PrintItem& i) { return i.name == name; });
    return it == items.end() ? nullptr : &*it;
}

PrintItem* PrintPage::find(const QString& name)
{
    // Shares the const search; casting the result back is sound because this page is itself
    // non-const.
    return const_cast<PrintItem*>(std::as_const(*this).find(name));
}

QStringList PrintPage::texts() const
{
    std::vector<const PrintItem*> shown;
    for (const PrintItem& item : items)
        if (item.visible && !item.text.isEmpty())
            shown.push_back(&item);
    // Stable, so boxes with the same top-left corner keep the order in which they were added.
    std::stable_sort(shown.begin(), shown.end(), [](const PrintItem* a, const PrintItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PrintItem* item : shown)
        out << item->text;
    return out;
}

double printableAreaFit(const PrintPage& page)
{
    int right = 0, bottom = 0;
    for (const PrintItem& item : page.items)
        if (item.visible) {
            right = std::max(right, item.rect.left() + item.rect.width());
            bottom = std::max(bottom, item.rect.top() + item.rect.height());
        }
    double fit = 1;
    // Example: a portrait page whose rightmost box ends at 12000 twips, against a printable width
    // of 11186, gets 11186 / 12000, about 0.93; the smaller of the two factors wins.
    if (right > printableWidthTwips(page.landscape))
        fit = std::min(fit, double(printableWidthTwips(page.landscape)) / right);
    if (bottom > printableHeightTwips(page.landscape))
        fit = std::min(fit, double(printableHeightTwips(page.landscape)) / bottom);
    return fit;
}

QString printedCellText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const QString text = value.toString();
    const auto number = (value.typeId() == QMetaType::QString) ? parseNumber(text) : std::optional<double>(value.toDouble());
    if (number) {
        const double rounded = roundHalfEven(*number, 2);
        // 2.456 prints as "2,46"; 0.004 rounds to 0 and gives an empty cell.
        return rounded == 0 ? QString() : shortestNumberText(rounded, QLatin1Char(','));
    }
    if (text == QLatin1String("-") || text == QLatin1String("x"))
        return QString();
    return text;
}

QString cutTo25(const QString& text)
{
    // A 30-character text becomes its first 25 characters plus "...", 28 in all.
    return text.size() > 25 ? text.left(25) + QStringLiteral("...") : text;
}

QString joinedCaption(const QString& caption)
{
    QString text = caption;
    // Removing "-&" before replacing the other ampersands keeps a hyphen break from turning into
    // "- ".
    text.remove(QStringLiteral("-&"));
    text.replace(QLatin1Char('&'), QLatin1Char(' '));
    return text;
}

QString facultyShortName(const QVariant& rnint, const QVariant& rnkar)
{
    const QString faculty = rnkar.toString().toUpper();
    if (!faculty.isEmpty())
        return rnint.toString().toUpper() + QLatin1Char('-') + faculty;
    // A Null rnint fails only when there is no faculty code; with a code it prints as it converts.
    if (rnint.isNull())
        failPrint(QStringLiteral("Rnint"));
    return rnint.toString().toUpper();
}

QString printDateText() { return formatHungarianDate(QDate::currentDate()); }

void failPrint(const QString& reason) { throw PrintFailure{reason, QString()}; }
void failPrintWrite(const QString& fileReason) { throw PrintFailure{QStringLiteral("write"), fileReason}; }
