#!/usr/bin/python3
"""Writes Quelp's eight background tunes as General MIDI files.

  cooleys.mid      Cooley's, Irish reel (traditional), E dorian
  highreel.mid     The High Reel, Irish reel (traditional), A major
  pipeswed.mid     "De bruiloft van de doedelzakspeler", our own jig in D
  wilucome.mid     "Welkom", our own slow air in G
  furelise2.mid    Fur Elise (Beethoven, WoO 59), piano
  duits.mid        Ach du lieber Augustin (traditional) with our own trio
  ballet.mid       Dance of the Reed Flutes (Tchaikovsky, The Nutcracker),
                   our arrangement for flutes, oboe, English horn and strings
  singingrain.mid  "Regendansje", our own little rain dance

Usage: /usr/bin/python3 maak_muziek.py [output folder]  (default: ../../Geluid)
Every run writes byte-identical files.
"""

import os
import sys
from fractions import Fraction

sys.dont_write_bytecode = True  # keep the source folder clean

from muzieklib import (TPB, DRUM_CHANNEL, ChordLine, Song, chord_tones, meter_accents,
                       nearest, parse_notes, swung, voicing, wobble)

Q = TPB            # quarter note
E8 = TPB // 2      # quaver
S16 = TPB // 4     # semiquaver


# --------------------------------------------------------------------------
# Accompaniment patterns


def strum(part, start, notes, length, vel, spread=10, up=False):
    order = list(reversed(notes)) if up else list(notes)
    for i, n in enumerate(order):
        part.add(start + i * spread, length - i * spread, n, vel - i * 2)


def bass_note(chords, tick, centre):
    _, pcs, bass_pc = chord_tones(chords.at(tick))
    return nearest(bass_pc, centre)


def fifth_note(chords, tick, centre):
    _, pcs, bass_pc = chord_tones(chords.at(tick))
    return nearest(pcs[2] if len(pcs) > 2 else pcs[-1], centre)


