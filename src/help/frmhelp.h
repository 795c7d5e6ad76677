#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTimer;

namespace ui {
struct Services;
}

namespace help {

// A help window: the lines of Data/Help.txt crawl upward over a blue gradient,
// one pixel per tick of tmrVeld, and start again from the bottom when the last
// line has left the top. "Sluiten" appears from the end of the first pass on.
// The window deletes itself when it closes.
class frmHelp : public QWidget
{
    Q_OBJECT

public:
    // Builds the window and runs the opening steps; the caller shows it.
    explicit frmHelp(ui::Services &services, QWidget *parent = nullptr);

    // One frame: the gradient, then every line in the colour of its height; the
    // finished frame goes to the picture (picEinde) in one copy. Ends the pass when the last
    // line has left the top.
    void tmrVeld_Timer();

    // Stops the crawl and closes this window only.
    void cmdEinde_Click();

    // Where the opening steps put the window on the screen, now and at every
    // restart; by default the layout's own place, 3000 by 2400 twips.
    void setOpeningPlace(QPoint place);
    QPoint openingPlace() const { return m_place; }

    int AantalRegels() const { return m_AantalRegels; }
    int Verschuiving() const { return m_Verschuiving; }
    const QStringList &Tekstregels() const { return m_Tekstregels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A line as it is drawn: the whole line, or for a very long line only the
    // characters that can reach the surface, and where it starts.
    struct Piece {
        QString text;
        int x = 0;
    };

    // The opening steps up to reading the help text; false when it cannot be
    // read, and then the steps after reading have not run.
    bool beginOpening();
    // A key on the help text: moves the screen reader's caret through it, or
    // Tab to "Sluiten". False for keys it leaves alone.
    bool readingKey(const QKeyEvent *key);
    // The opening steps after reading: offset, gradient, timer, "Sluiten" hidden.
    void finishOpening();
    void TekenVerloop(QImage &surface);
    Piece placeLine(const QString &line, const QFontMetrics &metrics) const;

    QWidget *picEinde = nullptr;
    QPushButton *cmdEinde = nullptr;
    QTimer *tmrVeld = nullptr;

    ui::Services &m_services;
    QPoint m_place;

    // The work buffer and the back buffer; m_shown is picEinde's own image.
    QImage picBuffer;
    QImage picBackBuffer;
    QImage m_shown;

    QStringList m_Tekstregels;
    int m_AantalRegels = 0;
    qint32 m_Verschuiving = 0;

    QFont m_font;
    int m_ascent = 0;
    int m_lineHeight = 0;
    QList<Piece> m_pieces; // Tekstregels as drawn, placed once per pass
};

} // namespace help
