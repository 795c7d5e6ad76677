#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

namespace exercise {
class Player;
}

namespace ui {
class Label;
class Picture;
struct Services;
} // namespace ui

// The farewell screen: thanks the player and ends the program 3.5 seconds
// after it is created.
class frmEinde : public QWidget
{
    Q_OBJECT

public:
    frmEinde(ui::Services &services, const exercise::Player &player, QWidget *parent = nullptr);

    void Form_Load();
    void Timer1_Timer();
    // Shows the new screen and has a screen reader say its words.
    static void open(frmEinde *screen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ui::Picture *imgEinde = nullptr;
    ui::Label *lblNaam = nullptr;
    ui::Label *Label1 = nullptr;
    QTimer *Timer1 = nullptr;

    ui::Services &m_services;
    const exercise::Player &m_player;
    QPixmap m_background;
    QPixmap m_shown; // m_background at the device size it was last drawn
};
