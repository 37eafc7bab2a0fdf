/*
 * Builds the settings dialog in twips coordinates, loads its controls from the current globals and
 * writes them back only when the apply button is confirmed. Each colour rectangle keeps its colour
 * value in a dynamic property, so the dialog needs no separate colour fields: showColor writes it
 * and rectangleColor reads it. The print scale box is checked when the focus leaves it and again
 * when either button is pressed. refusedOnLeave_ makes sure one bad value yields one message. The
 * hidden check box ell_old keeps the automatic check as it was on opening, so apply can tell when
 * it is being turned off.
 */
#include "shell/settings_dialog.h"

#include "core/globals.h"
#include "engine/focus_steps.h"
#include "engine/panel_window.h"
#include "platform/colors.h"
#include "platform/messages.h"
#include "platform/twips_widgets.h"
#include "platform/wrap_check_box.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>

namespace {

// Name of the property where each rectangle stores its colour; showColor and rectangleColor must
// use the same name or every read would return 0.
const char* const kColorProperty = "vbColor";

// Keeps the stored colour value and the painted background in step; the palette gets the value
// converted by colorFromVb, the property keeps it unconverted.
void showColor(QLabel* rectangle, int32_t color)
{
    rectangle->setProperty(kColorProperty, color);
    QPalette palette = rectangle->palette();
    palette.setColor(QPalette::Window, colorFromVb(color));
    rectangle->setPalette(palette);
}

// Names a new widget and places it in twips, returning it with its own type so the caller can go
// on configuring it.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, const QRect& twips)
{
    widget->setObjectName(name);
    setTwipsGeometry(widget, twips);
    return widget;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    return placed(new QLabel(text, parent), name, twips);
}

// Every rectangle is 300 twips high and starts at x 180; the width defaults to 495. Auto-fill is
// needed for a QLabel to paint the Window colour of its palette at all.
QLabel* colorRectangle(QWidget* parent, const QString& name, int top, int32_t color, int width = 495)
{
    QLabel* rectangle = placed(new QLabel(parent), name, QRect(180, top, width, 300));
    rectangle->setFrameShape(QFrame::Box);
    rectangle->setAutoFillBackground(true);
    showColor(rectangle, color);
    return rectangle;
}

} // namespace

int32_t rectangleColor(const QLabel* rectangle) { return rectangle->property(kColorProperty).toInt(); }

