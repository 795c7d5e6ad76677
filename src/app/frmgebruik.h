#pragma once

#include <QUrl>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace scores {
class ScoreFile;
} // namespace scores

namespace ui {
class Label;
class Picture;
struct Services;
} // namespace ui

// The usage agreement: the first screen of the program, and again from the
// main screen's information icon. Its button leads to the (one) main screen.
// Its text names where this run's top-10 lies.
class frmGebruik : public QWidget
{
    Q_OBJECT

public:
    frmGebruik(ui::Services &services, const scores::ScoreFile &scoreFile, QWidget *parent = nullptr);

    void Form_Load();
    void lblMail_Click();
    void lblURL_Click();
    void cmdSluit_Click();

    // The addresses handed to the mail program and the browser.
    static QUrl mailUrl();
    static QUrl webUrl();
    static void open(frmGebruik *screen);

signals:
    // "Sluit": the main screen follows.
    void agreed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ui::Label *lblMail = nullptr;
    ui::Label *lblURL = nullptr;
    ui::Picture *curHand = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QPushButton *cmdSluit = nullptr;

    ui::Services &m_services;
    bool m_accepted = false;
};
