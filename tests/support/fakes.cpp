/*
 * Records what is asked of message boxes, links, screens and the exit, and answers from values a
 * test sets beforehand; fakes given the same journal add to one list, which keeps their events in
 * order.
 */
#include "fakes.h"

#include <QtGlobal>

void FakeMessageBoxes::information(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("information"), title, text});
    if (m_journal)
        m_journal->append(QStringLiteral("box:") + title);
    // The callback runs before the answer is looked up, so it may still append one to `answers`.
    if (onShow)
        onShow(shown.last());
}

bool FakeMessageBoxes::askYesNo(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("yesno"), title, text});
    if (m_journal)
        m_journal->append(QStringLiteral("ask:") + title);
    if (onShow)
        onShow(shown.last());
    if (answers.isEmpty())
        qFatal("FakeMessageBoxes: no scripted answer for \"%s\"", qPrintable(text));
    return answers.takeFirst();
}

float SequenceRandom::next()
{
    if (onDraw)
        onDraw();
    if (drawn >= values.size())
        qFatal("SequenceRandom: the %d scripted values are used up", int(values.size()));
    return values.at(drawn++);
}

bool FakeLinks::open(const QUrl &url)
{
    opened.append(url);
    return succeeds;
}

void FakeExit::endNow()
{
    ++calls;
    if (m_journal)
        m_journal->append(QStringLiteral("exit"));
}

void FakeScreens::note(const QString &call)
{
    calls.append(call);
    if (m_journal)
        m_journal->append(call);
}

// With wanted 3 and count 4 this gives 0.625, and floor(4 * 0.625 + 1) is 3.
float randomFor(int wanted, int count)
{
    // The middle of the interval [(wanted - 1) / count, wanted / count).
    return static_cast<float>((wanted - 0.5) / count);
}
