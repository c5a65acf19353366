"""Chiptune loops: a pulse lead, a triangle bass, an arpeggio and noise drums.

Each track is written bar by bar as eighth-note slots ("-" holds the previous
note, "." rests). Every note is rendered into a buffer exactly one loop long;
a tail that runs past the end is wrapped onto the start, so the loop point is
inaudible.
"""
import numpy as np

from synth import square, tri, noise, sine, sweep, env_exp, env_adsr, midi_hz, note, lowpass

SR = 22050


def parse(bars):
    """'A4 - C5 . ' per bar -> list of (slot, length_in_slots, midi)."""
    events = []
    slot = 0
    cur = None
    for bar in bars:
        for tok in bar.split():
            if tok == "-":
                if cur is not None:
                    cur[1] += 1
            elif tok == ".":
                cur = None
            else:
                cur = [slot, 1, note(tok)]
                events.append(cur)
            slot += 1
    return events, slot


def place(buf, x, start):
    n = len(buf)
    start %= n
    end = start + len(x)
    if end <= n:
        buf[start:end] += x
    else:
        k = n - start
        buf[start:] += x[:k]
        rest = x[k:]
        while len(rest):
            m = min(n, len(rest))
            buf[:m] += rest[:m]
            rest = rest[m:]


def voice_lead(f, n, duty=0.5, vib=True):
    t = np.arange(n) / SR
    if vib:
        f = f * (1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip(t * 4 - 0.4, 0, 1))
    return square(np.full(n, f) if np.isscalar(f) else f, duty, SR)


def render(bpm, bars_lead, bars_bass, chords, drum_pattern, lead_duty=0.5, arp_oct=5, swing=0.0):
    eighth = 60.0 / bpm / 2
    lead_ev, slots = parse(bars_lead)
    bass_ev, slots_b = parse(bars_bass)
    assert slots == slots_b, (slots, slots_b)
    total = int(round(slots * eighth * SR))
    out = np.zeros(total)

    def t0(slot):
        return int(round(slot * eighth * SR))

    for s, ln, m in lead_ev:
        n = int(ln * eighth * SR)
        x = voice_lead(midi_hz(m), n + int(0.08 * SR), lead_duty)
        e = env_adsr(len(x), 0.004, 0.08, 0.7, 0.09)
        place(out, x * e * 0.22, t0(s))
        # a quiet echo an eighth and a half later gives width in mono
        place(out, x * e * 0.07, t0(s) + int(1.5 * eighth * SR))
    for s, ln, m in bass_ev:
        n = int(ln * eighth * SR)
        x = tri(np.full(n, midi_hz(m)), SR)
        e = env_adsr(n, 0.003, 0.05, 0.85, 0.02)
        place(out, x * e * 0.34, t0(s))
    # arpeggio: chord tones cycling on sixteenths, one chord per bar
    six = eighth / 2
    for bar, chord in enumerate(chords):
        tones = [note(c) for c in chord.split()]
        for k in range(16):
            m = tones[k % len(tones)] + 12 * (arp_oct - 4)
            n = int(six * SR)
            x = square(np.full(n, midi_hz(m)), 0.125, SR) * env_exp(n, 0.03)
            place(out, x * 0.06, int(round((bar * 16 + k) * six * SR)))
    # drums, pattern per bar of 16 sixteenths: k kick, s snare, h hat, o open hat
    kick = sine(sweep(150, 40, int(0.16 * SR)), SR) * env_exp(int(0.16 * SR), 0.05)
    nz = noise(int(0.2 * SR), 99)
    snare = (lowpass(nz, 5000, SR) * 0.8 + sine(np.full(len(nz), 190.0), SR) * 0.5) * env_exp(len(nz), 0.045)
    hat_n = noise(int(0.04 * SR), 98)
    hat = (hat_n - lowpass(hat_n, 6000, SR)) * env_exp(len(hat_n), 0.008)
    ohat_n = noise(int(0.15 * SR), 97)
    ohat = (ohat_n - lowpass(ohat_n, 6000, SR)) * env_exp(len(ohat_n), 0.04)
    kit = {"k": (kick, 0.55), "s": (snare, 0.32), "h": (hat, 0.18), "o": (ohat, 0.14)}
    for bar in range(len(chords)):
        pat = drum_pattern(bar)
        for k, ch in enumerate(pat):
            for c in ch:
                if c in kit:
                    x, g = kit[c]
                    place(out, x * g, int(round((bar * 16 + k) * six * SR)))
    peak = np.max(np.abs(out))
    out = out * (0.85 / peak)
    return out


