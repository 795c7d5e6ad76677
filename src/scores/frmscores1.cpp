#include "frmscores1.h"

#include "scorefile.h"
#include "accessibility/accessible.h"
#include "forms/layout.h"
#include "forms/services.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

const ui::Form Form{
    .name = "frmScores1",
    .caption = "  QUELP  -  DE  TOP  10",
    .clientWidth = 6435,
    .clientHeight = 4305,
    .back = 0x00E0E0E0,
    .flags = ui::ToolWindow | ui::FixedSize | ui::Centred,
};

// clang-format off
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
// clang-format on

const ui::Spoken Spoken[] = {
    {"frmScores1", "De top 10"},
    {"picDisabled", "de 10 hoogste scores"},
    {"lstScores", "de 10 hoogste scores", "naam, punten en niveau; pijltjes omhoog en omlaag lezen de rijen"},
    {"Label3", "Gebruikers"},
    {"Label5", "punten"},
    {"Label6", "niveau"},
    {"Label2", "S = Score"},
    {"Label4", "N = Niveau"},
    {"cmdSluiten", "Sluiten", "naar het afscheid, ook met Enter"},
};

// Ten rows of 18 pixels fill the list exactly, as a list box of this font does.
constexpr int RowHeight = 18;

} // namespace

frmScores1::~frmScores1()
{
    disconnect(m_focusWatch);
}

frmScores1::frmScores1(ui::Services &services, const scores::ScoreFile &scoreFile, QWidget *parent)
    : QDialog(parent),
      m_services(services),
      m_scoreFile(scoreFile)
{
    ui::applyForm(this, Form);
    ui::build(this, Layout);
    ui::speak(this, Spoken);
    lstScores = ui::control<QListWidget>(this, "lstScores");
    cmdSluiten = ui::control<QPushButton>(this, "cmdSluiten");

    // The list takes no click, wheel or selection, and is drawn with its
    // normal colours. Tab reaches it, so a screen reader reads its rows one by
    // one as ↑ and ↓ move through them (its container is no longer disabled
    // for that: a disabled list cannot take the keyboard).
    QPalette palette = lstScores->palette();
    for (auto role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    lstScores->setPalette(palette);
    lstScores->parentWidget()->setEnabled(true);
    lstScores->setAttribute(Qt::WA_TransparentForMouseEvents);
    lstScores->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    lstScores->setSelectionMode(QAbstractItemView::NoSelection);
    lstScores->setFocusPolicy(Qt::TabFocus);
    setTabOrder(cmdSluiten, lstScores);
    // The window opens with the keyboard on "Sluiten", as before.
    cmdSluiten->setFocus();
    // The list tells of its row taking the keyboard before it tells of taking
    // the keyboard itself, so a screen reader would name the list alone: the
    // row is told again once the list has it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now != lstScores)
            return;
        QTimer::singleShot(0, this, [this] {
            if (!lstScores->hasFocus() || lstScores->currentRow() < 0 || !QAccessible::isActive())
                return;
            QAccessibleEvent row(lstScores, QAccessible::Focus);
            row.setChild(lstScores->currentRow());
            QAccessible::updateAccessibility(&row);
        });
    });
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
        // Read with the names of its columns: "1. vriendje, 3 punten, niveau 3" ("1 punt").
        const QString &name = table.Namen[static_cast<size_t>(row)];
        item->setData(Qt::AccessibleTextRole,
                      name.isEmpty()
                          ? QString::number(row) + QStringLiteral(". leeg")
                          : QString::number(row) + QStringLiteral(". ") + name + QStringLiteral(", ") +
                                scores::numberText(table.Scores[static_cast<size_t>(row)]) +
                                (table.Scores[static_cast<size_t>(row)] == 1 ? QStringLiteral(" punt, niveau ")
                                                                             : QStringLiteral(" punten, niveau ")) +
                                scores::numberText(table.Niveaus[static_cast<size_t>(row)]));
    }
}

void frmScores1::showCentred()
{
    ui::showForm(this, Form);
}

void frmScores1::cmdSluiten_Click()
{
    emit farewellAsked();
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
