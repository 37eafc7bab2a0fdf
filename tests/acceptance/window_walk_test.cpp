// Every window of the program, opened as a user opens it on the screen size
// this binary was built for: each caption shows whole in its control, clear
// of the controls beside it, each button lies in its window's visible area or
// a scroll bar of the window brings it there, figures in the lists stand
// right, and the pair editors' result lists show their rows.
#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "editors/result_grid.h"
#include "engine/choice_box.h"
#include "engine/error_list_opener.h"
#include "errorlist/hibalista.h"
#include "errorlist/jelszo.h"
#include "lists/list_fixture.h"
#include "lists/list_grid.h"
#include "lists/list_window.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "platform/wrap_check_box.h"
#include "register/f_lajstrom.h"
#include "shell/main_window.h"
#include "sheets/sheet_window.h"
#include "support/program_folder.h"
#include "support/running_program.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTreeView>

#include <optional>

namespace {

// The institution that the fixture's sheets and list rows are filed under; it is taken from
// ListRows so that both sides use the same value.
constexpr int32_t kInstitution = ListRows::kInstitution;
// Sheet ids InsertSheetOfEachLevel gives, by sheet type.
const std::pair<const char*, int32_t> kSheets[] = {
    {"sta1int", 1}, {"sta2kar", 2}, {"sta3kep", 3}, {"sta4tag", 4}, {"sta4tagokl", 5}};
// Indexed by sheet id, this gives the parent id that each sheet of kSheets is loaded with. Index 0
// is never read. For example, sta3kep has id 3 and is loaded under parent 2.
constexpr int32_t kParent[] = {0, 0, 1, 2, 3, 4};

// Strips every '&' mnemonic marker so that widths are measured on the text as drawn: "&Mentés" is
// measured as "Mentés".
QString shown(QString text) { return text.remove(QLatin1Char('&')); }

// Where a widget shows on screen, clipped by every ancestor within its window.
QRect visibleRect(const QWidget* widget)
{
    // Starts from the widget's own rectangle in global coordinates. Each step then cuts it down to
    // the parent's rectangle, so a control lying past a group box edge, or scrolled out, gives a
    // smaller or empty rect. The loop stops once it reaches a window, so nothing beyond the window
    // clips the result.
    QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget())
        rect &= QRect(w->parentWidget()->mapToGlobal(QPoint(0, 0)), w->parentWidget()->size());
    return rect;
}

// The caption's need against the room the control gives it, in pixels; an
// empty text when it fits.
QString captionFault(const QWidget* w)
{
    // Width and height are compared separately, so either one being too small is a fault. A need
    // of 120x16 in a 100x20 room gives "120x16 in 100x20".
    const auto fault = [](QSize need, QRect room) {
        return need.width() > room.width() || need.height() > room.height()
                   ? QStringLiteral("%1x%2 in %3x%4").arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height())
                   : QString();
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        const int margin = label->margin();
        // The text area of a label is its contents rect less the label's margin on every side.
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // Font metrics cannot measure markup. For rich text the width comes from sizeHint and the
        // height from heightForWidth at the label's current width, and both are compared with the
        // whole label rect.
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return fault({label->sizeHint().width(), label->heightForWidth(label->width())}, label->rect());
        // Plain text is laid out in the room with the label's own alignment and wrap flag. A
        // wrapped caption that grows taller than the room is then caught by the height test.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return fault(label->fontMetrics().boundingRect(room, flags, label->text()).size(), room);
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The room is the style's label rect. Its right edge is clamped to the box's last pixel,
        // because a title rect running past the box is not room the user sees. The need's height
        // is 0, so only the width is checked.
        QRect room = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        room.setRight(std::min(room.right(), box->width() - 1));
        return fault({box->fontMetrics().horizontalAdvance(shown(box->title())), 0}, room);
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents = qobject_cast<const QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                                    : QStyle::SE_PushButtonContents;
    // Buttons that are neither check boxes, option buttons nor push buttons would fall through to
    // push-button contents, so they are not measured.
    if (contents == QStyle::SE_PushButtonContents && !qobject_cast<const QPushButton*>(button))
        return {};
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    // A check box that wraps its caption needs only the lines' height.
    const QSize oneLine(metrics.horizontalAdvance(shown(button->text())), metrics.height());
    // The wrap layout is given a near-unbounded height so that it reports its true height, and a
    // width of at least 1 so that a collapsed room still lays out.
    const QSize wrapped = metrics.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000),
                                               Qt::TextWordWrap | Qt::TextShowMnemonic, button->text()).size();
    const QString one = fault(oneLine, room);
    // The one-line fault stands unless the control is a WrapCheckBox whose wrapped layout fits the
    // room in both directions.
    return one.isEmpty() || (fault(wrapped, room).isEmpty() && dynamic_cast<const WrapCheckBox*>(w)) ? QString() : one;
}

