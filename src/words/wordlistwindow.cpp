/*
 * Keeps three word lists in memory, one for each word length, and moves them between a text
 * editor, a list of checked rows and files on disk. m_letters says which entry of m_lists is in
 * the editor. An edit runs through textChanged, which splits the text into words, has checkWords
 * judge them with the stored choices and the dictionary, and lets showWords rebuild the rows and
 * messages. choosePair changes one choice and then goes the same way. readSavedLists, save and
 * backToShippedLists handle the files, and readSavedLists has to be followed by showList to bring
 * its result on screen.
 */
#include "wordlistwindow.h"

#include "exercise/woordlijst.h"
#include "accessibility/accessible.h"
#include "system/datafile.h"
#include "forms/layout.h"
#include "forms/services.h"
#include "system/system.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace words {

namespace {

// Colours for the form are written with blue in the high byte and red in the low one, so
// 0x00800000 is a half-strength blue. QColor in showWords takes red first.
constexpr quint32 Navy = 0x00800000;
constexpr quint32 Red = 0x000000C0;

// Sizes and places count fifteen units to a pixel at scale 1: 11700 by 8100 gives a window of 780
// by 540 pixels.
const ui::Form Form{
    .name = "WordListWindow",
    .caption = "  QUELP  -  EIGEN WOORDEN",
    .clientWidth = 11700,
    .clientHeight = 8100,
    .back = 0x00E0E0E0,
    .flags = ui::Centred | ui::FixedSize,
};

// clang-format off
const ui::Control Layout[] = {
    {.name = "titleLabel", .kind = ui::Kind::Label, .caption = "Eigen woorden", .at = {240, 120, 6000, 420},
     .font = ui::arial(15.75, ui::Bold | ui::Underline), .fore = Navy},
    {.name = "introLabel", .kind = ui::Kind::Label,
     .caption = "Typ of plak de woorden voor het spel: \u00e9\u00e9n per regel, of zoals ze in een document staan. "
                "Quelp zoekt zelf de klank en laat zien wat het kind ziet.",
     .at = {240, 600, 11220, 480}, .font = ui::arial(9), .fore = Navy, .flags = ui::WordWrap},
    {.name = "option5", .kind = ui::Kind::Option, .caption = "&5 letters", .at = {240, 1140, 1800, 390},
     .font = ui::arial(12, ui::Bold), .fore = 0x00C00000, .flags = ui::Checked},
    {.name = "option6", .kind = ui::Kind::Option, .caption = "&6 letters", .at = {2160, 1140, 1800, 390},
     .font = ui::arial(12, ui::Bold), .fore = 0x00C00000},
    {.name = "option7", .kind = ui::Kind::Option, .caption = "&7 letters", .at = {4080, 1140, 1800, 390},
     .font = ui::arial(12, ui::Bold), .fore = 0x00C00000},
    {.name = "wordsLabel", .kind = ui::Kind::Label, .caption = "&Woorden:", .at = {240, 1620, 3360, 300},
     .font = ui::arial(9, ui::Bold), .fore = Navy},
    {.name = "wordsEdit", .kind = ui::Kind::TextBox, .at = {240, 1920, 3360, 4740}, .font = ui::arial(11)},
    {.name = "checkLabel", .kind = ui::Kind::Label, .caption = "&Zo ziet het kind ze:", .at = {3840, 1620, 7620, 300},
     .font = ui::arial(9, ui::Bold), .fore = Navy},
    {.name = "checkList", .kind = ui::Kind::List, .at = {3840, 1920, 7620, 3900}, .font = ui::arial(9)},
    {.name = "pairButton", .kind = ui::Kind::Button, .caption = "Andere &klank", .at = {3840, 5940, 2400, 420},
     .font = ui::arial(9), .back = 0x00FFFFC0},
    {.name = "countLabel", .kind = ui::Kind::Label, .at = {6360, 5940, 5100, 780}, .font = ui::arial(9),
     .fore = Navy, .flags = ui::WordWrap},
    {.name = "whereLabel", .kind = ui::Kind::Label, .at = {240, 6780, 11220, 480}, .font = ui::arial(8),
     .fore = 0x00404040, .flags = ui::WordWrap},
    {.name = "saveButton", .kind = ui::Kind::Button, .caption = "&Bewaren", .at = {240, 7440, 1800, 480},
     .font = ui::arial(11), .back = 0x00FFFFC0},
    {.name = "shippedButton", .kind = ui::Kind::Button, .caption = "&Terug naar de lijsten van het spel",
     .at = {2160, 7440, 4200, 480}, .font = ui::arial(11), .back = 0x00FFFFC0},
    {.name = "guideButton", .kind = ui::Kind::Button, .caption = "&Handleiding", .at = {6480, 7440, 1980, 480},
     .font = ui::arial(11), .back = 0x00FFFFC0},
    {.name = "closeButton", .kind = ui::Kind::Button, .caption = "Sluiten", .at = {9900, 7440, 1560, 480},
     .font = ui::arial(11), .back = 0x00FFFFC0},
};
// clang-format on

const ui::Spoken Spoken[] = {
    {"WordListWindow", "Eigen woorden"},
    {"option5", "5 letters", "de lijst met woorden van 5 letters", "Alt+5"},
    {"option6", "6 letters", "de lijst met woorden van 6 letters", "Alt+6"},
    {"option7", "7 letters", "de lijst met woorden van 7 letters", "Alt+7"},
    {"wordsEdit", "Woorden", "typ of plak de woorden, een per regel of zoals ze in een document staan", "Alt+W"},
    {"checkList", "Zo ziet het kind ze", "elk woord zoals het kind het ziet, met wat anders moet", "Alt+Z"},
    {"pairButton", "Andere klank", "kiest voor het gekozen woord de klank die het kind oefent", "Alt+K"},
    {"saveButton", "Bewaren", "bewaart de drie lijsten; het spel speelt dan met deze woorden", "Alt+B"},
    {"shippedButton", "Terug naar de lijsten van het spel", "verwijdert de eigen lijsten, na een vraag", "Alt+T"},
    {"guideButton", "Handleiding", "opent de handleiding voor leerkrachten en ouders", "Alt+H"},
    {"closeButton", "Sluiten", "sluit het venster, ook met Escape"},
};

// Turns a word length into an index in the arrays of three. Other lengths are pulled to the
// nearest end, so 6 gives 1, 4 gives 0 and 9 gives 2, and the result can't fall outside the array.
int indexOf(int letters)
{
    return std::clamp(letters, 5, 7) - 5;
}

// Levels count from 1 while the lists count from 0, hence the 1 added: 6 letters is index 1 and
// level 2.
const exercise::Level levelOf(int letters)
{
    return exercise::levelFor(indexOf(letters) + 1);
}

// The bare file name, which is the part after the last slash of the level's path. The user's list
// thus gets the same name as the game's own list, in another folder.
QString listName(int letters)
{
    return QString::fromLatin1(levelOf(letters).file).section(QLatin1Char('/'), -1);
}

} // namespace

