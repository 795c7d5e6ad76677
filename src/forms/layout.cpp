#include "layout.h"

#include "desktop/helperof.h"
#include "desktop/keeponscreen.h"
#include "focusmark.h"
#include "twipsgeometry.h"
#include "widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui {

namespace {

// The box that holds a form's controls, kept in the middle of its window. It
// has no name of its own: it is no control of the screen.
class Stage final : public QWidget
{
public:
    Stage(QWidget *window, QSize size) : QWidget(window)
    {
        resize(size);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            const QSize room = parentWidget()->size() - size();
            move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
        }
        return false;
    }
};

// The window's frame on the screen: as the window manager gives it, or where
// it gives none, as Qt knows it (Qt's own reckoning differs by some pixels
// under some managers).
QRect frameOf(const QWidget *window)
{
    if (const std::optional<QMargins> frame = frameOnServer(window))
        return window->geometry().marginsAdded(*frame);
    return window->frameGeometry();
}

// Moves a window's frame to the middle of an area.
void moveFrameTo(QWidget *window, const QRect &area)
{
    const QRect frame = frameOf(window);
    QRect placed(QPoint(), frame.size());
    placed.moveCenter(area.center());
    // The inner corner is asked for: move() would place the corner of the
    // frame as Qt reckons it, some pixels off under some managers (xfwm4).
    const QPoint inner = placed.topLeft() + (window->geometry().topLeft() - frame.topLeft());
    if (window->isVisible())
        window->setGeometry(QRect(inner, window->size()));
    else
        window->move(inner - (window->geometry().topLeft() - window->frameGeometry().topLeft()));
}

