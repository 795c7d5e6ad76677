#!/usr/bin/python3
"""Small toolkit for writing Quelp's background tunes as standard MIDI files.

Melodies are written in a compact ABC-like note text (see `parse_notes`), with
chord names in double quotes placed inline.  The chord names drive the
accompaniment helpers (bass, guitar, oom-pah, harp and so on).  `Song` collects
the parts and writes a type 1 General MIDI file with mido.

Everything here is deterministic: no clock, no random generator.
"""

from fractions import Fraction
import re

import mido

TPB = 480  # ticks per quarter note
DRUM_CHANNEL = 9  # MIDI channel 10

# --------------------------------------------------------------------------
# Keys

_SHARP_ORDER = "FCGDAEB"
_FLAT_ORDER = "BEADGCF"
_MAJOR_SIGNATURES = {
    "C": 0, "G": 1, "D": 2, "A": 3, "E": 4, "B": 5, "F#": 6,
    "F": -1, "Bb": -2, "Eb": -3, "Ab": -4, "Db": -5,
}
# Semitones from the mode's tonic up to the tonic of its relative major.
_MODE_TO_MAJOR = {"": 0, "maj": 0, "m": 3, "min": 3, "dor": -2, "mix": 5}
_NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_NAMES_SHARP = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
_NAMES_FLAT = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]


def _pitch_class(name):
    pc = _NOTE_INDEX[name[0].upper()]
    for ch in name[1:]:
        if ch == "#":
            pc += 1
        elif ch == "b":
            pc -= 1
    return pc % 12


def key_signature(key):
    """Letter -> semitone offset (+1 sharp, -1 flat) for a key such as
    'D', 'Edor', 'Amix', 'Am', 'Bb'."""
    m = re.fullmatch(r"([A-G][#b]?)(maj|min|m|dor|mix)?", key)
    if not m:
        raise ValueError("unknown key " + key)
    tonic, mode = m.group(1), m.group(2) or ""
    major_pc = (_pitch_class(tonic) + _MODE_TO_MAJOR[mode]) % 12
    for name, count in _MAJOR_SIGNATURES.items():
        if _pitch_class(name) == major_pc:
            break
    else:
        raise ValueError("no signature for " + key)
    acc = {}
    if count > 0:
        for letter in _SHARP_ORDER[:count]:
            acc[letter] = 1
    else:
        for letter in _FLAT_ORDER[:-count]:
            acc[letter] = -1
    return acc


# --------------------------------------------------------------------------
# Note text
#
# A small dialect of ABC:
#   C D E F G A B = the octave from middle C (MIDI 60) upward, c d e ... b the
#   octave above; ' raises and , lowers an octave (c' = C6, C, = C3).
#   ^ sharp, _ flat, = natural (valid to the end of the bar, as in ABC).
#   A length follows a note: 2, 3, /2, 3/2, / (= /2).  z is a rest.
#   [ceg]2 a chord; {g}A grace notes played quickly on the beat of A;
#   (3abc a triplet; a>b and a<b dotted pairs; a- tie to the next note;
#   .a short (staccato) note; "Em" chord name for the accompaniment.
#   | and : are bar lines (bar lines end accidentals); ~ is ignored.

_TOKEN = re.compile(
    r"""\s+|"(?P<chord>[^"]*)"|(?P<bar>:?\|:?|:)|
        (?P<grace>\{[^}]*\})|\((?P<tuplet>\d)|(?P<broken>[<>])|(?P<tie>-)|
        (?P<stacc>\.)|(?P<orn>~)|
        (?P<cstart>\[)|(?P<cend>\]\d*/?\d*)|
        (?P<note>(?:\^\^|\^|__|_|=)?[A-Ga-g][',]*|z)(?P<len>\d*/?\d*)""",
    re.X,
)


def _length(text):
    if text == "":
        return Fraction(1)
    if "/" in text:
        num, _, den = text.partition("/")
        num = int(num) if num else 1
        den = int(den) if den else 2
        return Fraction(num, den)
    return Fraction(int(text))


class Note:
    __slots__ = ("start", "dur", "pitch", "vel", "staccato", "grace")

    def __init__(self, start, dur, pitch, staccato=False, grace=False):
        self.start, self.dur, self.pitch = start, dur, pitch
        self.vel = None
        self.staccato, self.grace = staccato, grace

    def __repr__(self):
        return "Note(%s,%s,%s)" % (self.start, self.dur, self.pitch)


