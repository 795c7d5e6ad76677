/*
 * Turns an image into a single-frame GIF89a file with one 256-colour global palette. Colours the
 * caller reserves take the first palette slots, and the remaining pixels are counted in coarse
 * colour cells from which median cut derives the other slots. Each pixel then becomes a palette
 * index, optionally with error diffusion, and the indices are LZW-coded through a bit packer that
 * splits the stream into length-prefixed blocks. The palette must be complete before any pixel is
 * mapped, and the file is opened only once all bytes are in memory.
 */
#include "gif.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

struct Bin {
    int key;           // 5:5:5 colour cell
    double n, r, g, b; // pixel count and colour sums of the pixels in the cell
};

// Both ends are inclusive, so first == last means a single cell, which cannot be split.
struct Box {
    int first, last; // range into the bin list
};

// c is 0 for red, 1 for green and 2 for blue, and the result is 0 to 31. Colour (200, 100, 50) has
// key 25 << 10 | 12 << 5 | 6, so c = 1 gives 12.
int channel(int key, int c)
{
    return (key >> (10 - 5 * c)) & 31;
}

// Median cut over the populated 5:5:5 cells; every palette entry is the mean
// colour of the pixels that fell into its box.
std::vector<QRgb> medianCut(std::vector<Bin> bins, int colours)
{
    // The boxes always partition the bin list into adjoining ranges. The list must not be empty,
    // since a box without pixels has no mean.
    std::vector<Box> boxes{{0, int(bins.size()) - 1}};
    auto extent = [&](const Box &bx, int c) {
        int lo = 31, hi = 0;
        for (int i = bx.first; i <= bx.last; ++i) {
            int v = channel(bins[i].key, c);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    while (int(boxes.size()) < colours) {
        // Split the box whose widest side, weighted by its pixel count, is largest.
        int best = -1;
        double bestScore = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const Box &bx = boxes[i];
            if (bx.first == bx.last)
                continue;
            double n = 0;
            for (int k = bx.first; k <= bx.last; ++k)
                n += bins[k].n;
            int e = std::max({extent(bx, 0), extent(bx, 1), extent(bx, 2)});
            double score = e * std::sqrt(n);
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        // Keys are unique, so a box with two or more cells has a side of at least 1 and a positive
        // score. Nothing is found only when every box is down to one cell, and the palette then
        // comes out shorter than asked.
        if (best < 0)
            break;
        Box bx = boxes[best];
        int axis = 0, widest = -1;
        for (int c = 0; c < 3; ++c) {
            int e = extent(bx, c);
            if (e > widest) {
                widest = e;
                axis = c;
            }
        }
        // Sorting stays inside this box, so the ranges of the other boxes remain valid. The key
        // breaks ties to keep the result repeatable.
        std::sort(bins.begin() + bx.first, bins.begin() + bx.last + 1, [&](const Bin &a, const Bin &b) {
            int va = channel(a.key, axis), vb = channel(b.key, axis);
            return va != vb ? va < vb : a.key < b.key;
        });
        double total = 0;
        for (int k = bx.first; k <= bx.last; ++k)
            total += bins[k].n;
        double acc = 0;
        int cut = bx.first;
        // Stopping before bx.last leaves at least one cell for the upper half. Counts 10, 20, 30,
        // 40 have a total of 100, and the running sum reaches 60 at the third cell, so the cut
        // falls after it.
        for (int k = bx.first; k < bx.last; ++k) {
            acc += bins[k].n;
            cut = k;
            if (acc >= total / 2)
                break;
        }
        boxes[best] = {bx.first, cut};
        boxes.push_back({cut + 1, bx.last});
    }
    std::vector<QRgb> pal;
    for (const Box &bx : boxes) {
        double n = 0, r = 0, g = 0, b = 0;
        for (int k = bx.first; k <= bx.last; ++k) {
            n += bins[k].n;
            r += bins[k].r;
            g += bins[k].g;
            b += bins[k].b;
        }
        pal.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
    }
    return pal;
}

class BitWriter
{
public:
    explicit BitWriter(QByteArray &out) : out_(out) {}
    // Packs codes lowest bit first. Fewer than 8 bits remain between calls, so a 12-bit code needs
    // at most 19 bits of the accumulator. Code 256 at 9 bits writes a zero byte and leaves a
    // single 1 bit waiting.
    void put(int code, int bits)
    {
        acc_ |= uint32_t(code) << nbits_;
        nbits_ += bits;
        while (nbits_ >= 8) {
            byte(acc_ & 0xff);
            acc_ >>= 8;
            nbits_ -= 8;
        }
    }
    // Must be called after the last code: it pads the leftover bits with zeros to a full byte and
    // writes out the partly filled block.
    void finish()
    {
        if (nbits_ > 0)
            byte(acc_ & 0xff);
        acc_ = 0;
        nbits_ = 0;
        flushBlock();
        out_.append(char(0)); // block terminator
    }

private:
    void byte(int b)
    {
        block_.append(char(b));
        // The block length is stored in one byte, so 255 is the largest block.
        if (block_.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        // A zero length byte would read as the block terminator and end the image data early.
        if (block_.isEmpty())
            return;
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }
    QByteArray &out_;
    QByteArray block_;
    uint32_t acc_ = 0;
    int nbits_ = 0;
};

void lzw(const std::vector<uint8_t> &px, QByteArray &out)
{
    const int minCode = 8, clear = 256, eoi = 257;
    out.append(char(minCode));
    BitWriter bw(out);
    // dict[prefix * 256 + k] is the code for the string prefix followed by k, or -1 if there is
    // none yet. For pixels 7, 7, 7 the coder emits 7, assigns 258 to the pair, matches it and
    // emits 258. px must hold at least one pixel.
    std::vector<int> dict(4096 * 256, -1);
    int codeSize = minCode + 1, next = eoi + 1;
    bw.put(clear, codeSize);
    int prefix = px[0];
    for (size_t i = 1; i < px.size(); ++i) {
        int k = px[i];
        int &slot = dict[prefix * 256 + k];
        if (slot >= 0) {
            prefix = slot;
            continue;
        }
        bw.put(prefix, codeSize);
        slot = next++;
        // The decoder adds its entry one code later, so widen once the new
        // entry no longer fits in the current width.
        if (next > (1 << codeSize) && codeSize < 12)
            ++codeSize;
        // All 12-bit codes are now used. The clear code must go out at the old width, before the
        // width drops back to 9 bits.
        if (next == 4096) {
            bw.put(clear, codeSize);
            std::fill(dict.begin(), dict.end(), -1);
            codeSize = minCode + 1;
            next = eoi + 1;
        }
        prefix = k;
    }
    // The last match is still pending when the pixels run out.
    bw.put(prefix, codeSize);
    bw.put(eoi, codeSize);
    bw.finish();
}

} // namespace

bool writeGif(const QImage &src, const QString &path, const std::vector<QRgb> &exact, bool dither)
{
    QImage img = src.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();

    auto isExact = [&](QRgb c) {
        c |= 0xff000000u;
        return std::find(exact.begin(), exact.end(), c) != exact.end();
    };

    std::unordered_map<int, Bin> cells;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = row[x];
            if (isExact(c))
                continue;
            int key = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
            // A new cell starts with zeroed sums, because operator[] value-initialises it.
            Bin &b = cells[key];
            b.key = key;
            b.n += 1;
            b.r += qRed(c);
            b.g += qGreen(c);
            b.b += qBlue(c);
        }
    }
    std::vector<Bin> bins;
    for (auto &kv : cells)
        bins.push_back(kv.second);
    // The hash map's order is unspecified, so sorting makes the palette repeatable.
    std::sort(bins.begin(), bins.end(), [](const Bin &a, const Bin &b) { return a.key < b.key; });

    std::vector<QRgb> pal;
    for (QRgb c : exact)
        pal.push_back(c | 0xff000000u);
    if (!bins.empty()) {
        auto cut = medianCut(bins, 256 - int(pal.size()));
        pal.insert(pal.end(), cut.begin(), cut.end());
    }
    while (pal.size() < 256)
        pal.push_back(qRgb(0, 0, 0));

    // Only the quantised colours take part in the nearest-colour search, so a
    // reserved colour appears only where the picture has exactly that colour.
    const int firstFree = int(exact.size());
    std::unordered_map<QRgb, int> nearestCache;
    auto nearest = [&](int r, int g, int b) {
        // The cache works because the result depends only on the rounded colour and the finished
        // palette. Green differences weigh most: a gap of 10 costs 400 in green, 300 in red and
        // 200 in blue.
        QRgb key = qRgb(r, g, b);
        auto it = nearestCache.find(key);
        if (it != nearestCache.end())
            return it->second;
        int best = firstFree;
        long bestD = -1;
        for (int i = firstFree; i < 256; ++i) {
            long dr = qRed(pal[i]) - r, dg = qGreen(pal[i]) - g, db = qBlue(pal[i]) - b;
            long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = i;
            }
        }
        nearestCache.emplace(key, best);
        return best;
    };

    std::vector<uint8_t> idx(size_t(w) * h);
    // Two error rows are used in turn. Pixel x owns slot x + 1, so the spare slot at each end
    // absorbs error pushed past the image edge without bounds checks.
    std::vector<std::array<float, 3>> err(size_t(w + 2) * 2, {0, 0, 0});
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        auto *cur = &err[size_t(y % 2) * (w + 2)];
        auto *nxt = &err[size_t((y + 1) % 2) * (w + 2)];
        // This row still holds errors already used two lines earlier, which would otherwise be
        // added again.
        for (int x = 0; x < w + 2; ++x)
            nxt[x] = {0, 0, 0};
        for (int x = 0; x < w; ++x) {
            QRgb c = row[x];
            auto at = exact.end();
            for (auto e = exact.begin(); e != exact.end(); ++e)
                if ((*e | 0xff000000u) == (c | 0xff000000u))
                    at = e;
            // The position in exact is also the palette index, as those colours were put in first.
            // Such pixels ignore the error that reached them and pass none on.
            if (at != exact.end()) {
                idx[size_t(y) * w + x] = uint8_t(at - exact.begin());
                continue;
            }
            float r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (dither) {
                r += cur[x + 1][0];
                g += cur[x + 1][1];
                b += cur[x + 1][2];
            }
            // Clamping comes before the error is measured, so out-of-range sums do not keep
            // building up.
            int ri = std::clamp(int(r + 0.5f), 0, 255), gi = std::clamp(int(g + 0.5f), 0, 255),
                bi = std::clamp(int(b + 0.5f), 0, 255);
            int p = nearest(ri, gi, bi);
            idx[size_t(y) * w + x] = uint8_t(p);
            if (dither) {
                // Floyd-Steinberg, damped a little so flat areas stay calm.
                float er = (ri - qRed(pal[p])) * 0.8f, eg = (gi - qGreen(pal[p])) * 0.8f,
                      eb = (bi - qBlue(pal[p])) * 0.8f;
                const float wts[4] = {7 / 16.f, 3 / 16.f, 5 / 16.f, 1 / 16.f};
                auto add = [&](std::array<float, 3> &e, float f) {
                    e[0] += er * f;
                    e[1] += eg * f;
                    e[2] += eb * f;
                };
                // With a red difference of 10, er is 8: the right neighbour gets 3.5, and the row
                // below gets 1.5, 2.5 and 0.5 from left to right.
                add(cur[x + 2], wts[0]);
                add(nxt[x], wts[1]);
                add(nxt[x + 1], wts[2]);
                add(nxt[x + 2], wts[3]);
            }
        }
    }

    QByteArray out;
    out.append("GIF89a");
    // Low byte first, as GIF requires: 300 is written as 0x2c, 0x01.
    auto u16 = [&](int v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    u16(w);
    u16(h);
    out.append(char(0xf7)); // global table of 256 colours, 8 bits per primary
    out.append(char(0));    // background colour index
    out.append(char(0));    // square pixels
    for (QRgb c : pal) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(char(0x2c));
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out.append(char(0)); // no local table, not interlaced
    lzw(idx, out);
    out.append(char(0x3b));

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short or failed write also returns false, since the count then differs from the buffer
    // size.
    return f.write(out) == out.size();
}