// A window's frame is known only once the window manager has put one round
// it, and a manager may place the window before it has taken up the window's
// size or its frame (kwin does either, from one showing to the next, and puts
// the corner of a window without a frame at the middle). A frame that comes
// round a window that stays where it was tells Qt nothing, so for a moment
// after the window is shown its place is also looked at every 50 ms: each
// time its frame is off the middle of the area it is placed again. The area is
// asked for anew each time, as the window it belongs to may move meanwhile.
// After that the window is the player's (or the manager's) to move.
class CentreWhenFramed final : public QObject
{
public:
    CentreWhenFramed(QWidget *window, std::function<QRect()> area)
        : QObject(window),
          m_window(window),
          m_area(std::move(area))
    {
        window->installEventFilter(this);
        m_look.setInterval(50);
        connect(&m_look, &QTimer::timeout, this, [this] { placeAgain(); });
        m_end.setSingleShot(true);
        m_end.setInterval(Settling);
        connect(&m_end, &QTimer::timeout, this, [this] {
            m_window->removeEventFilter(this);
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show && !m_look.isActive() && m_moves == 0) {
            m_look.start();
            m_end.start();
        }
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            placeAgain();
        return false;
    }

private:
    // How long after it is shown, or after its frame is first known, and how
    // often at most, the window is put back.
    static constexpr int Settling = 3000;
    static constexpr int MaxMoves = 12;

    void placeAgain()
    {
        if (!m_window->isVisible() || m_moves >= MaxMoves)
            return;
        // A frame that comes late (a manager under load) gets the full time from then on.
        if (!m_framed && frameOf(m_window) != m_window->geometry()) {
            m_framed = true;
            m_end.start();
        }
        // Where the X server has it: Qt may not have been told of the manager's last move (xfwm4).
        QRect frame = frameOf(m_window);
        if (const std::optional<QPoint> place = placeOnServer(m_window))
            frame.translate(*place - m_window->geometry().topLeft());
        const QRect area = m_area();
        if (area.isEmpty())
            return;
        const QPoint off = frame.center() - area.center();
        if (std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
            return;
        ++m_moves;
        moveFrameTo(m_window, area);
    }

    QWidget *m_window;
    std::function<QRect()> m_area;
    QTimer m_look;
    QTimer m_end;
    bool m_framed = false;
    int m_moves = 0;
};

// A window shown for the player asks for the keyboard; a manager may drop
// that request when another window of the program closes in the same moment
// (xfwm4, as the main screen makes way for the top-10, now and then leaves the
// keyboard with no window at all, and a child without a mouse is stuck). For
// a moment after the window is shown it asks once more whenever no window of
// the program has the keyboard. It never takes the keyboard from another
// window of the program.
class KeyboardClaim final : public QObject
{
public:
    explicit KeyboardClaim(QWidget *window) : QObject(window), m_window(window)
    {
        m_look.setInterval(400);
        connect(&m_look, &QTimer::timeout, this, [this] { look(); });
        m_look.start();
    }

private:
    static constexpr int Tries = 6;

    void look()
    {
        if (!m_window->isVisible() || m_window->isMinimized() || m_window->isActiveWindow() ||
            QGuiApplication::focusWindow() || ++m_tries > Tries) {
            deleteLater();
            return;
        }
        m_window->activateWindow();
    }

    QWidget *m_window;
    QTimer m_look;
    int m_tries = 0;
};

QWidget *stageOf(const QWidget *window)
{
    return helperOf<Stage>(window);
}

QWidget *parentFor(QWidget *window, const Control &c)
{
    if (c.parent)
        return control(window, c.parent);
    QWidget *stage = stageOf(window);
    return stage ? stage : window;
}

void setColours(QWidget *w, const Control &c, QPalette::ColorRole foreRole, QPalette::ColorRole backRole)
{
    QPalette palette = w->palette();
    if (c.fore) {
        palette.setColor(foreRole, colour(*c.fore));
        palette.setColor(QPalette::WindowText, colour(*c.fore));
    }
    if (c.back) {
        palette.setColor(backRole, colour(*c.back));
        if (backRole != QPalette::Window)
            palette.setColor(QPalette::Window, colour(*c.back));
    }
    w->setPalette(palette);
}

Qt::Alignment alignmentFor(unsigned flags)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (flags & AlignRight)
        horizontal = Qt::AlignRight;
    else if (flags & AlignCenter)
        horizontal = Qt::AlignHCenter;
    return horizontal | Qt::AlignTop;
}

// An option button or a check box, filled with its back colour, the panel's
// (Qt would fill a button with its Button colour).
template <class Toggle>
Toggle *createToggle(QWidget *parent, const QString &caption, const Control &c)
{
    auto *toggle = new Toggle(caption, parent);
    toggle->setBackgroundRole(QPalette::Window);
    toggle->setAutoFillBackground(c.back.has_value());
    setColours(toggle, c, QPalette::ButtonText, QPalette::Window);
    toggle->setChecked(c.flags & Checked);
    return toggle;
}

Label *createLabel(QWidget *parent, const QString &caption, const Control &c)
{
    auto *label = new Label(parent);
    label->setAlignment(alignmentFor(c.flags));
    label->setWordWrap(c.flags & WordWrap);
    label->setAutoFillBackground(c.flags & Opaque);
    setColours(label, c, QPalette::WindowText, QPalette::Window);
    label->setText(caption);
    return label;
}

Button *createButton(QWidget *parent, const QString &caption, const Control &c)
{
    auto *button = new Button(caption, parent);
    setColours(button, c, QPalette::ButtonText, QPalette::Button);
    button->setDefault(c.flags & DefaultButton);
    button->setAutoDefault(false);
    return button;
}

Picture *createPicture(QWidget *parent, const Control &c)
{
    auto *picture = new Picture(parent);
    picture->setStretch(c.flags & Stretch);
    picture->setPressable(c.flags & Pressable);
    if (c.flags & Border)
        picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (c.picture)
        picture->setPictureFile(QString::fromUtf8(c.picture));
    return picture;
}

Frame *createFrame(QWidget *parent, const QString &caption, const Control &c)
{
    auto *frame = new Frame(caption, parent);
    frame->setAutoFillBackground(c.back.has_value());
    setColours(frame, c, QPalette::Text, QPalette::Window);
    return frame;
}

QListWidget *createList(QWidget *parent, const Control &c)
{
    auto *list = new QListWidget(parent);
    setColours(list, c, QPalette::Text, QPalette::Base);
    return list;
}

QWidget *createContainer(QWidget *parent, const Control &c)
{
    auto *box = new QWidget(parent);
    if (c.back) {
        box->setAutoFillBackground(true);
        setColours(box, c, QPalette::WindowText, QPalette::Window);
    }
    return box;
}

QPlainTextEdit *createTextBox(QWidget *parent, const QString &caption, const Control &c)
{
    auto *text = new QPlainTextEdit(parent);
    text->setReadOnly(c.flags & ReadOnly);
    text->setPlainText(caption);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setColours(text, c, QPalette::Text, QPalette::Base);
    return text;
}

QWidget *create(QWidget *parent, const Control &c)
{
    const QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
    case Kind::Label:
        return createLabel(parent, caption, c);
    case Kind::Button:
        return createButton(parent, caption, c);
    case Kind::Image:
        return createPicture(parent, c);
    case Kind::Option:
        return createToggle<Option>(parent, caption, c);
    case Kind::Check:
        return createToggle<Check>(parent, caption, c);
    case Kind::Frame:
        return createFrame(parent, caption, c);
    case Kind::Shape:
        return new Shape(parent, colour(c.back.value_or(0x00FFFFFFu)), colour(c.fore.value_or(SystemWindowText)));
    case Kind::Line:
        return new Line(parent, colour(c.fore.value_or(0)));
    case Kind::List:
        return createList(parent, c);
    case Kind::Container:
        return createContainer(parent, c);
    case Kind::TextBox:
        return createTextBox(parent, caption, c);
    }
    return nullptr;
}

