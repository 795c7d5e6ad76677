#include "widgets.h"

#include "pictures.h"
#include "twipsgeometry.h"
#include "units.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <qdrawutil.h>

#include <memory>

namespace ui {

namespace {

// Where a frame's caption starts, in pixels from its left edge.
constexpr int CaptionIndent = 6;

// The room round a link's caption, in pixels: a larger target for a click.
constexpr int LinkMargin = 4;

// Enter, the keypad's Enter and Space, without a modifier: the keys that press
// the button that has the keyboard.
bool isPressKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space);
}

// Lays out a word-wrapped caption in `width` pixels, its lines a font's line
// spacing apart from the top. The breaks come from the font's own design
// widths, which do not change with the scale factor or the desktop's hinting
// (Qt hints widths to whole pixels at factor 1 on some desktops and never at
// other factors), and the lines lie exactly one line spacing apart: Qt's own
// drawing starts each line on the next whole pixel, which makes four lines of
// 15.75-point Arial 98.5 pixels high, more than the 97 the farewell was laid
// out for, and cuts the foot off the last line.
std::unique_ptr<QTextLayout> wrappedLayout(const QString &caption, const QFont &font, Qt::Alignment alignment,
                                           qreal width)
{
    QString text = caption;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // The game's texts put a space before "?", "!" and ":"; that space is
    // drawn as one that does not break, so no mark stands alone on a line.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const bool markEnds = i + 2 == text.size() || text.at(i + 2).isSpace();
        if (text.at(i) == QLatin1Char(' ') && QStringView(u"?!:").contains(text.at(i + 1)) && markEnds)
            text[i] = QChar::Nbsp;
    }
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    const qreal spacing = QFontMetricsF(font).lineSpacing();
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, row * spacing));
    }
    layout->endLayout();
    return layout;
}

bool isEnterKey(const QKeyEvent *event)
{
    return isPressKey(event) && event->key() != Qt::Key_Space;
}

// Draws an option button or a check box without the style's focus mark: the
// program's own (ui/focusmark.h) goes round the control.
void paintToggle(QAbstractButton *toggle, QStyleOptionButton &option, QStyle::ControlElement element)
{
    QStylePainter painter(toggle);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(element, option);
}

} // namespace

void ClickableLabel::setKeyPressable(bool on)
{
    m_keyPressable = on;
    m_spaceDown = false;
    // The keyboard comes by Tab only: a click leaves it where it was, so
    // Enter and Space still press what they pressed before.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

bool ClickableLabel::event(QEvent *event)
{
    // Enter and Space are the window's keys elsewhere; on a pressable label
    // that has the keyboard they press the label.
    if (event->type() == QEvent::ShortcutOverride && m_keyPressable && isPressKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::FocusOut)
        m_spaceDown = false;
    return QLabel::event(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (!m_keyPressable || !isPressKey(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    // As a push button: Enter presses at once, Space when it is let go; a
    // held key presses once.
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Space)
        m_spaceDown = true;
    else
        pressByKey();
}

void ClickableLabel::keyReleaseEvent(QKeyEvent *event)
{
    if (m_keyPressable && event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceDown) {
        m_spaceDown = false;
        event->accept();
        pressByKey();
        return;
    }
    QLabel::keyReleaseEvent(event);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

Label::Label(QWidget *parent) : ClickableLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        setCaption(text());
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
    if (m_autoSize) {
        const QFontMetrics metrics(font());
        const QMargins margins = contentsMargins();
        QRectF box = twipsGeometry(this);
        box.setWidth(
            twips(caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption) + margins.left() + margins.right()));
        box.setHeight(twips(metrics.height() + margins.top() + margins.bottom()));
        setTwipsGeometry(this, box);
    }
    emit captionChanged();
}

void Label::setLink(bool on)
{
    if (on == m_link)
        return;
    m_link = on;
    setKeyPressable(on);
    const int margin = on ? LinkMargin : -LinkMargin;
    setTwipsGeometry(this, twipsGeometry(this).adjusted(-twips(margin), -twips(margin), twips(margin), twips(margin)));
    setContentsMargins(on ? QMargins(LinkMargin, LinkMargin, LinkMargin, LinkMargin) : QMargins());
    if (m_autoSize)
        setCaption(text());
}

QStringList Label::lines() const
{
    if (!wordWrap())
        return text().split(QLatin1Char('\n'));
    const auto layout = wrappedLayout(text(), font(), alignment(), contentsRect().width());
    QStringList lines;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append(text().mid(line.textStart(), line.textLength()));
    }
    return lines;
}

void Label::paintEvent(QPaintEvent *event)
{
    if (!wordWrap()) {
        ClickableLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    wrappedLayout(text(), font(), alignment(), box.width())->draw(&painter, box.topLeft());
}

Picture::Picture(QWidget *parent) : ClickableLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Picture::setPressable(bool on)
{
    setKeyPressable(on);
}

void Picture::click()
{
    if (isEnabled())
        emit clicked();
}

void Picture::setStretch(bool on)
{
    setScaledContents(on);
}

void Picture::setPicture(const QPixmap &picture)
{
    m_file.clear();
    m_picture = picture;
    m_shown = QPixmap();
    update();
}

void Picture::setPictureFile(const QString &path)
{
    m_file = path;
    m_picture = QPixmap();
    m_shown = QPixmap();
    update();
}

QPixmap Picture::picture() const
{
    if (!m_file.isEmpty()) {
        m_picture = loadPicture(m_file, devicePixelRatioF());
        m_file.clear();
    }
    return m_picture;
}

void Picture::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QPixmap source = picture();
    if (source.isNull())
        return;
    const QRect inside = contentsRect();
    const QRect box = hasScaledContents() ? inside : QRect(inside.topLeft(), source.deviceIndependentSize().toSize());
    const qreal ratio = devicePixelRatioF();
    const QSize device = box.size() * ratio;
    if (m_shown.size() != device || !qFuzzyCompare(m_shown.devicePixelRatio(), ratio)) {
        if (source.size() == device) {
            m_shown = source;
        } else {
            m_shown =
                QPixmap::fromImage(source.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        m_shown.setDevicePixelRatio(ratio);
    }
    QPixmap shown = m_shown;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    QPainter painter(this);
    painter.drawPixmap(box.topLeft(), shown);
}

bool Button::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isEnterKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

void Button::keyPressEvent(QKeyEvent *event)
{
    if (!isEnterKey(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        click();
}

void Button::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect box = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(box, flags, caption);
}

void Option::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintToggle(this, option, QStyle::CE_RadioButton);
}

void Check::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintToggle(this, option, QStyle::CE_CheckBox);
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1);
    if (title().isEmpty())
        return;
    const QRect caption(CaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

Shape::Shape(QWidget *parent, const QColor &fill, const QColor &border)
    : QWidget(parent),
      m_fill(fill),
      m_border(border)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    painter.setPen(m_border);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Line::Line(QWidget *parent, const QColor &colour) : QWidget(parent), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

} // namespace ui