def reel_backing(guitar, bass, chords, start, end, vel=60):
    """Boom-chick for a reel: bass on beats 1 and 3, guitar chords on every
    beat with the backbeat stronger."""
    prev = None
    bar = 4 * Q
    for t in range(start, end, Q):
        beat = ((t - start) // Q) % 4
        name = chords.at(t)
        if name is None:
            continue
        v = voicing(name, 60, 4, prev)
        prev = v
        strum(guitar, t, v, int(Q * 0.55), vel if beat in (1, 3) else vel - 14,
              up=beat in (1, 3))
        if beat in (0, 2):
            changed = beat == 0 or chords.at(t) != chords.at(t - 2 * Q)
            n = bass_note(chords, t, 43) if changed else fifth_note(chords, t, 43)
            bass.add(t, int(Q * 1.6), n, vel + 12 if beat == 0 else vel + 6)
        elif beat == 3 and chords.at(t + Q) != name and (t + Q - start) % bar == 0:
            # walk into the next bar's chord
            nxt = bass_note(chords, t + Q, 43)
            here = bass_note(chords, t, 43)
            step = 1 if nxt > here else -1
            bass.add(t + E8, E8 - 20, nxt - step * 2 if abs(nxt - here) > 2 else here, vel)


def jig_backing(guitar, bass, chords, start, end, vel=58):
    """6/8 backing: bass on the two dotted-crotchet beats, guitar strums
    down-up-down on each half of the bar."""
    prev = None
    pattern = {0: vel, 2 * E8: vel - 18, 3 * E8: vel - 6, 5 * E8: vel - 18}
    for t in range(start, end, E8):
        pos = (t - start) % (6 * E8)
        name = chords.at(t)
        if name is None:
            continue
        if pos in pattern:
            v = voicing(name, 60, 4, prev)
            prev = v
            strum(guitar, t, v, int(E8 * 0.8), pattern[pos], up=pos in (2 * E8, 5 * E8))
        if pos in (0, 3 * E8):
            changed = pos == 0 or chords.at(t) != chords.at(t - 3 * E8)
            n = bass_note(chords, t, 43) if changed else fifth_note(chords, t, 43)
            bass.add(t, int(3 * E8 * 0.85), n, vel + 14 if pos == 0 else vel + 8)


def oompah(bass, chords_part, chords, start, end, vel=56, bass_centre=41, chord_centre=62):
    """3/4 oom-pah-pah: bass on one, short chords on two and three."""
    prev = None
    bar_no = 0
    for t in range(start, end, Q):
        beat = ((t - start) // Q) % 3
        name = chords.at(t)
        if name is None:
            continue
        if beat == 0:
            same = chords.at(t - 3 * Q) == name
            n = fifth_note(chords, t, bass_centre - 5) if (same and bar_no % 2) else bass_note(chords, t, bass_centre)
            bass.add(t, int(Q * 0.85), n, vel + 16)
            bar_no += 1
        else:
            v = voicing(name, chord_centre, 3, prev)
            prev = v
            for n in v:
                chords_part.add(t, int(Q * 0.45), n, vel - (4 if beat == 2 else 0))


def harp_arpeggios(harp, chords, start, end, vel=50, centre=50):
    """Rippling quavers for 3/4: root, fifth, octave, tenth, octave, fifth;
    a chord change inside the bar starts the figure again from its root."""
    for t in range(start, end, 3 * Q):
        i_start = 0
        for i in range(6):
            at = t + i * E8
            name = chords.at(at)
            if name is None:
                continue
            if i and name != chords.at(at - E8):
                i_start = i
            root, pcs, bass_pc = chord_tones(name)
            r = nearest(bass_pc, centre)
            third = (pcs[1] - root) % 12
            fifth = (pcs[2] - root) % 12 if len(pcs) > 2 else 7
            rr = nearest(root, r + 6) if bass_pc != root else r
            shape = [r, rr + fifth, rr + 12, rr + 12 + third, rr + 12 + fifth, rr + 12]
            k = i - i_start
            stop = t + 3 * Q
            for j in range(i + 1, 6):
                if chords.at(t + j * E8) != name:
                    stop = t + j * E8
                    break
            harp.add(at, stop - at, shape[k], vel - (0 if k == 0 else 8) + wobble(at // E8, 3))


def pad(part, chords, start, end, step, vel, centre=62, count=3):
    prev = None
    t = start
    while t < end:
        name = chords.at(t)
        length = step
        while t + length < end and chords.at(t + length) == name:
            length += step
        if name is not None:
            v = voicing(name, centre, count, prev)
            prev = v
            for n in v:
                part.add(t, length - 10, n, vel)
        t += length


def diatonic_below(pitch, scale_pcs, steps=2):
    """The note `steps` scale degrees below pitch (a third for steps=2)."""
    pcs = sorted(scale_pcs)
    if pitch % 12 not in pcs:
        return pitch - 3
    n = pitch
    for _ in range(steps):
        n -= 1
        while n % 12 not in pcs:
            n -= 1
    return n


def harmony_part(part, phrase, scale_pcs, offset=0, vel=60, lowest=0, legato=0.9, steps=2,
                 shortest=0):
    """A second voice `steps` scale degrees under the tune (a third by
    default), leaving out grace notes, notes below `lowest` and notes
    shorter than `shortest` ticks."""
    for n in phrase.notes:
        if n.grace or n.pitch < lowest or n.dur < shortest:
            continue
        part.add(n.start + offset, int(n.dur * (0.45 if n.staccato else legato)),
                 diatonic_below(n.pitch, scale_pcs, steps), vel)


def pedal_bars(part, lh_phrase, bar, first_bar_start, end):
    """Sustain pedal for every bar in which the left hand plays from its
    first beat; released just before the next bar."""
    starts = {n.start for n in lh_phrase.notes}
    t = first_bar_start
    while t < end:
        if t in starts:
            part.control(t + 20, 64, 100)
            part.control(t + bar - 25, 64, 0)
        t += bar


def scale(key_pc, minor=False):
    steps = [0, 2, 3, 5, 7, 8, 10] if minor else [0, 2, 4, 5, 7, 9, 11]
    return [(key_pc + s) % 12 for s in steps]


# --------------------------------------------------------------------------
# 1. Cooley's (reel, E dorian)

COOLEYS_A = '''"Em"EBBA B2EB|B2AB dBAG|"D"FDAD BDAD|FDAD dAFD|
"Em"EBBA B2EB|B2AB defg|"A"afec "D"dBAF|DEFD "Em"E2'''
COOLEYS_B = '''"Em"eBB2 efge|eBB2 gedB|"D"A2FA DAFA|A2FA defg|
"Em"eBB2 eBgB|eBB2 defg|"A"afec "D"dBAF|DEFD "Em"E2'''
# the second time round, with cuts as a fiddler would play them
COOLEYS_A_ORN = '''"Em"EB{c}BA B2EB|{c}B2AB dBAG|"D"FDAD BDAD|FDAD dAFD|
"Em"EB{c}BA B2EB|{c}B2AB defg|"A"afec "D"dBAF|DEFD "Em"E2'''
COOLEYS_B_ORN = '''"Em"e{c}BB2 efge|e{c}BB2 gedB|"D"{B}A2FA DAFA|{B}A2FA defg|
"Em"e{c}BB2 eBgB|e{c}BB2 defg|"A"afec "D"dBAF|DEFD "Em"E2'''


def cooleys():
    song = Song("Cooley's", 176, 4, 4, "Em")
    flute = song.part("Flute", 73, 0, volume=100, pan=58, reverb=50)
    fiddle = song.part("Fiddle", 40, 1, volume=92, pan=72, reverb=50)
    guitar = song.part("Guitar", 25, 2, volume=100, pan=40, reverb=35)
    bass = song.part("Bass", 32, 3, volume=96, pan=64, reverb=20)
    bar = 4 * Q
    acc = meter_accents(bar, {0}, Q, medium=0.9, weak=0.8)
    # one bar of guitar alone, the melody's pickup at its end
    tunes = "z6 D2|" + "".join(
        a + end for a, end in [
            (COOLEYS_A, "D2|"), (COOLEYS_A, "gf|"), (COOLEYS_B, "gf|"), (COOLEYS_B, "D2|")])
    round1 = parse_notes(tunes, key="Edor", bar=4 * Q)
    round2_text = "".join(a + end for a, end in [
        (COOLEYS_A_ORN, "D2|"), (COOLEYS_A_ORN, "gf|"), (COOLEYS_B_ORN, "gf|"), (COOLEYS_B_ORN, "z2|")])
    round2 = parse_notes(round2_text + '"Em"E4 z4|', key="Edor", start=round1.length, bar=4 * Q)
    flute.add_phrase(round1, vel=84, accents=acc)
    fiddle.add_phrase(round2, vel=80, accents=acc)
    flute.add_phrase(round2, vel=58, accents=acc)  # doubling the fiddle, softly
    chords = ChordLine([(0, "Em")] + round1.chords + round2.chords)
    end = round1.length + round2.length
    reel_backing(guitar, bass, chords, 0, end - bar, vel=58)
    # closing chord
    strum(guitar, end - bar, voicing("Em", 60, 4), bar, 60)
    bass.add(end - bar, bar, 40, 72)
    for p in (flute, fiddle, guitar, bass):
        swung(p, 0.05)
    return song


# --------------------------------------------------------------------------
# 2. The High Reel (after O'Neill's setting "Duffy the Dancer"), A major

HIGH_A = '''"A"a2 ea cAAd|cAeA cAAe|a2 ea cAAd|"E"BGdc BGBd|
"A"a2 ea cAAd|cAeA cAAe|"E"g2 fg "D"{b}aefd|"E"BGdc BGG'''
HIGH_B = '''"A"cAeA "D"fAeA|"A"cAeA cAAd|cAeA "D"fAeA|"E"BGdc BGGd|
"A"cAeA "D"fAeA|"A"cAeA cAAe|"E"g2 fg "D"{b}aefd|"E"BGdc B"A"A'''


def highreel():
    song = Song("The High Reel", 184, 4, 4, "A")
    fiddle = song.part("Fiddle", 40, 0, volume=92, pan=70, reverb=45)
    whistle = song.part("Tin whistle", 78, 1, volume=82, pan=56, reverb=50)
    piano = song.part("Piano", 0, 2, volume=105, pan=44, reverb=35)
    bass = song.part("Bass", 32, 3, volume=92, pan=64, reverb=20)
    drums = song.part("Drums", 0, DRUM_CHANNEL, volume=85, pan=64, reverb=25)
    bar = 4 * Q
    acc = meter_accents(bar, {0}, Q, medium=0.9, weak=0.8)
    text = "z7 e|"
    text += HIGH_A + " e|" + HIGH_A + " e|" + HIGH_B + "Ae|" + HIGH_B + "Ae|"
    round1 = parse_notes(text, key="A", bar=4 * Q)
    text2 = HIGH_A + " e|" + HIGH_A + " e|" + HIGH_B + "Ae|" + HIGH_B + 'A2|"A"A8|'
    round2 = parse_notes(text2, key="A", start=round1.length, bar=4 * Q)
    fiddle.add_phrase(round1, vel=80, accents=acc)
    whistle.add_phrase(round2, vel=78, accents=acc)
    fiddle.add_phrase(round2, vel=62, accents=acc)
    chords = ChordLine([(0, "A")] + round1.chords + round2.chords)
    end = round1.length + round2.length
    reel_backing(piano, bass, chords, 0, end - bar, vel=56)
    strum(piano, end - bar, voicing("A", 60, 4), bar, 60, spread=4)
    bass.add(end - bar, bar, 45, 72)
    # light kit: soft kick on 1 and 3, closed hi-hat on the off-beats
    for t in range(bar, end - bar, E8):
        pos = (t % bar) // E8
        if pos in (0, 4):
            drums.add(t, E8, 36, 46 if pos == 0 else 40)
        if pos % 2 == 1:
            drums.add(t, E8 // 2, 42, 30 + (4 if pos in (3, 7) else 0))
        if pos in (2, 6) and t >= round1.length:
            drums.add(t, E8 // 2, 37, 30)
    drums.add(end - bar, Q, 36, 46)
    for p in (fiddle, whistle, piano, bass, drums):
        swung(p, 0.05)
    return song


# --------------------------------------------------------------------------
# 3. Piper's wedding: our own jig in D major, 6/8

JIG_A = '''"D"d2A FAd|f2e dfa|"G"b2a gfe|"D"fed "A"cBA|
"D"d2A FAd|f2e dfa|"G"bag "A"fec|"D"d3 d2'''
JIG_B = '''"D"fef afd|"G"gfg bag|"D"fef afd|"A"ecA ABc|
"D"fef afd|"G"gfg bag|"D"afd "A"gec|"D"d3 d2'''


def pipeswed():
    song = Song("Piper's wedding", 159, 6, 8, "D")
    whistle = song.part("Tin whistle", 78, 0, volume=84, pan=60, reverb=50)
    pipes = song.part("Pipes", 109, 1, volume=70, pan=68, reverb=55)
    guitar = song.part("Guitar", 24, 2, volume=92, pan=42, reverb=35)
    bass = song.part("Bass", 32, 3, volume=84, pan=64, reverb=20)
    drone = song.part("Drone", 20, 4, volume=52, pan=80, reverb=60)
    bar = 6 * E8
    acc = meter_accents(bar, {0, 3 * E8}, 3 * E8, medium=0.9, weak=0.8)
    intro = "z5 A|"
    text = intro + JIG_A + "A|" + JIG_A + "e|" + JIG_B + "e|" + JIG_B + "A|"
    round1 = parse_notes(text, key="D", bar=6 * E8)
    text2 = JIG_A + "A|" + JIG_A + "e|" + JIG_B + "e|" + JIG_B + 'z|"D"d6|'
    round2 = parse_notes(text2, key="D", start=round1.length, bar=6 * E8)
    whistle.add_phrase(round1, vel=80, accents=acc)
    pipes.add_phrase(round2, vel=72, accents=acc, legato=0.97)
    whistle.add_phrase(round2, vel=52, accents=acc)
    chords = ChordLine([(0, "D")] + round1.chords + round2.chords)
    end = round1.length + round2.length
    jig_backing(guitar, bass, chords, 0, end - bar)
    strum(guitar, end - bar, voicing("D", 60, 4), bar, 58)
    bass.add(end - bar, bar, 38, 70)
    # a quiet drone on D and A under the pipes
    for n in (50, 57):
        drone.add(round1.length, round2.length - E8, n, 34)
    return song


# --------------------------------------------------------------------------
# 4. Welkom: our own slow air in G major, 3/4

AIR_A = '''"G"G3A B2|d4 B2|"Am"c2B2A2|"G"B4G2|"Em"E2G2B2|"Am7"A3G E2|"G"D2E2G2|"D"A4D2|'''
AIR_A2 = '''"G"G3A B2|d4 B2|"C"c2e2d2|"G"B4G2|"Em"E2G2B2|"Am7"A3G A2|"G"B2"D"A2F2|"G"G6|'''
AIR_B = '''"G"d3e d2|"Em"B4G2|"C"c3d c2|"D"A4F2|"G"G2B2d2|"Em"g3f e2|"G"d2B2"D"A2|"D"A4D2|'''


def wilucome():
    song = Song("Welkom", 84, 3, 4, "G")
    flute = song.part("Flute", 73, 0, volume=96, pan=62, reverb=60)
    harp = song.part("Harp", 46, 1, volume=88, pan=46, reverb=55)
    strings = song.part("Strings", 49, 2, volume=80, pan=78, reverb=60)
    cello = song.part("Cello", 42, 3, volume=76, pan=56, reverb=50)
    bar = 3 * Q
    acc = meter_accents(bar, {0}, Q, medium=0.92, weak=0.86)
    intro = '"G"z6|"D"z4'
    text = intro + "D2|" + AIR_A + AIR_A2 + AIR_B + AIR_A2
    mel = parse_notes(text, key="G", bar=3 * Q)
    flute.add_phrase(mel, vel=74, accents=acc, legato=0.97)
    chords = ChordLine([(0, "G")] + mel.chords)
    end = mel.length
    harp_arpeggios(harp, chords, 0, end - bar, vel=52)
    harp.add(end - bar, bar, 43, 52)
    harp.add(end - bar + 20, bar - 20, 50, 46)
    harp.add(end - bar + 40, bar - 40, 59, 46)
    harp.add(end - bar + 60, bar - 60, 67, 46)
    pad(strings, chords, 2 * bar, end, Q, 40, centre=60)
    # the cello holds the bass note of each chord
    t = 0
    while t < end:
        length = Q
        while t + length < end and (t + length) % bar and chords.at(t + length) == chords.at(t):
            length += Q
        if chords.at(t):
            cello.add(t, length - 20, bass_note(chords, t, 45), 50)
        t += length
    return song


# --------------------------------------------------------------------------
# 5. Fur Elise (Beethoven), piano, A minor, 3/8; in semiquavers

ELISE_RH_THEME = '''e^de B=dc|A2 zCEA|B2 zE^GB|c2 zEe^d|e^de B=dc|A2 zCEA|B2 zEcB|'''
ELISE_LH_THEME = '''z6|A,,E,A, z3|E,,E,^G, z3|A,,E,A, z3|z6|A,,E,A, z3|E,,E,^G, z3|'''
ELISE_RH_EPISODE = '''e3 Gfe|d3 Fed|c3 Edc|B2 zEez|zee' zz^d|e2 z^de^d|'''
ELISE_LH_EPISODE = '''C,G,C z3|G,,G,B, z3|A,,E,A, z3|E,,E,E zzE|ezz ^dez|z^de zz2|'''
ELISE_RH_MIDDLE = '''{FA}c4 f3/2e/2|e2 d2 _b3/2a/2|agfedc|_B2A2 A/2G/2A/2_B/2|c4 d^d|e3 efA|c4 d3/2B/2|
c/2g/2G/2g/2 A/2g/2B/2g/2 c/2g/2d/2g/2|e/2g/2c'/2b/2 a/2g/2f/2e/2 d/2g/2f/2d/2|
c/2g/2G/2g/2 A/2g/2B/2g/2 c/2g/2d/2g/2|e/2g/2c'/2b/2 a/2g/2f/2e/2 d/2g/2f/2d/2|
e/2f/2e/2^d/2 e/2B/2e/2^d/2 e/2B/2e/2^d/2|e3 Be^d|e3 Be^d|e^de^de^d|'''
ELISE_LH_MIDDLE = '''F,A,C A,CA,|F,_B,D _B,D_B,|F,E[F,G,_B,] E[F,G,_B,]E|F,A,C A,CA,|F,A,C A,CA,|E,A,C A,[D,D]F,|G,EG, EG,F|
[CE]2 z[FG][EG][DFG]|[CEG]2 [F,A,]2 [G,B,]2|C2 z[FG][EG][DFG]|[CEG]2 [F,A,]2 [G,B,]2|
[^G,B,]2 z4|z6|z6|z6|'''


def furelise():
    song = Song("Fur Elise", 76, 3, 8, "Am")
    piano = song.part("Piano", 0, 0, volume=124, pan=64, reverb=45)
    bar = 6 * S16
    u = Fraction(1, 16)

    rh_text = ("z4 e^d|" + ELISE_RH_THEME + "A4 e^d|" + ELISE_RH_THEME + "A2 zBcd|"
               + ELISE_RH_EPISODE + ELISE_RH_THEME + "A2 zBcd|"
               + ELISE_RH_EPISODE + ELISE_RH_THEME + "A2 z[Ec][Fc][EGc]|"
               + ELISE_RH_MIDDLE + "e^de B=dc|" + ELISE_RH_THEME[len("e^de B=dc|"):] + "A2 zBcd|"
               + ELISE_RH_EPISODE + ELISE_RH_THEME + "A6|")
    lh_text = ("z6|" + ELISE_LH_THEME + "A,,E,A, z3|" + ELISE_LH_THEME + "A,,E,A, z3|"
               + ELISE_LH_EPISODE + ELISE_LH_THEME + "A,,E,A, z3|"
               + ELISE_LH_EPISODE + ELISE_LH_THEME + "A,,E,A, [_B,C][A,C][G,_B,C]|"
               + ELISE_LH_MIDDLE + ELISE_LH_THEME + "A,,E,A, z3|"
               + ELISE_LH_EPISODE + ELISE_LH_THEME + "[A,,,A,,]6|")
    rh = parse_notes(rh_text, key="Am", unit=u, bar_accidentals=False, bar=6 * S16)
    lh = parse_notes(lh_text, key="Am", unit=u, bar_accidentals=False, bar=6 * S16)
    # the piece starts with a two-semiquaver upbeat: shift everything so
    # that it begins at tick 0
    shift = -4 * S16
    for ph in (rh, lh):
        for n in ph.notes:
            n.start += shift
    middle_start = (1 + 8 + 8 + 14 + 14) * bar + shift
    middle_end = middle_start + 16 * bar

    def loudness(tick):
        # a little louder in the F major middle part
        return 1.06 if middle_start <= tick < middle_end else 1.0

    rh_acc = meter_accents(bar, {0}, 2 * S16, medium=0.93, weak=0.88, offset=shift)
    for n in rh.notes:
        v = 72 * rh_acc(n.start) * loudness(n.start)
        piano.add(n.start, int(n.dur * 0.95) if not n.grace else n.dur, n.pitch,
                  v * (0.8 if n.grace else 1.0) + wobble(n.start // S16, 2))
    for n in lh.notes:
        first = (n.start - shift) % bar == 0
        v = (58 if first else 52) * loudness(n.start)
        piano.add(n.start, int(n.dur * 0.95), n.pitch, v + wobble(n.start // S16, 2))
    end = max(n.start + n.dur for n in rh.notes)
    pedal_bars(piano, lh, bar, shift + bar, end)
    # final chord: let it ring
    piano.control(end - 10, 64, 0)
    return song


# --------------------------------------------------------------------------
# 6. Ach du lieber Augustin (traditional), with a trio of our own; 3/4

AUGUSTIN = '''"F"c3/4d/4cB|AFF|"C7"GCC|"F"AFF|c3/4d/4cB|AFF|"C7"GCC|"F"F3|
"C7"GCC|"F"AFF|"C7"GCC|"F"AFF|c3/4d/4cB|AFF|"C7"GCC|"F"F3|'''
# trio in B flat: a yodelling laendler tune of our own
TRIO = '''"Bb"FBd|f2d|"Eb"ege|"F7"c3|FAc|e2c|"Bb"dfd|B3|
FBd|f2d|"Eb"gbg|e3|"Bb"dfd|"F7"cec|"Bb"Bd"F7"c|"Bb"B3|'''


def duits():
    song = Song("Ach du lieber Augustin", 160, 3, 4, "F")
    accordion = song.part("Accordion", 21, 0, volume=92, pan=60, reverb=40)
    clarinet = song.part("Clarinet", 71, 1, volume=84, pan=76, reverb=45)
    pahs = song.part("Accordion chords", 21, 2, volume=95, pan=48, reverb=35)
    tuba = song.part("Tuba", 58, 3, volume=110, pan=64, reverb=25)
    bar = 3 * Q
    acc = meter_accents(bar, {0}, Q, medium=0.86, weak=0.8)
    f_major = scale(5)
    bb_major = scale(10)
    t = 0
    intro = parse_notes('"C7"z3|z3|', key="F", unit=Fraction(1, 4), bar=3 * Q)
    t += intro.length
    aug1 = parse_notes(AUGUSTIN, key="F", unit=Fraction(1, 4), start=t, bar=3 * Q)
    accordion.add_phrase(aug1, vel=82, accents=acc, legato=0.85)
    t += aug1.length
    aug2 = parse_notes(AUGUSTIN, key="F", unit=Fraction(1, 4), start=t, bar=3 * Q)
    accordion.add_phrase(aug2, vel=80, accents=acc, legato=0.85)
    harmony_part(clarinet, aug2, f_major, vel=60, legato=0.85)
    t += aug2.length
    link1 = parse_notes('"F7"z3|', key="F", unit=Fraction(1, 4), start=t, bar=3 * Q)
    t += link1.length
    trio = parse_notes(TRIO, key="Bb", unit=Fraction(1, 4), start=t, bar=3 * Q)
    clarinet.add_phrase(trio, vel=80, accents=acc, legato=0.9)
    harmony_part(accordion, trio, bb_major, vel=56, legato=0.8)
    t += trio.length
    link2 = parse_notes('"C7"z3|', key="F", unit=Fraction(1, 4), start=t, bar=3 * Q)
    t += link2.length
    aug3 = parse_notes(AUGUSTIN, key="F", unit=Fraction(1, 4), start=t, bar=3 * Q)
    accordion.add_phrase(aug3, vel=84, accents=acc, legato=0.85)
    clarinet.add_phrase(aug3, vel=56, accents=acc, legato=0.85, transpose=-12)
    t += aug3.length
    coda = parse_notes('"C7"z3|"F"cAF|f3|', key="F", unit=Fraction(1, 4), start=t, bar=3 * Q)
    accordion.add_phrase(coda, vel=80, accents=acc, legato=0.85)
    t += coda.length
    chords = ChordLine(intro.chords + aug1.chords + aug2.chords + link1.chords + trio.chords
                       + link2.chords + aug3.chords + coda.chords)
    oompah(tuba, pahs, chords, 0, t - bar, vel=56)
    tuba.add(t - bar, int(Q * 0.9), 41, 70)
    for n in voicing("F", 62, 3):
        pahs.add(t - bar, int(Q * 0.9), n, 56)
    return song


# --------------------------------------------------------------------------
# 7. Dance of the Reed Flutes (Tchaikovsky), our arrangement in G major, 2/4;
#    notes in semiquavers, accidentals written out note by note.

REED_A1 = '''"G"g^fg^f g2^f2|a2 G/2B/2d/2g/2 b4|c'bc'b agdB|"A7"G4 "D"{g}^f4|
"F#m7b5"eEEE {^F}E2 "G"D2|"A"eEEE {^F}E2 "Bm"D2|"C"gGGG "A7/C#"G^FAG|"D7"G^FED c2a/2^f/2c/2A/2|'''
REED_A2 = '''"G"g^fg^f g2^f2|a2 G/2B/2d/2g/2 b4|c'bc'b agdB|"A7"G4 "D"{g}^f4|
"F#m7b5"eEEE {^F}E2 "G"D2|"Gm/Bb"gGGG {A}G2 "Bm"^F2|"C#m7b5"bBBB "D6"BABA|"A/E"d^cd^c "D"eded|'''
# flutes murmur while the English horn sings
REED_MURMUR = '''eded eded|eded eded|eded eded|eded eded|eded eded|eded ede^f|de=f^f de=f^f|z8|'''
REED_HORN = '''C6 A,2|F,2^F,2 B,3A,|A,6 ^F,2|D2E,2 G,3^F,|^F,4 z4|D4 A,2 z2|z8|z8|'''
REED_A3 = '''"G"g^fg^f g2^f2|a2 z2 g4|c'bc'b agdB|"A7"G4 "D"{g}^f4|
"F#m7b5"eEEE {^F}E2 "G"D2|"A"eEEE {^F}E2 "Bm"D2|"C"gGGG "A7/C#"G^FAG|"D7"G^FED c2 z2|'''
REED_A4 = '''"G"g^fg^f g2^f2|a2 G/2B/2d/2g/2 g4|c'bc'b agdB|"A7"G4 "D"{g}^f4|
"F#m7b5"eEEE {^F}E2 "G"D2|"A"eEEE {^F}E2 "Bm"D2|"Cm"G2_E/2G/2A/2G/2 _e2"D7"d/2^f/2a/2^f/2|"G"d'2g/2b/2d'/2b/2 g2G2|'''
REED_MIDDLE = '''"Bm"BBB^c ddde|^f^f^fg ^f^f^fe|ddde ddd^c|BBB^c BBB^c|
BBB^c ddde|^f^f^fg ^f^f^fe|ddde ddd^c|BBB^c Bd^f^A|
BBB^c ddde|^f^f^fg ^f^f^fe|ddde ddd^c|BBB^c BBB^c|
BBB^c ddde|^f^f^fg ^f^f^fe|ddde ddd^c|BBB^c BBB^c|
BBB^c BBB^c|Bd^A^c Bd^A^c|Bd^A^c Bd"D7"ba|'''
REED_A5 = '''"G"g^fg^f g2^f2|a2 z2 g4|c'bc'b agdB|"A7"G4 "D"{g}^f4|
"F#m7b5"eEEE {^F}E2 "G"D2|"A"eEEE {^F}E2 "Bm"D2|"C"gGGG "A7/C#"GGAG|"D7"G^FED c2 z2|'''
REED_A6 = '''"G"g^fg^f g2^f2|a2 z2 g4|c'bc'b agdB|"A7"G4 "D"{g}^f4|
"F#m7b5"eEEE {^F}E2 "G"D2|"A"eEEE {^F}E2 "Bm"D2|"Cm"G2_E/2G/2A/2G/2 _e2"D7"d/2^f/2a/2^f/2|"G"d2g/2a/2b/2d'/2 g'2G2|'''
# the pizzicato bass (written an octave above where it sounds)
REED_BASS_A = '''G,2D2 G,2D2|G,2D2 G,2D2|G,2D2 D2G,2|A,2A2 D2D2|^F,2^F2 G,2G2|A,2A,2 B,2B,2|C2C2 ^C2^C2|D2D2 D2z2|'''
REED_BASS_A2 = '''G,2D2 G,2D2|G,2D2 G,2D2|G,2D2 D2G,2|A,2A2 D2D2|^F,2^F2 G,2G2|_B,2_B2 B,2B,2|^C2^C2 D2D2|E2E2 D2D2|'''
REED_BASS_A4 = '''G,2D2 G,2D2|G,2D2 G,2D2|G,2D2 D2G,2|A,2A2 D2D2|^F,2^F2 G,2G2|A,2A2 B,2B,2|C2C4 D2|D2G4 G,2|'''
REED_BASS_MIDDLE = "B,3^F, B,3^F,|" * 18 + "B,2^F,2 B,2z2|"


def ballet():
    song = Song("Dance of the Reed Flutes", 80, 2, 4, "G")
    flute1 = song.part("Flute 1", 73, 0, volume=96, pan=58, reverb=55)
    flute2 = song.part("Flute 2", 73, 1, volume=84, pan=70, reverb=55)
    pizz_bass = song.part("Pizzicato basses", 45, 2, volume=86, pan=60, reverb=45)
    pizz_violins = song.part("Pizzicato violins", 45, 3, volume=80, pan=40, reverb=45)
    horn = song.part("English horn", 69, 4, volume=88, pan=74, reverb=55)
    clarinet = song.part("Clarinet", 71, 5, volume=84, pan=50, reverb=55)
    oboe = song.part("Oboe", 68, 6, volume=90, pan=66, reverb=55)
    strings = song.part("Strings", 48, 7, volume=40, pan=52, reverb=60)
    bar = 2 * Q
    u = Fraction(1, 16)
    g_major = scale(7)
    acc = meter_accents(bar, {0}, Q, medium=0.92, weak=0.84)

    def mel(text, start):
        return parse_notes(text, key="C", unit=u, start=start, bar_accidentals=False, bar=2 * Q)

    t = 2 * bar  # two bars of pizzicato alone
    sections = []
    for text in (REED_A1, REED_A2):
        ph = mel(text, t)
        sections.append(ph)
        t += ph.length
    murmur = mel(REED_MURMUR, t)
    horn_ph = mel(REED_HORN, t)
    t += murmur.length
    for text in (REED_A3, REED_A4):
        ph = mel(text, t)
        sections.append(ph)
        t += ph.length
    middle = mel(REED_MIDDLE, t)
    t += middle.length
    for text in (REED_A5, REED_A6):
        ph = mel(text, t)
        sections.append(ph)
        t += ph.length
    end = t

    for ph in sections:
        flute1.add_phrase(ph, vel=72, accents=acc, legato=0.8, staccato=0.5)
        harmony_part(flute2, ph, g_major, vel=54, lowest=71, legato=0.75, shortest=S16)
    flute1.add_phrase(murmur, vel=56, legato=0.7)
    horn.add_phrase(horn_ph, vel=74, transpose=12, legato=0.98)
    # the clarinet's falling scale that leads back to the tune
    run = mel("z4 A/2G/2^F/2E/2D/2C/2B,/2A,/2|", murmur.notes[0].start + 7 * bar)
    clarinet.add_phrase(run, vel=62, legato=0.95)
    # middle part: oboe tune, clarinet joins an octave lower the second time
    oboe.add_phrase(middle, vel=76, accents=acc, legato=0.7)
    half = middle.notes[0].start + 8 * bar
    for n in middle.notes:
        if n.start >= half:
            clarinet.add(n.start, int(n.dur * 0.7), n.pitch - 12, 58)

    # bass line
    bass = mel(REED_BASS_A[:REED_BASS_A.index("|") + 1] * 2, 0)  # intro bars
    parts = [bass]
    tb = 2 * bar
    for text in (REED_BASS_A, REED_BASS_A2):
        ph = mel(text, tb)
        parts.append(ph)
        tb += ph.length
    tb += murmur.length
    for text in (REED_BASS_A, REED_BASS_A4, REED_BASS_MIDDLE, REED_BASS_A, REED_BASS_A4):
        ph = mel(text, tb)
        parts.append(ph)
        tb += ph.length
    assert tb == end, (tb, end)
    for ph in parts:
        pizz_bass.add_phrase(ph, vel=70, accents=acc, transpose=-12, legato=0.9)
    # under the English horn the basses pluck its line softly
    pizz_bass.add_phrase(horn_ph, vel=52, transpose=-12, legato=0.9)

    # off-beat pizzicato chords from the chord names
    chords = ChordLine([(0, "G")])
    for ph in sections:
        chords.chords += ph.chords
    chords.chords.sort(key=lambda c: c[0])
    quiet = [(murmur.notes[0].start, murmur.notes[0].start + murmur.length),
             (middle.notes[0].start, middle.notes[0].start + middle.length)]
    prev = None
    for t in range(0, end - bar, E8):
        name = chords.at(t)
        if any(a <= t < b for a, b in quiet):
            continue
        if (t // E8) % 2 == 1:
            v = voicing(name, 62, 3, prev)
            prev = v
            for n in v:
                pizz_violins.add(t, E8 - 20, n, 46)
    # sustained strings only in the middle part
    pad(strings, ChordLine([(middle.notes[0].start, "Bm"), (middle.notes[0].start + middle.length - Q, "D7")]),
        middle.notes[0].start, middle.notes[0].start + middle.length, Q, 42, centre=62)
    # final chord
    for n in voicing("G", 62, 3):
        pizz_violins.add(end - Q, E8, n, 52)
    return song


# --------------------------------------------------------------------------
# 8. Regendansje: our own rain dance in C major, 4/4

RAIN_A = '''"C"e2c2 eg c'2|"G7"b2g2 df g2|"Am"a2e2 ab c'2|"G"bagf e2d2|
"F"c2f2 ac' a2|"C"g2ec e2g2|"G7"fedc B2d2|"C"c4 z4|'''
RAIN_A2 = '''"C"e2c2 eg c'2|"G7"b2g2 df g2|"Am"a2e2 ab c'2|"G"bagf e2d2|
"F"c2f2 ac' a2|"C"g2ec "Am"e2a2|"Dm"d2f2 "G7"B2d2|"C"c6 z2|'''
RAIN_B = '''"F"a4 g2f2|"C"g4 e4|"Dm"f4 e2d2|"A7"e4 ^c4|
"Dm"d2f2 a2d'2|"G7"c'4 b2a2|"C"g2e2 "Dm"f2d2|"G7"B4 z4|'''


def singingrain():
    song = Song("Regendansje", 112, 4, 4, "C")
    xylo = song.part("Xylophone", 13, 0, volume=120, pan=58, reverb=45)
    clarinet = song.part("Clarinet", 71, 1, volume=86, pan=70, reverb=50)
    celesta = song.part("Celesta drops", 8, 2, volume=92, pan=84, reverb=65)
    pizz = song.part("Pizzicato", 45, 3, volume=88, pan=40, reverb=50)
    bass = song.part("Bass", 32, 4, volume=90, pan=64, reverb=25)
    drums = song.part("Percussion", 0, DRUM_CHANNEL, volume=80, pan=64, reverb=30)
    bar = 4 * Q
    acc = meter_accents(bar, {0}, Q, medium=0.9, weak=0.85)
    c_major = scale(0)
    t = 0
    intro = parse_notes('"C"z8|"G7"z8|', key="C", start=t, bar=4 * Q)
    t += intro.length
    a1 = parse_notes(RAIN_A, key="C", start=t, bar=4 * Q)
    t += a1.length
    a2 = parse_notes(RAIN_A2, key="C", start=t, bar=4 * Q)
    t += a2.length
    b = parse_notes(RAIN_B, key="C", start=t, bar=4 * Q)
    t += b.length
    a3 = parse_notes(RAIN_A, key="C", start=t, bar=4 * Q)
    t += a3.length
    a4 = parse_notes(RAIN_A2, key="C", start=t, bar=4 * Q)
    t += a4.length
    coda = parse_notes('''"C"c'gec "G7"dBG2|"C"c8|''', key="C", start=t, bar=4 * Q)
    t += coda.length
    end = t
    for ph in (a1, a2, a3, a4):
        xylo.add_phrase(ph, vel=82, accents=acc, legato=0.9)
    xylo.add_phrase(coda, vel=78, accents=acc)
    clarinet.add_phrase(b, vel=74, accents=acc, legato=0.97)
    harmony_part(clarinet, a3, c_major, vel=44, legato=0.85, steps=2)
    harmony_part(clarinet, a4, c_major, vel=44, legato=0.85, steps=2)
    chords = ChordLine([])
    for ph in (intro, a1, a2, b, a3, a4, coda):
        chords.chords += ph.chords
    chords.chords.sort(key=lambda c: c[0])

    # raindrops: celesta plinks on chord notes at changing semiquaver spots,
    # never a semitone away from the tune note they fall on
    tune_notes = xylo.notes + clarinet.notes
    drop_spots = [(3, 6, 9, 11), (2, 5, 10, 12), (1, 6, 9, 12), (3, 7, 10, 12)]
    for bi, bt in enumerate(range(0, end - bar, bar)):
        name = chords.at(bt)
        _, pcs, _ = chord_tones(name)
        for k, spot in enumerate(drop_spots[bi % len(drop_spots)]):
            at = bt + spot * S16
            near = [p for s_, e_, p, _ in tune_notes if s_ < at + 3 * S16 and e_ > at]
            ok = [pc for pc in pcs if all((pc - p) % 12 not in (1, 11) for p in near)]
            if not ok:
                continue
            pc = ok[(bi + k * 2) % len(ok)]
            pitch = nearest(pc, 86 + ((bi * 5 + k * 3) % 7) - 3)
            celesta.add(at, S16 * 3, pitch, 40 + wobble(bi * 4 + k, 5))
    # pizzicato: rising broken chords on the quavers
    prev = None
    for bt in range(0, end - bar, bar):
        name = chords.at(bt)
        v = voicing(name, 67, 3, prev)
        prev = v
        pattern = [v[0], v[1], v[2], v[1], v[2], v[1], v[2], v[1]]
        for k in range(8):
            if k in (0, 4):
                continue
            pizz.add(bt + k * E8, E8 - 30, pattern[k], 44 if k % 2 else 50)
    # bass: root on one, fifth on three, a passing note into the next bar
    for bt in range(0, end - bar, bar):
        name = chords.at(bt)
        root = bass_note(chords, bt, 40)
        fifth = fifth_note(chords, bt + 2 * Q, 43)
        bass.add(bt, Q + E8, root, 72)
        bass.add(bt + 2 * Q, Q, fifth, 64)
        nxt = bass_note(chords, bt + bar, 40)
        bass.add(bt + 3 * Q + E8, E8 - 20, nxt + (2 if nxt < root else -1 if nxt > root else 7), 56)
    bass.add(end - bar, bar, 36, 70)
    # light percussion: shaker semiquavers, side stick on two and four
    for t in range(bar, end - bar, S16):
        pos = (t % bar) // S16
        drums.add(t, S16, 70, 24 + (8 if pos % 4 == 0 else 3 if pos % 2 == 0 else 0))
        if pos in (4, 12):
            drums.add(t, E8, 37, 40)
        if pos in (0, 8) and t >= a1.notes[0].start:
            drums.add(t, E8, 36, 38)
    for t in range(a1.notes[0].start, end - bar, 4 * bar):
        drums.add(t, Q, 81, 30)  # open triangle at each phrase start
    drums.add(end - bar, Q, 81, 34)
    return song


TUNES = [
    ("cooleys.mid", cooleys),
    ("highreel.mid", highreel),
    ("pipeswed.mid", pipeswed),
    ("wilucome.mid", wilucome),
    ("furelise2.mid", furelise),
    ("duits.mid", duits),
    ("ballet.mid", ballet),
    ("singingrain.mid", singingrain),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Geluid")
    os.makedirs(out, exist_ok=True)
    for name, maker in TUNES:
        song = maker()
        path = os.path.join(out, name)
        song.write(path)
        print("%-16s %6.1f s  %s" % (name, song.duration_seconds(), song.title))


if __name__ == "__main__":
    main()
