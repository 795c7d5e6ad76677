/*
 * Answers a screen reader's questions about the program through Qt's accessibility interfaces.
 * installAccessibility() puts programInterface() among Qt's factories; from then on a question
 * about the application goes to a list of its shown windows, one about a widget to
 * WidgetAccessible, and one about a row of a list box to an interface made when the row is first
 * asked for. What is to be said lies on the widgets themselves: speak(), readAsOne(), readAsText()
 * and announce() store names and dynamic properties, which WidgetAccessible reads afresh on each
 * question. Places go out through screenPixels() and points come in through scaledPoint(), because
 * Qt's scaled coordinates and the screen's pixels differ.
 */
#include "accessible.h"

#include "forms/layout.h"
#include "forms/widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The dynamic properties through which the free functions below and WidgetAccessible share what
// they know. For the notice, the key and the drawn text it counts whether the property is set, not
// what it holds: a control with an empty text is still read as text.
const char KeyProperty[] = "quelpKey";
const char NoticeProperty[] = "quelpNotice";
const char NoticeName[] = "quelpNotice";
const char TextProperty[] = "quelpText";
const char CaretProperty[] = "quelpCaret";
const char ReadAsProperty[] = "quelpReadAs";

// "&akkoord" as it is read: "akkoord"; "&&" stands for "&".
QString withoutAccessKey(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after an "&" is taken unseen, so "a && b" gives "a & b". An "&" at the
        // very end has nothing to mark and stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// The widget that `part` is read through, null when readAsOne() was not called for it. The
// property holds a bare pointer, so the whole must live as long as its parts can be asked about.
QWidget *readAs(const QWidget *part)
{
    return qobject_cast<QWidget *>(part->property(ReadAsProperty).value<QObject *>());
}

// A box that only holds other widgets in place (the stage of a form, a row of
// buttons) is no control: its children count as its parent's.
bool holdsOnly(const QWidget *w)
{
    if (w->isWindow())
        return false;
    if (qobject_cast<const QDialogButtonBox *>(w))
        return true;
    // Compares the exact class: a subclass with its own Q_OBJECT is a control, one without it
    // shares QWidget's meta object and counts as a mere holder. An accessible name makes a plain
    // QWidget count as a control; the notice of announce() depends on that.
    return w->metaObject() == &QWidget::staticMetaObject && w->accessibleName().isEmpty();
}

// The controls a screen reader finds in `parent`, in the order they were made:
// hidden ones, parts read through another and boxes that only hold are left out.
void collectControls(const QWidget *parent, QList<QWidget *> &controls)
{
    for (QObject *child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(child);
        // isHidden() is true only for a widget that is itself hidden, not for one whose parent is,
        // so the state of the window has to be looked at separately, in controls(). Windows are
        // left out here because the application lists them.
        if (w->isWindow() || w->isHidden() || qobject_cast<QFocusFrame *>(w) || qobject_cast<QMenu *>(w))
            continue;
        // The whole may be among its own parts; it must stay, or nothing of the group would be
        // found.
        if (const QWidget *whole = readAs(w); whole && whole != w)
            continue;
        // The children of a holder take its place in the order. WidgetAccessible::parent() steps
        // over the same holders, and the two must keep to one rule, or a child would name a parent
        // that does not list it.
        if (holdsOnly(w))
            collectControls(w, controls);
        else
            controls.append(w);
    }
}

// Where the parts read as `whole` stand together, in Qt's scaled pixels.
QRect placeOf(const QWidget *w)
{
    QRect place(w->mapToGlobal(QPoint()), w->size());
    // Only a widget that is read through itself gathers its parts; any other has just its own
    // rectangle.
    if (readAs(w) != w || !w->parentWidget())
        return place;
    for (QObject *sibling : w->parentWidget()->children()) {
        auto *part = qobject_cast<QWidget *>(sibling);
        // Parts are looked for among the siblings only, so they must share the whole's parent. A
        // whole of 50 x 20 at (10, 10) with a part of 80 x 20 at (10, 40) gives 80 x 50 at (10,
        // 10).
        if (part && part != w && readAs(part) == w && part->isVisible() && !part->size().isEmpty())
            place |= QRect(part->mapToGlobal(QPoint()), part->size());
    }
    return place;
}

// The picture of a message box, named after what kind of message it is.
bool isBoxIcon(const QWidget *w)
{
    // QMessageBox keeps its picture in a label of its own without text, and that is what tells it
    // from the label with the message.
    auto *label = qobject_cast<const QLabel *>(w);
    return label && qobject_cast<const QMessageBox *>(w->parentWidget()) && label->text().isEmpty() &&
           !label->pixmap().isNull();
}

QString boxIconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return QStringLiteral("informatie");
    case QMessageBox::Warning:
        return QStringLiteral("waarschuwing");
    case QMessageBox::Critical:
        return QStringLiteral("fout");
    case QMessageBox::Question:
        return QStringLiteral("vraag");
    case QMessageBox::NoIcon:
        break;
    }
    return QString();
}

