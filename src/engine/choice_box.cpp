#include "engine/choice_box.h"

#include "engine/choice_entries.h"
#include "engine/focus_steps.h"
#include "platform/line_entry.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace {

constexpr int kTwipsPerPoint = 20;
constexpr int kColumnGapTwips = 120;

// The window a control belongs to: its multiple-document frame, or its top level.
QWidget* formOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w))
            return w;
    return widget ? widget->window() : nullptr;
}

// The focus moved by the user's key or click rather than by the program or a window's activation.
bool byUser(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
        || reason == Qt::ShortcutFocusReason;
}

bool isCharacterKey(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Alt with a letter or a digit: a menu's or a control's access key.
bool isAccessKey(const QKeyEvent* event)
{
    const int key = event->key();
    return (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) && key < Qt::Key_Escape
        && QChar::isLetterOrNumber(char32_t(key));
}

// Ctrl+V or Shift+Insert: what it puts in is matched and completed as typed text is.
bool isPasteKey(const QKeyEvent* event) { return event->matches(QKeySequence::Paste); }

bool isTextEditingKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !(event->modifiers() & Qt::AltModifier);
    default:
        return isCharacterKey(event) || isPasteKey(event);
    }
}

} // namespace

ChoiceBox::ChoiceBox(Kind kind, QWidget* parent)
    : QComboBox(parent), model_(new ChoiceEntries(this)), kind_(kind)
{
    watchFocusSteps();
    setModel(model_);
    auto* list = new QTreeView(this);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setItemsExpandable(false);
    setView(list);
    // Installed after the list's own container filter, so it sees the keys first.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    list->parentWidget()->installEventFilter(this);
    setMaxVisibleItems(8);
    setMouseTracking(true);
    if (kind_ == Kind::Editable) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        // Completion is ours: it must pick the first entry in list order and
        // select it, which Qt's completer does not.
        setCompleter(nullptr);
        keepOneLine(lineEdit());
        connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::onTextEdited);
        connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::edited);
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!internal_)
            emitChange();
    });
    // The open list keeps the keys even where a shortcut or the window menu
    // brought another window forward: it closes as the focus goes there, so
    // no key reaches the box left behind.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && view()->isVisible() && now != this && now->window() != view()->window())
            hidePopup();
    });
}

// The focus moves while the box's own widgets go: the box no longer answers.
ChoiceBox::~ChoiceBox() { disconnect(focusWatch_); }

void ChoiceBox::setColumnWidths(const QString& widths, int columnCount)
{
    widthsPt_.clear();
    for (const QString& part : widths.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString number = part.trimmed();
        number.remove(QStringLiteral("pt"));
        widthsPt_ << qRound(number.trimmed().toDouble());
    }
    model_->setColumns(columnCount);
    applyColumnLayout();
}

int ChoiceBox::columnCount() const { return model_->columnCount(); }

void ChoiceBox::setTextColumn(int column) { setModelColumn(std::max(column, 1) - 1); }

void ChoiceBox::setBoundColumn(int column) { boundColumn_ = std::max(column, 1); }

void ChoiceBox::applyColumnLayout()
{
    auto* list = static_cast<QTreeView*>(view());
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int width = designedWidth(c);
        list->setColumnHidden(c, width <= 0);
        if (width > 0)
            list->setColumnWidth(c, width);
    }
    list->header()->setStretchLastSection(false);
    fitListWidth();
}

int ChoiceBox::designedWidth(int column) const
{
    return column < widthsPt_.size() ? twipsToPixels(widthsPt_[column] * kTwipsPerPoint) : 0;
}

// The designed widths were measured in narrower fonts: a column widens to its
// longest entry, so that every entry shows whole in the open list, and keeps
// a gap before the next column, so that no text runs into the next one's.
void ChoiceBox::fitColumnsToEntries()
{
    auto* list = static_cast<QTreeView*>(view());
    const int gap = twipsToPixels(kColumnGapTwips);
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!list->isColumnHidden(c))
            list->setColumnWidth(c, std::max(designedWidth(c), view()->sizeHintForColumn(c) + gap));
    fitListWidth();
}

// The open list follows its columns and its scroll bar, but is never
// narrower than the box.
void ChoiceBox::fitListWidth()
{
    auto* list = static_cast<QTreeView*>(view());
    int shown = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!list->isColumnHidden(c))
            shown += list->columnWidth(c);
    const int bar = count() > maxVisibleItems() ? list->verticalScrollBar()->sizeHint().width() : 0;
    list->setMinimumWidth(shown + bar + 2 * list->frameWidth() + 4);
}