// A line's box holds its two end points; the widget is the line's own strip.
QRectF lineBox(const Control &c)
{
    const double x1 = c.at.left, y1 = c.at.top, x2 = c.at.width, y2 = c.at.height;
    const double thickness = twips(c.lineWidth);
    if (y1 == y2)
        return QRectF(std::min(x1, x2), y1 - thickness / 2, std::abs(x2 - x1), thickness);
    return QRectF(x1 - thickness / 2, std::min(y1, y2), thickness, std::abs(y2 - y1));
}

} // namespace

void applyForm(QWidget *window, const Form &form)
{
    installFocusMark();
    window->setObjectName(QString::fromLatin1(form.name));
    window->setWindowTitle(QString::fromUtf8(form.caption));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour(form.back));
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    Qt::WindowFlags flags = (form.flags & ToolWindow) ? Qt::Tool : Qt::Window;
    if (form.flags & (NoControlBox | ToolWindow))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Through Wayland such a window goes without a frame: Qt draws its own
    // frame where the compositor draws none, with minimise and maximise
    // buttons whatever the window asks for, and a compositor's frame may
    // carry a minimise button too; and nothing tells the program that a
    // window was minimised, so nothing could bring it back.
    if ((form.flags & (NoControlBox | ToolWindow)) && onWayland())
        flags |= Qt::FramelessWindowHint;
    window->setWindowFlags(flags);
    // A window without title-bar buttons stays as it was shown, whatever
    // buttons the window manager draws on it.
    if (form.flags & (NoControlBox | ToolWindow)) {
        askPlainTitleBar(window, !(form.flags & FixedSize), form.flags & Maximised);
        keepOnScreen(window, form.flags & Maximised);
    }

    if (form.stageWidth > 0 && !stageOf(window))
        new Stage(window, QSize(pixels(form.stageWidth), pixels(form.stageHeight)));

    const QSize client(pixels(form.clientWidth), pixels(form.clientHeight));
    if (form.flags & FixedSize)
        window->setFixedSize(client);
    else
        window->resize(client);
}

