#include "frmquelplayout.h"

#include "desktop/scale.h"

namespace exercise {

namespace {

constexpr ui::FontChoice Word = ui::arial(27.75, ui::Bold);
constexpr ui::FontChoice Caption = ui::arial(15.75, ui::Bold);
constexpr ui::FontChoice Chooser{"MS Sans Serif", 12, ui::Plain};
constexpr quint32 PanelBack = 0x00C0FFFF;

// clang-format off
const ui::Control Layout[] = {
    // The play area's right and bottom edges, and the menu bar behind the icons,
    // which are buttons to the keyboard, as the two arrows are.
    {.name = "Line1", .kind = ui::Kind::Line, .at = {0, 8400, 12000, 8400}, .fore = 0x00FFFFFF, .lineWidth = 2},
    {.name = "Line2", .kind = ui::Kind::Line, .at = {12000, 8400, 12000, 0}, .fore = ui::SystemMenu, .lineWidth = 2},
    {.name = "shp1", .kind = ui::Kind::Shape, .at = {240, 7440, 4455, 855}, .fore = ui::SystemWindowText,
     .back = PanelBack},
    {.name = "imgInfo", .kind = ui::Kind::Image, .at = {360, 7560, 630, 630}, .flags = ui::Pressable,
     .picture = ":/info.png", .tip = "Over ZENTIX"},
    {.name = "imgMuziek", .kind = ui::Kind::Image, .at = {1080, 7560, 630, 630}, .flags = ui::Pressable,
     .picture = ":/muziek.png", .tip = "MUZIEK : aan / uit"},
    {.name = "imgMuziek2", .kind = ui::Kind::Image, .at = {1800, 7560, 630, 630}, .flags = ui::Pressable,
     .picture = ":/muziek2.png", .tip = "ACHTERGRONDMUZIEK : maak je keuze"},
    {.name = "imgHelp", .kind = ui::Kind::Image, .at = {2520, 7560, 630, 630}, .flags = ui::Pressable,
     .picture = ":/help.png", .tip = "HELP : Uitleg"},
    {.name = "imgInstellen", .kind = ui::Kind::Image, .at = {3240, 7560, 630, 630}, .flags = ui::Pressable,
     .picture = ":/instellen.png", .tip = "INSTELLINGEN"},
    {.name = "imgSluiten", .kind = ui::Kind::Image, .at = {3960, 7560, 630, 630}, .flags = ui::Pressable,
     .picture = ":/sluiten.png", .tip = "AFSLUITEN"},

    // The word area.
    {.name = "Label2", .kind = ui::Kind::Label, .caption = "Zoek de klank en maak het juiste woord.",
     .at = {240, 120, 6060, 360}, .font = ui::arial(15.75, ui::Bold | ui::Underline), .fore = 0x00800000},
    {.name = "lblWoord1", .kind = ui::Kind::Label, .at = {WordLeft, 960, 480, 660}, .font = Word, .fore = 0x00800000,
     .flags = ui::AutoSize | ui::AlignRight},
    {.name = "lblWoord2", .kind = ui::Kind::Label, .caption = "- -", .at = {1770, 960, 510, 660}, .font = Word,
     .fore = 0x000000C0, .flags = ui::AutoSize},
    {.name = "lblWoord3", .kind = ui::Kind::Label, .at = {2400, 960, 435, 660}, .font = Word, .fore = 0x00800000,
     .flags = ui::AutoSize},
    // The loudspeaker stands in the free space right of the longest word; it
    // shows only when the voice can speak.
    {.name = "imgSpreek", .kind = ui::Kind::Image, .at = {4080, 1005, 600, 600},
     .flags = ui::Stretch | ui::Pressable | ui::Hidden, .picture = ":/spreek.png", .tip = "LUISTER : zeg het woord"},
    {.name = "imgPijlL", .kind = ui::Kind::Image, .at = {840, 1920, 1005, 1095},
     .flags = ui::Stretch | ui::Pressable, .picture = ":/pijllinks.gif"},
    {.name = "imgPijlR", .kind = ui::Kind::Image, .at = {2280, 1920, 1005, 1095},
     .flags = ui::Stretch | ui::Pressable, .picture = ":/pijlrechts.gif"},
    {.name = "Label8", .kind = ui::Kind::Label, .caption = "Gebruik de twee pijlen.", .at = {240, 3000, 3930, 360},
     .font = Caption, .fore = 0x00C00000},

    // Counters and the mark of the last answer.
    {.name = "lbl1", .kind = ui::Kind::Label, .caption = "je punten :", .at = {240, 6240, 1695, 375},
     .font = Caption, .fore = 0x00C00000, .flags = ui::AlignRight},
    {.name = "lblScore", .kind = ui::Kind::Label, .caption = "0", .at = {2160, 6000, 615, 615}, .font = Word,
     .fore = 0x000000C0},
    {.name = "Label5", .kind = ui::Kind::Label, .caption = "oefening :", .at = {-840, 6840, 2775, 375},
     .font = Caption, .fore = 0x00C00000, .flags = ui::AlignRight},
    {.name = "lblAantalOef", .kind = ui::Kind::Label, .caption = "0", .at = {2160, 6600, 615, 615}, .font = Word,
     .fore = 0x000000C0},
    {.name = "imgControle", .kind = ui::Kind::Image, .at = {1920, 5160, 615, 615},
     .flags = ui::Stretch | ui::Hidden},
    {.name = "imgGoed", .kind = ui::Kind::Image, .at = {3000, 8880, 480, 480}, .flags = ui::Hidden,
     .picture = ":/goed.png"},
    {.name = "imgFout", .kind = ui::Kind::Image, .at = {2400, 8880, 480, 480}, .flags = ui::Hidden,
     .picture = ":/fout.png"},
    {.name = "img01", .kind = ui::Kind::Image, .at = {4800, 600, 7095, 7665}, .flags = ui::Stretch | ui::Border},

    {.name = "cmdControleer", .kind = ui::Kind::Button, .caption = "Juist ?", .at = {1440, 3960, 1575, 735},
     .font = ui::arial(18), .back = 0x0000FFFF},

    // The settings panel.
    {.name = "fraInstellen2", .kind = ui::Kind::Frame, .caption = "aantal letters ? ", .at = {2400, 3960, 2295, 1935},
     .font = ui::arial(14.25), .fore = 0x00C00000, .back = PanelBack, .flags = ui::Hidden},
    {.name = "opt1", .kind = ui::Kind::Option, .caption = "5 letters", .at = {120, 480, 1935, 390}, .font = Caption,
     .fore = 0x000000FF, .back = PanelBack, .flags = ui::Checked, .parent = "fraInstellen2"},
    {.name = "opt2", .kind = ui::Kind::Option, .caption = "6 letters", .at = {120, 960, 1935, 390}, .font = Caption,
     .fore = 0x000000FF, .back = PanelBack, .parent = "fraInstellen2"},
    {.name = "opt3", .kind = ui::Kind::Option, .caption = "7 letters", .at = {120, 1440, 1935, 390}, .font = Caption,
     .fore = 0x000000FF, .back = PanelBack, .parent = "fraInstellen2"},
    {.name = "fraInstellen3", .kind = ui::Kind::Frame, .caption = "geluiden ?", .at = {2400, 5880, 2295, 1455},
     .font = ui::arial(14.25), .fore = 0x00C00000, .back = PanelBack, .flags = ui::Hidden},
    {.name = "chkGeluid", .kind = ui::Kind::Check, .caption = "aan / uit", .at = {120, 480, 1575, 255},
     .font = Caption, .fore = 0x000000FF, .back = PanelBack, .flags = ui::Checked, .parent = "fraInstellen3"},
    {.name = "cmdInstellen", .kind = ui::Kind::Button, .caption = "Sluiten", .at = {600, 840, 1095, 495},
     .font = ui::arial(15.75), .back = 0x0000FF00, .parent = "fraInstellen3"},

    // The music chooser; its options stand in screen order, option 6 above option 5.
    {.name = "fraMuziek", .kind = ui::Kind::Frame, .caption = " Kies de muziek :", .at = {240, 3840, 2295, 3495},
     .font = ui::arial(12, ui::Bold), .fore = 0x00800000, .back = PanelBack, .flags = ui::Hidden},
    {.name = "optMuziek(0)", .kind = ui::Kind::Option, .caption = "even dansen ?", .at = {120, 360, 1935, 345},
     .font = Chooser, .back = PanelBack, .parent = "fraMuziek"},
    {.name = "optMuziek(1)", .kind = ui::Kind::Option, .caption = "Iers deuntje 1", .at = {120, 720, 1815, 345},
     .font = Chooser, .back = PanelBack, .parent = "fraMuziek"},
    {.name = "optMuziek(2)", .kind = ui::Kind::Option, .caption = "kleine symfonie", .at = {120, 1080, 1935, 345},
     .font = Chooser, .back = PanelBack, .parent = "fraMuziek"},
    {.name = "optMuziek(3)", .kind = ui::Kind::Option, .caption = "Iers deuntje 2", .at = {120, 1440, 1815, 345},
     .font = Chooser, .back = PanelBack, .parent = "fraMuziek"},
    {.name = "optMuziek(4)", .kind = ui::Kind::Option, .caption = "piano-muziek", .at = {120, 1800, 1815, 345},
     .font = Chooser, .back = PanelBack, .parent = "fraMuziek"},
    {.name = "optMuziek(6)", .kind = ui::Kind::Option, .caption = "regendansje", .at = {120, 2160, 1815, 345},
     .font = Chooser, .back = PanelBack, .parent = "fraMuziek"},
    {.name = "optMuziek(5)", .kind = ui::Kind::Option, .caption = "Iers deuntje 3", .at = {120, 2520, 1815, 345},
     .font = Chooser, .back = PanelBack, .parent = "fraMuziek"},
    {.name = "cmdMuziekKeuze", .kind = ui::Kind::Button, .caption = "O.K.", .at = {720, 3000, 855, 375},
     .font = Chooser, .parent = "fraMuziek"},
};
// clang-format on

} // namespace

const ui::Form MainForm{
    .name = "frmQuelp",
    .caption = "   QUELP",
    .clientWidth = 19080,
    .clientHeight = 13740,
    .back = 0x00E0E0E0,
    .flags = ui::Maximised | ui::NoControlBox,
    // The part that the scale factor makes fit the screen.
    .stageWidth = ui::DesignArea.width() * ui::TwipsPerPixel,
    .stageHeight = ui::DesignArea.height() * ui::TwipsPerPixel,
};

std::span<const ui::Control> mainLayout()
{
    return Layout;
}

const std::array<const char *, 7> MusicOptionTags = {"5", "1", "2", "7", "4", "3", "6"};

} // namespace exercise