void ChoiceBox::addEntry(const QVariant& first) { addEntries({QVariantList{first}}); }

void ChoiceBox::addEntries(const std::vector<QVariantList>& entries)
{
    // A combo box selects the first entry added to an empty list; a choice box
    // selects nothing until it is told to.
    const int before = currentIndex();
    internal_ = true;
    model_->append(entries);
    if (currentIndex() != before)
        setCurrentIndex(before);
    internal_ = false;
}

void ChoiceBox::clearEntries()
{
    const bool hadSelection = currentIndex() >= 0;
    internal_ = true;
    model_->clear();
    if (lineEdit())
        lineEdit()->clear();
    internal_ = false;
    committedEntry_ = -1;
    if (hadSelection)
        emit Change();
}

QVariant ChoiceBox::column(int column, int row) const { return model_->value(row < 0 ? currentIndex() : row, column); }

void ChoiceBox::setColumn(int column, int row, const QVariant& value)
{
    internal_ = true;
    model_->setValue(row, column, value);
    internal_ = false;
    // The text of the selected entry may have changed under the box.
    if (row >= 0 && row == currentIndex() && column == modelColumn() && lineEdit())
        lineEdit()->setText(value.toString());
}

void ChoiceBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    // Remembered first: the Change it emits may move the focus out of the box.
    committedEntry_ = index;
    setCurrentIndex(index);
}

QVariant ChoiceBox::value() const
{
    if (currentIndex() < 0)
        return kind_ == Kind::Editable ? QVariant(currentText()) : QVariant();
    return column(boundColumn_ - 1);
}

void ChoiceBox::setSelStart(int position)
{
    if (lineEdit())
        lineEdit()->setCursorPosition(position);
}

void ChoiceBox::setFlag(bool value)
{
    if (flag_)
        *flag_ = value;
}

// A Change with the flag set is the window's commit of the entry: it is
// remembered before the window's step, which may move the focus on.
void ChoiceBox::emitChange()
{
    if (committed())
        rememberCommittedEntry();
    emit Change();
}

void ChoiceBox::rememberCommittedEntry()
{
    if (currentIndex() < 0)
        return;
    committedEntry_ = currentIndex();
}

void ChoiceBox::acceptShownEntry()
{
    setFlag(true);
    rememberCommittedEntry();
}

void ChoiceBox::showCommittedEntry()
{
    if (!keepsCommitted_ || currentIndex() < 0 || currentIndex() == committedEntry_)
        return;
    internal_ = true;
    setCurrentIndex(committedEntry_ < count() ? committedEntry_ : -1);
    if (currentIndex() < 0 && lineEdit())
        lineEdit()->clear();
    internal_ = false;
}

void ChoiceBox::showPopup()
{
    // A list opened by the press of a click (the click that brought the focus
    // into the box) stays open when the button comes up over the box.
    openingClick_ = QApplication::mouseButtons() & Qt::LeftButton;
    setFlag(true);
    emit dropButtonClicked();
    fitColumnsToEntries();
    QComboBox::showPopup();
    // The combo box brings the text column of the entry into view while the
    // list is still narrow, which scrolls the first columns out of it.
    view()->horizontalScrollBar()->setValue(0);
    stretchLastColumnToList();
}

// The list may be wider than its columns: the last one shown reaches its
// right edge, so that a highlighted row does too. The list takes its final
// width only as it shows, and each showing starts from the fitted columns.
void ChoiceBox::stretchLastColumnToList()
{
    auto* list = static_cast<QTreeView*>(view());
    int last = -1;
    int before = 0;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (list->isColumnHidden(c))
            continue;
        if (last >= 0)
            before += list->columnWidth(last);
        last = c;
    }
    if (last >= 0)
        list->setColumnWidth(last, std::max(list->columnWidth(last), list->viewport()->width() - before));
}

void ChoiceBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        acceptShownEntry();
        event->accept();
        emit enterPressed();
        return;
    }
    if (clearingKeys_.contains(event->key()))
        setFlag(false);
    completeNext_ = isCharacterKey(event);
    if (completeNext_) {
        emit characterTyped(currentText());
        setFlag(false);
    } else if (kind_ == Kind::Editable && isPasteKey(event)) {
        completeNext_ = true;
        setFlag(false);
    }
    const QString before = currentText();
    QComboBox::keyPressEvent(event);
    completeNext_ = false;
    if (currentText() != before)
        emit edited();
}