// Where a caption's text is drawn, in global coordinates; empty for a control
// that draws no plain caption.
QRect captionTextRect(const QWidget* w)
{
    // Rich-text and empty labels give an empty rect, so the "cut by its window" and overlap checks
    // in check() skip them.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect text = label->fontMetrics().boundingRect(room, flags, label->text());
        return QRect(label->mapToGlobal(text.topLeft()), text.size());
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    // Only check boxes and option buttons report a caption rect. Push buttons and every other
    // button give an empty rect.
    if (!button || button->text().isEmpty() || !(qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)))
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(
        qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    // The flags match captionFault: text left-aligned and vertically centred, with word wrap only
    // for a WrapCheckBox.
    const QRect text = button->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic
                                                                     | (dynamic_cast<const WrapCheckBox*>(w) ? Qt::TextWordWrap : 0),
                                                          button->text());
    return QRect(button->mapToGlobal(text.topLeft()), text.size());
}

// These are the control kinds that a caption may not share pixels with. Labels and group boxes are
// not among them, so captions never clash with each other here.
bool isInputControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QAbstractItemView*>(w);
}

// Whether `upper` is drawn over `lower`: of the two branches under their
// closest common parent, the one created later lies on top.
bool stackedAbove(const QWidget* upper, const QWidget* lower)
{
    // Walks up from `upper` to the first parent that also contains `lower`, then climbs from
    // `lower` to its child of that parent. Whichever of the two branches comes later in the
    // parent's children list is taken as drawn on top. With no common parent the answer is false.
    for (const QWidget* a = upper; a->parentWidget(); a = a->parentWidget()) {
        const QWidget* parent = a->parentWidget();
        if (!parent->isAncestorOf(lower))
            continue;
        const QWidget* b = lower;
        while (b->parentWidget() != parent)
            b = b->parentWidget();
        return parent->children().indexOf(a) > parent->children().indexOf(b);
    }
    return false;
}

// What a control paints of itself, in global coordinates: a check box or an
// option button its mark and its caption, any other input control its box.
QRect paintedRect(const QWidget* w)
{
    // For a check box or option button only the mark and the caption text count as painted. Empty
    // space to the right of a short caption may therefore lie under another caption without a
    // fault.
    const bool check = qobject_cast<const QCheckBox*>(w);
    if (!check && !qobject_cast<const QRadioButton*>(w))
        return visibleRect(w);
    QStyleOptionButton option;
    option.initFrom(w);
    const QRect mark = w->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, w);
    return (QRect(w->mapToGlobal(mark.topLeft()), mark.size()) | captionTextRect(w)) & visibleRect(w);
}

// The visible input control of the window that shares part of the caption's
// text: drawn over it, or, where the caption lies on top, with the text drawn
// into what the control paints. Null when none does.
const QWidget* overlappingControl(const QWidget* caption, const QList<QWidget*>& controls)
{
    // Only the visible part of the caption's text is tested. Controls that contain the caption, or
    // that the caption contains, are left out, because they overlap it by design.
    const QRect text = captionTextRect(caption);
    if (text.isEmpty())
        return nullptr;
    const QRect shown = text & visibleRect(caption);
    for (const QWidget* other : controls)
        if (other != caption && other->isVisible() && isInputControl(other) && !other->isAncestorOf(caption)
            && !caption->isAncestorOf(other)
            && (stackedAbove(other, caption) ? visibleRect(other) : paintedRect(other)).intersects(shown))
            return other;
    return nullptr;
}

