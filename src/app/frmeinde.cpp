#include "frmeinde.h"

#include "accessibility/accessible.h"
#include "desktop/keeponscreen.h"
#include "exercise/game.h"
#include "forms/layout.h"
#include "forms/pictures.h"
#include "forms/services.h"
#include "forms/widgets.h"

#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace {

const ui::Form Form{
    .name = "frmEinde",
    .caption = "  QUELP",
    .clientWidth = 15630,
    .clientHeight = 10905,
    .back = 0x00E0E0E0,
    .flags = ui::Maximised | ui::NoControlBox,
    // The desktop the screen was laid out on.
    .stageWidth = ui::DesktopWidth,
    .stageHeight = ui::DesktopHeight,
};

constexpr ui::FontChoice Thanks = ui::arial(20.25, ui::Bold);

// clang-format off
const ui::Control Layout[] = {
    {.name = "imgEinde", .kind = ui::Kind::Image, .at = {3000, 240, 6375, 5475}, .flags = ui::Stretch},
    {.name = "Label2", .kind = ui::Kind::Label, .caption = "Bedankt,", .at = {3960, 5760, 1815, 495},
     .font = Thanks, .fore = 0x00C00000},
    {.name = "lblNaam", .kind = ui::Kind::Label, .caption = "vriendje", .at = {5880, 5760, 1590, 480},
     .font = Thanks, .fore = 0x000000C0, .flags = ui::AlignCenter | ui::AutoSize},
    {.name = "Label1", .kind = ui::Kind::Label,
     .caption = "Vond je het de moeite waard ?                  Fijn zo !                "
                "Bedankt voor je moeite en ...          tot een volgende keer !",
     .at = {3960, 6360, 4815, 1455}, .font = ui::arial(15.75, ui::Bold), .fore = 0x00C00000,
     .flags = ui::WordWrap},
};
// clang-format on

const ui::Spoken Spoken[] = {
    {"frmEinde", "Quelp"},
    {"imgEinde", "vier kinderen die zwaaien onder een regenboog"},
    {"Label2", "Bedankt,"},
    {"Label1", "Vond je het de moeite waard ? Fijn zo ! Bedankt voor je moeite en ... tot een volgende keer !"},
};

} // namespace

frmEinde::frmEinde(ui::Services &services, const exercise::Player &player, QWidget *parent)
    : QWidget(parent),
      m_services(services),
      m_player(player),
      m_background(QStringLiteral(":/verloop.png"))
{
    ui::applyForm(this, Form);
    ui::build(this, Layout);
    ui::speak(this, Spoken);
    imgEinde = ui::control<ui::Picture>(this, "imgEinde");
    lblNaam = ui::control<ui::Label>(this, "lblNaam");
    Label1 = ui::control<ui::Label>(this, "Label1");

    // The end comes 3500 ms after the screen is created, whatever happens.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    Timer1->setInterval(3500);
    connect(Timer1, &QTimer::timeout, this, &frmEinde::Timer1_Timer);
    Timer1->start();
    Form_Load();
}

void frmEinde::open(frmEinde *screen)
{
    ui::showForm(screen, Form);
    // A last row the gradient cannot reach takes the gradient's last colour.
    const QImage gradient = screen->m_background.toImage();
    if (!gradient.isNull())
        ui::fillUnpaintedWith(screen, gradient.pixelColor(0, gradient.height() - 1));
    // The farewell has no control to take the keyboard, so a screen reader
    // would name only the window: its words are said as they appear, once
    // the reader has taken in the new window.
    QTimer::singleShot(300, screen, [screen] {
        ui::announce(screen, QStringLiteral("Bedankt, ") + screen->lblNaam->caption() + QStringLiteral(". ") +
                                 screen->Label1->accessibleName());
    });
}

void frmEinde::Form_Load()
{
    lblNaam->setCaption(m_player.shownName());
    // A missing picture leaves the box empty; the screen and its timing stay.
    imgEinde->setPicture(ui::readPicture(m_services.folders.applicationDir() + QStringLiteral("/Beeld/kinderen.gif"),
                                         imgEinde->contentsRect().size(), imgEinde->devicePixelRatioF()));
}

void frmEinde::Timer1_Timer()
{
    m_services.exit.endNow();
}

void frmEinde::paintEvent(QPaintEvent *)
{
    // The gradient fills the whole window, its rows drawn at the screen's resolution.
    const qreal ratio = devicePixelRatioF();
    const QSize device = size() * ratio;
    if (m_shown.size() != device) {
        m_shown =
            QPixmap::fromImage(m_background.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_shown.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_shown);
}

void frmEinde::closeEvent(QCloseEvent *event)
{
    // Nothing closes the farewell but the end of the program.
    event->ignore();
}
