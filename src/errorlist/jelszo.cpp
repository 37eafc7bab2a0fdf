/*
 * Builds the modal answer-code dialog. Each instance makes one question code when it is built,
 * shows it in a selectable label, and checks what the user types against it through
 * CheckAnswerCode. On success, Ok reports the allowed critical-error count through answerAccepted
 * and then closes the dialog; Mégsem rejects it. The dialog deletes itself on close, so every
 * opening is a new instance with a new question code.
 */
#include "errorlist/jelszo.h"

#include "checking/answer_code.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// A QLabel placed by twips coordinates and given a box frame, used for the explanatory text and
// for the question code.
QLabel* boxedLabel(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    QLabel* label = addTwipsControl<QLabel>(parent, QString::fromLatin1(name), text, twips);
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

jelszo::jelszo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("jelszo"));
    setWindowTitle(QStringLiteral("Jelszó"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFixedSize(twipsSize(5400, 2880));

    int16_t length = 10;
    // Made once here, so the code shown stays the one okibtn_Click tests for as long as this
    // dialog lives.
    question_ = MakeQuestionCode(length, true);

    duma = boxedLabel(this, "duma",
        QStringLiteral(" A válaszkódhoz kérem, hívja fel a Velmar Statisztikai Osztályát és "
                       "diktálja be a kérdéskódot! Erre a karaktersorozatra kapni fog egy válaszkódot,"
                       "amit a válaszkód mezőbe kell beírni. Csak a helyes válaszkód begépelése után "
                       "hajthatja végre a kívánt műveletet !"),
        QRect(120, 120, 5160, 1080));
    duma->setWordWrap(true);
    addTwipsControl<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Kérdéskód :"), QRect(120, 1380, 1300, 300));
    azkod_mezo = boxedLabel(this, "azkod_mezo", question_, QRect(1500, 1320, 2400, 360));
    azkod_mezo->setAlignment(Qt::AlignCenter);
    azkod_mezo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addTwipsControl<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Válaszkód :"), QRect(120, 1860, 1300, 300));
    vkod_edit = addTwipsControl<QLineEdit>(this, QStringLiteral("vkod_edit"), QString(), QRect(1500, 1800, 2400, 360));
    okibtn = addTwipsControl<QPushButton>(
        this, QStringLiteral("okibtn"), QStringLiteral("&Ok"), QRect(4080, 1320, 1200, 375));
    // The default button: pressing Enter in the answer field runs the check.
    okibtn->setDefault(true);
    msebtn = addTwipsControl<QPushButton>(
        this, QStringLiteral("msebtn"), QStringLiteral("&Mégsem"), QRect(4080, 1800, 1200, 375));

    connect(okibtn, &QPushButton::clicked, this, &jelszo::okibtn_Click);
    connect(msebtn, &QPushButton::clicked, this, &QDialog::reject);
}

void jelszo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the primary screen's available area once the base class has shown the dialog;
    // with no screen it keeps Qt's placement.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    vkod_edit->setFocus();
}

void jelszo::refuse()
{
    MsgBox(QStringLiteral("Hibás válaszkód !"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Válaszkód"));
    // The dialog stays open, so the user can correct the answer against the same question code.
    vkod_edit->setFocus();
}

void jelszo::okibtn_Click()
{
    // Surrounding blanks and letter case do not count, and an empty answer is refused without
    // calling the checker.
    const QString answer = vkod_edit->text().trimmed().toUpper();
    if (answer.isEmpty()) {
        refuse();
        return;
    }
    const AnswerCheck result = CheckAnswerCode(question_, answer);
    if (!result.accepted) {
        refuse();
        return;
    }
    // Emitted before accept(), which with WA_DeleteOnClose also deletes the dialog, so receivers
    // run while it still exists.
    emit answerAccepted(result.allowedCount);
    accept();
}