// A heading of a grid that its column cuts.
QString headingFault(const QHeaderView* header)
{
    // Hidden and stretched sections are skipped. The first section whose size hint exceeds its
    // current size is reported, for example a hint of 80 in a 60-pixel column.
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionResizeMode(i) == QHeaderView::Stretch)
            continue;
        if (header->sectionSizeHint(i) > header->sectionSize(i))
            return QStringLiteral("\"%1\" needs %2 in %3")
                .arg(header->model()->headerData(i, header->orientation()).toString())
                .arg(header->sectionSizeHint(i))
                .arg(header->sectionSize(i));
    }
    return {};
}

// An entry of the choice box that its open list cuts.
QString entryFault(ChoiceBox* box)
{
    // The popup is opened and events are processed so that the view has laid out its columns. It
    // is closed again before returning. The cast relies on the box's view being a QTreeView.
    box->showPopup();
    QApplication::processEvents();
    const auto* list = static_cast<const QTreeView*>(box->view());
    QString fault;
    // The first cut column wins; the loop ends as soon as a fault is found.
    for (int c = 0; c < box->columnCount() && fault.isEmpty(); ++c) {
        const int need = box->view()->sizeHintForColumn(c);
        if (!list->isColumnHidden(c) && need > list->columnWidth(c))
            fault = QStringLiteral("column %1 needs %2 in %3").arg(c).arg(need).arg(list->columnWidth(c));
    }
    // Even when no single column is cut, the visible columns together may be wider than the
    // viewport. For example, 120+200 columns in a 300-pixel viewport gives "the list is 300 wide
    // for 320".
    int columns = 0;
    for (int c = 0; c < box->columnCount(); ++c)
        columns += list->isColumnHidden(c) ? 0 : list->columnWidth(c);
    if (fault.isEmpty() && columns > list->viewport()->width())
        fault = QStringLiteral("the list is %1 wide for %2").arg(list->viewport()->width()).arg(columns);
    box->hidePopup();
    return fault;
}

// A scroll bar of the window itself, not one of a grid or list inside it.
bool windowScrolls(const QWidget* window, std::optional<Qt::Orientation> orientation = std::nullopt)
{
    // Bars whose parent's name starts with "qt_scrollarea" are treated as a grid's or list's own
    // bars and ignored. Any other visible bar, of the given orientation if one is asked for, makes
    // the window count as scrolling.
    for (const QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (bar->isVisible() && !bar->parentWidget()->objectName().startsWith(QLatin1String("qt_scrollarea"))
            && (!orientation || bar->orientation() == *orientation))
            return true;
    return false;
}

bool isFigure(const QString& text)
{
    // A figure is an optional minus sign, then digits, then an optional comma with decimals, after
    // trimming. "-12,5" matches, while "12.5" and "1 200" do not.
    static const QRegularExpression figure(QStringLiteral("^-?\\d+(,\\d+)?$"));
    return figure.match(text.trimmed()).hasMatch();
}

// A disabled text or choice box is drawn with a background or a text colour
// that an enabled box of its window does not show; answers how many disabled
// boxes the window has.
int checkDisabledLooks(const QWidget* window, const QString& what)
{
    const auto isBox = [](const QWidget* w) {
        // The line edit inside a combo box is left out so that the combo is judged once, by its
        // own palette.
        return (qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parentWidget()))
               || qobject_cast<const QComboBox*>(w);
    };
    const auto typed = [](const QWidget* w) {
        const auto* combo = qobject_cast<const QComboBox*>(w);
        // Line edits and editable combos are compared on Base/Text, and other combos on
        // Button/ButtonText.
        return !combo || combo->isEditable();
    };
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    int disabled = 0;
    for (const QWidget* box : controls) {
        if (!isBox(box) || box->isEnabled() || !box->isVisible())
            continue;
        ++disabled;
        // The peer is the first enabled visible box of the same kind. If there is none, the
        // disabled box is compared with its own palette's active colours.
        const QWidget* peer = box;
        for (const QWidget* w : controls)
            if (isBox(w) && w->isEnabled() && w->isVisible() && typed(w) == typed(box)) {
                peer = w;
                break;
            }
        const auto roles = typed(box) ? std::pair{QPalette::Base, QPalette::Text} : std::pair{QPalette::Button, QPalette::ButtonText};
        // It is enough for either the background role or the text role to differ.
        const bool differs = box->palette().color(QPalette::Disabled, roles.first) != peer->palette().color(QPalette::Active, roles.first)
                             || box->palette().color(QPalette::Disabled, roles.second)
                                    != peer->palette().color(QPalette::Active, roles.second);
        EXPECT_TRUE(differs) << what.toStdString() << ": " << box->objectName().toStdString() << " looks like "
                             << peer->objectName().toStdString();
    }
    // Every visible disabled box is counted, whether or not its looks passed.
    return disabled;
}

