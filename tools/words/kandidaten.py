#!/usr/bin/python3
"""Word lists for Quelp: find candidate words and build the three Data files.

  kandidaten.py lijst LENGTE [KLANK ...]   candidates of LENGTE letters, per pair
  kandidaten.py tel LENGTE                 only the number of candidates per pair
  kandidaten.py bouw [DATA_MAP]            build Data/5quelp.txt, 6quelp.txt and
                                           7quelp.txt from keuze-5.txt, keuze-6.txt
                                           and keuze-7.txt (default ../../Data)

A candidate is a word of the Dutch word list (/usr/share/dict/dutch) that
- has exactly LENGTE letters, all lower case a-z;
- holds exactly one spot where one of the eight pairs au ou eu ei oe ui ie ij
  stands (overlapping spots counted, so "nieuw" with ie and eu is out);
- is not turned into another word of the list when its pair is replaced by
  any of the other seven (so "pijl" is out because of "peil").
Whether a candidate suits a child of six to nine is decided by hand: the chosen
words go into keuze-N.txt, one per line; lines starting with "#" and empty
lines are skipped, and text after a "#" on a word line is a remark.
"""
import os
import sys

KLANKEN = ["au", "ou", "eu", "ei", "oe", "ui", "ie", "ij"]
WOORDENLIJST = "/usr/share/dict/dutch"
NIVEAUS = [(5, 86), (6, 107), (7, 213)]
HIER = os.path.dirname(os.path.abspath(__file__))


def lees_woordenlijst(pad=WOORDENLIJST):
    with open(pad, encoding="utf-8", errors="replace") as f:
        return {w.strip() for w in f if w.strip()}


def plekken(woord):
    """All (index, pair) spots of the row's pairs in the word, overlaps included."""
    return [(i, woord[i:i + 2]) for i in range(len(woord) - 1) if woord[i:i + 2] in KLANKEN]


def splits(woord):
    """(begin, klank, eind, klik) for a word with exactly one pair spot, else None."""
    p = plekken(woord)
    if len(p) != 1:
        return None
    i, k = p[0]
    return woord[:i], k, woord[i + 2:], KLANKEN.index(k) + 1


def tweelingen(woord, woorden):
    """Words of the list that arise when the word's pair is replaced by another."""
    s = splits(woord)
    if s is None:
        return []
    begin, klank, eind, _ = s
    return [begin + k + eind for k in KLANKEN if k != klank and begin + k + eind in woorden]


def is_kandidaat(woord, lengte, woorden):
    return (len(woord) == lengte and woord.isascii() and woord.isalpha()
            and woord == woord.lower() and woord in woorden
            and splits(woord) is not None and not tweelingen(woord, woorden))


def kandidaten(lengte, woorden):
    per = {k: [] for k in KLANKEN}
    for w in sorted(woorden):
        if is_kandidaat(w, lengte, woorden):
            per[splits(w)[1]].append(w)
    return per


def lees_keuze(pad):
    gekozen = []
    with open(pad, encoding="utf-8") as f:
        for regel in f:
            w = regel.split("#", 1)[0].strip()
            if w:
                gekozen.append(w)
    return gekozen


def regel(woord):
    begin, klank, eind, klik = splits(woord)
    return f"{woord}|{begin}|{klank}|{eind}|{klik}"


def bouw(datamap, woorden):
    fouten = 0
    for lengte, aantal in NIVEAUS:
        keuze = lees_keuze(os.path.join(HIER, f"keuze-{lengte}.txt"))
        fout = [w for w in keuze if not is_kandidaat(w, lengte, woorden)]
        dubbel = sorted({w for w in keuze if keuze.count(w) > 1})
        for w in fout:
            print(f"keuze-{lengte}.txt: {w!r} is no candidate"
                  + (f" (twin: {', '.join(tweelingen(w, woorden))})" if tweelingen(w, woorden) else ""))
        for w in dubbel:
            print(f"keuze-{lengte}.txt: {w!r} chosen more than once")
        if len(keuze) != aantal:
            print(f"keuze-{lengte}.txt: {len(keuze)} words, wants {aantal}")
        if fout or dubbel or len(keuze) != aantal:
            fouten += 1
            continue
        tekst = "".join(regel(w) + "\r\n" for w in keuze)
        with open(os.path.join(datamap, f"{lengte}quelp.txt"), "wb") as f:
            f.write(tekst.encode("cp1252"))
        telling = {k: sum(1 for w in keuze if splits(w)[1] == k) for k in KLANKEN}
        print(f"{lengte}quelp.txt: {len(keuze)} words  "
              + " ".join(f"{k}={n}" for k, n in telling.items()))
    return 1 if fouten else 0


def main(args):
    if not args or args[0] not in ("lijst", "tel", "bouw"):
        print(__doc__)
        return 2
    woorden = lees_woordenlijst()
    if args[0] == "bouw":
        datamap = args[1] if len(args) > 1 else os.path.join(HIER, "..", "..", "Data")
        return bouw(datamap, woorden)
    lengte = int(args[1])
    per = kandidaten(lengte, woorden)
    if args[0] == "tel":
        for k in KLANKEN:
            print(f"{k}: {len(per[k])}")
        return 0
    for k in (args[2:] or KLANKEN):
        print(f"== {k} ({len(per[k])})")
        print(" ".join(per[k]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
