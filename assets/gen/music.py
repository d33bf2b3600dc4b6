"""The two background tunes: short cheerful loops of melody, bass, soft chords and drums.

Each tune is rendered into a buffer exactly as long as its bars; note tails that run
past the end wrap around to the start, so the loop point is seamless.
"""
import math

from . import sounds_synth as S

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def midi(name):
    return 12 * (int(name[-1]) + 1) + NOTE[name[:-1]]


def parse_bar(text):
    """'E5:2 G5:2 r:4' -> [(midi or None, eighths)]."""
    out = []
    for tok in text.split():
        p, d = tok.split(":")
        out.append((None if p == "r" else midi(p), int(d)))
    return out


def _tone(freq, seconds, partials, attack, tau):
    n = S.n_samples(seconds)
    a = max(1, S.n_samples(attack))
    k = -1.0 / (tau * S.RATE)
    w = S.TAU * freq / S.RATE
    sin, exp = math.sin, math.exp
    out = [0.0] * n
    for mult, g in partials:
        wm = w * mult
        km = k * mult ** 0.5
        for i in range(n):
            out[i] += g * sin(wm * i) * exp(km * i)
    for i in range(min(a, n)):
        out[i] *= i / a
    r = min(n, S.n_samples(0.03))
    for i in range(r):
        out[n - 1 - i] *= i / r
    return out


def _kick(seconds=0.25):
    n = S.n_samples(seconds)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / S.RATE
        ph += S.TAU * (50 + 90 * math.exp(-t * 30)) / S.RATE
        out[i] = math.sin(ph) * math.exp(-t * 14)
    return S.fade(out, 0.001, 0.02)


def _hat(seed, seconds=0.05):
    return S.fade(S.env_perc(S.highpass(S.noise(seconds, seed), 7000), 0.0005, 0.012), 0.0, 0.01)


def _snare(seed, seconds=0.16):
    body = S.env_perc(S.bandpass(S.noise(seconds, seed), 1800, 0.8), 0.001, 0.04)
    tone = S.env_perc(S.osc(190, seconds), 0.001, 0.03)
    return S.fade(S.add(body, S.gain(tone, 0.4)), 0.0, 0.02)


def render(tempo, melody, chords, lead_partials, bass_style, swing_hat=True):
    beat = 60.0 / tempo
    eighth = beat / 2
    bars = len(melody)
    length = bars * 4 * beat
    out = [0.0] * S.n_samples(length)

    # Melody.
    for b, bar in enumerate(melody):
        t = b * 4 * beat
        for m, d in parse_bar(bar):
            if m is not None:
                dur = d * eighth
                S.place(out, _tone(S.midi_hz(m), dur + 0.25, lead_partials, 0.006, 0.18 + 0.1 * dur),
                        t, 0.30, wrap=True)
            t += d * eighth

    # Chords and bass.
    for b, chord in enumerate(chords):
        t = b * 4 * beat
        root = midi(chord[0])
        for m in (midi(x) for x in chord):
            S.place(out, _tone(S.midi_hz(m), 4 * beat + 0.2, ((1, 1.0), (2, 0.15)), 0.08, 1.2),
                    t, 0.06, wrap=True)
        bass = root - 12 if root - 12 >= 40 else root
        if bass_style == "half":
            steps = [(0, bass), (2, bass), (3.5, bass + 7)]
        else:
            steps = [(0, bass), (1, bass + 12), (2, bass), (3, bass + 12)]
        for q, m in steps:
            S.place(out, _tone(S.midi_hz(m), beat * 0.9, ((1, 1.0), (2, 0.3), (3, 0.1)), 0.005, 0.25),
                    t + q * beat, 0.22, wrap=True)

    # Drums.
    kick, snare = _kick(), _snare(7)
    hats = [_hat(100 + i) for i in range(4)]
    for b in range(bars):
        t = b * 4 * beat
        for q in (0, 2):
            S.place(out, kick, t + q * beat, 0.35, wrap=True)
        for q in (1, 3):
            S.place(out, snare, t + q * beat, 0.10, wrap=True)
        for e in range(8):
            S.place(out, hats[e % 4], t + e * eighth, 0.06 if e % 2 else 0.035, wrap=True)
    return S.normalize(out, -2.0)


GAME_MELODY = [
    "E5:2 G5:2 E5:1 D5:1 C5:2",
    "D5:2 G4:2 B4:2 D5:2",
    "C5:2 E5:2 A5:3 G5:1",
    "F5:2 E5:2 D5:2 C5:2",
    "E5:1 F5:1 G5:2 C6:2 G5:2",
    "A5:2 G5:1 F5:1 E5:2 C5:2",
    "D5:2 E5:1 F5:1 G5:2 B4:2",
    "C5:4 r:2 G4:2",
]
GAME_CHORDS = [("C4", "E4", "G4"), ("G3", "B3", "D4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"),
               ("C4", "E4", "G4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"), ("C4", "E4", "G4")]

BG_MELODY = [
    "G5:1 r:1 D5:1 G5:1 B5:2 A5:1 G5:1",
    "E5:2 G5:2 C6:2 B5:1 A5:1",
    "F#5:2 A5:2 D5:1 E5:1 F#5:2",
    "G5:3 r:1 B4:1 D5:1 G5:2",
    "E5:1 r:1 B4:1 E5:1 G5:2 F#5:1 E5:1",
    "C5:2 E5:2 G5:2 E5:2",
    "D5:1 E5:1 F#5:1 G5:1 A5:2 F#5:2",
    "G5:4 r:2 D5:2",
    "E5:2 C5:1 E5:1 G5:2 E5:2",
    "F#5:2 D5:1 F#5:1 A5:2 F#5:2",
    "B5:2 A5:1 G5:1 D5:2 E5:1 F#5:1",
    "G5:4 r:2 D5:2",
]
BG_CHORDS = [("G3", "B3", "D4"), ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("G3", "B3", "D4"),
             ("E3", "G3", "B3"), ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("G3", "B3", "D4"),
             ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("G3", "B3", "D4"), ("G3", "B3", "D4")]

MARIMBA = ((1, 1.0), (3.9, 0.12), (2, 0.2))
FLUTE = ((1, 1.0), (2, 0.35), (3, 0.12))


def game_tune():
    """Title and dialogue music: 8 bars at 104 beats a minute (18.46 s)."""
    return render(104, GAME_MELODY, GAME_CHORDS, MARIMBA, "half")


def minigame_tune():
    """Mini-game music: 12 bars at 140 beats a minute (20.57 s)."""
    return render(140, BG_MELODY, BG_CHORDS, FLUTE, "bounce")


MUSIC = {
    "sounds/game.mp3": game_tune,
    "sounds/bgmusic.mp3": minigame_tune,
}