def _abc_pitch(token, keyacc, baracc):
    acc = None
    i = 0
    while token[i] in "^_=":
        i += 1
    prefix, letter, marks = token[:i], token[i], token[i + 1:]
    if prefix:
        acc = {"^": 1, "^^": 2, "_": -1, "__": -2, "=": 0}[prefix]
    up = letter.islower()
    L = letter.upper()
    octave = 5 if up else 4
    octave += marks.count("'") - marks.count(",")
    if acc is not None:
        baracc[(L, octave)] = acc
    elif (L, octave) in baracc:
        acc = baracc[(L, octave)]
    else:
        acc = keyacc.get(L, 0)
    return 12 * (octave + 1) + _NOTE_INDEX[L] + acc


class Phrase:
    """Parsed note text: notes (ticks), chord names, total length."""

    def __init__(self, notes, chords, length):
        self.notes, self.chords, self.length = notes, chords, length

    def bars(self, bar_ticks):
        """Number of whole bars; a phrase that does not fill whole bars is a
        mistake in the note text."""
        if self.length % bar_ticks:
            raise ValueError("phrase of %d ticks is not a whole number of %d-tick bars"
                             % (self.length, bar_ticks))
        return self.length // bar_ticks


def parse_notes(text, key="C", unit=Fraction(1, 8), start=0, grace_ticks=None,
                bar_accidentals=True, bar=None):
    """Parse note text into a Phrase with times in ticks, starting at `start`.

    With bar_accidentals=False every accidental applies to its own note only
    (handy for chromatic passages written out note by note).  When `bar` (in
    ticks) is given, every bar line must fall on a whole bar."""
    keyacc = key_signature(key)
    unit_ticks = Fraction(TPB * 4) * unit
    if grace_ticks is None:
        grace_ticks = TPB // 8
    t = Fraction(start)
    notes, chords = [], []
    baracc = {}
    tuplet_left, tuplet_factor = 0, Fraction(1)
    pending_grace = []
    broken = None  # factor for the next note after '>' or '<'
    tie_next = False
    staccato_next = False
    last_group = []  # notes of the last note or chord, for ties/broken rhythm
    in_chord = False
    chord_group = []
    pos = 0
    while pos < len(text):
        m = _TOKEN.match(text, pos)
        if not m:
            raise ValueError("cannot read note text at: " + text[pos:pos + 20])
        pos = m.end()
        if m.group(0).isspace():
            continue
        if m.group("chord") is not None:
            chords.append((int(t), m.group("chord")))
        elif m.group("bar"):
            baracc = {}
            if bar and (t - start) % bar:
                raise ValueError("bar line at %s ticks is not on a bar boundary, near: %r"
                                 % (t - start, text[max(0, pos - 30):pos]))
        elif m.group("grace"):
            body = m.group("grace")[1:-1]
            for g in re.findall(r"(?:\^|_|=)?[A-Ga-g][',]*", body):
                pending_grace.append(_abc_pitch(g, keyacc, dict(baracc)))
        elif m.group("tuplet"):
            n = int(m.group("tuplet"))
            tuplet_left = n
            tuplet_factor = Fraction(2, 3) if n == 3 else Fraction(n - 1, n)
        elif m.group("broken"):
            sym = m.group("broken")
            first, second = (Fraction(3, 2), Fraction(1, 2)) if sym == ">" else (Fraction(1, 2), Fraction(3, 2))
            if last_group:
                old = last_group[0].dur
                for n_ in last_group:
                    n_.dur = old * first
                t = last_group[0].start + old * first
            broken = second
        elif m.group("tie"):
            tie_next = True
        elif m.group("stacc"):
            staccato_next = True
        elif m.group("orn"):
            pass
        elif m.group("cstart"):
            in_chord = True
            chord_group = []
        elif m.group("cend") is not None:
            in_chord = False
            mult = _length(m.group("cend")[1:])
            dur = None
            for n_ in chord_group:
                n_.dur = n_.dur * mult
                dur = n_.dur if dur is None else dur
            last_group = chord_group
            if dur is not None:
                t = chord_group[0].start + dur
        elif m.group("note"):
            tok = m.group("note")
            dur = unit_ticks * _length(m.group("len"))
            if not in_chord:
                if tuplet_left:
                    dur *= tuplet_factor
                    tuplet_left -= 1
                if broken is not None:
                    dur *= broken
                    broken = None
            if tok == "z":
                t += dur
                last_group = []
                staccato_next = False
                continue
            pitch = _abc_pitch(tok, keyacc, baracc if bar_accidentals else {})
            start_t = chord_group[0].start if (in_chord and chord_group) else t
            if tie_next and not in_chord:
                tied = [n_ for n_ in last_group if n_.pitch == pitch]
                if tied:
                    tied[0].dur += dur
                    t += dur
                    tie_next = False
                    last_group = tied
                    continue
            tie_next = False
            # grace notes go on the beat and take time from the main note
            g_total = 0
            for gp in pending_grace:
                notes.append(Note(start_t + g_total, grace_ticks, gp, grace=True))
                g_total += grace_ticks
            pending_grace = []
            note = Note(start_t + g_total, dur - g_total, pitch, staccato=staccato_next)
            staccato_next = False
            notes.append(note)
            if in_chord:
                chord_group.append(note)
                note.dur = dur  # chord notes take the grace time too
            else:
                last_group = [note]
                # stored length must be the full one for ties/broken rhythm
                note.dur = dur - g_total
                t = start_t + dur
        else:
            raise ValueError("unexpected token " + m.group(0))
    for n_ in notes:
        n_.start = int(round(n_.start))
        n_.dur = max(1, int(round(n_.dur)))
    return Phrase(notes, chords, int(round(t - start)))