class WindowWalk : public ::testing::Test {
protected:
    // `rows` is built from `folder`, which is declared before it. If the program does not start or
    // the sheets cannot be inserted, the constructor stops and the tests' asserts report it.
    // Messages are cleared last, so each test sees only what its own steps show.
    WindowWalk() : rows(folder)
    {
        main = StartActiveProgram(folder.path(), &messages);
        if (!main || !InsertSheetOfEachLevel(kInstitution))
            return;
        addListRows();
        main->mnuLajstrom_Click();
        messages.clear();
    }
    ~WindowWalk() override { StopProgram(main); }

    void addListRows() const
    {
        // Rows are added for list tables on sheets 3, 4 and 5. checkFigures needs at least one
        // figure in each list, and an empty list would fail it.
        rows.append("a03t19", 3, {{"o01='Kollégium'", "o02='Győr, Fő utca 1.'", "o03=100", "o04=80", "o05=12"}});
        rows.append("a03t20", 3, {{"o01='Bérelt'", "o02='Győr'", "o03=5", "o04=4"}});
        rows.append("a04t02", 4, {{"o01=1", "o02=999", "o03=3", "o04=2"}});
        rows.append("a04t03", 4, {{"o01='AUT'", "o02=4", "o03=6"}});
        rows.append("a04t10", 4, {{"o01=3", "o02=7", "o03=2"}});
        rows.appendUnits("a04t01", 4, {2});
        rows.appendUnits("a04t13", 5, {2});
    }

