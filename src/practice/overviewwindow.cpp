#include "overviewwindow.h"

#include "overviewchart.h"

#include "accessibility/accessible.h"
#include "forms/layout.h"
#include "forms/twipsgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace practice {

namespace {

constexpr quint32 Navy = 0x00800000;

// 784 x 560 pixels at factor 1, as the game's play area: with a title bar and
// a frame it fits a screen of 800 x 600.
const ui::Form Form{
    .name = "OverviewWindow",
    .caption = "  QUELP  -  OEFENOVERZICHT",
    .clientWidth = 11760,
    .clientHeight = 8400,
    .back = 0x00E0E0E0,
    .flags = ui::Centred | ui::FixedSize,
};

// The chart takes 768 x 448 pixels; what the eye needs first sits above it,
// and "Sluiten" (also Enter and Escape) beside the title.
// clang-format off
const ui::Control Layout[] = {
    {.name = "titleLabel", .kind = ui::Kind::Label, .caption = "Oefenoverzicht", .at = {120, 60, 6000, 420},
     .font = ui::arial(15.75, ui::Bold | ui::Underline), .fore = Navy},
    {.name = "fileLabel", .kind = ui::Kind::Label, .at = {120, 480, 9960, 300}, .font = ui::arial(9),
     .fore = 0x00404040},
    {.name = "allOption", .kind = ui::Kind::Option, .caption = "alle antwoorden", .at = {120, 810, 2600, 390},
     .font = ui::arial(12, ui::Bold), .fore = 0x00C00000, .flags = ui::Checked},
    {.name = "weekOption", .kind = ui::Kind::Option, .caption = "de laatste zeven dagen", .at = {2880, 810, 3600, 390},
     .font = ui::arial(12, ui::Bold), .fore = 0x00C00000},
    {.name = "notesLabel", .kind = ui::Kind::Label, .at = {6600, 780, 5040, 450}, .font = ui::arial(8),
     .fore = Navy, .flags = ui::WordWrap},
    {.name = "headingLabel", .kind = ui::Kind::Label, .at = {120, 1230, 11520, 330}, .font = ui::arial(12),
     .fore = Navy},
    {.name = "closeButton", .kind = ui::Kind::Button, .caption = "Sluiten", .at = {10185, 60, 1455, 480},
     .font = ui::arial(14), .back = 0x00FFFFC0, .flags = ui::DefaultButton},
};
// clang-format on

const ui::Spoken Spoken[] = {
    {"OverviewWindow", "Oefenoverzicht"},
    {"allOption", nullptr, "het overzicht van alle bewaarde antwoorden"},
    {"weekOption", nullptr, "het overzicht van vandaag en de zes dagen ervoor"},
    {"closeButton", "Sluiten", "sluit het oefenoverzicht, ook met Enter"},
};

} // namespace

OverviewWindow::OverviewWindow(const RecordContent &record, const QString &path, QDate today, const QString &problem,
                               QWidget *parent)
    : QDialog(parent),
      m_all(summarise(record.answers)),
      m_week(summariseLastWeek(record.answers, today)),
      m_today(today),
      m_skipped(skippedNote(record.skipped))
{
    ui::applyForm(this, Form);
    ui::build(this, Layout);
    m_chart = new OverviewChart(this);
    m_chart->setObjectName(QStringLiteral("chart"));
    ui::setTwipsGeometry(m_chart, QRectF(120, 1590, 11520, 6720));
    ui::speak(this, Spoken);
    m_chart->setAccessibleName(QStringLiteral("goed en fout per klank, en welke klank gekozen werd"));

    ui::control<QLabel>(this, "fileLabel")
        ->setText(path.isEmpty() ? QStringLiteral("Er is geen map voor eigen gegevens; er worden geen antwoorden "
                                                  "bewaard.")
                                 : QStringLiteral("Bestand: %1").arg(path));
    m_heading = ui::control<QLabel>(this, "headingLabel");
    m_notes = ui::control<QLabel>(this, "notesLabel");
    m_allOption = ui::control<QRadioButton>(this, "allOption");
    m_weekOption = ui::control<QRadioButton>(this, "weekOption");
    m_close = ui::control<QPushButton>(this, "closeButton");

    connect(m_allOption, &QRadioButton::clicked, this, &OverviewWindow::showAll);
    connect(m_weekOption, &QRadioButton::clicked, this, &OverviewWindow::showLastWeek);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    showAll();
    if (!problem.isEmpty()) {
        // What the text mode says, and nothing to choose.
        m_heading->setText(problem);
        m_allOption->setEnabled(false);
        m_weekOption->setEnabled(false);
    }
}

const ui::Form &OverviewWindow::form()
{
    return Form;
}

void OverviewWindow::showAll()
{
    m_allOption->setChecked(true);
    showOverview(m_all, allHeading(m_all));
}

void OverviewWindow::showLastWeek()
{
    m_weekOption->setChecked(true);
    showOverview(m_week, weekHeading(m_week, m_today));
}

void OverviewWindow::showOverview(const Overview &overview, const QString &heading)
{
    m_heading->setText(heading);
    m_chart->setOverview(overview);
    m_chart->setAccessibleDescription(tableLines(overview).join(QLatin1Char('\n')));
    QStringList notes;
    for (const QString &note : {noChoiceNote(overview), m_skipped}) {
        if (!note.isEmpty())
            notes.append(note);
    }
    m_notes->setText(notes.join(QLatin1Char('\n')));
}

} // namespace practice