// Holds references to messages, folders and dictionary, so these three have to outlive the window.
// The path of the guide is copied.
WordListWindow::WordListWindow(ui::MessageBoxes &messages, const ui::Folders &folders, const Dictionary &dictionary,
                               const QString &guide, QWidget *parent)
    : QDialog(parent),
      m_messages(messages),
      m_folders(folders),
      m_dictionary(dictionary),
      m_guide(guide)
{
    // The controls have to be built before the lookups below, which find them by the names in
    // Layout.
    ui::applyForm(this, Form);
    ui::build(this, Layout);
    ui::speak(this, Spoken);

    m_edit = ui::control<QPlainTextEdit>(this, "wordsEdit");
    // Tab moves on to the next control instead of typing a tab, so the box can be left with the
    // keyboard.
    m_edit->setTabChangesFocus(true);
    m_check = ui::control<QListWidget>(this, "checkList");
    m_check->setWordWrap(true);
    m_count = ui::control<QLabel>(this, "countLabel");
    m_where = ui::control<QLabel>(this, "whereLabel");
    // A label's Alt key works through its buddy: Alt+W goes to the editor and Alt+Z to the checked
    // rows.
    ui::control<QLabel>(this, "wordsLabel")->setBuddy(m_edit);
    ui::control<QLabel>(this, "checkLabel")->setBuddy(m_check);
    for (int letters = 5; letters <= 7; ++letters) {
        // The name is put together from the number, so 5 finds "option5". Renaming an option in
        // Layout breaks this lookup.
        QRadioButton *option = ui::control<QRadioButton>(this, QStringLiteral("option%1").arg(letters).toLatin1());
        m_options[size_t(indexOf(letters))] = option;
        // The clicked signal comes from the user's own choice and not from setChecked, so showList
        // can check the button without being called again.
        connect(option, &QRadioButton::clicked, this, [this, letters] { showList(letters); });
    }
    auto *guideButton = ui::control<QPushButton>(this, "guideButton");
    guideButton->setVisible(!m_guide.isEmpty());

    connect(m_edit, &QPlainTextEdit::textChanged, this, &WordListWindow::textChanged);
    connect(ui::control<QPushButton>(this, "pairButton"), &QPushButton::clicked, this, &WordListWindow::choosePair);
    connect(ui::control<QPushButton>(this, "saveButton"), &QPushButton::clicked, this, &WordListWindow::save);
    connect(ui::control<QPushButton>(this, "shippedButton"), &QPushButton::clicked, this,
            &WordListWindow::backToShippedLists);
    connect(guideButton, &QPushButton::clicked, this, &WordListWindow::openGuide);
    connect(ui::control<QPushButton>(this, "closeButton"), &QPushButton::clicked, this, &QWidget::close);

    // The lists have to be filled before showList copies one into the editor. The other way round
    // the editor would stay empty, and the first key typed would replace the saved text in memory.
    readSavedLists();
    showList(5);
    m_edit->setFocus();
}

