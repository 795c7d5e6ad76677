#pragma once

#include "overview.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
struct Form;
}

namespace practice {

class OverviewChart;

// The window of `quelp --overzicht --venster`: the overview of the record as
// a picture, over all answers or over the last seven days, chosen with two
// option buttons. Enter and Escape close it, as its "Sluiten" does.
class OverviewWindow : public QDialog
{
    Q_OBJECT

public:
    // With a `problem` (recordProblem()), the window says that instead of an overview.
    OverviewWindow(const RecordContent &record, const QString &path, QDate today, const QString &problem = QString(),
                   QWidget *parent = nullptr);

    static const ui::Form &form();

    // Shows the answers of all days, or of the last seven.
    void showAll();
    void showLastWeek();

private:
    void showOverview(const Overview &overview, const QString &heading);

    Overview m_all;
    Overview m_week;
    QDate m_today;
    QString m_skipped;
    QLabel *m_heading = nullptr;
    QLabel *m_notes = nullptr;
    QRadioButton *m_allOption = nullptr;
    QRadioButton *m_weekOption = nullptr;
    OverviewChart *m_chart = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace practice
