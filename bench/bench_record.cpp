// The practice record: adding one answer (goal: far below what a player can
// notice, under 1 ms at the median) while the record is small, while it is
// nearly full (each answer then counts its lines) and when it is cut back;
// and the whole overview of a full record, as `quelp --overzicht` makes it.

#include "benchutil.h"

#include "practice/overview.h"
#include "practice/recordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

practice::Answer answerNumber(qint64 n)
{
    static const char *const pairs[] = {"au", "ou", "eu", "ei", "oe", "ui", "ie", "ij"};
    const QString asked = QString::fromLatin1(pairs[n % 8]);
    const QString chosen = QString::fromLatin1(pairs[(n * 3) % 8]);
    return {QDate::currentDate().addDays(-n / 200),
            QTime(15, 0).addSecs(int(n % 200) * 10),
            2,
            QStringLiteral("bakkers"),
            asked,
            chosen,
            asked == chosen};
}

// The bytes of a record of `lines` answers.
QByteArray recordOf(qsizetype lines)
{
    QByteArray bytes = practice::headerLine();
    for (qsizetype n = lines; n > 0; --n)
        bytes += practice::formatLine(answerNumber(n));
    return bytes;
}

void fill(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Quelp"));
    QDir().mkpath(folder);
    const QString path = practice::recordPath(folder);

    qint64 n = 0;
    {
        practice::RecordFile record(folder);
        measureMicroseconds("append, small record", 2000, [&] { record.append(answerNumber(++n)); });
    }
    {
        // Above the size from which each answer counts the record's lines.
        fill(path, recordOf(practice::MaxAnswers - 2001));
        practice::RecordFile record(folder);
        measureMicroseconds("append, nearly full record (lines counted)", 2000,
                            [&] { record.append(answerNumber(++n)); });
    }
    {
        const QByteArray full = recordOf(practice::MaxAnswers);
        practice::RecordFile record(folder);
        measureMicroseconds("append that cuts a full record back", 50, [&] {
            fill(path, full);
            record.append(answerNumber(++n));
        });
        measureMicroseconds("  (filling the record, to subtract)", 50, [&] { fill(path, full); });
        fill(path, full);
    }
    std::printf("full record: %lld bytes\n", static_cast<long long>(QFile(path).size()));
    measureMicroseconds("overview of a full record (read, count, text)", 100, [&] {
        const QString text = practice::overviewText(practice::readRecordFile(path), path, QDate::currentDate());
        if (text.isEmpty())
            qFatal("no overview");
    });
    return 0;
}
