// Each kind of window the program opens, opened as a user opens it, shows
// with a control of its own focused, so the first key typed lands there.
#include "acceptance/managed_display.h"
#include "platform/qt_messages.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <ostream>

namespace {

struct Opening {
    const char* name;
    // The main window's menu command that opens the window, named `window`;
    // where none does, `open` opens it and gives it back.
    const char* command;
    const char* window;
    QWidget* (*open)(MainWindow* main);
    // The control the window opens with where that is fixed, else null.
    const char* firstControl;
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.name; }

// Shown by itself or as a child of the main window.
QWidget* shownWindow(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name) && top->isVisible())
            return top;
        if (auto* child = top->findChild<QWidget*>(name); child && child->isVisible())
            return child;
    }
    return nullptr;
}

QWidget* openList(MainWindow* main)
{
    main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(4, "sta4tag", 3);
    auto* sheet = main->findChild<SheetWindow*>("f_sta4tag");
    if (!sheet)
        return nullptr;
    QTest::mouseClick(sheet->tableButton("a04t01"), Qt::LeftButton);
    auto* list = main->findChild<ListWindow*>("f_a04t01");
    return list && QTest::qWaitForWindowExposed(list->window()) ? list : nullptr;
}

// The institution's summary of `table`, chosen in the register and opened
// by its button.
QWidget* openSummary(MainWindow* main, const char* table)
{
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    reg->cbxLap->setListIndex(0);
    reg->cbxTablak->setListIndex(reg->cbxTablak->findText(table));
    if (!reg->cmdOsszesites->isEnabled())
        return nullptr;
    QTest::mouseClick(reg->cmdOsszesites, Qt::LeftButton);
    return main->findChild<ChildWindow*>(QStringLiteral("f_") + table);
}

const Opening kOpenings[] = {
    {"Register", nullptr, nullptr, [](MainWindow* main) -> QWidget* { return main->findChild<f_lajstrom*>("f_lajstrom"); },
     nullptr},
    {"InstitutionSheet", nullptr, nullptr, [](MainWindow* main) -> QWidget* { return openSheet(main, 1, "sta1int"); },
     nullptr},
    {"FacultySheet", nullptr, nullptr, [](MainWindow* main) -> QWidget* { return openSheet(main, 2, "sta2kar"); },
     nullptr},
    {"SiteSheet", nullptr, nullptr, [](MainWindow* main) -> QWidget* { return openSheet(main, 3, "sta3kep"); },
     nullptr},
    {"DivisionSheet", nullptr, nullptr, [](MainWindow* main) -> QWidget* { return openSheet(main, 4, "sta4tag"); },
     nullptr},
    {"GraduatesSheet", nullptr, nullptr,
     [](MainWindow* main) -> QWidget* { return openSheet(main, 5, "sta4tagokl"); }, nullptr},
    {"GridTable", nullptr, nullptr,
     [](MainWindow* main) -> QWidget* { return openByButton(main, 3, "sta3kep", "a03t15", true); }, nullptr},
    {"ListTable", nullptr, nullptr, openList, nullptr},
    {"RowEditor", nullptr, nullptr,
     [](MainWindow* main) -> QWidget* {
         auto* list = qobject_cast<ListWindow*>(openList(main));
         return list ? openRowEditor(main, list) : nullptr;
     },
     nullptr},
    // Nothing of the summary takes a key but its print and close buttons:
    // "Nyomtatás" comes first.
    {"GridSummary", nullptr, nullptr, [](MainWindow* main) { return openSummary(main, "a02t22"); }, "cmdbutton(1)"},
    {"ListSummary", nullptr, nullptr, [](MainWindow* main) { return openSummary(main, "a03t19"); }, nullptr},
    {"ErrorList", "mnuHibalista", "hibalista", nullptr, nullptr},
    {"PrintDialog", "mnuNyomtatEgyLap", "lapnyomta", nullptr, nullptr},
    {"PackageWindow", "mnuCsomagFelad", "koztesfelad", nullptr, nullptr},
    // No transfer file is there to copy: only "Mégsem" takes the focus.
    {"FloppyWindow", "mnuflopi", "f_db", nullptr, "megsmbtn"},
    {"SettingsDialog", "mnuParam", "szinek", nullptr, nullptr},
    {"RestoreFileChooser", "mnuBiztMentVissza", "utkiv", nullptr, nullptr},
    {"PackageFileChooser", "mnuCsomagFogad", "utkiv", nullptr, nullptr},
    {"AboutBox", "mnuNevjegy", "nevjegy", nullptr, nullptr},
};