void ChoiceBox::onTextEdited(const QString& text)
{
    int match = -1;
    const int textColumn = modelColumn();
    for (int row = 0; row < count() && !text.isEmpty(); ++row) {
        const QString entry = model_->text(row, textColumn);
        const bool fits = completeNext_ ? entry.startsWith(text, Qt::CaseInsensitive)
                                        : entry.compare(text, Qt::CaseInsensitive) == 0;
        if (fits) {
            match = row;
            break;
        }
    }
    const int before = currentIndex();
    if (match >= 0 && completeNext_) {
        const QString entry = model_->text(match, textColumn);
        selectKeepingText(match, entry);
        lineEdit()->setSelection(int(text.size()), int(entry.size() - text.size()));
    } else {
        selectKeepingText(match, text);
    }
    if (before == currentIndex())
        emitChange();
}

// Changes the selection without letting the combo box replace the typed text.
void ChoiceBox::selectKeepingText(int index, const QString& text)
{
    const int before = currentIndex();
    const int cursor = lineEdit()->cursorPosition();
    internal_ = true;
    setCurrentIndex(index);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
    internal_ = false;
    if (before != index)
        emitChange();
}

void ChoiceBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setFlag(true);
    QComboBox::mousePressEvent(event);
}

void ChoiceBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMovedOver();
    QComboBox::mouseMoveEvent(event);
}

void ChoiceBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (!movesFocus(this, event))
        return;
    // A key or a click makes a selection or a caret of its own.
    if (!byUser(event->reason()))
        if (lineEdit())
            kept_.restoreTo(lineEdit());
    emit gotFocus(arrivedFromAnotherControl(event->reason()));
}

void ChoiceBox::enterWithOpenList()
{
    if (window()->isActiveWindow()) {
        enterAndOpenList();
        return;
    }
    if (!std::exchange(openOnActivation_, true))
        window()->installEventFilter(this);
}

void ChoiceBox::enterAndOpenList()
{
    if (!isEnabled() || !isVisible())
        return;
    setFocus(Qt::OtherFocusReason);
    if (hasFocus() && !view()->isVisible())
        showPopup();
}

// Focus set by the program arrives only from another control of the box's
// window: the frame and the multiple-document area set it too, on the control
// a window activated again had left it in.
bool ChoiceBox::arrivedFromAnotherControl(Qt::FocusReason reason)
{
    if (byUser(reason))
        return true;
    if (reason != Qt::OtherFocusReason)
        return false;
    QWidget* from = focusOrigin();
    QWidget* form = formOf(this);
    return from && from != form && formOf(from) == form;
}

bool ChoiceBox::refuseLeave(Qt::FocusReason reason)
{
    QWidget* next = QApplication::focusWidget();
    // A box locked under the focus cannot keep it.
    if (!flag_ || *flag_ || !byUser(reason) || !isEnabled() || !next || next == this || formOf(next) != formOf(this))
        return false;
    *flag_ = true;
    if (reason == Qt::MouseFocusReason) {
        swallowClicksOn_ = next;
        qApp->installEventFilter(this);
    }
    handFocusBack(this);
    return true;
}

void ChoiceBox::focusOutEvent(QFocusEvent* event)
{
    const FocusStep step = focusStep(this, event);
    if (step == FocusStep::Move && refuseLeave(event->reason()))
        return;
    // The text keeps its selection where the box keeps the focus as far as
    // the user can tell, as its own list opens over it.
    if (step == FocusStep::Return && event->reason() != Qt::ActiveWindowFocusReason) {
        QFocusEvent kept(QEvent::FocusOut, Qt::PopupFocusReason);
        QComboBox::focusOutEvent(&kept);
        return;
    }
    if (tidiesValue(step) && lineEdit())
        kept_ = TextSelection::of(lineEdit());
    QComboBox::focusOutEvent(event);
    if (!tidiesValue(step))
        return;
    showCommittedEntry();
    emit lostFocus(step);
}

