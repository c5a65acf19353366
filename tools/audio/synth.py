"""Tiny synthesiser: oscillators, envelopes, filters and a WAV writer.

Everything is plain numpy and seeded noise, so a sound is a pure function of
its recipe and the files come out byte-identical on every run.
"""
import wave

import numpy as np

SR = 44100


def tt(dur, sr=SR):
    return np.arange(int(round(dur * sr))) / sr


def sweep(f0, f1, n, curve=1.0):
    """Frequency track from f0 to f1 over n samples (exponential-ish with curve)."""
    x = np.linspace(0, 1, n) ** curve
    return f0 * (f1 / f0) ** x if f0 > 0 and f1 > 0 else f0 + (f1 - f0) * x


def phase(freq, sr=SR):
    f = np.broadcast_to(np.asarray(freq, np.float64), np.shape(freq))
    return np.cumsum(f) / sr


def square(freq, duty=0.5, sr=SR):
    ph = phase(freq, sr) % 1.0
    return np.where(ph < duty, 1.0, -1.0)


def saw(freq, sr=SR):
    ph = phase(freq, sr) % 1.0
    return 2.0 * ph - 1.0


def tri(freq, sr=SR):
    ph = phase(freq, sr) % 1.0
    return 4.0 * np.abs(ph - 0.5) - 1.0


def sine(freq, sr=SR):
    return np.sin(2 * np.pi * phase(freq, sr))


def noise(n, seed):
    return np.random.RandomState(seed).uniform(-1, 1, n)


def env_exp(n, decay, sr=SR):
    """Exponential decay; decay = seconds to fall to about 1/e."""
    return np.exp(-np.arange(n) / (decay * sr))


def env_adsr(n, a, d, s, r, sr=SR):
    a, d, r = int(a * sr), int(d * sr), int(r * sr)
    e = np.full(n, s, np.float64)
    a = min(a, n)
    e[:a] = np.linspace(0, 1, a, endpoint=False) if a else e[:a]
    d2 = min(d, n - a)
    e[a:a + d2] = np.linspace(1, s, d2, endpoint=False) if d2 else e[a:a + d2]
    if r:
        r = min(r, n)
        e[n - r:] *= np.linspace(1, 0, r)
    return e


def lowpass(x, cutoff, sr=SR):
    """One-pole low-pass; cutoff may be an array (a filter sweep)."""
    c = np.broadcast_to(np.asarray(cutoff, np.float64), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * c / sr)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff, sr=SR):
    return x - lowpass(x, cutoff, sr)


def crush(x, levels):
    """Quantise amplitude for a gritty chip edge."""
    return np.round(x * levels) / levels


def mixdown(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def at(x, offset_s, total_n, sr=SR):
    out = np.zeros(total_n)
    o = int(offset_s * sr)
    m = min(len(x), total_n - o)
    if m > 0:
        out[o:o + m] = x[:m]
    return out


def finish(x, peak=0.89, fade_ms=4, sr=SR, max_rms=0.24):
    """Remove DC, fade the ends against clicks, normalise below full scale."""
    x = x - np.mean(x)
    f = int(fade_ms * sr / 1000)
    if f and len(x) > 2 * f:
        x[:f] *= np.linspace(0, 1, f)
        x[-f:] *= np.linspace(1, 0, f)
    m = np.max(np.abs(x))
    if m > 0:
        x = x * (peak / m)
    # pulse-wave blips are far louder than noise bursts at the same peak;
    # capping the RMS keeps coins and jumps from drowning the explosions
    rms = np.sqrt(np.mean(x * x))
    if rms > max_rms:
        x = x * (max_rms / rms)
    return x


def write_wav(path, x, sr=SR):
    data = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(data.tobytes())


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C#5' -> midi number."""
    n = NOTE[name[0]]
    i = 1
    if name[1] in "#b":
        n += 1 if name[1] == "#" else -1
        i = 2
    return n + 12 * (int(name[i:]) + 1)