# ----------------------------------------------------------------- tracks --
def level_track():
    # A minor, driving: i - VI - III - VII
    chords = ["A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4"] * 6
    lead = [
        "A4 - C5 - E5 - D5 C5", "A4 - - - . . C5 D5", "E5 - G5 - E5 - D5 C5", "D5 - - - B4 - G4 -",
        "A4 - C5 - E5 - A5 -", "G5 - F5 - E5 - C5 -", "E5 - D5 - C5 - D5 E5", "D5 - - - . . . .",
        "E5 . E5 . E5 D5 E5 -", "F5 - E5 - C5 - A4 -", "G5 . G5 . G5 F5 E5 -", "D5 - - - G5 - B5 -",
        "A5 - - - G5 - E5 -", "F5 - E5 - C5 - D5 -", "E5 - G5 - C6 - B5 G5", "A5 - - - - - . .",
        "C5 - A4 - C5 - E5 -", "F5 - - - E5 - C5 -", "G5 - E5 - C5 - E5 -", "D5 - B4 - G4 - B4 -",
        "A4 - C5 - E5 - A5 G5", "F5 - A5 - C6 - A5 -", "G5 - E5 - D5 - C5 B4", "G4 - - - . . . .",
    ]
    roots = ["A2", "F2", "C3", "G2"]
    bass = []
    for bar in range(24):
        r = roots[bar % 4]
        o = r[:-1] + str(int(r[-1]) + 1)
        bass.append(" ".join([r, r, o, r, r, r, o, r]))

    def drums(bar):
        base = ["k", "h", "h", "h", "s", "h", "k", "h", "k", "h", "k", "h", "s", "h", "h", "o"]
        if bar % 4 == 3:
            base[13:16] = ["s", "s", "s"]
        return base

    return render(140, lead, bass, chords, drums, 0.5, 5)


def menu_track():
    # C major, relaxed: I - vi - IV - V
    chords = ["C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4"] * 4
    lead = [
        "E5 - - - G5 - E5 -", "C5 - - - - - . .", "F5 - E5 - D5 - C5 -", "D5 - - - - - . .",
        "E5 - G5 - C6 - B5 -", "A5 - - - E5 - . .", "F5 - A5 - G5 - F5 -", "G5 - - - - - . .",
        "C6 - B5 - G5 - E5 -", "A5 - G5 - E5 - C5 -", "D5 - F5 - A5 - C6 -", "B5 - - - G5 - . .",
        "E5 - G5 - E5 - D5 -", "C5 - E5 - A4 - C5 -", "D5 - C5 - A4 - B4 -", "C5 - - - - - . .",
    ]
    roots = ["C3", "A2", "F2", "G2"]
    bass = []
    for bar in range(16):
        r = roots[bar % 4]
        fifth = {"C3": "G3", "A2": "E3", "F2": "C3", "G2": "D3"}[r]
        bass.append(" ".join([r, "-", "-", fifth, "-", "-", r, "-"]))

    def drums(bar):
        return ["k", "", "h", "", "s", "", "h", "", "k", "", "k", "", "s", "", "h", "h"]

    return render(104, lead, bass, chords, drums, 0.25, 5)


def boss_track():
    # D minor, urgent: i - VI - VII - V
    chords = ["D4 F4 A4", "A#3 D4 F4", "C4 E4 G4", "A3 C#4 E4"] * 4
    lead = [
        "D5 D5 . D5 F5 - E5 D5", "A#4 - - - A4 - F4 -", "C5 C5 . C5 E5 - G5 -", "A4 - - - C#5 - E5 -",
        "D5 - F5 - A5 - G5 F5", "F5 - D5 - A#4 - D5 -", "E5 - G5 - C6 - A#5 -", "A5 - - - - - . .",
        "A5 . A5 . G5 . F5 .", "F5 - D5 - A#4 - F5 -", "G5 . G5 . F5 . E5 .", "E5 - C#5 - A4 - E5 -",
        "D6 - A5 - F5 - D5 -", "A#5 - F5 - D5 - A#4 -", "C6 - G5 - E5 - C5 -", "C#5 - E5 - A5 - - -",
    ]
    roots = ["D2", "A#1", "C2", "A1"]
    bass = []
    for bar in range(16):
        r = roots[bar % 4]
        o = r[:-1] + str(int(r[-1]) + 1)
        bass.append(" ".join([r, o, r, o, r, o, r, o]))

    def drums(bar):
        p = ["k", "h", "k", "h", "s", "h", "k", "h", "k", "h", "k", "k", "s", "h", "k", "h"]
        if bar % 4 == 3:
            p[12:16] = ["s", "s", "s", "s"]
        return p

    return render(168, lead, bass, chords, drums, 0.5, 5)


def tracks():
    return [
        ("music_level", (level_track(), SR), "Level music loop (A minor, 140 BPM)"),
        ("music_menu", (menu_track(), SR), "Main menu and level map music loop (C major, 104 BPM)"),
        ("music_boss", (boss_track(), SR), "Boss fight music loop (D minor, 168 BPM)"),
    ]