// A key pressed while the list is open: Enter and Tab close the list and take
// the entry the user highlighted (by the arrows, the pointer or typing), and
// none where the list only shows its first entry as current, as it does when
// it takes the focus. Enter is then the box's own Enter, so one press moves
// on, and Tab leaves the box as from a closed one, unless the commit has
// moved the focus on already. In an editable box the text keys go to the box
// as if the list were closed. Other keys browse the list; with nothing chosen
// the list has no current entry, so the first arrow highlights the first
// entry.
bool ChoiceBox::keyInOpenList(QKeyEvent* event)
{
    QAbstractItemView* list = view();
    if (!list->isVisible())
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->type() == QEvent::ShortcutOverride) {
        // The list would take Enter as a shortcut before it arrives as a key,
        // and a menu's shortcut the paste keys before they reach the text.
        const bool ownKey = enter || (kind_ == Kind::Editable && isPasteKey(event));
        if (ownKey)
            event->accept();
        // An access key closes the list before the shortcuts are matched, so
        // that it reaches its menu or control as with the list closed.
        else if (isAccessKey(event))
            hidePopup();
        return ownKey;
    }
    // Alt+Up closes the list, taking nothing, as the toolkit's Alt+Down and F4 do.
    if (event->key() == Qt::Key_Up && (event->modifiers() & Qt::AltModifier)) {
        hidePopup();
        return true;
    }
    const bool editable = kind_ == Kind::Editable;
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const QModelIndex highlighted = list->currentIndex();
    const bool chosen = highlighted.isValid() && list->selectionModel()->isSelected(highlighted);
    if (!enter && !tab && !(editable && isTextEditingKey(event))) {
        if (!chosen && currentIndex() < 0)
            list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return false;
    }
    if ((enter || tab) && chosen)
        takeEntry(highlighted.row(), enter);
    else if (enter || tab)
        hidePopup();
    if (tab && !hasFocus())
        return true;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
    QCoreApplication::sendEvent(this, &copy);
    if (!enter && !tab) {
        list->selectionModel()->clear();
        list->setCurrentIndex(currentIndex() >= 0 ? model_->index(currentIndex(), modelColumn()) : QModelIndex());
    }
    return true;
}

// An entry taken from the open list is a choice, as a click on it is: the
// flag is set and Change commits it. The entry the box shows already is a
// choice only where it, or the text shown, is not the one committed or set
// last: what the box holds, chosen again, changes nothing, whatever keys
// were pressed in between. The flag cannot tell, as the list's opening sets
// it.
void ChoiceBox::takeEntry(int row, bool enterFollows)
{
    const bool held = currentIndex() == committedEntry_ && currentText() == itemText(currentIndex());
    hidePopup();
    if (row != currentIndex()) {
        setFlag(true);
        setCurrentIndex(row);
        return;
    }
    // The box shows the entry taken, also where its text was typed in
    // other letters or cases than the entry's.
    if (lineEdit() && lineEdit()->text() != itemText(row))
        lineEdit()->setText(itemText(row));
    if (!held && !enterFollows) {
        setFlag(true);
        emitChange();
    }
}

bool ChoiceBox::takeClickedEntry(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !view()->isVisible())
        return false;
    const QModelIndex at = view()->indexAt(event->position().toPoint());
    if (!at.isValid() || !(at.flags() & Qt::ItemIsSelectable))
        return false;
    takeEntry(at.row(), false);
    return true;
}

// The click that tried to leave the box is not delivered, so the control that
// was clicked does nothing on it. The release of the click that opened the
// list neither closes it nor picks the entry under the pointer; a press in
// the list shows that release went elsewhere.
bool ChoiceBox::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The activation's own focus steps come first; the box is entered after
    // them, if the window still has the activation by then: one that comes
    // and goes at once (a manager handing it back as another program takes
    // it) waits for the next.
    if (openOnActivation_ && watched == window() && type == QEvent::WindowActivate) {
        openOnActivation_ = false;
        window()->removeEventFilter(this);
        QTimer::singleShot(0, this, &ChoiceBox::enterWithOpenList);
    }
    const bool inList = watched == view()->viewport() || watched == view()->parentWidget();
    if (inList && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
        && std::exchange(openingClick_, false))
        return type == QEvent::MouseButtonRelease;
    if (watched == view()->parentWidget() && type == QEvent::Hide)
        setFlag(true);
    if (watched == view()->viewport() && type == QEvent::Resize)
        stretchLastColumnToList();
    if (watched == view()->viewport() && type == QEvent::MouseButtonRelease && takeClickedEntry(static_cast<QMouseEvent*>(event)))
        return true;
    if (watched == view() && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
        && keyInOpenList(static_cast<QKeyEvent*>(event)))
        return true;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (swallowClicksOn_ && widget && (widget == swallowClicksOn_ || swallowClicksOn_->isAncestorOf(widget))) {
            if (type == QEvent::MouseButtonRelease) {
                qApp->removeEventFilter(this);
                swallowClicksOn_.clear();
            }
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
