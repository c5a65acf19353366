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


# ---------------------------------------------------------- level looks --
# The later levels each get a loop of their own, composed from a small recipe: a key, a
# chord progression, a tempo, a lead timbre and a drum feel. The lead is built from two-bar
# phrases on the chord tones and the scale between them, stated, answered and varied
# (A A' B A''), so it is tuneful and never the same as another level's.

SCALES = {"minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10], "major": [0, 2, 4, 5, 7, 9, 11],
          "phrygian": [0, 1, 3, 5, 7, 8, 10], "mixolydian": [0, 2, 4, 5, 7, 9, 10]}
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def name_of(m):
    return "%s%d" % (NAMES[m % 12], m // 12 - 1)


def phrase(rnd, chord_tones, scale_notes, rhythm):
    """One bar of eighth slots: chord tones on strong beats, scale steps between them."""
    out = []
    prev = rnd.choice(chord_tones)
    for k, hit in enumerate(rhythm.split()):
        if hit == ".":
            out.append(".")
        elif hit == "-":
            out.append("-")
        else:
            if k % 4 == 0:
                pool = chord_tones
            else:
                i = min(range(len(scale_notes)), key=lambda j: abs(scale_notes[j] - prev))
                pool = [scale_notes[max(0, i - 1)], scale_notes[min(len(scale_notes) - 1, i + 1)]]
            prev = rnd.choice(pool)
            out.append(name_of(prev))
    return " ".join(out)


def look_track(seed, tonic, mode, progression, bpm, duty, arp_oct, drum_feel, rhythms, bars=16):
    rnd = __import__("random").Random(seed)
    root = note(tonic)
    scale = SCALES[mode]
    scale_notes = [root + 12 + o * 12 + d for o in (0, 1) for d in scale] + [root + 36]
    chords, bass, lead = [], [], []
    for degree in progression:
        tones = [root + scale[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]
        chords.append(" ".join(name_of(t + 12) for t in tones))
    section = []
    for b in range(4):
        tones = [note(t) for t in chords[b].split()]
        section.append(phrase(rnd, tones, scale_notes, rhythms[b % len(rhythms)]))
    answer = []
    for b in range(4):
        tones = [note(t) for t in chords[4 + b].split()]
        answer.append(phrase(rnd, tones, scale_notes, rhythms[(b + 1) % len(rhythms)]))
    # A A' B A'': the statement, with its last bar answered, the contrast, the statement closing
    lead = section + section[:3] + [answer[3]] + answer + section[:3] + ["%s - - - . . . ." % name_of(root + 12)]
    lead = (lead * ((bars + 15) // 16))[:bars]
    chords = (chords * ((bars + 7) // 8))[:bars]
    for b in range(bars):
        r = note(chords[b].split()[0]) - 24
        fifth = r + 7
        pattern = drum_feel["bass"]
        bass.append(" ".join(name_of(r if c == "r" else fifth if c == "f" else r + 12) if c in "rfo" else c
                             for c in pattern.split()))
    drums_bar = drum_feel["drums"]

    def drums(bar):
        p = list(drums_bar)
        if bar % 8 == 7:
            p[12:16] = ["s", "s", "s", "o"]
        return p

    return render(bpm, lead, bass, chords, drums, duty, arp_oct)


STRAIGHT = ["x - x - x - x x", "x - - x - x x -", "x - x x - - x -", "x - - - x x x -"]
LILT = ["x - x x - x - x", "x x - x - - x -", "x - x - x x - -", "x - - x x - x -"]
STABS = ["x x . x x . x -", "x . x x . x x -", "x x . x . x - -", "x - x . x x . x"]
LOOK_TRACKS = [
    ("music_docks", 201, "D3", "mixolydian", [0, 6, 3, 0, 4, 3, 6, 4], 126, 0.25, 5,
     {"bass": "r - f - o - f -", "drums": ["k", "", "h", "", "s", "", "h", "k", "k", "", "h", "", "s", "", "h", "h"]},
     LILT, "Docks loop (D mixolydian, 126 BPM, bright and swinging)"),
    ("music_foundry", 202, "E3", "phrygian", [0, 1, 0, 6, 5, 1, 6, 0], 150, 0.5, 4,
     {"bass": "r r o r r r o r", "drums": ["k", "h", "k", "h", "s", "h", "k", "k", "k", "h", "k", "h", "s", "h", "k", "o"]},
     STABS, "Foundry loop (E phrygian, 150 BPM, heavy)"),
    ("music_rooftops", 203, "F3", "dorian", [0, 3, 6, 4, 0, 3, 2, 4], 112, 0.125, 5,
     {"bass": "r - - f - - o -", "drums": ["k", "", "h", "h", "s", "", "h", "", "", "k", "h", "", "s", "", "h", "o"]},
     LILT, "Rooftops at night loop (F dorian, 112 BPM, cool)"),
    ("music_mine", 204, "B2", "minor", [0, 5, 3, 4, 0, 5, 6, 4], 132, 0.5, 4,
     {"bass": "r - r f r - o f", "drums": ["k", "", "", "h", "s", "", "k", "h", "k", "", "", "h", "s", "", "h", "h"]},
     STRAIGHT, "Mine loop (B minor, 132 BPM, dark and dripping)"),
    ("music_reactor", 205, "G3", "minor", [0, 5, 2, 6, 0, 5, 6, 4], 176, 0.25, 5,
     {"bass": "r o r o f o r o", "drums": ["k", "h", "s", "h", "k", "h", "s", "h", "k", "h", "s", "k", "k", "s", "s", "o"]},
     STRAIGHT, "Reactor loop (G minor, 176 BPM, frantic)"),
]


def tracks():
    looks = [(name, (look_track(seed, tonic, mode, prog, bpm, duty, arp, feel, rhythms), SR), desc)
             for name, seed, tonic, mode, prog, bpm, duty, arp, feel, rhythms, desc in LOOK_TRACKS]
    return [
        ("music_level", (level_track(), SR), "Level music loop, the yard (A minor, 140 BPM)"),
        ("music_menu", (menu_track(), SR), "Main menu and level map music loop (C major, 104 BPM)"),
        ("music_boss", (boss_track(), SR), "Boss fight music loop (D minor, 168 BPM)"),
    ] + looks