QRect insideInDevicePixels(const QRect &area, qreal ratio)
{
    // The area in the program's pixels is the screen's divided by the ratio and
    // rounded, so the screen holds at least (size - 0.5) * ratio device pixels;
    // a size that scales back to no more than that fits whatever was rounded.
    const auto fit = [ratio](int size) {
        const int screen = int(std::ceil((size - 0.5) * ratio));
        int inside = size;
        while (inside > 0 && qRound(inside * ratio) > screen)
            --inside;
        return inside;
    };
    return QRect(area.topLeft(), QSize(fit(area.width()), fit(area.height())));
}

void showForm(QWidget *window, const Form &form)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (form.flags & Maximised) {
        // Without a window manager nothing maximises the window, so it is also
        // given the whole screen by hand. A window that already exists on the
        // server is given it only then: the request would go to the manager,
        // which maximises the window instead and need not answer the request
        // (kwin through XWayland does not), and Qt would keep the size asked
        // for, not the one the window has, and draw the stage off the middle.
        // Under a manager the size asked for stays inside the screen in device
        // pixels, as Qt rounds it (683 rows at 1.5 would ask for 1025 of 1024).
        if (screen && !windowManagerRunning())
            window->setGeometry(screen->availableGeometry());
        else if (screen && !window->testAttribute(Qt::WA_WState_Created))
            window->setGeometry(insideInDevicePixels(screen->availableGeometry(), screen->devicePixelRatio()));
        window->showMaximized();
    } else {
        if ((form.flags & Centred) && screen)
            centreOn(window, screen->availableGeometry());
        window->show();
    }
    // Only once Qt has shown the window: made any earlier, the native window
    // was mapped otherwise, and xfwm4 twice left the main screen at the size
    // asked for instead of maximising it.
    fillUnpaintedWith(window, colour(form.back));
    // The window the player has just called up takes the keyboard, so its
    // default button answers Enter at once.
    window->raise();
    window->activateWindow();
    if (!helperOf<KeyboardClaim>(window))
        new KeyboardClaim(window);
}

void build(QWidget *window, std::span<const Control> table)
{
    for (const Control &c : table) {
        QWidget *parent = parentFor(window, c);
        QWidget *w = create(parent, c);
        w->setObjectName(QString::fromLatin1(c.name));
        if (c.font.isSet())
            w->setFont(font(c.font));
        if (c.tip)
            w->setToolTip(QString::fromUtf8(c.tip));
        setTwipsGeometry(w, c.kind == Kind::Line ? lineBox(c) : QRectF(c.at.left, c.at.top, c.at.width, c.at.height));
        if (auto *label = qobject_cast<Label *>(w); label && (c.flags & AutoSize))
            label->setAutoSize(true);
        if (c.flags & Disabled)
            w->setEnabled(false);
        if (c.flags & Hidden)
            w->hide();
    }
}

void centreOn(QWidget *window, const QRect &area)
{
    centreOn(window, [area] { return area; });
}

void centreOn(QWidget *window, std::function<QRect()> area)
{
    if (const QRect now = area(); !now.isEmpty())
        moveFrameTo(window, now);
    new CentreWhenFramed(window, std::move(area));
}

QRect stageOnScreen(const QWidget *window)
{
    const QWidget *stage = stageOf(window);
    const QWidget *area = stage ? stage : window;
    QRect onScreen(area->mapToGlobal(QPoint()), area->size());
    // Where the X server has the window, when Qt was not told of its last move.
    const QWidget *top = window->window();
    if (const std::optional<QPoint> place = placeOnServer(top))
        onScreen.translate(*place - top->mapToGlobal(QPoint()));
    return onScreen;
}

QPoint stageCorner(const QWidget *window)
{
    const QWidget *stage = stageOf(window);
    return window->frameGeometry().topLeft() + (stage ? stage->pos() : QPoint());
}

QWidget *control(const QWidget *window, const char *name)
{
    QWidget *found = window->findChild<QWidget *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

} // namespace ui