SettingsDialog::SettingsDialog() : ChildWindow(QStringLiteral("szinek"))
{
    setFont(lookFont(font(), kFormLook));
    setWindowTitle(QStringLiteral("Paraméterek beállítása"));
    setSizableBorder(false);
    QLabel* instruction = label(this, QStringLiteral("Label3"),
                                QStringLiteral("A  színek módosításához kattintson duplán a  megfelelő téglalapra!"),
                                QRect(210, 150, 4335, 630));
    instruction->setAlignment(Qt::AlignCenter);
    instruction->setWordWrap(true);

    auto* colors = placed(new QFrame(this), QStringLiteral("Frame1"), QRect(75, 900, 2355, 3090));
    colors->setFrameShape(QFrame::Box);
    // szin_hatter alone is 500 wide; the other five take the default 495.
    szin_hatter = colorRectangle(colors, QStringLiteral("szin_hatter"), 300, defBGColor, 500);
    szin_osszeg = colorRectangle(colors, QStringLiteral("szin_osszeg"), 750, defSumCellBColor);
    szin_felirat = colorRectangle(colors, QStringLiteral("szin_felirat"), 1200, defTitleTextColor);
    szin_tiltott = colorRectangle(colors, QStringLiteral("szin_tiltott"), 1650, defDisCellBColor);
    szin_irhato = colorRectangle(colors, QStringLiteral("szin_irhato"), 2100, defCellBColor);
    szin_kijelolt = colorRectangle(colors, QStringLiteral("szin_kijelolt"), 2550, defFlexHasFocusBColor);
    const std::pair<const char*, QString> captions[] = {
        {"Label1", QStringLiteral("Háttér")},          {"Label2", QStringLiteral("Összesítő cellák")},
        {"Label4", QStringLiteral("Tábla feliratok")}, {"Label6", QStringLiteral("Tiltott cellák")},
        {"Label5", QStringLiteral("Írható cellák")},   {"Label9", QStringLiteral("Kijelölt sor")},
    };
    // Captions go at tops 300, 750, 1200, 1650, 2100 and 2550, stepping 450, which matches the
    // rectangle tops one by one. The order of the captions must therefore follow the order of the
    // rectangles above.
    int top = 300;
    for (const auto& [name, caption] : captions) {
        label(colors, QString::fromLatin1(name), caption, QRect(750, top, 1500, 300));
        top += 450;
    }
    // The dialog handles the rectangles' mouse events in its own eventFilter.
    for (QLabel* rectangle : {szin_hatter, szin_osszeg, szin_felirat, szin_tiltott, szin_irhato, szin_kijelolt})
        rectangle->installEventFilter(this);

    auto* scaleFrame = placed(new QFrame(this), QStringLiteral("Frame2"), QRect(2400, 900, 2340, 3090));
    scaleFrame->setFrameShape(QFrame::Box);
    ell_lapbezar = placed(new WrapCheckBox(QStringLiteral("Automatikus vizsgálat"), this), QStringLiteral("ell_lapbezar"),
                          QRect(2475, 1125, 2190, 465));
    auto_masolat = placed(new WrapCheckBox(QStringLiteral("Automatikus biztonsági mentés adatok fogadása előtt"), this),
                          QStringLiteral("auto_masolat"), QRect(2475, 1560, 2190, 615));
    // ell_old is never shown and shares ell_lapbezar's position; it only remembers the
    // automatic-check value at opening, for the comparison in apply.
    ell_old = placed(new QCheckBox(this), QStringLiteral("ell_old"), QRect(2475, 1125, 200, 200));
    ell_old->hide();
    auto* scaleBox = placed(new QWidget(scaleFrame), QStringLiteral("Picture1"), QRect(120, 1440, 2100, 1500));
    label(scaleBox, QStringLiteral("printzoom"), QStringLiteral("A nyomtatási kép legyen az eredeti méret"),
          QRect(0, 0, 2100, 600))
        ->setAlignment(Qt::AlignCenter);
    // The label is looked up again because setAlignment returned nothing to chain setWordWrap on.
    scaleBox->findChild<QLabel*>(QStringLiteral("printzoom"))->setWordWrap(true);
    pzoom = placed(new QLineEdit(scaleBox), QStringLiteral("pzoom"), QRect(600, 650, 735, 285));
    pzoom->setAlignment(Qt::AlignCenter);
    // Three characters at most, so 100 is the largest number the box can hold.
    pzoom->setMaxLength(3);
    pzoom->installEventFilter(this);
    label(scaleBox, QStringLiteral("Label7"), QStringLiteral("%-a"), QRect(1395, 680, 500, 285));
    label(scaleBox, QStringLiteral("Label8"), QStringLiteral("( 80-100 % )"), QRect(540, 1020, 1200, 285));

    beallit = placed(new QPushButton(QStringLiteral("&Alkalmaz"), this), QStringLiteral("beallit"),
                     QRect(1950, 4125, 1300, 340));
    megsem = placed(new QPushButton(QStringLiteral("&Mégsem"), this), QStringLiteral("megsem"),
                    QRect(3375, 4125, 1300, 340));
    // Both buttons pass through buttonMayAct first, so even cancelling is held back while the
    // print scale is unacceptable.
    connect(beallit, &QPushButton::clicked, this, [this] {
        if (buttonMayAct())
            apply();
    });
    connect(megsem, &QPushButton::clicked, this, [this] {
        if (buttonMayAct())
            closeWindow();
    });

    // The controls start from the globals of the current run; the rectangles already got theirs in
    // colorRectangle.
    ell_lapbezar->setChecked(CheckAfterSave);
    ell_old->setChecked(CheckAfterSave);
    auto_masolat->setChecked(AutoBackup);
    pzoom->setText(QString::number(PrintScalePercent));
    setClientSizeTwips(4800, 4584);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pzoom) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter and Return move the focus on like Tab and are consumed, so the key press goes
            // no further.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && movesFocus(pzoom, static_cast<QFocusEvent*>(event))) {
            // Set only when movesFocus accepts the focus-out. A refusal here is remembered so that
            // the button click that moved the focus does not show the same message a second time.
            refusedOnLeave_ = !printScaleAccepted();
        }
    } else if (auto* rectangle = qobject_cast<QLabel*>(watched)) {
        // The background rectangle takes a double click, the others one click.
        const QEvent::Type opens =
            rectangle == szin_hatter ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
        // A matching event is consumed; any other event on a rectangle goes on to the base filter.
        if (event->type() == opens) {
            chooseColor(rectangle);
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void SettingsDialog::chooseColor(QLabel* rectangle)
{
    // When the colour chooser returns no colour, the rectangle keeps its colour; a choice reaches
    // the globals only through apply.
    if (const auto chosen = messages().chooseColor(rectangleColor(rectangle)))
        showColor(rectangle, *chosen);
}

// An unacceptable print scale keeps the focus in its box.
bool SettingsDialog::printScaleAccepted()
{
    // The regex rejects empty text and anything but digits before the range is tried. Example:
    // "75" passes the regex but fails the range, "abc" fails the regex, and "90" is accepted.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString text = pzoom->text();
    const int value = text.toInt();
    if (digits.match(text).hasMatch() && value >= 80 && value <= 100)
        return true;
    MsgBox(QStringLiteral("A Nyomtatási kép minimum 80, maximum 100 %-a lehet az eretedi méretnek!"));
    pzoom->setFocus();
    return false;
}

// A button reached while the print scale is wrong does nothing; the message
// comes once, when the box is left, or now when the focus never left it.
bool SettingsDialog::buttonMayAct()
{
    // A refusal already reported on leaving pzoom swallows this one click and is cleared, so the
    // next click checks the box again.
    if (refusedOnLeave_) {
        refusedOnLeave_ = false;
        return false;
    }
    return printScaleAccepted();
}

void SettingsDialog::apply()
{
    if (MsgBox(QStringLiteral("Biztosan alkalmazza a fenti beállításokat?"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    // The extra warning comes only when the automatic check was on at opening and is off now.
    // Answering No to it cancels the whole apply, with nothing written.
    if (ell_lapbezar->isChecked() != ell_old->isChecked() && !ell_lapbezar->isChecked()
        && MsgBox(QStringLiteral("Az automatikus hibavizsgálat kikapcsolásakor a program "
                                 "nem figyelmeztet az adatlapokon vétett logikai hibákra.\r"
                                 "Ha ezt a funkciót kikapcsolja csak a cellák adathelyességét (pl: csak egész szám lehet) "
                                 "illetve a kritikus cellák változását vizsgálja a program.\r\r"
                                 "Biztosan kikapcsolja az automatikus vizsálatot?"),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Automatikus hibavizsgálat kikapcsolása"))
               != MsgResult::Yes)
        return;
    // The globals change only here; cancelling leaves them as they were.
    CheckAfterSave = ell_lapbezar->isChecked();
    AutoBackup = auto_masolat->isChecked();
    defBGColor = rectangleColor(szin_hatter);
    defSumCellBColor = rectangleColor(szin_osszeg);
    defTitleTextColor = rectangleColor(szin_felirat);
    defDisCellBColor = rectangleColor(szin_tiltott);
    defCellBColor = rectangleColor(szin_irhato);
    defFlexHasFocusBColor = rectangleColor(szin_kijelolt);
    // The print scale was already limited to the digits 80 to 100, so the narrowing to uint8_t
    // keeps the value.
    PrintScalePercent = uint8_t(pzoom->text().toInt());
    closeWindow();
}
