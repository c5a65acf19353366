#!/usr/bin/python3
"""Synthesises every sound effect and music loop of Rivet Run into assets/audio.

Effects: 44100 Hz mono 16-bit WAV, short and normalised below full scale.
Music: 22050 Hz mono loops whose last sample runs into the first, synthesised as 16-bit WAV and
encoded to Ogg Vorbis with oggenc (Debian's vorbis-tools): an eighth of the size, and the same
bytes on every run, since each track's stream serial is fixed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from synth import (SR, tt, sweep, square, saw, tri, sine, noise, env_exp, env_adsr, lowpass, highpass,  # noqa: E402
                   crush, mixdown, at, finish, write_wav, midi_hz, note)
import music  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "audio"))

SOUNDS = []  # (name, seconds, description)


def fx(name, desc):
    def deco(fn):
        SOUNDS.append((name, fn, desc))
        return fn
    return deco


def boom(dur, seed, cutoff0=3000, cutoff1=120, thump=70):
    n = int(dur * SR)
    nz = noise(n, seed)
    body = lowpass(nz, sweep(cutoff0, cutoff1, n, 0.5)) * env_exp(n, dur * 0.3)
    low = sine(sweep(thump * 1.8, thump * 0.5, n)) * env_exp(n, dur * 0.18)
    crackle = highpass(nz, 2000) * env_exp(n, 0.03) * 0.4
    return body * 1.6 + low * 0.9 + crackle


@fx("shot_gun1", "Gun 1 rivet pistol shot")
def s_gun1():
    n = int(0.12 * SR)
    tone = square(sweep(1100, 260, n, 0.6), 0.25) * env_exp(n, 0.035)
    click = noise(n, 1) * env_exp(n, 0.006)
    return tone * 0.7 + click * 0.5


@fx("shot_gun2", "Gun 2 scatter gun blast")
def s_gun2():
    n = int(0.26 * SR)
    nz = lowpass(noise(n, 2), sweep(6000, 500, n, 0.4)) * env_exp(n, 0.06)
    thump = sine(sweep(160, 50, n)) * env_exp(n, 0.05)
    return nz * 2.2 + thump * 0.8


@fx("shot_gun3", "Gun 3 shell launcher 'thoonk'")
def s_gun3():
    n = int(0.32 * SR)
    body = sine(sweep(240, 55, n, 0.5)) * env_exp(n, 0.09)
    pop = lowpass(noise(n, 3), 1800) * env_exp(n, 0.025) * 2.5
    tube = square(sweep(500, 140, n), 0.5) * env_exp(n, 0.04) * 0.25
    return body + pop + tube


@fx("shot_gun4", "Gun 4 tesla bolt zap")
def s_gun4():
    n = int(0.24 * SR)
    t = np.arange(n) / SR
    jitter = np.repeat(np.random.RandomState(4).uniform(0.7, 1.4, n // 441 + 1), 441)[:n]
    f = sweep(2400, 700, n, 0.7) * jitter
    z = saw(f) * square(f * 0.51, 0.5) * env_exp(n, 0.07)
    sizzle = highpass(noise(n, 5), 4000) * env_exp(n, 0.05) * 0.5
    return crush(z, 6) + sizzle


@fx("shot_gun5", "Gun 5 torch flame burst (overlaps while held)")
def s_gun5():
    n = int(0.3 * SR)
    nz = noise(n, 6)
    roar = lowpass(nz, 900) * env_adsr(n, 0.03, 0.05, 0.7, 0.15) * 3
    hiss = highpass(lowpass(nz, 5000), 1500) * env_adsr(n, 0.01, 0.08, 0.4, 0.12) * 0.8
    return roar + hiss


@fx("jump", "Player jump")
def s_jump():
    n = int(0.16 * SR)
    return square(sweep(280, 760, n, 0.8), 0.5) * env_adsr(n, 0.005, 0.05, 0.6, 0.08)


@fx("bounce", "Bounce pad spring")
def s_bounce():
    n = int(0.35 * SR)
    f = sweep(180, 900, n, 0.5) * (1 + 0.08 * np.sin(np.arange(n) / SR * 2 * np.pi * 30))
    return tri(f) * env_exp(n, 0.14) + square(f, 0.25) * env_exp(n, 0.05) * 0.3


def arp(notes, step, dur_each, wave_fn=square, duty=0.5, decay=0.08):
    total = int((step * (len(notes) - 1) + dur_each) * SR) + 1
    out = np.zeros(total)
    for i, m in enumerate(notes):
        n = int(dur_each * SR)
        x = wave_fn(np.full(n, midi_hz(m)), duty) if wave_fn is square else wave_fn(np.full(n, midi_hz(m)))
        x *= env_exp(n, decay) * env_adsr(n, 0.002, 0, 1, 0.01)
        o = int(i * step * SR)
        out[o:o + n] += x
    return out


@fx("player_death", "Player knocked out")
def s_death():
    a = arp([note(x) for x in ("G5", "D5", "A#4", "G4", "D4", "G3")], 0.09, 0.16, square, 0.5, 0.08)
    n = len(a)
    wob = sine(sweep(300, 80, n)) * env_exp(n, 0.2) * 0.4
    return a + wob


@fx("revival", "Player comes back with a shield")
def s_revival():
    a = arp([note(x) for x in ("C5", "E5", "G5", "C6", "E6", "G6")], 0.06, 0.2, square, 0.25, 0.1)
    n = len(a)
    shimmer = sine(np.full(n, midi_hz(note("C7")))) * env_adsr(n, 0.2, 0.1, 0.5, 0.2) * 0.25
    return a + shimmer


@fx("last_life", "Warning jingle when the last life is lost")
def s_last():
    a = arp([note(x) for x in ("E5", "D#5", "E5", "B4", "C5", "A4")], 0.12, 0.18, square, 0.5, 0.12)
    b = arp([note(x) for x in ("A3", "A3", "F3", "E3")], 0.18, 0.2, tri, decay=0.15)
    return mixdown(a, b * 0.8)


@fx("coin", "Coin picked up")
def s_coin():
    n1, n2 = int(0.06 * SR), int(0.22 * SR)
    a = square(np.full(n1, midi_hz(note("B5"))), 0.5) * 0.8
    b = square(np.full(n2, midi_hz(note("E6"))), 0.5) * env_exp(n2, 0.08)
    return np.concatenate([a, b])


@fx("box_break", "Crate smashed")
def s_box():
    n = int(0.32 * SR)
    nz = noise(n, 8)
    crunch = lowpass(nz, sweep(5000, 600, n)) * env_exp(n, 0.06) * 2
    knocks = np.zeros(n)
    for i, (o, f) in enumerate(((0.0, 210), (0.04, 160), (0.09, 240))):
        m = int(0.08 * SR)
        knocks += at(sine(np.full(m, f)) * env_exp(m, 0.02), o, n)
    return crunch + knocks * 0.9


@fx("enemy_death", "Robot destroyed (explosion)")
def s_enemy_death():
    return boom(0.55, 9)


@fx("boss_explosion", "Boss destroyed: long rolling explosion")
def s_boss_boom():
    n = int(0.98 * SR)
    a = boom(0.98, 10, 4000, 60, 50)
    b = at(boom(0.6, 11, 3000, 100, 80), 0.18, n)
    c = at(boom(0.45, 12, 5000, 200, 110), 0.36, n)
    return a + b * 0.7 + c * 0.5


@fx("hit", "Bullet hits an enemy or boss")
def s_hit():
    n = int(0.07 * SR)
    return square(sweep(700, 200, n), 0.5) * env_exp(n, 0.02) * 0.6 + noise(n, 13) * env_exp(n, 0.01)


@fx("player_hurt", "Player takes damage")
def s_hurt():
    n = int(0.2 * SR)
    return square(sweep(500, 150, n), 0.5) * env_exp(n, 0.07) + lowpass(noise(n, 14), 2000) * env_exp(n, 0.03)


@fx("button_click", "Interface button press")
def s_click():
    n = int(0.05 * SR)
    return square(np.full(n, 1800.0), 0.5) * env_exp(n, 0.008) + sine(np.full(n, 600.0)) * env_exp(n, 0.015)


@fx("enemy_shot", "Robot blaster shot")
def s_enemy_shot():
    n = int(0.14 * SR)
    return square(sweep(1500, 380, n, 0.5), 0.125) * env_exp(n, 0.045)


@fx("turret_shot", "Turret plasma shot")
def s_turret():
    n = int(0.18 * SR)
    f = sweep(900, 300, n)
    return (saw(f) * 0.6 + square(f * 1.01, 0.5) * 0.4) * env_exp(n, 0.05)


@fx("boss_shot", "Boss cannon shot")
def s_boss_shot():
    n = int(0.3 * SR)
    f = sweep(420, 90, n, 0.6)
    return square(f, 0.5) * env_exp(n, 0.08) * 0.7 + lowpass(noise(n, 15), 1200) * env_exp(n, 0.05) * 2


@fx("boss_rocket", "Boss rocket launch")
def s_rocket():
    n = int(0.6 * SR)
    nz = noise(n, 16)
    whoosh = lowpass(nz, sweep(400, 3500, n, 0.6)) * env_adsr(n, 0.05, 0.1, 0.8, 0.3) * 2.5
    ign = lowpass(nz, 1500) * env_exp(n, 0.04) * 2
    return whoosh + ign


@fx("boss_charge", "Boss gun charging up")
def s_charge():
    n = int(0.7 * SR)
    f = sweep(150, 1200, n, 1.4)
    return (square(f, 0.5) * 0.4 + sine(f * 2) * 0.4) * env_adsr(n, 0.3, 0.1, 0.9, 0.08)


@fx("pickup_gun", "Gun pick-up collected")
def s_pick_gun():
    a = arp([note(x) for x in ("G4", "C5", "E5", "G5")], 0.05, 0.12, square, 0.25, 0.06)
    n = len(a)
    return a + square(sweep(200, 400, n), 0.5) * env_exp(n, 0.05) * 0.3


@fx("pickup_life", "Extra life collected")
def s_pick_life():
    return arp([note(x) for x in ("C5", "G5", "C6", "E6", "G6", "C7")], 0.045, 0.15, square, 0.5, 0.06)


@fx("checkpoint", "Checkpoint flag raised")
def s_checkpoint():
    a = arp([note(x) for x in ("C5", "D5", "E5", "G5", "E5", "G5")], 0.07, 0.14, square, 0.25, 0.07)
    return mixdown(a, arp([note("C4"), note("G4")], 0.21, 0.3, tri, decay=0.2) * 0.7)


@fx("pet_pop", "Pet shot down, drops its cargo")
def s_pet():
    n = int(0.2 * SR)
    return square(sweep(900, 1800, n), 0.5) * env_exp(n, 0.05) * 0.6 + noise(n, 17) * env_exp(n, 0.015)


@fx("level_complete", "Level complete fanfare")
def s_complete():
    a = arp([note(x) for x in ("C5", "C5", "C5", "G5", "E5", "C6")], 0.11, 0.16, square, 0.5, 0.1)
    b = arp([note(x) for x in ("C3", "G3", "C4", "E4")], 0.16, 0.25, tri, decay=0.2)
    return mixdown(a, b * 0.8)


# oggenc's own default quality, about 45 kbit/s for these 22050 Hz mono loops.
MUSIC_QUALITY = "3"


def encode_music(name, x, sr, workdir):
    """Writes assets/audio/<name>.ogg from samples; the serial comes from the name, so it never changes."""
    wav = os.path.join(workdir, name + ".wav")
    write_wav(wav, x, sr)
    serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
    subprocess.run(["oggenc", "--quiet", "--quality", MUSIC_QUALITY, "--serial", serial,
                    "--output", os.path.join(ROOT, name + ".ogg"), wav], check=True)


def main():
    if not shutil.which("oggenc"):
        sys.exit("make_sounds: oggenc is missing: install Debian's vorbis-tools")
    os.makedirs(ROOT, exist_ok=True)
    for fn in os.listdir(ROOT):
        if fn.endswith((".wav", ".ogg")):
            os.remove(os.path.join(ROOT, fn))
    rows = []
    for name, fn, desc in SOUNDS:
        x = finish(fn().astype(np.float64))
        assert len(x) < SR, name
        write_wav(os.path.join(ROOT, name + ".wav"), x)
        rows.append((name, len(x) / SR, "44100 Hz mono", desc))
    with tempfile.TemporaryDirectory() as workdir:
        for name, (x, sr), desc in music.tracks():
            encode_music(name, x, sr, workdir)
            rows.append((name, len(x) / sr, "%d Hz mono Ogg Vorbis, seamless loop" % sr, desc))
    lines = ["# Audio manifest", "",
             "Generated by `tools/audio/make_sounds.py`; do not edit by hand.",
             "Effects are 16-bit PCM WAV, music is Ogg Vorbis (oggenc quality %s). Refer to a clip by its" % MUSIC_QUALITY,
             "name without `.wav` or `.ogg` (the audio manager looks names up in lower case; every name here",
             "is already lower case). Music loops end exactly where they begin: play them looped with no gap.", "",
             "| Name | Length (s) | Format | What it is for |", "|---|---|---|---|"]
    for name, secs, fmt, desc in rows:
        lines.append("| `%s` | %.2f | %s | %s |" % (name, secs, fmt, desc))
    with open(os.path.join(ROOT, "MANIFEST.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("%d clips" % len(rows))


if __name__ == "__main__":
    main()
