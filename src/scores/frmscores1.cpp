#include "frmscores1.h"

#include "scorefile.h"
#include "ui/accessible.h"
#include "ui/layout.h"
#include "ui/services.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

const ui::Form Form{
    .name = "frmScores1",
    .caption = "  QUELP  -  DE  TOP  10",
    .clientWidth = 6435,
    .clientHeight = 4305,
    .back = 0x00E0E0E0,
    .flags = ui::ToolWindow | ui::FixedSize | ui::Centred,
};

const ui::Control Layout[] = {
    {.name = "picDisabled", .kind = ui::Kind::Container, .at = {240, 600, 5895, 2775}, .flags = ui::Disabled},
    {.name = "lstScores", .kind = ui::Kind::List, .at = {0, 0, 5895, 2760},
     .font = {"Courier New", 12, ui::Bold}, .fore = 0x00C00000, .back = 0x00C0FFFF, .parent = "picDisabled"},
    {.name = "Label3", .kind = ui::Kind::Label, .caption = "Gebruikers :", .at = {600, 120, 1935, 375},
     .font = ui::arial(15.75, ui::Underline), .fore = 0x00800000},
    {.name = "Label5", .kind = ui::Kind::Label, .caption = "S", .at = {4800, 120, 255, 375},
     .font = ui::arial(15.75, ui::Underline), .fore = 0x00800000},
    {.name = "Label6", .kind = ui::Kind::Label, .caption = "N", .at = {5520, 120, 495, 375},
     .font = ui::arial(15.75, ui::Underline), .fore = 0x00800000},
    {.name = "Label2", .kind = ui::Kind::Label, .caption = "S = Score", .at = {360, 3480, 2055, 375},
     .font = ui::arial(12, ui::Bold), .fore = 0x00000000},
    {.name = "Label4", .kind = ui::Kind::Label, .caption = "N = Niveau", .at = {360, 3840, 2775, 375},
     .font = ui::arial(12, ui::Bold), .fore = 0x00000000},
    {.name = "cmdSluiten", .kind = ui::Kind::Button, .caption = "Sluiten", .at = {3240, 3600, 1455, 585},
     .font = ui::arial(18), .back = 0x00FFFFC0, .flags = ui::DefaultButton},
};

const ui::Spoken Spoken[] = {
    {"frmScores1", "De top 10"},
    {"picDisabled", "de 10 hoogste scores"},
    {"lstScores", "de 10 hoogste scores", "naam, score en niveau"},
    {"Label3", "Gebruikers"},
    {"Label5", "S"},
    {"Label6", "N"},
    {"Label2", "S = Score"},
    {"Label4", "N = Niveau"},
    {"cmdSluiten", "Sluiten", "naar het afscheid, ook met Enter"},
};

// Ten rows of 18 pixels fill the list exactly, as a list box of this font does.
constexpr int RowHeight = 18;

} // namespace

frmScores1::frmScores1(ui::Services &services, const scores::ScoreFile &scoreFile, QWidget *parent)
    : QDialog(parent), m_services(services), m_scoreFile(scoreFile)
{
    ui::applyForm(this, Form);
    ui::build(this, Layout);
    ui::speak(this, Spoken);
    lstScores = ui::control<QListWidget>(this, "lstScores");
    cmdSluiten = ui::control<QPushButton>(this, "cmdSluiten");

    // The list sits in a disabled container: it takes no click, wheel, key or
    // selection, but it is drawn with its normal colours.
    QPalette palette = lstScores->palette();
    for (auto role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    lstScores->setPalette(palette);
    lstScores->setSelectionMode(QAbstractItemView::NoSelection);
    lstScores->setFocusPolicy(Qt::NoFocus);
    lstScores->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstScores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstScores->setUniformItemSizes(true);
    // An over-long name is shown whole and pushes score and level out of sight.
    lstScores->setTextElideMode(Qt::ElideNone);

    connect(cmdSluiten, &QPushButton::clicked, this, &frmScores1::cmdSluiten_Click);
    setAttribute(Qt::WA_DeleteOnClose);
    VulScores();
}

void frmScores1::VulScores()
{
    m_scoreFile.read(m_table);
    fillList(m_table);
}

void frmScores1::fillList(const scores::ScoreTabel &table)
{
    lstScores->clear();
    for (int row = 1; row <= scores::Rows; ++row) {
        auto *item = new QListWidgetItem(scores::listLine(table, row), lstScores);
        item->setSizeHint(QSize(0, RowHeight));
    }
}

void frmScores1::showCentred()
{
    ui::showForm(this, Form);
}

void frmScores1::cmdSluiten_Click()
{
    m_services.screens.showFarewell();
    m_closing = true;
    close();
}

void frmScores1::reject()
{
    // Escape does not close the window: "Sluiten" is its only way out.
}

void frmScores1::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        event->accept();
    else
        event->ignore();
}
