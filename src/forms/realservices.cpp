#include "realservices.h"

#include "desktop/keeponscreen.h"
#include "layout.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {

namespace {

// Texts come with CR LF line breaks; the box shows a plain line feed.
QString displayText(const QString &text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// At a fractional scale Qt places a window's corners on whole device pixels,
// so a box can come out a pixel smaller than its layout asks, and its text
// would lose the foot of its last line: once the box has wrapped its text and
// sized itself, it gets two pixels more height. (A minimum size on the text
// would keep a long text from wrapping, and cut it off at the box's edge.)
class Box final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const qreal ratio = devicePixelRatioF();
        if (ratio != std::floor(ratio))
            setFixedHeight(height() + 2);
    }
};

// A box stands in the middle of its parent's stage, where the player looks.
void placeOverStage(QMessageBox &box, const QWidget *parent)
{
    if (!parent)
        return;
    box.adjustSize();
    centreOn(&box,
             [owner = QPointer<const QWidget>(parent->window())] { return owner ? stageOnScreen(owner) : QRect(); });
}

// A box with its title inside: without a frame, the title its first line.
void withTitleInside(QMessageBox &box, const QString &title, const QString &text)
{
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    box.setText(title);
    box.setInformativeText(displayText(text));
}

// A box wraps its first text only where it is wider than half the screen (at
// most 500 pixels), but its second text (the question under the title,
// through Wayland) in whatever room the title and the buttons leave: "Wil je
// de 10 hoogste scores zien ?" broke before "scores" or before its "?", as
// the fonts fell. A second text whose longest line fits in that width is not
// wrapped either, so the box grows to hold each line whole. (A minimum width
// on the wrapped text instead left a see-through column of one device pixel
// at its right edge through Wayland at fractional factors.)
void keepShortLinesWhole(QMessageBox &box)
{
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int limit = std::min(screen ? screen->availableGeometry().width() / 2 : 500, 500);
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (!label->wordWrap() || label->text().isEmpty())
            continue;
        const QFontMetricsF metrics(label->font());
        qreal longest = 0;
        for (const QString &line : label->text().split(QLatin1Char('\n')))
            longest = std::max(longest, metrics.horizontalAdvance(line));
        const QMargins margins = label->contentsMargins();
        const int width =
            int(std::ceil(longest)) + 1 + margins.left() + margins.right() + 2 * std::max(0, label->indent());
        if (width <= limit)
            label->setWordWrap(false);
    }
}

// The keyboard goes back to the window the box was about; some managers give
// it to the topmost window instead, such as a help window.
void giveBackKeyboard(const QWidget *parent)
{
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
}

} // namespace

// Through Wayland a box cannot be kept from being minimised, and nothing
// tells the program that it was: a box without a frame cannot be, and it
// shows its title as its first line instead.
QtMessageBoxes::QtMessageBoxes() : titleInside(onWayland()) {}

void QtMessageBoxes::information(QWidget *parent, const QString &title, const QString &text)
{
    Box box(QMessageBox::Information, title, displayText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    if (titleInside)
        withTitleInside(box, title, text);
    keepShortLinesWhole(box);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    placeOverStage(box, parent);
    keepOnScreen(&box, false);
    box.exec();
    giveBackKeyboard(parent);
}

bool QtMessageBoxes::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    Box box(QMessageBox::Information, title, displayText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    if (titleInside)
        withTitleInside(box, title, text);
    keepShortLinesWhole(box);
    // J and N answer, with or without Alt; Enter presses "Ja", Escape "Nee".
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    placeOverStage(box, parent);
    keepOnScreen(&box, false);
    box.exec();
    giveBackKeyboard(parent);
    return box.clickedButton() == yes;
}

bool DesktopLinks::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace ui
