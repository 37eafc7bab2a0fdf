// Access keys typed at a quick finger's pace, by real X keys on a managed
// display: the command runs as its key is read, and the keys typed right
// after it reach what the command brings (its question, the window under
// the window it closed), never the window the access key was typed in.
#include "acceptance/managed_display.h"
#include "core/globals.h"
#include "platform/colors.h"
#include "platform/print_folder.h"
#include "shell/settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

const char* const kRegisterQuestion = "Biztosan kinyomtatja az intézmény lajstromát?";

// The keys typed each so many ms after the one before, each held half of
// that: at 400 ms a slow finger's pace, at 20 ms a quick one's.
const char* const kPaces[] = {"400", "20"};

int printouts() { return int(QDir(PrintFolderPath()).entryList(QDir::Files).size()); }

class AccessKeysTypedFast : public ManagedDisplay {
protected:
    // Types the keys beside the program, which goes on meanwhile, with the
    // program's boxes answered by them alone; returns the boxes' texts once
    // every key is read and no box is up.
    QStringList typeWithBoxes(const char* pace, const QStringList& keys)
    {
        BoxesAnsweredByTyping boxes(messages, nullptr);
        KeysTypedMeanwhile typing;
        typing.type(QStringList{"key", "--delay", pace} + keys, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return typing.typed() && !QApplication::activeModalWidget(); }, 10000));
        xKeysHandled({"key", "shift"}, Qt::Key_Shift);
        return boxes.texts;
    }

    ChildWindow* openByMenu(const char* menu, const char* window)
    {
        main->menuAction(menu)->trigger();
        auto* opened = main->findChild<ChildWindow*>(window);
        EXPECT_TRUE(opened && QTest::qWaitFor([&] { return opened->isAncestorOf(QApplication::focusWidget()); }, 5000))
            << window << " has not the focus: " << focusedName();
        return opened;
    }

    QWidget* registerWindow() const { return main->findChild<QWidget*>("f_lajstrom"); }
};

// The register's "Nyomtatás" by Alt+N, "n" right after: the question comes
// once and the "n" answers it; nothing is printed.
TEST_F(AccessKeysTypedFast, TheKeyAfterTheRegistersPrintAnswersItsQuestion)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return registerWindow()->isAncestorOf(QApplication::focusWidget()); }, 5000))
        << focusedName();
    const int before = printouts();
    for (const char* pace : kPaces) {
        SCOPED_TRACE(pace);
        EXPECT_EQ(typeWithBoxes(pace, {"alt+n", "n"}), QStringList{kRegisterQuestion});
        EXPECT_EQ(printouts(), before);
        EXPECT_TRUE(registerWindow()->isAncestorOf(QApplication::focusWidget())) << focusedName();
    }
}

// The settings' "Alkalmaz" by Alt+A, Space right after: the Space answers the
// question by its focused button, and the check box that had the focus
// keeps what the user chose.
TEST_F(AccessKeysTypedFast, TheSpaceAfterTheSettingsApplyAnswersItsQuestion)
{
    for (const char* pace : kPaces) {
        SCOPED_TRACE(pace);
        QPointer<ChildWindow> settings = openByMenu("mnuParam", "szinek");
        ASSERT_NE(settings, nullptr);
        auto* autoCheck = settings->findChild<QCheckBox*>("ell_lapbezar");
        autoCheck->setFocus();
        const bool chosen = autoCheck->isChecked();
        EXPECT_EQ(typeWithBoxes(pace, {"alt+a", "space"}),
                  QStringList{"Biztosan alkalmazza a fenti beállításokat?"});
        EXPECT_TRUE(settings.isNull() || !settings->isVisible());
        EXPECT_EQ(CheckAfterSave, chosen);
    }
}

// The sheet-print dialog over the faculty sheet, its "Mégsem" by Alt+M, "y"
// and "z" right after: both land in the sheet's box the user was in, which
// its entry on the way back selected whole, at any pace.
TEST_F(AccessKeysTypedFast, KeysAfterThePrintDialogsCancelLandInTheSheet)
{
    ASSERT_TRUE(storePosition(kHeads[1], QString::fromUtf8(kHeads[1].firstEntry)));
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    QLineEdit* name = faculty->tbx("a02g02", 0);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    for (const char* pace : kPaces) {
        SCOPED_TRACE(pace);
        QPointer<ChildWindow> dialog = openByMenu("mnuNyomtatEgyLap", "lapnyomta");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(typeWithBoxes(pace, {"alt+m", "y", "z"}), QStringList());
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
        EXPECT_TRUE(name->hasFocus()) << focusedName();
        EXPECT_EQ(name->text().toStdString(), "yz");
    }
}