const ui::Form &WordListWindow::form()
{
    return Form;
}

// An empty user folder is passed on as an empty string. With "/Data" added it would look like a
// real folder at the root of the disk, and the isEmpty tests of the callers would miss it.
QString WordListWindow::listFolder() const
{
    const QString user = m_folders.userDataDir();
    return user.isEmpty() ? QString() : user + QStringLiteral("/Data");
}

// The list that belongs to m_letters. A reference taken before showList changes m_letters goes on
// pointing to the earlier list.
WordListWindow::OwnList &WordListWindow::current()
{
    return m_lists[size_t(indexOf(m_letters))];
}

// Fills all three lists from the user's folder and drops what was typed but not saved. The
// controls are left alone.
void WordListWindow::readSavedLists()
{
    const QString folder = listFolder();
    for (int letters = 5; letters <= 7; ++letters) {
        OwnList &list = m_lists[size_t(indexOf(letters))];
        // Emptied first, so that each way out of this round leaves an empty list, without the text
        // or choices of an earlier reading.
        list = OwnList{};
        if (folder.isEmpty())
            continue;
        const ui::DataFile file = ui::readDataFile(folder + QLatin1Char('/') + listName(letters),
                                                   exercise::MaxListBytes, ui::SymLinks::Refuse);
        if (!file.read)
            continue;
        // A list saved as the game's own (it was left empty) shows as empty again.
        const ui::DataFile shipped =
            ui::readDataFile(m_folders.applicationDir() + QLatin1Char('/') + QString::fromLatin1(levelOf(letters).file),
                             exercise::MaxListBytes);
        // The test of shipped.read matters: without it, a game list that can't be read and an own
        // file without bytes could pass for equal.
        if (shipped.read && shipped.bytes == file.bytes)
            continue;
        // The editor gets one word a line, whatever the layout of the file. The choices go into
        // the list before checkWords runs, because it needs them to judge the words.
        const ReadList read = readList(file.bytes);
        list.text = read.words.join(QLatin1Char('\n'));
        list.choices = read.choices;
        list.words = checkWords(read.words, letters, list.choices, m_dictionary);
    }
}

