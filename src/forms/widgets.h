#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class QKeyEvent;
class QPainter;

namespace ui {

// A label that reports a left click on itself; the click does not reach the
// window behind it.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    // A label pressable by keys as a push button: Tab reaches it (the
    // keyboard comes by Tab only), Enter presses it at once and Space when it
    // is let go, once however long either is held; pressByKey() acts.
    void setKeyPressable(bool on);
    bool keyPressable() const { return m_keyPressable; }
    virtual void pressByKey() { emit clicked(); }

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_keyPressable = false;
    bool m_spaceDown = false;
};

// A transparent label that can size itself to its caption.
class Label : public ClickableLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    void setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }

    // Sets the caption; an auto-sized label takes the width of its text in its
    // font (an empty caption has width 0) and the height of one line.
    void setCaption(const QString &caption);
    QString caption() const { return text(); }

    // A link (a mail or web address): Tab reaches it, Enter and Space press
    // it as a click does, once however long they are held. The caption stays
    // where the layout put it; a small margin round it is added to the box.
    void setLink(bool on);
    bool isLink() const { return m_link; }
    // What a click does.
    void click() { emit clicked(); }

    // The caption of a word-wrapped label as it is drawn, a line each.
    QStringList lines() const;

signals:
    void captionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_autoSize = false;
    bool m_link = false;
};

// An image control: shows a picture, stretched to its box or at its own size,
// and reports clicks while it is enabled. The picture is drawn from its own
// pixels at the screen's resolution, scaled smoothly, greyed while disabled.
// A pressable image is a button too: Tab reaches it, Enter and Space press
// it, and the focus mark (ui/focusmark.h) goes round it while it has the keyboard.
class Picture : public ClickableLabel
{
    Q_OBJECT

public:
    explicit Picture(QWidget *parent = nullptr);

    void setPressable(bool on);
    bool isPressable() const { return keyPressable(); }
    // What a click does, while the image is enabled.
    void click();

    void setStretch(bool on);
    void setPicture(const QPixmap &picture);
    // Shows the picture in the file, read when it is first drawn or asked for;
    // on a screen of more than one device pixel a pixel its double-size
    // variant is read instead, where there is one.
    void setPictureFile(const QString &path);
    QPixmap picture() const;
    bool hasPicture() const { return !picture().isNull(); }

protected:
    void pressByKey() override { click(); }
    void paintEvent(QPaintEvent *event) override;

private:
    mutable QString m_file; // still to be read
    mutable QPixmap m_picture;
    QPixmap m_shown; // m_picture at the device size it was last drawn
};

// A push button whose caption wraps onto more lines when it is wider than
// the button, with the access key of its "&" underlined. Enter presses it
// while it has the keyboard, as Space does, once however long it is held.
class Button : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// An option button and a check box that leave the style's focus mark out:
// the program's own goes round them.
class Option : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class Check : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A frame drawn in its back colour throughout, with an etched border whose
// top line runs through its caption (the style's own group box tints its inside).
class Frame : public QGroupBox
{
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A filled rectangle with a thin border; it takes no clicks.
class Shape : public QWidget
{
public:
    Shape(QWidget *parent, const QColor &fill, const QColor &border);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
};

// A straight horizontal or vertical line of a given width; it takes no clicks.
class Line : public QWidget
{
public:
    Line(QWidget *parent, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace ui