class WindowOpening : public ManagedDisplay, public ::testing::WithParamInterface<Opening> {
protected:
    // A window of its own outlives the main window, and the next test's
    // commands would find it open.
    ~WindowOpening() override
    {
        if (window && window->isWindow())
            delete window.data();
    }

    QPointer<QWidget> window;
};

// Opened, the window has an enabled control of its own focused, and a key
// typed then reaches that control; a text box shows it.
TEST_P(WindowOpening, TheFirstKeyLandsInAControlOfTheWindow)
{
    ASSERT_NE(main, nullptr);
    const Opening& opening = GetParam();
    if (opening.command) {
        main->menuAction(opening.command)->trigger();
        window = shownWindow(opening.window);
    } else {
        window = opening.open(main);
    }
    ASSERT_NE(window, nullptr) << messages.texts().join('|').toStdString();
    QWidget* focused = nullptr;
    const bool controlFocused = QTest::qWaitFor(
        [&] {
            focused = QApplication::focusWidget();
            return focused && focused != window && window->isAncestorOf(focused) && window->isActiveWindow();
        },
        5000);
    ASSERT_TRUE(controlFocused) << focusedName();
    EXPECT_TRUE(focused->isEnabled()) << focusedName();
    if (opening.firstControl) {
        EXPECT_EQ(focused->objectName().toStdString(), opening.firstControl);
    }

    EventCounter keys(QEvent::KeyPress);
    focused->installEventFilter(&keys);
    type("7");
    focused->removeEventFilter(&keys);
    EXPECT_EQ(keys.count, 1) << focusedName();
    auto* box = qobject_cast<QLineEdit*>(focused);
    if (box && !box->isReadOnly() && !qobject_cast<QComboBox*>(box->parentWidget())) {
        EXPECT_TRUE(box->text().contains('7')) << focusedName() << " shows " << box->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WindowOpening, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

// Every box the program shows opens with its default button focused, so
// Space typed at once presses it.
TEST_F(ManagedDisplay, EveryMessageBoxOpensWithItsDefaultButtonFocused)
{
    ASSERT_NE(main, nullptr);
    QtMessages real;
    const struct {
        MsgButtons buttons;
        int defaultButton;
        MsgResult answer;
    } kinds[] = {{MsgButtons::Ok, 0, MsgResult::Ok},
                 {MsgButtons::OkCancel, 1, MsgResult::Cancel},
                 {MsgButtons::YesNo, 0, MsgResult::Yes},
                 {MsgButtons::YesNo, 1, MsgResult::No},
                 {MsgButtons::YesNoCancel, 2, MsgResult::Cancel},
                 {MsgButtons::RetryCancel, 0, MsgResult::Retry},
                 {MsgButtons::AbortRetryIgnore, 0, MsgResult::Abort}};
    for (const auto& kind : kinds) {
        bool pressed = false;
        bool defaultFocused = false;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || pressed || !box->isActiveWindow())
                return;
            pressed = true;
            defaultFocused = QApplication::focusWidget() && QApplication::focusWidget() == box->defaultButton();
            press(Qt::Key_Space, QStringLiteral(" "));
            // A key that answers nothing must not leave the test waiting.
            QTimer::singleShot(2000, box, &QMessageBox::reject);
        });
        answering.start(20);
        const MsgResult answer = real.show({QStringLiteral("Biztos benne, hogy menti az adatlapot ?"), QString(),
                                            kind.buttons, MsgIcon::Question, kind.defaultButton});
        SCOPED_TRACE(int(kind.buttons));
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(defaultFocused);
        EXPECT_EQ(answer, kind.answer);
    }
}

} // namespace