// Switching loses no typing: textChanged has already put every edit in m_lists, so each list comes
// back as it was left. A length outside 5 to 7 is pulled to the nearest one.
void WordListWindow::showList(int letters)
{
    m_letters = std::clamp(letters, 5, 7);
    m_options[size_t(indexOf(m_letters))]->setChecked(true);
    // setPlainText sends textChanged too. The flag holds that signal back while the text is
    // replaced, and the direct call afterwards does the check once, also when the new text equals
    // the old.
    m_filling = true;
    m_edit->setPlainText(current().text);
    m_filling = false;
    textChanged();
}

// Builds the words anew from the whole text at each change. Choices are stored by word and not by
// row, so a chosen pair stays with its word when lines are added above it.
void WordListWindow::textChanged()
{
    if (m_filling)
        return;
    OwnList &list = current();
    list.text = m_edit->toPlainText();
    list.words = checkWords(wordsIn(list.text), m_letters, list.choices, m_dictionary);
    showWords();
}

// Makes one row for each entry of list.words, in the same order. choosePair counts on this, as it
// uses the row number as an index in list.words.
void WordListWindow::showWords()
{
    const OwnList &list = current();
    // Has to be asked before clear, which takes the current row away.
    const int row = m_check->currentRow();
    m_check->clear();
    for (const OwnWord &word : list.words) {
        // Giving m_check as the parent adds the row to it and makes it the owner, so the next
        // clear deletes the item.
        auto *item = new QListWidgetItem(wordText(word, m_letters), m_check);
        if (word.hasFault())
            item->setForeground(QColor(0xC0, 0, 0));
    }
    // The selection is kept by number. If row 4 was selected and three rows are left, the first
    // row is taken; an empty list has no selection.
    if (row >= 0 && row < m_check->count())
        m_check->setCurrentRow(row);
    else if (m_check->count() > 0)
        m_check->setCurrentRow(0);

    const int faults = faultCount(list.words);
    QString count = countText(int(list.words.size()), levelOf(m_letters));
    if (faults > 0)
        count += faults == 1 ? QStringLiteral(" 1 woord moet anders.")
                             : QStringLiteral(" %1 woorden moeten anders.").arg(faults);
    m_count->setText(count);
    m_count->setAccessibleName(count);

    const QString folder = listFolder();
    // Written in full at each refresh, so the remark about the dictionary added below can't pile
    // up.
    m_where->setText(
        folder.isEmpty()
            ? QStringLiteral("Er is geen map voor eigen gegevens (HOME is niet ingesteld); bewaren kan niet.")
            : QStringLiteral("Bewaren zet de lijsten in %1; het spel speelt dan met deze woorden, hoe "
                             "het ook gestart wordt. Een lege lijst krijgt de woorden van het spel.")
                  .arg(QDir::toNativeSeparators(folder)));
    if (m_dictionary.isEmpty())
        m_where->setText(m_where->text() +
                         QStringLiteral(" De Nederlandse woordenlijst (pakket wdutch) ontbreekt: Quelp kijkt niet na "
                                        "of een woord met een andere lettercombinatie ook een woord is."));
}

// Goes round the pairs of the selected word: with three spots, chosen 2 gives (2 + 1) % 3 = 0, the
// first again.
void WordListWindow::choosePair()
{
    OwnList &list = current();
    const int row = m_check->currentRow();
    // With no row selected currentRow gives -1, which can't be used as an index.
    if (row < 0 || row >= list.words.size())
        return;
    const OwnWord &word = list.words[row];
    // With fewer than two spots there is nothing to choose between.
    if (word.spots.size() < 2)
        return;
    // word refers into list.words, which the next line replaces, so it can't be used after that.
    // Inserting again for the same word replaces its earlier choice.
    list.choices.insert(word.woord, (word.chosen + 1) % int(word.spots.size()));
    // The editor's text stays the same and sends no signal, so the words are checked again here.
    list.words = checkWords(wordsIn(list.text), m_letters, list.choices, m_dictionary);
    showWords();
    // Pressing the button may take the focus; giving it back lets the arrow keys move through the
    // rows again.
    m_check->setFocus();
}

