#include "frmgebruik.h"

#include "practice/recordfile.h"
#include "scores/scorefile.h"
#include "accessibility/accessible.h"
#include "forms/layout.h"
#include "desktop/screenscale.h"
#include "forms/services.h"
#include "forms/widgets.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

namespace {

const ui::Form Form{
    .name = "frmGebruik",
    .caption = "   ZENTIX - Uw partner in educatieve software",
    .clientWidth = 16020,
    .clientHeight = 10110,
    .back = 0x00E0E0E0,
    .flags = ui::Maximised | ui::NoControlBox,
    // The desktop the screen was laid out on.
    .stageWidth = ui::DesktopWidth,
    .stageHeight = ui::DesktopHeight,
};

constexpr ui::FontChoice Contact = ui::arial(12, ui::Bold);

// clang-format off
const ui::Control Layout[] = {
    {.name = "imgZentix", .kind = ui::Kind::Image, .at = {360, 240, 3240, 2220}, .flags = ui::Stretch,
     .picture = ":/zentix.png"},
    {.name = "lblEmail", .kind = ui::Kind::Label, .caption = "E-mail : ", .at = {3840, 240, 1095, 375},
     .font = Contact, .fore = 0x00FF0000},
    // The two addresses are settings of any length: their labels take the width of the text.
    {.name = "lblMail", .kind = ui::Kind::Label, .at = {5760, 240, 3255, 375}, .font = Contact, .fore = 0x00FF0000,
     .flags = ui::AutoSize},
    {.name = "lblWebsite", .kind = ui::Kind::Label, .caption = "Website : ", .at = {3840, 1680, 1455, 375},
     .font = Contact, .fore = 0x00FF0000},
    {.name = "lblURL", .kind = ui::Kind::Label, .at = {5760, 1680, 2655, 375}, .font = Contact, .fore = 0x00FF0000,
     .flags = ui::AutoSize},
    {.name = "lblGebruik", .kind = ui::Kind::Label, .caption = "GEBRUIKSOVEREENKOMST", .at = {360, 2760, 4455, 495},
     .font = ui::arial(14.25, ui::Bold | ui::Underline), .fore = 0x000000FF},
    // The screen's default font: the classic 8.25-point sans of a form.
    {.name = "Text2", .kind = ui::Kind::TextBox, .at = {360, 3360, 11535, 3735},
     .font = {"MS Sans Serif", 8.25, ui::Plain}, .back = 0x00C0FFFF, .flags = ui::ReadOnly},
    {.name = "cmdSluit", .kind = ui::Kind::Button, .caption = "Ik heb de overeenkomst gelezen en ga &akkoord",
     .at = {4680, 7440, 3375, 615}, .font = ui::arial(9.75, ui::Bold)},
    {.name = "curHand", .kind = ui::Kind::Image, .at = {2400, 8640, 465, 480}, .flags = ui::Stretch | ui::Hidden,
     .picture = ":/hand.png"},
};
// clang-format on

// What a screen reader says; the two addresses are read as they are shown.
const ui::Spoken Spoken[] = {
    {"frmGebruik", "ZENTIX - Uw partner in educatieve software"},
    {"imgZentix", "logo van ZENTIX"},
    {"lblEmail", "E-mail"},
    {"lblMail", nullptr, "schrijft een e-mail aan de maker"},
    {"lblWebsite", "Website"},
    {"lblURL", nullptr, "opent de website van de maker"},
    {"lblGebruik", "Gebruiksovereenkomst"},
    {"Text2", "gebruiksovereenkomst", "de tekst van de overeenkomst"},
    {"cmdSluit", "Ik heb de overeenkomst gelezen en ga akkoord", "naar het spel, ook met Alt+A"},
    {"curHand", "handje"},
};

// Article 7 says where the top-10 lies: beside the program, in the user's own
// folder when the program's cannot be written, or nowhere at all.
std::pair<QString, QString> scorePlaceText(const scores::ScoreFile &scoreFile)
{
    const QString plain = QStringLiteral(" Na elk antwoord wordt de lijst bijgewerkt. Het bestand bevat alleen gewone "
                                         "tekst; u kunt het met een eenvoudig tekstprogramma bekijken.");
    if (scoreFile.besideProgram())
        return {QStringLiteral("Die lijst staat in het bestand \"scores1.dat\" in de map Data, naast het programma, "
                               "op uw eigen computer.") +
                    plain,
                QStringLiteral("Verwijdert u de map van Quelp, dan verdwijnt ook deze lijst.")};
    if (!scoreFile.path().isEmpty())
        return {QStringLiteral("Die lijst staat in het bestand \"scores1.dat\" in de map \"%1\" van de gebruiker, op "
                               "uw eigen computer; in de map van het programma zelf kan Quelp niet schrijven.")
                        .arg(QDir::toNativeSeparators(QFileInfo(scoreFile.path()).absolutePath())) +
                    plain,
                QStringLiteral("Verwijdert u die map, dan verdwijnt ook deze lijst.")};
    return {QStringLiteral("Op deze computer kan Quelp die lijst nergens bewaren: niet in de map van het programma en "
                           "niet in een map van de gebruiker. De lijst blijft alleen bestaan zolang het spel loopt."),
            QStringLiteral("Stopt het spel, dan verdwijnt ook deze lijst.")};
}

// Article 7 also says where the practice record lies, and how it is seen and cleared.
QString recordPlaceText(const QString &recordPath)
{
    if (recordPath.isEmpty())
        return QStringLiteral("Op deze computer is er geen map van de gebruiker; het oefenoverzicht wordt daarom niet "
                              "bijgehouden.");
    return QStringLiteral("Het staat in het bestand \"oefeningen.csv\" in de map \"%1\" van de gebruiker, op uw eigen "
                          "computer, en alleen die gebruiker kan het lezen. Met \"quelp --overzicht\" bekijkt u het, "
                          "met \"quelp --overzicht --wissen\" wist u het.")
        .arg(QDir::toNativeSeparators(QFileInfo(recordPath).absolutePath()));
}

// The agreement names the maker's addresses as they are set for this build,
// and the places of the top-10 and the practice record as they are for this run.
QString agreementText(const scores::ScoreFile &scoreFile, const QString &recordPath)
{
    QFile file(QStringLiteral(":/gebruiksovereenkomst.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto [list, removal] = scorePlaceText(scoreFile);
    return QString::fromUtf8(file.readAll())
        .replace(QStringLiteral("{mail}"), QStringLiteral(QUELP_MAIL))
        .replace(QStringLiteral("{website}"), QStringLiteral(QUELP_WEBSITE))
        .replace(QStringLiteral("{scorelijst}"), list)
        .replace(QStringLiteral("{scorewissen}"), removal)
        .replace(QStringLiteral("{oefenoverzicht}"), recordPlaceText(recordPath));
}

} // namespace

frmGebruik::frmGebruik(ui::Services &services, const scores::ScoreFile &scoreFile, QWidget *parent)
    : QWidget(parent),
      m_services(services)
{
    ui::applyForm(this, Form);
    ui::build(this, Layout);
    ui::speak(this, Spoken);
    lblMail = ui::control<ui::Label>(this, "lblMail");
    lblURL = ui::control<ui::Label>(this, "lblURL");
    curHand = ui::control<ui::Picture>(this, "curHand");
    Text2 = ui::control<QPlainTextEdit>(this, "Text2");
    cmdSluit = ui::control<QPushButton>(this, "cmdSluit");

    lblMail->setLink(true);
    lblURL->setLink(true);
    lblMail->setCaption(QStringLiteral(QUELP_MAIL));
    lblURL->setCaption(QStringLiteral(QUELP_WEBSITE));
    Text2->setPlainText(agreementText(scoreFile, practice::recordPath(services.folders.userDataDir())));
    Text2->moveCursor(QTextCursor::Start);

    // The button comes first in the tab order and has the focus; Enter presses
    // it then, as Space does. Tab goes on as the eye reads: the two links,
    // the agreement, and round to the button.
    QWidget::setTabOrder(cmdSluit, lblMail);
    QWidget::setTabOrder(lblMail, lblURL);
    QWidget::setTabOrder(lblURL, Text2);
    cmdSluit->setFocus();
    cmdSluit->setAutoDefault(true);

    connect(lblMail, &ui::Label::clicked, this, &frmGebruik::lblMail_Click);
    connect(lblURL, &ui::Label::clicked, this, &frmGebruik::lblURL_Click);
    connect(cmdSluit, &QPushButton::clicked, this, &frmGebruik::cmdSluit_Click);
    setAttribute(Qt::WA_DeleteOnClose);
    Form_Load();
}

void frmGebruik::open(frmGebruik *screen)
{
    ui::showForm(screen, Form);
    screen->cmdSluit->setFocus();
}

void frmGebruik::Form_Load()
{
    const QCursor hand = ui::cursorFor(curHand->picture(), QPoint(13, 5), devicePixelRatioF());
    lblMail->setCursor(hand);
    lblURL->setCursor(hand);
}

QUrl frmGebruik::mailUrl()
{
    QUrl url(QStringLiteral("mailto:") + QStringLiteral(QUELP_MAIL));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Een bedenking, een vraagje, ... voor ZENTIX."));
    url.setQuery(query);
    return url;
}

QUrl frmGebruik::webUrl()
{
    return QUrl(QStringLiteral(QUELP_WEBSITE) + QLatin1Char('/'));
}

void frmGebruik::lblMail_Click()
{
    // Without a mail program nothing happens; the screen stays as it is.
    m_services.links.open(mailUrl());
}

void frmGebruik::lblURL_Click()
{
    m_services.links.open(webUrl());
}

void frmGebruik::cmdSluit_Click()
{
    emit agreed();
    m_accepted = true;
    close();
}

void frmGebruik::closeEvent(QCloseEvent *event)
{
    // The screen has no close box: its button is the way on.
    if (m_accepted)
        event->accept();
    else
        event->ignore();
}
