// Reads arbitrary bytes as the help text and checks the lines the crawl gets
// from it, and where and in which colour those lines are drawn.

#include "help/crawl.h"
#include "require.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

int red(quint32 colour)
{
    return static_cast<int>(colour & 0xFF);
}
int green(quint32 colour)
{
    return static_cast<int>(colour >> 8 & 0xFF);
}
int blue(quint32 colour)
{
    return static_cast<int>(colour >> 16 & 0xFF);
}

void checkColour(int top)
{
    const quint32 colour = help::lineColour(top);
    require(colour <= 0xFFFFFF, "a colour is &H00BBGGRR& with components up to 255");
    if (top <= 30)
        require(colour == 0, "a line from 30 up is black");
    else if (top >= 245)
        require(colour == 0xFFFFFF, "a line low in the surface is white");
    else {
        require(red(colour) == green(colour) && blue(colour) >= red(colour) && blue(colour) > 0,
                "a line in between is grey with more blue");
        const quint32 below = help::lineColour(top + 1);
        require(red(below) >= red(colour) && blue(below) >= blue(colour), "a line grows no darker as it goes down");
    }
}

int leadingInt(const uint8_t *data, size_t size)
{
    qint32 value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    return value;
}

// The offset of the crawl runs from the height of the surface down to where
// the last of 3000 lines has passed the top; this covers it with room to spare.
int offsetFrom(int value)
{
    return static_cast<int>(static_cast<quint32>(value) % 120001) - 60000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = help::helpLines(bytes);

    // The lines written independently: CR LF, LF and CR each end a line, and
    // text after the last line end is one more line.
    QString text = QStringDecoder("windows-1252")(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList expected = text.split(u'\n');
    if (text.isEmpty() || text.endsWith(u'\n'))
        expected.removeLast();
    require(lines == expected.mid(0, help::MaxLines),
            "one line per line end and one for an unended tail, each kept as it is, at most 3000");

    const int offset = offsetFrom(leadingInt(data, size));
    const int count = static_cast<int>(lines.size());
    for (int k : {1, 2, count / 2, count - 1, count}) {
        if (k < 1)
            continue;
        const int top = help::lineTop(k, offset);
        require(help::lineTop(k + 1, offset) - top == help::FontSize + help::RowGap, "lines stand 18 pixels apart");
        checkColour(top);
    }
    checkColour(leadingInt(data, size));
    return 0;
}
