#include "turi.h"

#include "fonts.h"
#include "twips.h"

#include <QLabel>

namespace duzedozir {

Turi::Turi(QWidget* kicsom)
    : QWidget(kicsom, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("turi"));
    setWindowTitle(QStringLiteral("Tessarin2001 Frissítés"));
    setFixedSize(twipsSize(2520, 600));
    // The start window must not take a second click while the tool runs.
    setWindowModality(Qt::ApplicationModal);

    auto* label = new QLabel(QStringLiteral("Kérem várjon...."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twipsRect(375, 150, 1815, 315));
    label->setFont(designFont(9.6, true));

    move(kicsom->pos() + QPoint(toPixels(300), toPixels(300)));
}

} // namespace duzedozir