// The file chooser of a transfer's reload, its "Mégsem" by Alt+M, Alt+N
// right after: the register under it asks its print question, which the "n"
// after answers.
TEST_F(AccessKeysTypedFast, TheRegistersAccessKeyAfterTheChoosersCancelReachesIt)
{
    const int before = printouts();
    for (const char* pace : kPaces) {
        SCOPED_TRACE(pace);
        QPointer<ChildWindow> chooser = openByMenu("mnuAtadasVissza", "utkiv");
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(typeWithBoxes(pace, {"alt+m", "alt+n", "n"}), QStringList{kRegisterQuestion});
        EXPECT_TRUE(chooser.isNull() || !chooser->isVisible());
        EXPECT_EQ(printouts(), before);
    }
}

// The settings' colour dialog, opened by a click on a colour rectangle: K
// is on the button that starts picking a colour from the screen and on the
// label of the blue field, H on the button that fills a custom colour and on
// the label of the colour's text field. In every dialog opened, one press of
// Alt and the letter reaches the field, however often it was pressed in the
// dialog before; the keys typed right after it at a quick finger's pace go
// into the field, and Return chooses the colour typed. No picking starts, no
// custom colour changes.
TEST_F(AccessKeysTypedFast, ALetterOnTwoControlsOfTheColourDialogReachesItsFieldAtTheFirstPressOfEachDialog)
{
    QPointer<ChildWindow> settings = openByMenu("mnuParam", "szinek");
    ASSERT_NE(settings, nullptr);
    using Chosen = std::function<QColor(QColor)>;
    const auto blue = [](int value) -> Chosen { return [=](QColor c) { return QColor(c.red(), c.green(), value); }; };
    const auto exactly = [](const char* name) -> Chosen { return [=](QColor) { return QColor(name); }; };
    struct Case {
        const char* rectangle;
        QStringList keys;
        Chosen chosen;
    };
    const Case cases[] = {
        {"szin_felirat", {"alt+k", "5", "0", "Return"}, blue(50)},
        {"szin_tiltott", {"alt+k", "1", "5", "0", "Return"}, blue(150)},
        {"szin_felirat", {"alt+h", "numbersign", "0", "0", "c", "8", "0", "0", "Return"}, exactly("#00c800")},
        {"szin_tiltott", {"alt+h", "numbersign", "c", "8", "0", "0", "0", "0", "Return"}, exactly("#c80000")},
        {"szin_felirat", {"alt+k", "alt+k", "alt+k", "Escape"}, [](QColor c) { return c; }},
        {"szin_tiltott", {"alt+k", "2", "0", "Return"}, blue(20)},
        {"szin_felirat", {"alt+v", "7", "Return"}, [](QColor c) { return QColor(7, c.green(), c.blue()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rectangle) + " " + c.keys.join(' ').toStdString());
        auto* rectangle = settings->findChild<QLabel*>(c.rectangle);
        const QColor before = colorFromVb(rectangleColor(rectangle));
        QList<QColor> customBefore;
        for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
            customBefore << QColorDialog::customColor(slot);
        BoxesAnsweredByTyping dialogs(messages, nullptr);
        // The dialog's own loop holds the test until the dialog closes.
        QTimer unanswered;
        unanswered.setSingleShot(true);
        QObject::connect(&unanswered, &QTimer::timeout, [] {
            ADD_FAILURE() << "the colour dialog is still up";
            if (auto* left = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                left->reject();
        });
        bool opened = false;
        QTimer seeing;
        QObject::connect(&seeing, &QTimer::timeout,
                         [&] { opened |= bool(qobject_cast<QColorDialog*>(QApplication::activeModalWidget())); });
        seeing.start(10);
        // A click right after the one before would be its second.
        QTest::qWait(QApplication::doubleClickInterval());
        unanswered.start(10000);
        // The keys follow the click at once, typed while the dialog comes up.
        const QPoint at = rectangle->mapToGlobal(rectangle->rect().center());
        KeysTypedMeanwhile typing;
        typing.type(QStringList{"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1", "key",
                                "--delay", "20"} + c.keys,
                    false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened && typing.typed() && !QApplication::activeModalWidget(); },
                                    15000));
        EXPECT_EQ(colorFromVb(rectangleColor(rectangle)).name().toStdString(), c.chosen(before).name().toStdString());
        for (int slot = 0; slot < customBefore.size(); ++slot)
            EXPECT_EQ(QColorDialog::customColor(slot), customBefore[slot]) << "custom colour " << slot;
        EXPECT_EQ(dialogs.texts, QStringList());
    }
}

} // namespace
