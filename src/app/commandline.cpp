/*
 * Turns the program's arguments into one task, or into a Dutch line saying what is wrong with
 * them, and holds the usage and version texts. A parser local to the call learns the game's
 * options and Qt's own, reads the arguments, and then a fixed chain of checks returns at the first
 * fault or the first match. Nothing is printed and the program is not ended here: the caller gets
 * a CommandLine and acts on it. The checks lean on each other, so their order is part of the
 * result.
 */
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>

namespace {

// Qt's own options for a program with windows: they are Qt's to read, so they
// are accepted and not shown in the usage.
constexpr std::array QtOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin",     "display", "geometry", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session", "name",     "title",
    "visual"};
constexpr std::array QtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// The name as the player typed it, with its dashes.
QString typed(const QString &name)
{
    // The parser reports names without dashes, so these are put back by length: "x" becomes "-x"
    // and "foo" becomes "--foo".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

CommandLine wrong(const QString &fault)
{
    return {CommandLine::Task::Wrong, fault};
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform" is one option, as Qt reads it, not six letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption check(QStringLiteral("controleer"));
    const QCommandLineOption mend(QStringLiteral("herstel"));
    const QCommandLineOption overview(QStringLiteral("overzicht"));
    const QCommandLineOption window(QStringLiteral("venster"));
    const QCommandLineOption clear(QStringLiteral("wissen"));
    const QCommandLineOption words(QStringLiteral("woorden"));
    // The value name "F" is what makes this option take a value, as in "--schaal 1.5" or
    // "--schaal=1.5"; the options above have none and are plain switches.
    const QCommandLineOption scale(QStringLiteral("schaal"), QString(), QStringLiteral("F"));
    parser.addOptions({help, version, check, mend, overview, window, clear, words, scale});
    // A value name is needed here too: without it the "offscreen" of "-platform offscreen" would
    // count as a loose argument and be refused below.
    for (const char *name : QtOptionsWithValue)
        parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("waarde"))));
    // These must stay without a value name, or "-sync --herstel" would swallow --herstel as the
    // value of -sync.
    for (const char *name : QtFlags)
        parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name))));

    // parse() only reports failure, where process() would print its own message and end the
    // program.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return wrong(QStringLiteral("onbekende optie %1").arg(typed(parser.unknownOptionNames().constFirst())));
        // The one other way parsing fails: the last option needs a value and has none.
        return wrong(QStringLiteral("%1 zonder waarde").arg(arguments.constLast()));
    }
    if (!parser.positionalArguments().isEmpty())
        return wrong(QStringLiteral("onverwacht argument \"%1\"").arg(parser.positionalArguments().constFirst()));
    // Help goes before the checks on combinations, so "--help --controleer --herstel" still shows
    // the usage. An unknown option or a loose argument has already been refused by then.
    if (parser.isSet(help))
        return {CommandLine::Task::Help, {}};
    if (parser.isSet(version))
        return {CommandLine::Task::Version, {}};

    // --venster and --wissen are not counted, since they only refine --overzicht. A repeated
    // option counts once: "--herstel --herstel" gives 1.
    const int tasks =
        int(parser.isSet(check)) + int(parser.isSet(mend)) + int(parser.isSet(overview)) + int(parser.isSet(words));
    if (tasks > 1)
        return wrong(QStringLiteral("kies één van --controleer, --herstel, --overzicht en --woorden"));
    if (!parser.isSet(overview) && (parser.isSet(window) || parser.isSet(clear)))
        return wrong(QStringLiteral("--venster en --wissen horen bij --overzicht"));
    if (parser.isSet(window) && parser.isSet(clear))
        return wrong(QStringLiteral("kies --venster of --wissen, niet allebei"));
    // True for the tasks that open a window: no task option at all (the game), --overzicht
    // --venster, and --woorden. So "--overzicht --schaal 2" is refused. Only the presence of
    // --schaal matters here; its value is neither checked nor returned.
    const bool windowed = !tasks || parser.isSet(window) || parser.isSet(words);
    if (parser.isSet(scale) && !windowed)
        return wrong(QStringLiteral("--schaal hoort bij het spel, --woorden en --overzicht --venster"));

    if (parser.isSet(check))
        return {CommandLine::Task::Check, {}};
    if (parser.isSet(mend))
        return {CommandLine::Task::Mend, {}};
    // --venster and --wissen must be tested before --overzicht, which is set along with them: the
    // other way round, "--overzicht --wissen" would come back as the plain Overview.
    if (parser.isSet(window))
        return {CommandLine::Task::OverviewWindow, {}};
    if (parser.isSet(clear))
        return {CommandLine::Task::ClearOverview, {}};
    if (parser.isSet(overview))
        return {CommandLine::Task::Overview, {}};
    if (parser.isSet(words))
        return {CommandLine::Task::OwnWords, {}};
    return {CommandLine::Task::Play, {}};
}

QString usageText()
{
    // Written by hand, not built from the parser's options, so an option added or renamed above
    // must be changed here as well.
    return QStringLiteral("Gebruik: quelp [--schaal F]\n"
                          "         quelp --controleer | --herstel\n"
                          "         quelp --overzicht [--venster | --wissen]\n"
                          "         quelp --woorden [--schaal F]\n"
                          "\n"
                          "Quelp is een spellingspel voor de acht lettercombinaties au, ou, eu, ei, oe,\n"
                          "ui, ie en ij. Zonder opties begint het spel.\n"
                          "\n"
                          "  --schaal F      tekent alle vensters op schaal F, een getal van 1 tot en\n"
                          "                  met 8 (1.5 of 1,5); ook met de omgevingsvariabele QUELP_SCHAAL\n"
                          "  --controleer    noemt de map met de woordenlijsten en kijkt ze na\n"
                          "  --herstel       kijkt de woordenlijsten na en verbetert wat kan\n"
                          "  --overzicht     toont per klank hoe vaak die gevraagd en goed gekozen werd\n"
                          "  --venster       met --overzicht: toont het overzicht in een venster\n"
                          "  --wissen        met --overzicht: wist de bewaarde antwoorden\n"
                          "  --woorden       opent het venster waarin een leerkracht eigen woorden geeft\n"
                          "  -h, --help      toont deze uitleg\n"
                          "  -v, --version   toont de versie\n"
                          "\n"
                          "Meer staat in \"man quelp\".\n");
}

QString versionText()
{
    // QUELP_VERSION has to be a string literal, because it is joined to "quelp " at compile time.
    // Unlike the usage, this text has no line end.
    return QStringLiteral("quelp " QUELP_VERSION);
}