    // The register is looked up by name on every call, so this returns null once it has been
    // closed.
    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }

    // Checks one window: its captions, its buttons and, for a list, its figures.
    void check(QWidget* window, const QString& what)
    {
        // An ASSERT here ends only check(), not the test. The shown messages are printed to tell
        // why the window did not open.
        ASSERT_NE(window, nullptr) << what.toStdString() << " " << messages.texts().join('|').toStdString();
        QApplication::processEvents();
        ++windows;
        const QString where = what + QLatin1Char(' ') + window->objectName();
        // The window itself is prepended so that its own caption is checked too.
        QList<QWidget*> controls = window->findChildren<QWidget*>();
        controls.prepend(window);
        // A window with its own scroll bar can bring any part into view. Such a window skips the
        // "cut by its window" and cut-button checks, but not the others.
        const bool scrolls = windowScrolls(window);
        for (QWidget* control : std::as_const(controls)) {
            if (!control->isVisible())
                continue;
            const QString fault = captionFault(control);
            EXPECT_TRUE(fault.isEmpty()) << where.toStdString() << ": " << control->objectName().toStdString() << " \""
                                         << control->property("text").toString().toStdString()
                                         << control->property("title").toString().toStdString() << "\" needs "
                                         << fault.toStdString();
            // A list's heading strip scrolls with its grid.
            const auto* list = qobject_cast<const ListWindow*>(window);
            const bool headingStrip = list && list->pbxTopFront->isAncestorOf(control);
            const QRect text = captionTextRect(control);
            // The caption's text must lie wholly inside what the control shows on screen.
            if (!scrolls && !headingStrip && !text.isEmpty() && !visibleRect(control).contains(text))
                ADD_FAILURE() << where.toStdString() << ": " << control->objectName().toStdString() << " \""
                              << control->property("text").toString().toStdString() << "\" is cut by its window";
            if (const QWidget* other = overlappingControl(control, controls))
                ADD_FAILURE() << where.toStdString() << ": " << control->objectName().toStdString() << " \""
                              << control->property("text").toString().toStdString()
                              << (stackedAbove(other, control) ? "\" is covered by " : "\" is drawn into ")
                              << other->objectName().toStdString();
            if (auto* header = qobject_cast<QHeaderView*>(control)) {
                const QString heading = headingFault(header);
                EXPECT_TRUE(heading.isEmpty()) << where.toStdString() << ": heading " << heading.toStdString();
            }
            if (auto* box = qobject_cast<ChoiceBox*>(control); box && box->isEnabled()) {
                const QString entry = entryFault(box);
                EXPECT_TRUE(entry.isEmpty()) << where.toStdString() << ": " << box->objectName().toStdString() << " "
                                             << entry.toStdString();
            }
            // A push button passes only when no ancestor clips it, meaning its visible size equals
            // its full size.
            if (qobject_cast<QPushButton*>(control) && !scrolls) {
                EXPECT_EQ(visibleRect(control).size(), control->size())
                    << where.toStdString() << ": button " << control->objectName().toStdString() << " \""
                    << shown(static_cast<QPushButton*>(control)->text()).toStdString() << "\" is cut";
            }
        }
        if (auto* list = qobject_cast<ListWindow*>(window))
            checkFigures(*list, where);
        // The rows shown are the viewport height divided by the default row height, using integer
        // division. A 110-pixel viewport with 21-pixel rows shows 5 and passes; 100 pixels shows 4
        // and fails.
        for (ResultGrid* results : window->findChildren<ResultGrid*>())
            EXPECT_GE((results->viewport()->height()) / results->verticalHeader()->defaultSectionSize(), 5)
                << where.toStdString() << " " << results->objectName().toStdString();
    }

    void checkFigures(ListWindow& list, const QString& where)
    {
        // Only columns with no design alignment (0) are checked. Every cell in them that reads as
        // a figure must carry AlignRight in its alignment role.
        const ListGridModel* model = list.fxgMain->gridModel();
        int figures = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                // A column the design aligns keeps its alignment.
                const QModelIndex index = model->index(r, c);
                if (model->columnAlignment(c) != 0 || !isFigure(index.data().toString()))
                    continue;
                ++figures;
                const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
                EXPECT_TRUE(align & Qt::AlignRight)
                    << where.toStdString() << " row " << r << " column " << c << " \"" << index.data().toString().toStdString() << "\"";
            }
        // At least one figure is required, so a list that shows no rows fails instead of passing
        // unchecked.
        EXPECT_GT(figures, 0) << where.toStdString();
    }

    // Frame captions are bold over plain contents; the foreign students'
    // totals stand under their lines.
    static void checkEditorFrames(const QWidget& editor)
    {
        const std::string name = editor.objectName().toStdString();
        for (const QGroupBox* frame : editor.findChildren<QGroupBox*>()) {
            EXPECT_TRUE(frame->font().bold()) << name << " " << frame->objectName().toStdString();
            // Only labels directly inside a frame must be plain. Labels nested deeper are not
            // checked.
            for (const QLabel* label : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                EXPECT_FALSE(label->font().bold()) << name << " " << label->text().toStdString();
        }
        if (editor.objectName() == QLatin1String("f_a04t03_seged"))
            for (const char* line : {"Line1", "Line2"}) {
                // Only the f_a04t03_seged editor has this rule: Line1 and Line2 must exist, be
                // visible and be horizontal lines.
                const auto* frame = editor.findChild<QFrame*>(QString::fromLatin1(line));
                EXPECT_TRUE(frame && frame->isVisible() && frame->frameShape() == QFrame::HLine) << line;
            }
    }

    QWidget* topLevel(const QString& name) const
    {
        // Used for windows that open outside the main window; the first visible top-level widget
        // with the name is returned.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name && widget->isVisible())
                return widget;
        return nullptr;
    }

    template <typename Window>
    void closeChild(Window* window)
    {
        // A null window is tolerated. Events are processed so that the close finishes before the
        // next findChild looks up a window of the same name.
        if (window)
            window->closeWindow();
        QApplication::processEvents();
    }

    // A list window, then its row editor to insert and to modify a row.
    void walkList(ListWindow* list)
    {
        check(list, QStringLiteral("list"));
        for (const bool modify : {false, true}) {
            // The list's command 0 opens the editor for inserting and command 2 for modifying. The
            // editor is found under the list's name plus "_seged".
            list->cmdbutton_Click(modify ? 2 : 0);
            auto* editor = main->findChild<ChildWindow*>(list->objectName() + QStringLiteral("_seged"));
            check(editor, modify ? QStringLiteral("editor modifying") : QStringLiteral("editor inserting"));
            if (editor)
                checkEditorFrames(*editor);
            closeChild(editor);
        }
        closeChild(list);
    }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
    ListRows rows;
    int windows = 0;
};