// Works in three steps: refuse when any list still has a fault, gather the bytes of all three
// lists, then write them. The fault test covers the lists that aren't on screen as well.
void WordListWindow::save()
{
    const QString title = QStringLiteral("Eigen woorden");
    QStringList notReady;
    for (int letters = 5; letters <= 7; ++letters) {
        const int faults = faultCount(m_lists[size_t(indexOf(letters))].words);
        // Two faults in the second list give "2 woorden in de lijst van 6 letters".
        if (faults > 0)
            notReady.append(QStringLiteral("%1 in de lijst van %2 letters")
                                .arg(faults == 1 ? QStringLiteral("1 woord") : QStringLiteral("%1 woorden").arg(faults))
                                .arg(letters));
    }
    if (!notReady.isEmpty()) {
        m_messages.information(this, title,
                               QStringLiteral("Er is niets bewaard. Nog anders moet: %1 (rood in de lijst).")
                                   .arg(notReady.join(QStringLiteral(" en "))));
        return;
    }
    const QString folder = listFolder();
    // The empty test comes first, so mkpath isn't asked for a nameless folder. mkpath makes
    // missing parents too and also succeeds when the folder is already there.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        m_messages.information(this, title, QStringLiteral("Er is geen map voor eigen gegevens; er is niets bewaard."));
        return;
    }
    // The game takes all three lists from the first folder that holds any of
    // them, so an empty list is saved as the game's own.
    QList<QByteArray> lists;
    for (int letters = 5; letters <= 7; ++letters) {
        const OwnList &list = m_lists[size_t(indexOf(letters))];
        QByteArray bytes = listBytes(list.words);
        // If the game's own list can't be read either, bytes stays empty and the writing loop
        // below counts this list as failed.
        if (bytes.isEmpty())
            bytes = ui::readDataFile(m_folders.applicationDir() + QLatin1Char('/') +
                                         QString::fromLatin1(levelOf(letters).file),
                                     exercise::MaxListBytes)
                        .bytes;
        lists.append(bytes);
    }
    QStringList failed;
    for (int letters = 5; letters <= 7; ++letters) {
        const QByteArray &bytes = lists[indexOf(letters)];
        // Empty bytes are not written but reported. The loop goes on after a failure, so the
        // message names every list that failed.
        if (bytes.isEmpty() || !ui::saveDataFile(folder + QLatin1Char('/') + listName(letters), bytes))
            failed.append(listName(letters));
    }
    if (!failed.isEmpty()) {
        m_messages.information(this, title,
                               QStringLiteral("%1 kon niet bewaard worden in %2.")
                                   .arg(failed.join(QStringLiteral(" en ")), QDir::toNativeSeparators(folder)));
        return;
    }
    m_messages.information(this, title,
                           QStringLiteral("De lijsten zijn bewaard. Het spel speelt nu met deze woorden."));
}

// Asks first, then removes the files and reads the folder again, which also drops unsaved typing
// in all three lists.
void WordListWindow::backToShippedLists()
{
    const QString folder = listFolder();
    const QString title = QStringLiteral("Eigen woorden");
    if (folder.isEmpty())
        return;
    if (!m_messages.askYesNo(this, title,
                             QStringLiteral("De eigen lijsten verwijderen? Het spel speelt dan weer met zijn eigen "
                                            "woorden.")))
        return;
    QStringList failed;
    for (int letters = 5; letters <= 7; ++letters) {
        const QString path = folder + QLatin1Char('/') + listName(letters);
        // exists follows a link and is false when its target is gone, so isSymLink is asked as
        // well. remove takes away the link itself and not its target. A file that isn't there is
        // no failure.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
            if (!QFile::remove(path))
                failed.append(listName(letters));
        }
    }
    // Read from disk instead of simply emptied, so a list that could not be removed still shows.
    readSavedLists();
    showList(m_letters);
    m_messages.information(
        this, title,
        failed.isEmpty() ? QStringLiteral("De eigen lijsten zijn verwijderd. Het spel speelt weer met zijn eigen "
                                          "woorden.")
                         : QStringLiteral("%1 kon niet verwijderd worden.").arg(failed.join(QStringLiteral(" en "))));
}

// fromLocalFile makes a proper file URL of the path, also with spaces in it. Without a guide the
// button is hidden by the constructor.
void WordListWindow::openGuide()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_guide));
}

} // namespace words