// One row of a list box, known to screen readers by its row number.
class ListRowAccessible final : public QAccessibleInterface
{
public:
    // Keeps the row number, not the item: the item is looked up on each question, so a row that
    // has since been removed makes the interface invalid instead of leaving a pointer to a deleted
    // item.
    ListRowAccessible(QListWidget *list, int row) : m_list(list), m_row(row) {}

    bool isValid() const override { return m_list && m_row < m_list->count(); }
    // A row is no QObject, so it can only be recognised by its interface; see
    // WidgetAccessible::indexOfChild().
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        const QListWidgetItem *row = item();
        if (!row || t != QAccessible::Name)
            return QString();
        // A row may say what its columns mean; otherwise it is read as shown.
        const QString spoken = row->data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? row->text() : spoken;
    }

    QRect rect() const override
    {
        const QListWidgetItem *row = item();
        if (!row || !m_list->isVisible())
            return QRect();
        // visualItemRect() counts from the viewport, not from the list box with its frame, hence
        // the mapping through the viewport.
        const QRect box = m_list->visualItemRect(row);
        return screenPixels(m_list, QRect(m_list->viewport()->mapToGlobal(box.topLeft()), box.size()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QListWidgetItem *row = item();
        if (!row)
            return state;
        state.disabled = !m_list->isEnabled();
        state.selectable = m_list->selectionMode() != QAbstractItemView::NoSelection;
        state.selected = row->isSelected();
        state.focusable = m_list->focusPolicy() != Qt::NoFocus;
        // The keyboard focus is on the list box as a whole; the current row stands in for it.
        state.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
        // A row scrolled out of the viewport exists but cannot be seen.
        state.invisible = !m_list->isVisible() || !m_list->viewport()->rect().intersects(m_list->visualItemRect(row));
        return state;
    }

private:
    // Null for a row that is gone; the callers test for it before they use the item.
    QListWidgetItem *item() const { return isValid() ? m_list->item(m_row) : nullptr; }

    // Becomes null by itself when the list box is destroyed, which isValid() relies on.
    QPointer<QListWidget> m_list;
    int m_row;
};

// What a screen reader learns about any widget of the program. The kind of
// widget is looked at on every question, not once: a widget may be asked
// about while it is still being made, before it is of its own class.
class WidgetAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit WidgetAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    ~WidgetAccessible() override
    {
        // child() registered these interfaces with Qt, which keeps them until they are deleted by
        // their id; without this they would outlast the list box.
        for (QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    QRect rect() const override
    {
        const QWidget *w = widget();
        return w->isVisible() ? screenPixels(w, placeOf(w)) : QRect();
    }

    QAccessibleInterface *parent() const override
    {
        // The parent of a window is the application, even when the window has a parent widget. The
        // climb ends at a window at the latest, as holdsOnly() is false for one.
        QWidget *up = widget()->isWindow() ? nullptr : widget()->parentWidget();
        while (up && holdsOnly(up))
            up = up->parentWidget();
        return QAccessible::queryAccessibleInterface(up ? static_cast<QObject *>(up) : qApp);
    }

    int childCount() const override
    {
        // Comes before leaf(), here and in child() and indexOfChild(): a list box is a scroll area
        // too and would otherwise have no children.
        if (const QListWidget *list = listBox())
            return list->count();
        return leaf() ? 0 : int(controls().size());
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (QListWidget *list = listBox()) {
            if (index >= list->count())
                return nullptr;
            // Rows are made up to the one asked for, so that m_rows[i] is always row i: when row 5
            // is asked for first, rows 0 to 5 are made. Entries stay when the list box shrinks;
            // their isValid() then says false, and they serve again when it grows.
            while (m_rows.size() <= index)
                m_rows.append(
                    QAccessible::registerAccessibleInterface(new ListRowAccessible(list, int(m_rows.size()))));
            return QAccessible::accessibleInterface(m_rows[index]);
        }
        const QList<QWidget *> all = leaf() ? QList<QWidget *>() : controls();
        return index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (listBox()) {
            // Searching the rows made so far is enough, since a row's interface comes into being
            // only in child().
            for (qsizetype i = 0; i < m_rows.size(); ++i)
                if (QAccessible::accessibleInterface(m_rows[i]) == child)
                    return int(i);
            return -1;
        }
        // An interface without a widget gives a null pointer here, which is not in the list, so
        // the answer is -1.
        return leaf() ? -1 : int(controls().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    // The order of the tests matters, because a derived class also passes the test for its base:
    // QMessageBox has to come before QDialog, the radio button and check box before
    // QAbstractButton, and a link before the plain label.
    QAccessible::Role role() const override
    {
        QWidget *w = widget();
        if (w->isWindow()) {
            if (qobject_cast<QMessageBox *>(w))
                return QAccessible::AlertMessage;
            return qobject_cast<QDialog *>(w) ? QAccessible::Dialog : QAccessible::Window;
        }
        if (w->property(NoticeProperty).isValid())
            return QAccessible::Notification;
        if (auto *picture = qobject_cast<Picture *>(w))
            return picture->isPressable() ? QAccessible::Button : QAccessible::Graphic;
        if (qobject_cast<QRadioButton *>(w))
            return QAccessible::RadioButton;
        if (qobject_cast<QCheckBox *>(w))
            return QAccessible::CheckBox;
        if (qobject_cast<QAbstractButton *>(w))
            return QAccessible::Button;
        if (auto *link = qobject_cast<Label *>(w); link && link->isLink())
            return QAccessible::Link;
        // A label with a picture and no text is a graphic; with any text it is read as text.
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text().isEmpty() && !label->pixmap().isNull() ? QAccessible::Graphic
                                                                        : QAccessible::StaticText;
        if (qobject_cast<QGroupBox *>(w))
            return QAccessible::Grouping;
        if (textBox() || drawnText())
            return QAccessible::EditableText;
        if (listBox())
            return QAccessible::List;
        if (qobject_cast<QScrollBar *>(w))
            return QAccessible::ScrollBar;
        if (dynamic_cast<Line *>(w))
            return QAccessible::Separator;
        return QAccessible::Client;
    }

    QAccessible::State state() const override
    {
        // Qt fills in what holds for any widget, such as focus and visibility; the rest adds what
        // depends on the kind of widget.
        QAccessible::State state = QAccessibleWidget::state();
        if (auto *button = qobject_cast<QAbstractButton *>(widget())) {
            state.checkable = button->isCheckable();
            state.checked = button->isCheckable() && button->isChecked();
            state.pressed = button->isDown();
            if (auto *push = qobject_cast<QPushButton *>(button))
                state.defaultButton = push->isDefault();
        }
        if (drawnText()) {
            state.multiLine = true;
            state.readOnly = true;
            state.selectableText = true;
        }
        if (const QPlainTextEdit *text = textBox()) {
            state.multiLine = true;
            state.readOnly = text->isReadOnly();
            state.editable = !text->isReadOnly();
            state.selectableText = true;
        }
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        QWidget *w = widget();
        // The message goes before the accessible name: a notice has the fixed name "melding", and
        // without this test that would be read instead of the message.
        if (t == QAccessible::Name && w->property(NoticeProperty).isValid())
            return w->property(NoticeProperty).toString();
        if (t == QAccessible::Name && w->accessibleName().isEmpty() && isBoxIcon(w))
            return boxIconName(static_cast<QMessageBox *>(w->parentWidget())->icon());
        // Only a control without a name of its own is read by its caption. A name given by speak()
        // falls through to Qt at the end, as does a window, which Qt names after its title.
        if (t == QAccessible::Name && w->accessibleName().isEmpty() && !w->isWindow()) {
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                return withoutAccessKey(button->text());
            if (auto *label = qobject_cast<QLabel *>(w))
                return label->text();
            if (auto *frame = qobject_cast<QGroupBox *>(w))
                return withoutAccessKey(frame->title());
        }
        if (t == QAccessible::Accelerator)
            return dutchKeyName(keyOf());
        if (t == QAccessible::Value) {
            if (const QPlainTextEdit *box = textBox())
                return box->toPlainText();
        }
        // For drawn text the description stays empty, also when speak() has set one; Qt would
        // return it.
        if (t == QAccessible::Description && drawnText())
            return QString();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return textBox() || drawnText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled() && widget()->isVisible()) {
            // A radio button is always offered as a toggle; another button only when it is
            // checkable. The names offered here have to match what doAction() accepts.
            if (qobject_cast<QRadioButton *>(widget()))
                names << toggleAction();
            else if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                names << (button->isCheckable() ? toggleAction() : pressAction());
            else if (auto *picture = qobject_cast<Picture *>(widget()); picture && picture->isPressable())
                names << pressAction();
            else if (auto *link = qobject_cast<Label *>(widget()); link && link->isLink())
                names << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // A control of a hidden window (the main screen behind the agreement) does nothing.
        if (!widget()->isVisible())
            return;
        // Qt deals with the actions that are not press or toggle, such as setting the focus, and
        // with whatever is asked of a disabled control.
        if (!widget()->isEnabled() || (action != pressAction() && action != toggleAction())) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Press and toggle both end in click(), so a button changes its check mark and sends its
        // signals as it does for the mouse.
        if (auto *button = qobject_cast<QAbstractButton *>(widget()))
            button->click();
        else if (auto *picture = qobject_cast<Picture *>(widget()))
            picture->click();
        else if (auto *link = qobject_cast<Label *>(widget()); link && link->isLink())
            link->click();
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        const QKeySequence key = keyOf();
        if ((action == pressAction() || action == toggleAction()) && !key.isEmpty())
            return {dutchKeyName(key)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // The text of a text box.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        // Drawn text has a caret but no selection. interface_cast() gives out the text interface
        // for drawn text and text boxes only, so past this test textBox() is not null.
        if (drawnText()) {
            *startOffset = *endOffset = 0;
            return;
        }
        const QTextCursor cursor = textBox()->textCursor();
        // A text box has one selection at most, number 0; any other number gets the empty range 0
        // to 0.
        const bool has = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return textBox() && textBox()->textCursor().hasSelection() ? 1 : 0; }
    // There is one cursor, so adding a selection replaces the one there was.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        if (!textBox())
            return;
        // textCursor() gives a copy: the change shows only once the cursor is set again. The same
        // holds for the other methods that move it.
        QTextCursor cursor = textBox()->textCursor();
        cursor.clearSelection();
        textBox()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        if (!textBox())
            return;
        QTextCursor cursor = textBox()->textCursor();
        // The first call puts down the anchor, the second drags the caret away from it: 3 and 7
        // select characters 3 to 6 and leave the caret at 7.
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        textBox()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return textBox() ? textBox()->textCursor().position() : caretOf(widget()); }
    void setCursorPosition(int position) override
    {
        if (!textBox()) {
            moveCaret(widget(), position);
            return;
        }
        QTextCursor cursor = textBox()->textCursor();
        cursor.setPosition(position);
        textBox()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is not included: 2 and 5 give the three characters 2, 3 and 4.
        return wholeText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(wholeText().size()); }
    QRect characterRect(int offset) const override
    {
        // The places of single characters in drawn text are not known here, so each one gets the
        // rectangle of the whole control.
        if (!textBox())
            return rect();
        QPlainTextEdit *box = textBox();
        QTextCursor cursor(box->document());
        // The offset may equal the length, which is the place after the last character; anything
        // beyond is brought back into range.
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        QRect place = box->cursorRect(cursor);
        const QChar character = box->document()->characterAt(cursor.position());
        // cursorRect() is only as wide as the caret, so the width comes from the character. At
        // least 1, because a line break may have no width and an empty rectangle would point at
        // nothing.
        place.setWidth(std::max(1, box->fontMetrics().horizontalAdvance(character)));
        return screenPixels(box, QRect(box->viewport()->mapToGlobal(place.topLeft()), place.size()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        if (!textBox())
            return -1;
        QPlainTextEdit *box = textBox();
        // The way back of characterRect(): from screen pixels to Qt's scaled pixels, then to the
        // viewport, in which the text is laid out.
        const QPoint inside = box->viewport()->mapFromGlobal(scaledPoint(box, point));
        if (!box->viewport()->rect().contains(inside))
            return -1;
        return box->cursorForPosition(inside).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (!textBox())
            return;
        // Scrolling goes by way of the selection: the user's own selection is replaced, and the
        // caret ends up at endIndex, so it is the end of the range that is brought into view.
        setSelection(0, startIndex, endIndex);
        textBox()->ensureCursorVisible();
    }
    // The whole text is reported as one run without attributes, so a reader that walks from run to
    // run is done in one step.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    // Only what is on screen can be worked: a hidden window shows no controls.
    QList<QWidget *> controls() const
    {
        QList<QWidget *> all;
        // The window is asked, since collectControls() sees only whether a widget was hidden
        // itself. childCount(), child() and indexOfChild() all go through here and therefore
        // agree.
        if (widget()->window()->isVisible())
            collectControls(widget(), all);
        return all;
    }

    // A text box, a list box and a button are read as a whole, whatever they
    // hold inside (a viewport, scroll bars, a caption).
    bool leaf() const
    {
        QWidget *w = widget();
        return textBox() || drawnText() || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w) ||
               qobject_cast<QAbstractScrollArea *>(w);
    }

    QPlainTextEdit *textBox() const { return qobject_cast<QPlainTextEdit *>(widget()); }
    bool drawnText() const { return widget()->property(TextProperty).isValid(); }
    QString wholeText() const
    {
        return textBox() ? textBox()->toPlainText() : widget()->property(TextProperty).toString();
    }
    QListWidget *listBox() const { return qobject_cast<QListWidget *>(widget()); }

    QKeySequence keyOf() const
    {
        // A key given by speak() goes before the "&" in the caption, even when it is empty: an
        // empty key hides the access key of the caption.
        const QVariant key = widget()->property(KeyProperty);
        if (key.isValid())
            return QKeySequence(key.toString());
        if (auto *button = qobject_cast<QAbstractButton *>(widget()))
            return QKeySequence::mnemonic(button->text());
        return QKeySequence();
    }

    // Mutable because child() is const and yet adds rows.
    mutable QList<QAccessible::Id> m_rows; // the rows of a list box, as far as asked for
};

// The program as a screen reader finds it: its windows that are shown. Qt's
// own lists every window that exists, so the main screen hidden behind the
// agreement would stay in the tree, with nothing on it.
class ApplicationAccessible final : public QAccessibleApplication
{
public:
    // Worked out anew on each question, so the index of a window shifts when one before it is
    // shown or hidden.
    int childCount() const override { return int(shownWindows().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> shown = shownWindows();
        return index >= 0 && index < shown.size() ? shown[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override { return int(shownWindows().indexOf(child)); }

private:
    QList<QAccessibleInterface *> shownWindows() const
    {
        QList<QAccessibleInterface *> shown;
        // The base class is named in both calls on purpose: the plain childCount() and child() are
        // the overrides above, which call this function, and that would never end.
        for (int i = 0; i < QAccessibleApplication::childCount(); ++i) {
            QAccessibleInterface *window = QAccessibleApplication::child(i);
            if (!window)
                continue;
            // A top-level object can be a widget or a bare QWindow, and each has its own test for
            // being shown. An object of neither kind stays in the list.
            const QObject *object = window->object();
            if (object && object->isWidgetType() && !static_cast<const QWidget *>(object)->isVisible())
                continue;
            if (const QWindow *handle = qobject_cast<const QWindow *>(object); handle && !handle->isVisible())
                continue;
            shown.append(window);
        }
        return shown;
    }
};

// The factory Qt calls for an object it has no interface for yet; Qt takes ownership of what is
// returned. Null leaves the object to the other factories.
QAccessibleInterface *programInterface(const QString &, QObject *object)
{
    if (object && object == QCoreApplication::instance())
        return new ApplicationAccessible;
    if (!object || !object->isWidgetType())
        return nullptr;
    return new WidgetAccessible(static_cast<QWidget *>(object));
}

} // namespace

// Each entry must name the window itself or a control in it. A null field leaves alone what the
// widget already had, so a table need only fill in what differs from the caption.
void speak(QWidget *window, std::span<const Spoken> table)
{
    for (const Spoken &s : table) {
        QWidget *w = window->objectName() == QLatin1String(s.control) ? window : control(window, s.control);
        if (s.name)
            w->setAccessibleName(QString::fromUtf8(s.name));
        if (s.description)
            w->setAccessibleDescription(QString::fromUtf8(s.description));
        if (s.key)
            w->setProperty(KeyProperty, QString::fromLatin1(s.key));
    }
}

// May be called more than once: the factory is taken out before it is put in, and an application
// interface that is already the program's own is kept.
void installAccessibility()
{
    // The factory asked last is asked first: after Qt's own, it answers for
    // every widget.
    QAccessible::removeFactory(programInterface);
    QAccessible::installFactory(programInterface);
    // The application may have been asked about before (by the bridge, as Qt
    // starts): its interface is made again, by the program's factory.
    if (QCoreApplication::instance()) {
        // The query makes the interface if there was none, and then it is already the right kind.
        // Only an older one is deleted; the next question makes its successor.
        QAccessibleInterface *application = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
        if (application && !dynamic_cast<ApplicationAccessible *>(application))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(application));
    }
}

// Put `whole` in `parts` as well if its place has to cover them all: placeOf() joins the
// rectangles only for a widget that is read through itself.
void readAsOne(QWidget *whole, const QList<QWidget *> &parts)
{
    for (QWidget *part : parts)
        part->setProperty(ReadAsProperty, QVariant::fromValue<QObject *>(whole));
}

// Sets the caret back to the start, so that it cannot lie past the end of a shorter new text. No
// event is sent.
void readAsText(QWidget *control, const QString &text)
{
    control->setProperty(TextProperty, text);
    control->setProperty(CaretProperty, 0);
}

int caretOf(const QWidget *control)
{
    // An unset property reads as 0, so a control without drawn text has its caret at the start.
    return control->property(CaretProperty).toInt();
}

void moveCaret(QWidget *control, int position)
{
    const int length = int(control->property(TextProperty).toString().size());
    // The caret may stand after the last character: in a text of 12 characters, 20 becomes 12 and
    // -1 becomes 0.
    position = std::clamp(position, 0, length);
    // Without a real move no event is sent, or the reader would speak the same place again.
    if (position == caretOf(control))
        return;
    // Stored before the event goes out, because a screen reader may ask for the position in answer
    // to it.
    control->setProperty(CaretProperty, position);
    QAccessibleTextCursorEvent moved(control, position);
    QAccessible::updateAccessibility(&moved);
}

void announce(QWidget *window, const QString &text)
{
    // A spot without size that stays shown: each message is one event, the
    // notification appearing, and a screen reader speaks it wherever the
    // keyboard is.
    auto *notice = window->findChild<QWidget *>(QLatin1String(NoticeName), Qt::FindDirectChildrenOnly);
    // One notice for each window, made at the first message and used again for the later ones.
    if (!notice) {
        notice = new QWidget(window);
        notice->setObjectName(QLatin1String(NoticeName));
        // This name also keeps the notice in the tree: holdsOnly() takes a plain QWidget without a
        // name for a mere holder and collectControls() would pass over it.
        notice->setAccessibleName(QStringLiteral("melding"));
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setGeometry(0, 0, 0, 0);
        // A child made after its window was shown stays hidden until told otherwise, and hidden
        // widgets are left out of the tree.
        notice->show();
    }
    // The text has to be in place before the event, since the reader then asks for the name. In a
    // hidden window the text is kept but nothing is announced.
    notice->setProperty(NoticeProperty, text);
    if (!window->isVisible())
        return;
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// The key as it is spoken in Dutch: Ctrl with the left arrow gives "Ctrl+pijl naar links", the
// access key of "&akkoord" gives "Alt+A". The steps of a longer sequence are joined by commas; an
// empty sequence gives an empty text.
QString dutchKeyName(const QKeySequence &key)
{
    QStringList names;
    for (int i = 0; i < key.count(); ++i) {
        const QKeyCombination combination = key[i];
        QString name;
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        if (modifiers & Qt::ControlModifier)
            name += QStringLiteral("Ctrl+");
        if (modifiers & Qt::AltModifier)
            name += QStringLiteral("Alt+");
        if (modifiers & Qt::ShiftModifier)
            name += QStringLiteral("Shift+");
        switch (combination.key()) {
        case Qt::Key_Left:
            name += QStringLiteral("pijl naar links");
            break;
        case Qt::Key_Right:
            name += QStringLiteral("pijl naar rechts");
            break;
        case Qt::Key_Up:
            name += QStringLiteral("pijl omhoog");
            break;
        case Qt::Key_Down:
            name += QStringLiteral("pijl omlaag");
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            name += QStringLiteral("Enter");
            break;
        case Qt::Key_Space:
            name += QStringLiteral("spatie");
            break;
        case Qt::Key_Escape:
            name += QStringLiteral("Escape");
            break;
        case Qt::Key_Tab:
            name += QStringLiteral("Tab");
            break;
        default:
            // Only the bare key is turned into text, as its modifiers are already in the name.
            name += QKeySequence(combination.key()).toString(QKeySequence::PortableText);
            break;
        }
        names << name;
    }
    return names.join(QStringLiteral(", "));
}

QRect screenPixels(const QWidget *widget, const QRect &scaled)
{
    // Qt draws every scaled pixel as `factor` pixels of the screen, counted
    // from the screen's corner, which both count alike.
    const qreal factor = widget->devicePixelRatioF();
    const QPoint corner = widget->screen() ? widget->screen()->geometry().topLeft() : QPoint();
    // With a factor of 1.5 on a screen whose corner is (1920, 0), the scaled point (2020, 100)
    // lies (100, 100) from the corner, becomes (150, 150) and ends at (2070, 150); a size of 200 x
    // 50 becomes 300 x 75.
    const QPointF from = QPointF(scaled.topLeft() - corner) * factor + QPointF(corner);
    return QRect(QPoint(int(std::lround(from.x())), int(std::lround(from.y()))),
                 QSize(int(std::lround(scaled.width() * factor)), int(std::lround(scaled.height() * factor))));
}

QPoint scaledPoint(const QWidget *widget, const QPoint &screen)
{
    const qreal factor = widget->devicePixelRatioF();
    const QPoint corner = widget->screen() ? widget->screen()->geometry().topLeft() : QPoint();
    const QPointF from = QPointF(screen - corner) / factor + QPointF(corner);
    // Rounded down, not to the nearest: at factor 2 the screen pixels 10 and 11 both belong to
    // scaled pixel 5, while rounding would put 11 in pixel 6.
    return QPoint(int(std::floor(from.x())), int(std::floor(from.y())));
}

} // namespace ui