TEST_F(WindowWalk, EveryCaptionShowsWholeAndEveryButtonCanBeReached)
{
    ASSERT_NE(main, nullptr);
    ASSERT_NE(reg(), nullptr);
    check(reg(), QStringLiteral("register"));
    // The register's sub-window must not offer a maximise button.
    EXPECT_FALSE(reg()->subWindow()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    int grids = 0, lists = 0;
    for (const auto& [type, id] : kSheets) {
        // Each sheet is loaded under its parent from kParent. A sheet that does not open is
        // reported by check() and skipped.
        reg()->LoadSTA(id, type, kParent[id]);
        auto* sheet = main->findChild<SheetWindow*>(QStringLiteral("f_") + type);
        check(sheet, QStringLiteral("sheet"));
        if (!sheet)
            continue;
        // Maximised on a wide screen, the training site's sheet fits across.
        if (QLatin1String(type) == QLatin1String("sta3kep") && QApplication::primaryScreen()->size().width() >= 1280) {
            sheet->subWindow()->showMaximized();
            QApplication::processEvents();
            check(sheet, QStringLiteral("sheet maximised"));
            EXPECT_FALSE(windowScrolls(sheet, Qt::Horizontal));
            sheet->subWindow()->showNormal();
            QApplication::processEvents();
        }
        // Every table button of the sheet is clicked. List windows are walked with their editors;
        // every other window, even a null one, is counted as a grid.
        for (const QString& table : sheet->info().tables) {
            QTest::mouseClick(sheet->tableButton(table), Qt::LeftButton);
            auto* window = main->findChild<ChildWindow*>(QStringLiteral("f_") + table);
            if (auto* list = qobject_cast<ListWindow*>(window)) {
                ++lists;
                walkList(list);
                continue;
            }
            ++grids;
            check(window, QStringLiteral("grid"));
            closeChild(window);
        }
        closeChild(sheet);
    }
    // These counts cover the tables of all five sheets together.
    EXPECT_EQ(grids, 22);
    EXPECT_EQ(lists, 7);

    // A summary, and the file chooser exporting it.
    reg()->LoadSummary(QStringLiteral("a03t16"), 2, 2);
    check(main->findChild<ChildWindow*>(QStringLiteral("f_a03t16")), QStringLiteral("summary"));
    // The export chooser is opened while the summary is still open, then both are closed.
    main->menuAction("mnuOsszExport")->trigger();
    check(main->findChild<ChildWindow*>(QStringLiteral("utkiv")), QStringLiteral("chooser exporting"));
    closeChild(main->findChild<ChildWindow*>(QStringLiteral("utkiv")));
    closeChild(main->findChild<ChildWindow*>(QStringLiteral("f_a03t16")));

    // Each of these three jobs opens the same "utkiv" chooser, which is closed before the next
    // job.
    for (const char* job : {"mnuAtadasVissza", "mnuBiztMentVissza", "mnuCsomagFogad"}) {
        main->menuAction(job)->trigger();
        check(main->findChild<ChildWindow*>(QStringLiteral("utkiv")), QStringLiteral("chooser ") + job);
        closeChild(main->findChild<ChildWindow*>(QStringLiteral("utkiv")));
    }

    for (const int mode : {1, 3}) {
        OpenErrorList(*main, mode);
        auto* list = main->findChild<hibalista*>(QStringLiteral("hibalista"));
        check(list, QStringLiteral("error list %1").arg(mode));
        if (!list)
            continue;
        if (mode == 3) {
            // The answer dialog is held in a QPointer. If it was already destroyed, the delete
            // acts on null and does nothing.
            QPointer<QWidget> answer = list->showAnswerDialog();
            check(answer, QStringLiteral("answer code"));
            delete answer.data();
        }
        closeChild(list);
    }

    // The windows of the menu, each closed before the next opens.
    const std::pair<const char*, const char*> menuWindows[] = {
        {"mnuParam", "szinek"}, {"mnuNevjegy", "nevjegy"}, {"mnuNyomtatEgyLap", "lapnyomta"},
        {"mnuflopi", "f_db"},   {"mnuSzerkezet", "fa_szerkezet"}, {"mnuAgTorl", "agfuresz"}, {"mnuMegj", "megj"}};
    // Each menu window is checked and closed before the next command runs.
    for (const auto& [command, name] : menuWindows) {
        main->menuAction(command)->trigger();
        auto* window = main->findChild<ChildWindow*>(QString::fromLatin1(name));
        check(window, QString::fromLatin1(command));
        closeChild(window);
    }
    // The register is closed before these two commands, whose windows open as top-level windows
    // found by topLevel and deleted directly.
    reg()->closeWindow();
    QApplication::processEvents();
    for (const auto& [command, name] : {std::pair{"mnuCsomagFelad", "koztesfelad"}, std::pair{"mnuemil", "emilezz"}}) {
        main->menuAction(command)->trigger();
        QWidget* window = topLevel(QString::fromLatin1(name));
        check(window, QString::fromLatin1(command));
        delete window;
    }
    // No message shown during the whole walk may contain "tipus".
    EXPECT_TRUE(messages.texts().filter(QStringLiteral("tipus")).isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(WindowWalk, EveryDisabledBoxOfTheSheetsAndTheLanguageEditorLooksDisabled)
{
    ASSERT_NE(main, nullptr);
    // English is no nationality's language.
    rows.sql(QStringLiteral("UPDATE a04t10 SET o01 = 2 WHERE l_id = 4;"));
    // A sheet that does not open ends the test here, unlike the walk above.
    for (const auto& [type, id] : kSheets) {
        reg()->LoadSTA(id, type, kParent[id]);
        auto* sheet = main->findChild<SheetWindow*>(QStringLiteral("f_") + type);
        ASSERT_NE(sheet, nullptr) << type;
        QApplication::processEvents();
        // On the sheets only the colours are checked; the count of disabled boxes is ignored.
        checkDisabledLooks(sheet, QString::fromLatin1(type));
        if (QLatin1String(type) == QLatin1String("sta4tag")) {
            QTest::mouseClick(sheet->tableButton(QStringLiteral("a04t10")), Qt::LeftButton);
            auto* list = main->findChild<ListWindow*>(QStringLiteral("f_a04t10"));
            ASSERT_NE(list, nullptr);
            // The stored row's language locks the nationality boxes.
            list->cmdbutton_Click(2);
            auto* editor = main->findChild<ChildWindow*>(QStringLiteral("f_a04t10_seged"));
            ASSERT_NE(editor, nullptr);
            QApplication::processEvents();
            // Exactly two boxes must be disabled in this editor, and each must look disabled.
            EXPECT_EQ(checkDisabledLooks(editor, QStringLiteral("a04t10 editor")), 2);
            closeChild(editor);
            closeChild(list);
        }
        closeChild(sheet);
    }
}

} // namespace
