#!/usr/bin/python3
"""Synthesises Quelp's two feedback sounds as 16-bit 44.1 kHz mono WAV files.

  goed.wav  right answer: a quick rising C major arpeggio (C5 E5 G5 C6) on a
            marimba/bell-like tone with a little sparkle on the last note.
  fout.wav  wrong answer: a soft, friendly "oh-oh": two mellow notes a minor
            third apart, the second one sliding gently downward.

Usage: /usr/bin/python3 geluiden.py [output folder]   (default: ../../Geluid)
The output is the same on every run.
"""

import math
import os
import struct
import sys
import wave

RATE = 44100


def db_to_amp(db):
    return 10.0 ** (db / 20.0)


def midi_freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def mallet_note(buf, start, freq, length, decay, level, sparkle=0.0):
    """Add one struck note: a sine fundamental with marimba/bell overtones,
    each fading away exponentially, after a short smooth attack."""
    # (frequency ratio, relative level, decay time as a fraction of `decay`)
    partials = [
        (1.0, 1.00, 1.00),
        (2.0, 0.18, 0.45),
        (3.98, 0.22, 0.22),   # the marimba's tuned fourth partial
        (9.2, 0.05, 0.08),    # brief woody knock
    ]
    attack = int(0.004 * RATE)
    n0 = int(start * RATE)
    n = int(length * RATE)
    for i in range(n):
        idx = n0 + i
        if idx >= len(buf):
            break
        t = i / RATE
        env_a = 0.5 - 0.5 * math.cos(math.pi * i / attack) if i < attack else 1.0
        s = 0.0
        for ratio, amp, dfrac in partials:
            f = freq * ratio
            if f > RATE * 0.45:
                continue
            s += amp * math.exp(-t / (decay * dfrac)) * math.sin(2 * math.pi * f * t)
        if sparkle:
            # a quiet shimmering octave-and-fifth above, slowly beating
            s += sparkle * math.exp(-t / (decay * 0.6)) * (
                math.sin(2 * math.pi * freq * 3.0 * t) * (0.6 + 0.4 * math.sin(2 * math.pi * 7.0 * t))
                + 0.5 * math.sin(2 * math.pi * freq * 4.0 * 1.003 * t))
        buf[idx] += level * env_a * s


def soft_note(buf, start, length, f_start, f_end, glide_from, level):
    """Add a mellow sustained note (sine with a little second and third
    harmonic), smooth attack and release; from `glide_from` seconds into the
    note its pitch slides from f_start to f_end."""
    n0 = int(start * RATE)
    n = int(length * RATE)
    attack = int(0.025 * RATE)
    release = int(0.12 * RATE)
    phase = 0.0
    for i in range(n):
        idx = n0 + i
        if idx >= len(buf):
            break
        t = i / RATE
        if t < glide_from:
            f = f_start
        else:
            x = min(1.0, (t - glide_from) / max(1e-6, length - glide_from))
            x = x * x * (3 - 2 * x)  # smooth step
            f = f_start * (f_end / f_start) ** x
        phase += 2 * math.pi * f / RATE
        if i < attack:
            env = 0.5 - 0.5 * math.cos(math.pi * i / attack)
        elif i > n - release:
            env = 0.5 - 0.5 * math.cos(math.pi * (n - i) / release)
        else:
            env = 1.0
        env *= 1.0 - 0.25 * (i / n)  # fades a little while it sounds
        s = math.sin(phase) + 0.22 * math.sin(2 * phase) + 0.08 * math.sin(3 * phase)
        buf[idx] += level * env * s


def fade_edges(buf, fade_in=0.003, fade_out=0.03):
    a = int(fade_in * RATE)
    b = int(fade_out * RATE)
    for i in range(min(a, len(buf))):
        buf[i] *= i / a
    for i in range(min(b, len(buf))):
        buf[len(buf) - 1 - i] *= i / b


def normalise(buf, peak_db):
    peak = max(abs(x) for x in buf) or 1.0
    g = db_to_amp(peak_db) / peak
    return [x * g for x in buf]


def write_wav(path, buf):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def make_goed():
    length = 1.05
    buf = [0.0] * int(length * RATE)
    notes = [72, 76, 79, 84]  # C5 E5 G5 C6
    step = 0.075
    for i, note in enumerate(notes):
        last = i == len(notes) - 1
        mallet_note(buf, i * step, midi_freq(note), length - i * step,
                    decay=0.42 if last else 0.24, level=1.0 if last else 0.8,
                    sparkle=0.18 if last else 0.0)
    fade_edges(buf, 0.002, 0.06)
    return normalise(buf, -3.0)


def make_fout():
    length = 0.9
    buf = [0.0] * int(length * RATE)
    # G4 then E4 sliding down to about C#4: "oh-oh"
    soft_note(buf, 0.0, 0.30, midi_freq(67), midi_freq(67), 1.0, 0.8)
    soft_note(buf, 0.27, 0.60, midi_freq(64), midi_freq(61), 0.18, 0.8)
    fade_edges(buf, 0.004, 0.05)
    return normalise(buf, -12.0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Geluid")
    os.makedirs(out, exist_ok=True)
    for name, maker in (("goed.wav", make_goed), ("fout.wav", make_fout)):
        path = os.path.join(out, name)
        buf = maker()
        write_wav(path, buf)
        print("%s: %.2f s" % (os.path.normpath(path), len(buf) / RATE))


if __name__ == "__main__":
    main()