# --------------------------------------------------------------------------
# Chords

_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9),
    "dim": (0, 3, 6), "m7b5": (0, 3, 6, 10), "dim7": (0, 3, 6, 9), "sus4": (0, 5, 7), "aug": (0, 4, 8),
    "5": (0, 7),
}


def chord_tones(name):
    """'Em' -> (root pitch class, [pitch classes], bass pitch class)."""
    main, _, bass = name.partition("/")
    m = re.fullmatch(r"([A-G][#b]?)(.*)", main)
    if not m or m.group(2) not in _QUALITIES:
        raise ValueError("unknown chord " + name)
    root = _pitch_class(m.group(1))
    pcs = [(root + i) % 12 for i in _QUALITIES[m.group(2)]]
    bass_pc = _pitch_class(bass) if bass else root
    return root, pcs, bass_pc


def nearest(pc, target):
    """MIDI note of pitch class pc nearest to the note `target`."""
    base = target - ((target - pc) % 12)
    return base if target - base <= 6 else base + 12


def voicing(name, centre, count=3, prev=None):
    """Close voicing of `count` chord notes around `centre`; when `prev` is
    given, the inversion closest to it is chosen (smooth voice leading)."""
    _, pcs, _ = chord_tones(name)
    if len(pcs) > count:
        # drop the fifth first, keep root, third and seventh
        pcs = [p for i, p in enumerate(pcs) if not (i == 2 and len(pcs) == 4)]
    options = []
    for lowest_pc in pcs:
        low = nearest(lowest_pc, centre - 5)
        notes = [low]
        others = [p for p in pcs if p != lowest_pc]
        for p in others:
            n = low + ((p - low) % 12)
            notes.append(n)
        while len(notes) < count:
            notes.append(notes[len(notes) - len(pcs)] + 12)
        notes = sorted(notes)[:count]
        options.append(notes)
    ref = prev if prev else [centre] * count

    def cost(v):
        return sum(abs(a - b) for a, b in zip(v, ref)) + abs(sum(v) / len(v) - centre) * 0.5

    return min(options, key=cost)


class ChordLine:
    """Chord names in time: which chord sounds at a tick."""

    def __init__(self, chords):
        self.chords = sorted(chords)

    def at(self, tick):
        current = None
        for t, name in self.chords:
            if t <= tick:
                current = name
            else:
                break
        return current

    def extend(self, other, offset):
        self.chords += [(t + offset, n) for t, n in other]
        self.chords.sort()


# --------------------------------------------------------------------------
# Parts and the song


class Part:
    def __init__(self, name, program, channel, volume=100, pan=64, reverb=40, chorus=0):
        self.name, self.program, self.channel = name, program, channel
        self.volume, self.pan, self.reverb, self.chorus = volume, pan, reverb, chorus
        self.notes = []  # (start, end, pitch, velocity)
        self.controls = []  # (tick, controller, value)
        self.programs = []  # (tick, program) changes after the first

    def add(self, start, dur, pitch, vel):
        if dur <= 0:
            return
        vel = max(1, min(127, int(round(vel))))
        self.notes.append((int(start), int(start + dur), int(pitch), vel))

    def add_phrase(self, phrase, offset=0, vel=80, legato=0.92, transpose=0,
                   accents=None, staccato=0.45, grace_vel=0.7):
        """Add the notes of a Phrase; `accents(tick)` gives a velocity factor."""
        for n in phrase.notes:
            start = n.start + offset
            length = n.dur
            if n.grace:
                v = vel * grace_vel
            else:
                length = n.dur * (staccato if n.staccato else legato)
                v = vel * (accents(n.start) if accents else 1.0)
            self.add(start, max(30, int(length)), n.pitch + transpose, v)

    def control(self, tick, ctl, value):
        self.controls.append((int(tick), ctl, value))


