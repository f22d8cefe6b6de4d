# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesises the game's nine samples and two music loops and encodes them as Ogg Vorbis.
#
# Interface: make_sounds(out_dir) writes every "<name>.ogg" under out_dir (oggenc from
# vorbis-tools, fixed stream serial so the bytes repeat). Loops are built on a circle: every
# tone's tail wraps round to the start and every drone has a whole number of cycles, so the end
# joins the start without a click.

import io
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env(n, attack, decay):
    """Attack in seconds, then exponential decay with the given time constant."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def noise(rng, n):
    return rng.uniform(-1, 1, n)


def band(x, lo, hi, circular=False):
    """Band-pass by FFT; circular keeps loops seamless, otherwise the signal is zero padded."""
    n = len(x)
    m = n if circular else 2 * n
    spec = np.fft.rfft(x, m)
    f = np.fft.rfftfreq(m, 1 / RATE)
    spec[(f < lo) | (f > hi)] = 0
    return np.fft.irfft(spec, m)[:n]


def saw(phase):
    return 2 * (phase % 1.0) - 1


def normalise(x, peak=0.9):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def fade_out(x, seconds=0.02):
    n = min(len(x), int(seconds * RATE))
    x[-n:] *= np.linspace(1, 0, n)
    return x


# ---------------------------------------------------------------------------------------------
# One-shot effects.

def bounce(rng):
    t = t_axis(0.22)
    f = 260 * np.exp(-t * 9) + 90
    ph = np.cumsum(f) / RATE
    x = np.sin(2 * np.pi * ph) * env(len(t), 0.002, 0.06)
    x += band(noise(rng, len(t)), 800, 3000) * env(len(t), 0.001, 0.01) * 0.6
    return fade_out(normalise(x, 0.8))


def grenade_launcher(rng):
    t = t_axis(0.45)
    f = 140 * np.exp(-t * 10) + 45
    ph = np.cumsum(f) / RATE
    x = np.sin(2 * np.pi * ph) * env(len(t), 0.004, 0.12)
    x += band(noise(rng, len(t)), 200, 1800) * env(len(t), 0.002, 0.05) * 0.9
    x += band(noise(rng, len(t)), 2000, 6000) * env(len(t), 0.0005, 0.012) * 0.5
    return fade_out(normalise(x))


def shotgun(rng):
    t = t_axis(0.9)
    blast = band(noise(rng, len(t)), 100, 7000) * env(len(t), 0.001, 0.07)
    boom = np.sin(2 * np.pi * np.cumsum(110 * np.exp(-t * 6) + 40) / RATE) * env(len(t), 0.002, 0.18)
    x = blast * 1.2 + boom
    echo = np.zeros_like(x)
    d = int(0.13 * RATE)
    echo[d:] = x[:-d] * 0.35
    x = x + band(echo, 80, 2500)
    return fade_out(normalise(np.tanh(x * 2.5)), 0.1)


def grenade(rng):
    t = t_axis(1.8)
    rumble = band(noise(rng, len(t)), 30, 400) * env(len(t), 0.005, 0.45)
    crack = band(noise(rng, len(t)), 300, 8000) * env(len(t), 0.001, 0.08)
    thud = np.sin(2 * np.pi * np.cumsum(70 * np.exp(-t * 4) + 25) / RATE) * env(len(t), 0.003, 0.3)
    debris = np.zeros(len(t))
    for _ in range(24):
        at = int(rng.uniform(0.15, 1.3) * RATE)
        n = int(0.03 * RATE)
        if at + n < len(t):
            debris[at:at + n] += band(noise(rng, n), 1500, 5000) * env(n, 0.001, 0.008) * rng.uniform(0.05, 0.2)
    x = np.tanh((rumble * 2.5 + crack + thud * 1.5) * 1.8) + debris
    return fade_out(normalise(x), 0.2)


def growl(rng, seconds, base, formants, rough):
    t = t_axis(seconds)
    wob = 1 + 0.08 * np.sin(2 * np.pi * 5.5 * t) + 0.05 * np.sin(2 * np.pi * 13 * t)
    f = base * wob * (1 + 0.25 * np.sin(np.pi * t / seconds))
    src = saw(np.cumsum(f) / RATE) + rough * noise(rng, len(t))
    x = sum(band(src, lo, hi) * g for lo, hi, g in formants)
    shape = np.sin(np.pi * np.clip(t / seconds, 0, 1)) ** 0.6
    shape *= 0.7 + 0.3 * np.abs(np.sin(2 * np.pi * 7 * t))
    return fade_out(normalise(np.tanh(x * shape * 3)))


def zombie_snarl(rng):
    return growl(rng, 0.9, 85, [(200, 600, 1.0), (900, 1400, 0.6), (2200, 2800, 0.3)], 0.6)


def zombie_snarl_2(rng):
    return growl(rng, 0.75, 130, [(300, 800, 1.0), (1100, 1700, 0.7), (2500, 3200, 0.25)], 0.8)


def cock(rng):
    t = t_axis(0.42)
    x = np.zeros(len(t))
    for at, lo, hi, g in ((0.0, 500, 4000, 0.8), (0.05, 1500, 6000, 0.6), (0.2, 400, 3500, 1.0),
                          (0.23, 2000, 7000, 0.7)):
        i = int(at * RATE)
        n = int(0.06 * RATE)
        x[i:i + n] += band(noise(rng, n), lo, hi) * env(n, 0.0005, 0.012) * g
        x[i:i + n] += np.sin(2 * np.pi * 1800 * np.arange(n) / RATE) * env(n, 0.0005, 0.006) * g * 0.4
    return fade_out(normalise(x))


# ---------------------------------------------------------------------------------------------
# Loops.

def add_wrapped(buf, sig, at):
    """Adds sig into the loop buffer starting at sample at, wrapping past the end."""
    n = len(buf)
    sig = np.array(sig, dtype=float)
    tail = min(len(sig), int(0.01 * RATE))  # cut notes end in a short fade, never a click
    sig[len(sig) - tail:] *= np.linspace(1, 0, tail)
    idx = (np.arange(len(sig)) + at) % n
    np.add.at(buf, idx, sig)


def zombie_eating(rng):
    n = int(2.0 * RATE)
    buf = np.zeros(n)
    for k in range(14):
        at = int(rng.uniform(0, n))
        m = int(rng.uniform(0.05, 0.16) * RATE)
        chew = band(noise(rng, m), rng.uniform(150, 400), rng.uniform(900, 2500))
        chew *= env(m, 0.01, m / RATE / 3)
        add_wrapped(buf, chew * rng.uniform(0.4, 1.0), at)
    for k in range(5):  # wet smacks and a crunch of bone
        at = int(rng.uniform(0, n))
        m = int(0.03 * RATE)
        add_wrapped(buf, band(noise(rng, m), 2000, 6000) * env(m, 0.0005, 0.006) * 0.7, at)
    t = np.arange(n) / RATE
    hum = np.sin(2 * np.pi * 60 * t) * (0.5 + 0.5 * np.sin(2 * np.pi * 1.5 * t)) * 0.15  # a low, content grunt
    return normalise(buf + band(hum + noise(rng, n) * 0.05, 40, 400, circular=True), 0.8)


def zombie_kids(rng):
    seconds = 4.0
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    buf = np.zeros(n)
    # several small voices moaning up and down; every pitch wobble has whole cycles in the loop
    for k, (f0, lfo, depth, ph) in enumerate(((420, 0.5, 60, 0.0), (510, 0.75, 70, 1.3),
                                                (380, 0.25, 40, 2.1), (600, 1.0, 90, 0.7))):
        f = f0 + depth * np.sin(2 * np.pi * lfo * t + ph)
        phase = np.cumsum(f) / RATE
        phase -= t * (phase[-1] - np.round(phase[-1])) / seconds  # whole cycles over the loop
        voice = np.sin(2 * np.pi * phase) + 0.3 * np.sin(4 * np.pi * phase)
        amp = 0.5 + 0.5 * np.sin(2 * np.pi * (0.5 + 0.25 * k) * t + ph * 2)
        buf += voice * amp ** 2
    air = band(noise(rng, n), 300, 3000, circular=True)
    x = normalise(band(buf, 200, 2500, circular=True), 0.8) + normalise(air, 0.08)
    return normalise(np.tanh(x * 1.2), 0.7)


def note_freq(semitone):
    return 440.0 * 2 ** (semitone / 12.0)


def bell(n, f, decay):
    t = np.arange(n) / RATE
    e = np.exp(-t / decay) * np.clip(t / 0.003, 0, 1)
    return (np.sin(2 * np.pi * f * t) + 0.4 * np.sin(2 * np.pi * f * 2.76 * t) * np.exp(-t / (decay * 0.3))
            + 0.2 * np.sin(2 * np.pi * f * 5.4 * t) * np.exp(-t / (decay * 0.15))) * e


def loop_tone(t, seconds, f):
    """A sine whose frequency is nudged to a whole number of cycles over the loop."""
    f = round(f * seconds) / seconds
    return np.sin(2 * np.pi * f * t)


def eerie(rng):
    seconds = 16.0
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    buf = np.zeros(n)
    # a low drone on D with a slowly breathing fifth
    breathe = 0.6 + 0.4 * np.sin(2 * np.pi * t / seconds)
    for f, g in ((73.42, 0.5), (110.0, 0.3 * 1), (146.83, 0.18), (77.78, 0.08)):
        buf += loop_tone(t, seconds, f) * g * breathe
    buf += band(noise(rng, n), 60, 500, circular=True) * 0.08
    # a music box in D minor, out of tune with age
    melody = [(0, 5), (1, 8), (2, 7), (3, 5), (4, 0), (6, 1), (7, -2), (8, 5), (9, 8), (10, 12),
              (11, 10), (12, 8), (13, 7), (14, 5), (15, 4)]
    for beat, step in melody:
        f = note_freq(step - 7 + 12) * (1 + rng.uniform(-0.004, 0.004))
        add_wrapped(buf, bell(int(2.5 * RATE), f, 0.6) * 0.25, int(beat * RATE))
    # a far-off bell every eight seconds
    for at in (0.5, 8.5):
        add_wrapped(buf, bell(int(5 * RATE), note_freq(-19), 1.8) * 0.35, int(at * RATE))
    return normalise(buf, 0.75)


def song0(rng):
    bpm = 120
    beat = 60.0 / bpm
    bars = 8
    seconds = bars * 4 * beat
    n = int(round(seconds * RATE))
    t = np.arange(n) / RATE
    buf = np.zeros(n)

    def at(b):
        return int(round(b * beat * RATE))

    kick_n = int(0.3 * RATE)
    kt = np.arange(kick_n) / RATE
    kick = np.sin(2 * np.pi * np.cumsum(120 * np.exp(-kt * 25) + 45) / RATE) * np.exp(-kt / 0.12)
    snare_n = int(0.25 * RATE)
    snare = band(noise(rng, snare_n), 400, 6000) * env(snare_n, 0.001, 0.06)
    snare += np.sin(2 * np.pi * 190 * np.arange(snare_n) / RATE) * env(snare_n, 0.001, 0.04) * 0.5
    hat_n = int(0.06 * RATE)
    hat = band(noise(rng, hat_n), 6000, 10000) * env(hat_n, 0.0005, 0.015)
    for b in range(bars * 4):
        add_wrapped(buf, kick * 0.9, at(b))
        if b % 2 == 1:
            add_wrapped(buf, snare * 0.55, at(b))
        for h in (0, 0.5):
            add_wrapped(buf, hat * 0.25, at(b + h))
        if b % 8 == 7:
            add_wrapped(buf, kick * 0.6, at(b + 0.75))

    # driving bass in A minor: A A C A | G G E G ... eighth notes
    roots = [-24, -24, -21, -24, -26, -26, -29, -26, -24, -24, -21, -19, -17, -19, -21, -24]
    bass_n = int(beat / 2 * RATE)
    for i in range(bars * 8):
        step = roots[i % len(roots)] + (0 if (i // 16) % 2 == 0 else 5 if i // 16 == 1 else -2)
        f = note_freq(step)
        bt = np.arange(bass_n) / RATE
        tone = saw(f * bt) * 0.6 + np.sin(2 * np.pi * f * bt)
        add_wrapped(buf, band(tone, 30, 900) * env(bass_n, 0.003, 0.12) * 0.45, at(i / 2))

    # an organ stab on the off beats, a horror-film lead over the second half
    chords = [(0, 3, 7), (0, 3, 7), (-2, 2, 5), (-4, 0, 3)]
    stab_n = int(0.22 * RATE)
    for bar in range(bars):
        chord = chords[bar % 4]
        for b in (1.5, 3.5):
            st = np.arange(stab_n) / RATE
            s = sum(saw(note_freq(c - 12) * st) + saw(note_freq(c - 12) * 1.003 * st) for c in chord)
            add_wrapped(buf, band(s, 200, 2500) * env(stab_n, 0.005, 0.08) * 0.12, at(bar * 4 + b))
    lead = [(16, 12, 2), (18, 15, 1), (19, 14, 1), (20, 12, 2), (22, 10, 1), (23, 7, 1),
            (24, 8, 3), (27, 7, 1), (28, 3, 2), (30, 5, 1), (31, 7, 1)]
    for b, step, length in lead:
        m = int(length * beat * RATE)
        lt = np.arange(m) / RATE
        vib = 1 + 0.006 * np.sin(2 * np.pi * 6 * lt)
        f = note_freq(step - 12)
        tone = np.sin(2 * np.pi * np.cumsum(f * vib) / RATE) + 0.3 * np.sin(4 * np.pi * np.cumsum(f * vib) / RATE)
        add_wrapped(buf, tone * env(m, 0.02, length * beat * 0.6) * 0.22, at(b))
    return normalise(np.tanh(buf * 1.2), 0.8)


SOUNDS = {
    "bounce": (bounce, 1),
    "grenade_launcher": (grenade_launcher, 2),
    "shotgun": (shotgun, 3),
    "grenade": (grenade, 4),
    "zombie_snarl": (zombie_snarl, 5),
    "zombie_snarl_2": (zombie_snarl_2, 6),
    "cock": (cock, 7),
    "zombie_eating": (zombie_eating, 8),
    "zombie_kids": (zombie_kids, 9),
    "eerie": (eerie, 10),
    "song0": (song0, 11),
}


def wav_bytes(x):
    pcm = (np.clip(x, -1, 1) * 32000).astype("<i2").tobytes()
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return out.getvalue()


def make_sounds(out_dir, names=None):
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, (fn, seed) in SOUNDS.items():
            if names and name not in names:
                continue
            x = fn(np.random.default_rng(seed))
            wav = os.path.join(tmp, name + ".wav")
            with open(wav, "wb") as f:
                f.write(wav_bytes(x))
            quality = "2" if name in ("eerie", "song0") else "3"
            subprocess.run(["oggenc", "-Q", "-q", quality, "--serial", str(1000 + seed),
                            "-c", "title=" + name, "-o", os.path.join(out_dir, name + ".ogg"), wav],
                           check=True)
