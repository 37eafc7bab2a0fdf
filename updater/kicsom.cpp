/*
 * Builds the start window from twip coordinates: a drawn logo, the warning labels from a table and
 * two buttons. Ok runs RunUpdate, which finds the unzip tool and the archive in the current
 * directory, shows the Turi wait box while unpackArchive works and reports the outcome through
 * Messages. RecoverInterruptedUpdate reports the rollback of an earlier update that was cut off.
 * rollBackText turns the Remains of either case into the message text.
 */
#include "kicsom.h"

#include "fonts.h"
#include "interrupted.h"
#include "messages.h"
#include "turi.h"
#include "twips.h"
#include "unpack.h"
#include "unzip_tool.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <optional>

namespace duzedozir {

namespace {

const QString UpdateArchiveName = QStringLiteral("s_u127.zip");

// One label: its object name, its rectangle in twips, its UTF-8 text, and a bold point size that
// replaces the window font when it is set.
struct LabelLayout {
    const char* name;
    QRect twips;
    const char* text;
    std::optional<qreal> boldPoints; // the window's own font when unset
};

// Listed from top to bottom; only Label1 and Label5 have a bold size, and the others keep the
// 8.25-point window font set in the constructor.
const LabelLayout Labels[] = {
    {"Label2", {120, 960, 7092, 252},
     "Köszönjük, hogy a Brennoval2001 Elektronikus Adatlap program frissítését elindította.", {}},
    {"Label1", {120, 1320, 7092, 492}, "FIGYELEM!!!", 13.8},
    {"Label3", {120, 1800, 7092, 972},
     "A frissítés elvégzése előtt FELTÉTLENÜL KÉSZÍTSEN BIZTONSÁGI másolatot az eddig felvitt adatok "
     "megőrzése érdekében. (STA menü Biztonsági Másolat menüpont) Ellenkező esetben a felvitt adatai "
     "elvesznek, mert a munkaadatbázis felülírásra kerül a frissítés során. Amennyiben még nem készített "
     "biztonsági mentést, akkor lépjen ki a program frissítésből, és először végezze el a biztonsági mentést.",
     {}},
    {"Label5", {75, 2850, 7215, 240},
     "FONTOS !!!   Mielőtt elindítja a frissítést lépjen ki a Brennoval2001 alkalmazásból !", 7.8},
    {"Label4", {120, 3150, 7095, 735},
     "A frissítés befejezése után a Brennoval2001 Elektronikus Adatlap programban a Helyreállítás "
     "biztonsági mentésből menüpont elindításával tudja a mentett adatokat visszavenni a munkaadatbázisba.",
     {}},
};

QRect pixels(const QRect& twips)
{
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// The collector's logo: its name on white, drawn here so the program needs
// no picture file beside it.
QPixmap velmarLogo()
{
    // Uses the same 2988 by 672 twips as the logo label in the constructor.
    QPixmap logo(twipsSize(2988, 672));
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setPen(QColor(0, 51, 102));
    painter.setFont(designFont(20, true));
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Velmar"));
    return logo;
}

// The button is parented to the window, which owns it and deletes it.
QPushButton* addButton(QWidget* window, const char* name, const QRect& twips, const QString& text)
{
    auto* button = new QPushButton(text, window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(pixels(twips));
    return button;
}

// Shows each path with the platform's separators and joins them with commas for the message texts.
QString nativeList(const QStringList& paths)
{
    QStringList native;
    for (const QString& path : paths)
        native << QDir::toNativeSeparators(path);
    return native.join(QStringLiteral(", "));
}

// How a rollback ended, after `opening` (the update failed, or an earlier
// one was cut off): the old version whole, or where the old files lie that
// could not go back, and which new files stayed in the program folder.
QString rollBackText(const QString& opening, const QString& oldVersionWhole, const Remains& remains)
{
    const QString newFilesLeft = QStringLiteral("az új változat alábbi állományai a program mappájában maradtak: ");
    // Old files stuck in the aside folder come first: the text says the old version is not whole
    // and names the new files left over in a second sentence.
    if (!remains.oldFilesFolders.isEmpty()) {
        QString text = opening
                       + QStringLiteral(", és a program korábbi változatát sem sikerült teljesen visszaállítani ! "
                                        "A vissza nem került állományok itt találhatók: ")
                       + nativeList(remains.oldFilesFolders);
        if (!remains.newFiles.isEmpty())
            text += QStringLiteral(" Továbbá ") + newFilesLeft + nativeList(remains.newFiles);
        return text;
    }
    // The old version is back whole, but some new files stayed in the folder.
    if (!remains.newFiles.isEmpty()) {
        return opening + QStringLiteral(" ! A program korábbi változata visszakerült, de ") + newFilesLeft
               + nativeList(remains.newFiles);
    }
    // Nothing remained, for example "A frissítés nem sikerült ! A program korábbi változata
    // változatlanul megmaradt."
    return opening + QStringLiteral(" ! ") + oldVersionWhole;
}

} // namespace

Kicsom::Kicsom(Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , messages_(messages)
{
    setObjectName(QStringLiteral("kicsom"));
    setWindowTitle(QStringLiteral("Tessarin2001 Frissítés"));
    // The fixed size keeps every twip position valid, since no label moves when the window would
    // otherwise be resized.
    setFixedSize(twipsSize(7428, 4536));
    // The window was laid out for its designer's default dialog font; the
    // platform's default is larger and would cut the texts short.
    setFont(designFont(8.25, false));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("velmarlogo"));
    logo->setGeometry(twipsRect(120, 120, 2988, 672));
    logo->setScaledContents(true);
    logo->setPixmap(velmarLogo());

    for (const LabelLayout& layout : Labels) {
        auto* label = new QLabel(QString::fromUtf8(layout.text), this);
        label->setObjectName(QString::fromLatin1(layout.name));
        label->setGeometry(pixels(layout.twips));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        if (layout.boldPoints)
            label->setFont(designFont(*layout.boldPoints, true));
    }

    QPushButton* ok = addButton(this, "Command1", {4425, 3975, 1215, 390}, QStringLiteral("&Ok"));
    QPushButton* cancel = addButton(this, "Command2", {5925, 3975, 1215, 390}, QStringLiteral("&Mégsem"));
    // Ok is the default button, so Enter starts the update.
    ok->setDefault(true);
    // The window closes only after RunUpdate returns, which is after its message has been shown;
    // Mégsem closes it at once.
    connect(ok, &QPushButton::clicked, this, [this] {
        RunUpdate();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void Kicsom::RunUpdate()
{
    // The tool is checked before the archive, so when both are missing the message names only the
    // tool.
    const QString tool = findUnzipTool();
    const QFileInfo archive(QDir::current().absoluteFilePath(UpdateArchiveName));
    QString text;
    if (tool.isEmpty()) {
        text = QStringLiteral("Hiányzó állomány : ") + UnzipToolName;
    } else if (!archive.isFile()) {
        text = QStringLiteral("Hiányzó állomány : ") + UpdateArchiveName;
    } else {
        Turi turi(this);
        turi.show();
        turi.activateWindow();
        turi.setFocus();
        // repaint paints at once instead of scheduling a paint, so the box shows its text before
        // unpackArchive starts.
        turi.repaint();
        const UnpackResult result = unpackArchive(tool, archive.absoluteFilePath(), QDir::current());
        // The wait box goes away before the result message appears.
        turi.close();
        // On failure the opening and the closing sentence are passed to rollBackText, and
        // result.remains decides which of its three texts is used.
        text = result.installed ? QStringLiteral("A frissítés sikeresen befejeződött !")
                                : rollBackText(QStringLiteral("A frissítés nem sikerült"),
                                               QStringLiteral("A program korábbi változata változatlanul megmaradt."),
                                               result.remains);
    }
    // Exactly one message ends each Ok: a missing tool, a missing archive, success, or a rollback.
    messages_.inform(this, text);
}

void Kicsom::RecoverInterruptedUpdate()
{
    const std::optional<Remains> remains = rollBackInterruptedUpdates(QDir::current());
    // An empty result means that no cut-off update was found, or that another updater holds the
    // lock; in either case nothing is shown.
    if (remains) {
        messages_.inform(this, rollBackText(QStringLiteral("Az előző frissítés félbeszakadt"),
                                            QStringLiteral("A program korábbi változata visszakerült."), *remains));
    }
}

} // namespace duzedozir
