#include "controleer.h"

#include "exercise/woordlijst.h"
#include "ui/datafile.h"
#include "ui/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace {

// More than any word list; a larger file is not one.
constexpr qint64 MaxListBytes = 1 << 20;

// The first free name of .bak, .bak.1, .bak.2, ... beside the file.
QString backupName(const QString &path)
{
    QString name = path + QStringLiteral(".bak");
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = path + QStringLiteral(".bak.") + QString::number(n);
    return name;
}

QString counted(qsizetype n, const char *one, const char *more)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : more);
}

bool writeList(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() &&
           file.commit();
}

} // namespace

QString lijstenMapTekst(const ui::Folders &folders, const QString &folder)
{
    const auto data = [](const QString &base) {
        return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(base + QStringLiteral("/Data")));
    };
    if (folder != folders.applicationDir())
        return QStringLiteral("Quelp speelt met de woordenlijsten in %1.").arg(data(folder));
    QString text = QStringLiteral("Quelp speelt met de woordenlijsten die bij het spel horen, in %1.").arg(data(folder));
    if (!folders.userDataDir().isEmpty())
        text += QStringLiteral(" Eigen lijsten zet u in %1.").arg(data(folders.userDataDir()));
    return text;
}

int controleerWoordenlijsten(const QString &folder, bool mend, QTextStream &out)
{
    int faults = 0;
    int mendable = 0;
    for (int option = 1; option <= 3; ++option) {
        const exercise::Level level = exercise::levelFor(option);
        const QString name = QString::fromLatin1(level.file);
        const QString path = folder + QLatin1Char('/') + name;
        const ui::DataFile read = ui::readDataFile(path, MaxListBytes);
        if (!read.read) {
            exercise::ListProblem problem;
            out << exercise::problemText(name, problem) << '\n';
            ++faults;
            continue;
        }

        exercise::ListCheck check = exercise::checkWordList(read.bytes, level);
        const bool anyMendable = std::any_of(check.problems.begin(), check.problems.end(),
                                             [](const exercise::ListProblem &p) { return p.mendable; });
        if (mend && anyMendable) {
            const QByteArray mended = exercise::mendWordList(read.bytes, level);
            const QString backup = backupName(path);
            if (!QFile::copy(path, backup)) {
                out << name << QStringLiteral(": er kan geen reservekopie gemaakt worden; de lijst is niet "
                                              "veranderd.\n");
                ++faults;
                continue;
            }
            if (!writeList(path, mended)) {
                out << name << QStringLiteral(": de verbeterde lijst kan niet bewaard worden; de lijst is niet "
                                              "veranderd.\n");
                ++faults;
                continue;
            }
            const qsizetype before = check.problems.size();
            check = exercise::checkWordList(mended, level);
            out << name
                << QStringLiteral(": %1 van %2 verbeterd; het oude bestand is bewaard als %3.\n")
                       .arg(before - check.problems.size())
                       .arg(counted(before, "fout", "fouten"), QFileInfo(backup).fileName());
        }

        for (const exercise::ListProblem &problem : check.problems) {
            out << exercise::problemText(name, problem) << '\n';
            ++faults;
            mendable += problem.mendable ? 1 : 0;
        }
        if (check.problems.isEmpty())
            out << name << QStringLiteral(": %1, in orde.\n").arg(counted(check.lines, "regel", "regels"));
        if (check.unusedLines > 0)
            out << name
                << QStringLiteral(": let op, het spel kiest alleen uit regel 1 tot %1; %2 nooit gebruikt.\n")
                       .arg(level.AantalWoorden)
                       .arg(check.unusedLines == 1
                                ? QStringLiteral("de regel daarna wordt")
                                : QStringLiteral("de %1 regels daarna worden").arg(check.unusedLines));
    }

    if (faults == 0)
        out << QStringLiteral("De drie woordenlijsten zijn in orde.\n");
    else if (mendable > 0)
        out << QStringLiteral("%1 gevonden; %2 daarvan kan quelp --herstel verbeteren.\n")
                   .arg(counted(faults, "fout", "fouten"))
                   .arg(mendable);
    else
        out << QStringLiteral("%1 gevonden.\n").arg(counted(faults, "fout", "fouten"));
    out.flush();
    return faults == 0 ? 0 : 1;
}
