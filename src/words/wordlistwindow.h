#pragma once

#include "ownlists.h"

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class Folders;
class MessageBoxes;
struct Form;
} // namespace ui

namespace words {

// The window of `quelp --woorden`: a teacher's own words for the three lists
// (5, 6 and 7 letters, chosen with three option buttons). She types or pastes
// the words; the window shows each as the child will see it, with what is
// wrong or worth a look, and saves the three lists in the user's Quelp
// folder, where the game plays them from. "Terug naar de lijsten van het
// spel" removes them again.
class WordListWindow : public QDialog
{
    Q_OBJECT

public:
    // `guide` is the Dutch guide for teachers and parents, opened by
    // "Handleiding"; the button is left out when there is none.
    WordListWindow(ui::MessageBoxes &messages, const ui::Folders &folders, const Dictionary &dictionary,
                   const QString &guide, QWidget *parent = nullptr);

    static const ui::Form &form();

    // The folder the lists are saved in: Data in the user's Quelp folder;
    // empty when there is none.
    QString listFolder() const;

    // Shows the list of 5, 6 or 7 letters.
    void showList(int letters);
    // The next of the selected word's pairs becomes the one practised.
    void choosePair();
    void save();
    void backToShippedLists();

private:
    struct OwnList {
        QString text;
        Choices choices;
        QList<OwnWord> words;
    };
    OwnList &current();
    void readSavedLists();
    void textChanged();
    void showWords();
    void openGuide();

    ui::MessageBoxes &m_messages;
    const ui::Folders &m_folders;
    const Dictionary &m_dictionary;
    QString m_guide;
    std::array<OwnList, 3> m_lists;
    int m_letters = 5;
    bool m_filling = false;
    QPlainTextEdit *m_edit = nullptr;
    QListWidget *m_check = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_where = nullptr;
    std::array<QRadioButton *, 3> m_options{};
};

} // namespace words