class Song:
    def __init__(self, title, bpm, numerator=4, denominator=4, key="C"):
        self.title, self.bpm = title, bpm
        self.numerator, self.denominator, self.key = numerator, denominator, key
        self.parts = []
        self.tempo_changes = []  # (tick, bpm)

    def part(self, *args, **kw):
        p = Part(*args, **kw)
        self.parts.append(p)
        return p

    def end_tick(self):
        return max(e for p in self.parts for (_, e, _, _) in p.notes)

    def duration_seconds(self):
        changes = sorted([(0, self.bpm)] + self.tempo_changes)
        end = self.end_tick()
        secs = 0.0
        for i, (t, bpm) in enumerate(changes):
            t_next = changes[i + 1][0] if i + 1 < len(changes) else end
            t_next = min(t_next, end)
            if t_next > t:
                secs += (t_next - t) / TPB * 60.0 / bpm
        return secs

    def write(self, path, tail_ticks=TPB // 2):
        mid = mido.MidiFile(type=1, ticks_per_beat=TPB)
        end = self.end_tick() + tail_ticks
        meta = mido.MidiTrack()
        meta.append(mido.MetaMessage("track_name", name=self.title, time=0))
        meta.append(mido.MetaMessage(
            "time_signature", numerator=self.numerator, denominator=self.denominator,
            clocks_per_click=24, notated_32nd_notes_per_beat=8, time=0))
        meta.append(mido.MetaMessage("key_signature", key=self.key, time=0))
        events = [(0, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm)))]
        for t, bpm in sorted(self.tempo_changes):
            events.append((t, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(bpm))))
        _append_events(meta, events, end)
        mid.tracks.append(meta)
        for p in self.parts:
            mid.tracks.append(_part_track(p, end))
        mid.save(path)
        return mid


def _append_events(track, events, end):
    now = 0
    for t, msg in events:
        track.append(msg.copy(time=t - now))
        now = t
    track.append(mido.MetaMessage("end_of_track", time=max(0, end - now)))


def _part_track(p, end):
    tr = mido.MidiTrack()
    ch = p.channel
    head = [mido.MetaMessage("track_name", name=p.name)]
    if ch != DRUM_CHANNEL:
        head.append(mido.Message("program_change", channel=ch, program=p.program))
    head += [
        mido.Message("control_change", channel=ch, control=7, value=p.volume),
        mido.Message("control_change", channel=ch, control=10, value=p.pan),
        mido.Message("control_change", channel=ch, control=91, value=p.reverb),
        mido.Message("control_change", channel=ch, control=93, value=p.chorus),
    ]
    for msg in head:
        tr.append(msg.copy(time=0))
    # Same pitch never overlaps itself: cut the earlier note short.
    notes = sorted(p.notes)
    last_end = {}
    fixed = []
    for s, e, pitch, v in notes:
        prev = last_end.get(pitch)
        if prev is not None and prev[1] > s:
            i, _ = prev
            ps, pe, pp, pv = fixed[i]
            fixed[i] = (ps, max(ps + 1, s - 1), pp, pv)
        fixed.append((s, e, pitch, v))
        last_end[pitch] = (len(fixed) - 1, e)
    events = []
    # order at equal ticks: controls, note offs, program changes, note ons
    for t, ctl, val in p.controls:
        events.append((t, 0, mido.Message("control_change", channel=ch, control=ctl, value=val)))
    for s, e, pitch, v in fixed:
        events.append((e, 1, mido.Message("note_off", channel=ch, note=pitch, velocity=0)))
        events.append((s, 3, mido.Message("note_on", channel=ch, note=pitch, velocity=v)))
    for t, prog in p.programs:
        events.append((t, 2, mido.Message("program_change", channel=ch, program=prog)))
    events.sort(key=lambda x: (x[0], x[1], getattr(x[2], "note", 0)))
    _append_events(tr, [(t, m) for t, _, m in events], end)
    return tr


# --------------------------------------------------------------------------
# Feel


def swing(ticks, amount):
    """Move off-beat quavers later by `amount` of a beat (reel lilt)."""
    beat, pos = divmod(ticks, TPB)
    half = TPB // 2
    shift = amount * TPB
    if pos <= half:
        new = pos * (half + shift) / half
    else:
        new = half + shift + (pos - half) * (half - shift) / half
    return int(round(beat * TPB + new))


def swung(part, amount):
    part.notes = [(swing(s, amount), max(swing(s, amount) + 20, swing(e, amount)), p, v)
                  for s, e, p, v in part.notes]


def meter_accents(bar_ticks, strong, beat_ticks, medium=0.9, weak=0.8, offset=0):
    """Velocity factor: 1.0 on the strong beats, `medium` on other beats,
    `weak` between beats."""
    def f(tick):
        pos = (tick - offset) % bar_ticks
        if pos in strong:
            return 1.0
        if pos % beat_ticks == 0:
            return medium
        return weak
    return f


def wobble(i, spread=4):
    """Small deterministic velocity variation (-spread..spread) for note i."""
    return ((i * 7919) % (2 * spread + 1)) - spread
