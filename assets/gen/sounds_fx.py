"""Synthesised sound effects. Each function returns a signal (see sounds_synth).

Effects the game plays looping are built as whole cycles whose first and last
samples are silent, so the repeat is seamless: heart beat, ECG, pump, x-ray hum,
cotton rub, suction, drinking and coins drop.
"""
import math
import random

from . import sounds_synth as S


def _click(freq, length=0.045, seed=1, body=0.6):
    tick = S.env_perc(S.bandpass(S.noise(length, seed), freq * 2.2, 2.0), 0.0005, 0.006)
    tone = S.env_perc(S.osc(S.sweep(freq * 1.4, freq, 0.02), length), 0.001, 0.012)
    return S.fade(S.add(S.gain(tick, 1.0), S.gain(tone, body)), 0.0005, 0.01)


def click_menu():          # sfx/click.mp3: map entry tap
    return S.normalize(_click(900, 0.06, 11), -4)


def click_soft():          # sounds/click.mp3: picks and the x-ray finding
    return S.normalize(_click(1200, 0.05, 12, 0.8), -4)


def btn_click():
    return S.normalize(_click(700, 0.06, 13, 1.0), -4)


def btn_clicksound():
    return S.normalize(S.add(_click(1000, 0.07, 14), S.place(S.silence(0.07), _click(1500, 0.04, 15), 0.025, 0.6)), -4)


def _ping(freq, length, tau, partials=((1, 1.0), (2.76, 0.3), (5.4, 0.1))):
    out = S.silence(length)
    for mult, g in partials:
        p = S.env_perc(S.osc(freq * mult, length), 0.002, tau / mult ** 0.5)
        out = S.add(out, S.gain(p, g))
    return S.fade(out, 0.001, 0.02)


def sparkle(seed=21, length=1.1):
    rng = random.Random(seed)
    out = S.silence(length)
    base = [2093, 2349, 2637, 3136, 3520, 4186, 4699, 5274]
    for k in range(12):
        t = 0.04 * k + rng.uniform(0, 0.02)
        f = base[min(len(base) - 1, k * len(base) // 12 + rng.randrange(2))]
        S.place(out, _ping(f, 0.45, 0.09), t, 0.5 * (1.0 - k / 16))
    shimmer = S.env_curve(S.highpass(S.noise(length, seed + 1), 6000), [(0, 0), (0.05, 0.08), (0.6, 0.03), (length, 0)])
    return S.normalize(S.fade(S.add(out, shimmer), 0.002, 0.15), -3)


def coin(seed=31):
    a = _ping(1976, 0.5, 0.12, ((1, 1.0), (2, 0.25), (3, 0.1)))
    b = _ping(2637, 0.6, 0.18, ((1, 1.0), (2, 0.25), (3, 0.1)))
    out = S.silence(0.7)
    S.place(out, a, 0.0, 0.7)
    S.place(out, b, 0.08, 0.9)
    return S.normalize(S.fade(out, 0.001, 0.1), -3)


def coins_drop():
    """Looping clinks of falling coins: 0.6 s cycle with three clinks."""
    length = 0.6
    rng = random.Random(41)
    out = S.silence(length)
    for t, f in ((0.0, 3000), (0.19, 3520), (0.37, 2800)):
        c = _ping(f * rng.uniform(0.97, 1.03), 0.2, 0.03, ((1, 1.0), (2.4, 0.5), (4.1, 0.3)))
        S.place(out, c, t + 0.004, 0.8, wrap=True)
    return S.normalize(S.fade(out, 0.002, 0.004), -4)


def heart_beat():
    """Lub-dub at 75 beats a minute: 0.8 s cycle."""
    length = 0.8

    def thump(f, dur, tau):
        body = S.env_perc(S.osc(S.sweep(f * 1.6, f, 0.05), dur), 0.006, tau)
        knock = S.env_perc(S.lowpass(S.noise(dur, int(f)), 300), 0.002, 0.015)
        return S.fade(S.add(body, S.gain(knock, 0.4)), 0.001, 0.03)

    out = S.silence(length)
    S.place(out, thump(55, 0.2, 0.05), 0.01, 1.0)
    S.place(out, thump(70, 0.17, 0.04), 0.23, 0.75)
    return S.normalize(S.fade(out, 0.002, 0.01), -3)


def ecg():
    """Monitor beep once a second (1 s cycle)."""
    out = S.silence(1.0)
    beep = S.env_curve(S.add(S.osc(1000, 0.13), S.gain(S.osc(2000, 0.13), 0.15)),
                       [(0, 0), (0.005, 1), (0.11, 0.8), (0.13, 0)])
    S.place(out, beep, 0.0)
    return S.normalize(S.fade(out, 0.0, 0.005), -6)


def fever_thermometer():
    out = S.silence(0.95)
    beep = S.env_curve(S.osc(2700, 0.12, "tri"), [(0, 0), (0.004, 1), (0.11, 1), (0.12, 0)])
    for t in (0.0, 0.22, 0.44):
        S.place(out, beep, t)
    return S.normalize(S.fade(S.lowpass(out, 6000), 0.0, 0.01), -6)


def digital_timer():
    beep = S.env_curve(S.add(S.osc(1760, 0.09, "tri"), S.gain(S.osc(3520, 0.09), 0.2)),
                       [(0, 0), (0.003, 1), (0.07, 0.7), (0.09, 0)])
    return S.normalize(beep, -7)


def number_count():
    tone = S.add(S.osc(880, 0.3), S.gain(S.osc(1760, 0.3), 0.2))
    return S.normalize(S.fade(S.env_perc(tone, 0.003, 0.1), 0.0, 0.03), -4)


def pump():
    """Cuff bulb squeeze, two puffs a second (1 s cycle)."""
    out = S.silence(1.0)
    for t in (0.0, 0.5):
        air = S.lowpass(S.bandpass(S.noise(0.32, int(t * 10) + 51), 900, 1.2), 3000)
        air = S.env_curve(air, [(0, 0), (0.03, 1), (0.12, 0.7), (0.32, 0)])
        squeak = S.env_curve(S.osc(S.sweep(180, 120, 0.2), 0.2, "tri"), [(0, 0), (0.02, 0.25), (0.2, 0)])
        S.place(out, S.add(air, squeak), t + 0.002)
    return S.normalize(out, -5)


def xray_hum():
    """Machine hum: 120 Hz with harmonics and a soft whine, exactly 120 cycles in 1 s."""
    n = S.n_samples(1.0)
    out = [0.0] * n
    for i in range(n):
        t = i / S.RATE
        out[i] = (math.sin(S.TAU * 120 * t) * 0.6 + math.sin(S.TAU * 240 * t) * 0.3
                  + math.sin(S.TAU * 360 * t) * 0.12 + math.sin(S.TAU * 2400 * t) * 0.04)
    wob = [1.0 + 0.15 * math.sin(S.TAU * 4 * i / S.RATE) for i in range(n)]
    return S.normalize(S.mul(out, wob), -8)


def cotton_rub():
    """Soft rubbing strokes, two per 0.8 s cycle."""
    length = 0.8
    out = S.silence(length)
    for k, t in enumerate((0.0, 0.4)):
        stroke = S.bandpass(S.noise(0.38, 61 + k), S.sweep(1400, 2200, 0.38), 1.0)
        stroke = S.env_curve(stroke, [(0, 0), (0.12, 1), (0.26, 0.8), (0.38, 0)])
        S.place(out, stroke, t + 0.005)
    return S.normalize(S.lowpass(out, 5000), -7)


def suction():
    """Slurping suction over a motor hum (1 s cycle, whole motor periods)."""
    n = S.n_samples(1.0)
    motor = [0.5 * math.sin(S.TAU * 90 * i / S.RATE) + 0.25 * math.sin(S.TAU * 180 * i / S.RATE)
             for i in range(n)]
    slurp = S.bandpass(S.noise(1.0, 71), lambda t: 700 + 400 * math.sin(S.TAU * 2 * t), 1.5)
    slurp = [v * (0.6 + 0.4 * math.sin(S.TAU * 4 * i / S.RATE)) for i, v in enumerate(slurp)]
    # Noise edges are faded against each other so the seam is silent-free but click-free.
    out = S.add(S.gain(motor, 0.35), S.gain(slurp, 3.0))
    return S.normalize(_crossfade_loop(out, 0.05), -6)


def _crossfade_loop(x, seconds):
    """Makes `x` loop seamlessly by blending its last `seconds` into its start; shortens it."""
    k = S.n_samples(seconds)
    body = x[:len(x) - k]
    tail = x[len(x) - k:]
    for i in range(k):
        a = i / k
        body[i] = body[i] * a + tail[i] * (1.0 - a)
    return body


def drink():
    """Gulps, two per 0.9 s cycle."""
    length = 0.9
    out = S.silence(length)
    for k, t in enumerate((0.0, 0.45)):
        g = S.osc(S.sweep(260 + 30 * k, 520 + 40 * k, 0.12), 0.16)
        g = S.env_curve(g, [(0, 0), (0.01, 1), (0.08, 0.8), (0.16, 0)])
        bub = S.env_perc(S.bandpass(S.noise(0.12, 81 + k), 900, 3.0), 0.002, 0.03)
        S.place(out, S.add(g, S.gain(bub, 0.8)), t + 0.01)
    return S.normalize(out, -5)


def cut():
    out = S.silence(0.35)
    for t, f in ((0.0, 3000), (0.12, 3600)):
        snip = S.env_perc(S.bandpass(S.noise(0.1, int(f)), f, 3.0), 0.001, 0.015)
        ring = S.env_perc(S.osc(f * 1.5, 0.1), 0.001, 0.02)
        S.place(out, S.add(snip, S.gain(ring, 0.1)), t)
    return S.normalize(S.fade(out, 0.001, 0.02), -4)


def stitch():
    zip_ = S.bandpass(S.noise(0.35, 91), S.sweep(1200, 3500, 0.35), 2.0)
    zip_ = S.env_curve(zip_, [(0, 0), (0.05, 1), (0.28, 0.9), (0.35, 0)])
    pops = S.silence(0.35)
    for k in range(7):
        S.place(pops, S.env_perc(S.osc(1500 + 150 * k, 0.03), 0.001, 0.006), 0.04 * k, 0.3)
    return S.normalize(S.add(zip_, pops), -4)


def laser():
    f = lambda t: 2400 * math.exp(-4.5 * t) + 300 + 60 * math.sin(S.TAU * 30 * t)
    z = S.add(S.osc(f, 0.5, "tri"), S.gain(S.osc(lambda t: f(t) * 2, 0.5), 0.3))
    z = S.env_curve(z, [(0, 0), (0.01, 1), (0.3, 0.6), (0.5, 0)])
    return S.normalize(S.lowpass(z, 7000), -5)


def tools_whoosh():
    w = S.bandpass(S.noise(0.7, 101), lambda t: 400 + 2600 * math.sin(math.pi * min(t / 0.7, 1.0)), 1.5)
    w = S.env_curve(w, [(0, 0), (0.3, 1), (0.45, 0.8), (0.7, 0)])
    return S.normalize(w, -5)


def bomb():
    boom = S.lowpass(S.noise(1.3, 111), lambda t: 60 + 2500 * math.exp(-7 * t))
    boom = S.env_curve(boom, [(0, 0), (0.005, 1), (0.2, 0.6), (1.3, 0)])
    low = S.env_perc(S.osc(S.sweep(120, 40, 0.6), 1.3), 0.005, 0.25)
    return S.normalize(S.add(S.gain(boom, 2.5), low), -3)


def swat():                # duzz.mp3: the bat hits a germ
    thud = S.env_perc(S.osc(S.sweep(300, 90, 0.08), 0.22), 0.001, 0.05)
    slap = S.env_perc(S.bandpass(S.noise(0.22, 121), 1800, 1.0), 0.0005, 0.02)
    return S.normalize(S.fade(S.add(thud, S.gain(slap, 1.2)), 0.0, 0.02), -3)


def germ_killed():
    pop = S.env_perc(S.osc(S.sweep(900, 150, 0.25), 0.35, "tri"), 0.002, 0.09)
    squish = S.env_perc(S.bandpass(S.noise(0.35, 131), S.sweep(2000, 400, 0.3), 2.0), 0.002, 0.06)
    return S.normalize(S.fade(S.add(pop, S.gain(squish, 1.5)), 0.0, 0.03), -4)


def _wobble(base, rate, depth, length, shape, seed):
    f = lambda t: base * (1.0 + depth * math.sin(S.TAU * rate * t))
    v = S.lowpass(S.osc(f, length, shape), base * 6)
    v = S.env_curve(v, [(0, 0), (0.03, 1), (length * 0.7, 0.8), (length, 0)])
    return S.normalize(v, -5)


def germ_sound():          # a giggling germ
    out = S.silence(0.7)
    for k in range(5):
        h = _wobble(520 + 40 * (k % 2), 18, 0.08, 0.11, "tri", k)
        S.place(out, h, 0.13 * k, 1.0 - 0.1 * k)
    return S.normalize(out, -5)


def germ_g3():             # a bubbly gurgle
    v = _wobble(260, 11, 0.3, 0.6, "square", 3)
    bub = S.bandpass(S.noise(0.6, 141), lambda t: 500 + 300 * math.sin(S.TAU * 9 * t), 4.0)
    return S.normalize(S.fade(S.add(S.gain(v, 0.6), S.gain(bub, 2.0)), 0.005, 0.05), -5)


def monster_growl():       # a small, friendly monster grumble
    v = _wobble(110, 7, 0.12, 0.8, "saw", 4)
    v = S.lowpass(v, 900)
    return S.normalize(S.fade(v, 0.01, 0.08), -4)


def lock_break():          # forlocked.mp3: the lock pops off
    clank = S.silence(0.45)
    for t, f in ((0.0, 1300), (0.09, 1700)):
        S.place(clank, _ping(f, 0.3, 0.05, ((1, 1.0), (2.3, 0.6), (3.9, 0.4))), t)
    hit = S.env_perc(S.bandpass(S.noise(0.1, 151), 2500, 1.0), 0.0005, 0.01)
    return S.normalize(S.add(clank, hit), -4)


def timer_bonus():         # timer.mp3: a clock adds time, bright rising ding-ding
    out = S.silence(0.7)
    S.place(out, _ping(1568, 0.4, 0.12), 0.0, 0.8)
    S.place(out, _ping(2093, 0.5, 0.15), 0.12, 1.0)
    return S.normalize(S.fade(out, 0.0, 0.05), -3)


def trash():               # a bad candy: soft descending "bwomp"
    v = S.osc(S.sweep(300, 110, 0.45), 0.5, "square")
    v = S.lowpass(v, 1200)
    v = S.env_curve(v, [(0, 0), (0.01, 1), (0.35, 0.7), (0.5, 0)])
    return S.normalize(v, -5)


def pause_pop():           # abc.mp3: the pause panel / a mistake, a soft "bloop"
    v = S.osc(S.sweep(700, 350, 0.18), 0.25)
    v = S.env_curve(v, [(0, 0), (0.005, 1), (0.12, 0.6), (0.25, 0)])
    return S.normalize(v, -4)


def jump():                # a springy boing
    f = lambda t: (220 + 500 * (1 - math.exp(-10 * t))) * (1 + 0.12 * math.sin(S.TAU * 14 * t) * math.exp(-3 * t))
    v = S.add(S.osc(f, 0.45), S.gain(S.osc(lambda t: 2 * f(t), 0.45, "tri"), 0.2))
    v = S.env_curve(v, [(0, 0), (0.005, 1), (0.2, 0.6), (0.45, 0)])
    return S.normalize(v, -4)


def _notes(seq, tempo_s, shape="tri", tau=0.15):
    total = sum(d for _, d in seq) * tempo_s + 0.5
    out = S.silence(total)
    t = 0.0
    for m, d in seq:
        if m is not None:
            length = d * tempo_s + 0.3
            v = S.add(S.osc(S.midi_hz(m), length, shape), S.gain(S.osc(S.midi_hz(m) * 2, length), 0.2))
            S.place(out, S.fade(S.env_perc(v, 0.004, tau * d), 0.0, 0.05), t)
        t += d * tempo_s
    return S.fade(out, 0.0, 0.1)


def score_jingle():        # score.mp3: results appear
    return S.normalize(_notes([(72, 1), (76, 1), (79, 1), (84, 3)], 0.09, "tri", 0.12), -3)


def game_over():           # GameOver.mp3: a gentle "that's it" tune, not sad
    return S.normalize(_notes([(79, 1), (76, 1), (72, 1), (74, 1.5), (67, 1.5), (72, 4)], 0.13, "tri", 0.15), -3)


def _cry_voice(f0, length, sobs, seed, formants):
    """Sobbing vowel: a glottal pulse train shaped by three formant resonators."""
    rng = random.Random(seed)
    per = length / sobs
    contour = []
    for k in range(sobs):
        rise = rng.uniform(1.15, 1.35)
        contour.append((k * per, rise))

    def pitch(t):
        k = min(int(t / per), sobs - 1)
        u = (t - k * per) / per
        rise = contour[k][1]
        return f0 * (1.0 + (rise - 1.0) * math.sin(math.pi * min(u * 1.3, 1.0))) * (1 + 0.02 * math.sin(S.TAU * 6 * t))

    src = S.osc(pitch, length, "saw")
    src = S.lowpass(src, 3000)
    v = S.silence(length)
    for f, g in formants:
        v = S.add(v, S.gain(S.bandpass(src, f, 6.0), g))
    amp = []
    for i in range(len(v)):
        t = i / S.RATE
        u = (t % per) / per
        amp.append(math.sin(math.pi * min(u / 0.8, 1.0)) ** 0.7 if u < 0.8 else 0.0)
    breath = S.gain(S.bandpass(S.noise(length, seed + 9), 2500, 1.0), 0.05)
    return S.normalize(S.fade(S.add(S.mul(v, amp), breath), 0.01, 0.05), -4)


def cry_man():
    return _cry_voice(210, 2.4, 3, 161, ((700, 1.0), (1150, 0.6), (2500, 0.25)))


def cry_girl():
    return _cry_voice(420, 2.2, 3, 171, ((850, 1.0), (1600, 0.6), (2900, 0.3)))


EFFECTS = {
    "sfx/click.mp3": click_menu,
    "sounds/click.mp3": click_soft,
    "sounds/btn_click.wav": btn_click,
    "sounds/btn_clicksound.wav": btn_clicksound,
    "sounds/sparkle.wav": sparkle,
    "sounds/sparkle.mp3": lambda: sparkle(22, 0.9),
    "sounds/coins.mp3": coin,
    "sounds/WhackBoo_coin.mp3": lambda: S.normalize(S.add(coin(), S.place(S.silence(0.7), _ping(3136, 0.4, 0.1), 0.18, 0.5)), -3),
    "sounds/Coins Drop.wav": coins_drop,
    "sounds/heart beat.wav": heart_beat,
    "sounds/ecg.wav": ecg,
    "sounds/fever thermometer.wav": fever_thermometer,
    "sounds/digital timer.wav": digital_timer,
    "sounds/numberCount.mp3": number_count,
    "sounds/pump.wav": pump,
    "sounds/xraysound.wav": xray_hum,
    "sounds/cotton rub.mp3": cotton_rub,
    "sounds/suction pump.wav": suction,
    "sounds/drink.wav": drink,
    "sounds/cut.mp3": cut,
    "sounds/stitch.wav": stitch,
    "sounds/lazer.wav": laser,
    "sounds/ToolsComingGoing.mp3": tools_whoosh,
    "sounds/14_bombExplod.mp3": bomb,
    "sounds/duzz.mp3": swat,
    "sounds/germkilled.wav": germ_killed,
    "sounds/germsound.wav": germ_sound,
    "sounds/g3.wav": germ_g3,
    "sounds/monstersound 4.wav": monster_growl,
    "sounds/forlocked.mp3": lock_break,
    "sounds/timer.mp3": timer_bonus,
    "sounds/trash.wav": trash,
    "sounds/abc.mp3": pause_pop,
    "sounds/jump.mp3": jump,
    "sounds/score.mp3": score_jingle,
    "sounds/GameOver.mp3": game_over,
    "sounds/Man Crying.wav": cry_man,
    "sounds/girl cry.wav": cry_girl,
}

# Loudness (RMS, dBFS) of the effects that should sit below the spoken lines; the rest get -18.
LEVELS = {
    "sounds/xraysound.wav": -24.0,
    "sounds/suction pump.wav": -22.0,
    "sounds/cotton rub.mp3": -22.0,
    "sounds/pump.wav": -21.0,
    "sounds/drink.wav": -20.0,
    "sounds/ecg.wav": -21.0,
    "sounds/digital timer.wav": -21.0,
    "sounds/Coins Drop.wav": -20.0,
    "sounds/heart beat.wav": -18.0,
    "sounds/Man Crying.wav": -19.0,
    "sounds/girl cry.wav": -19.0,
}

# Played looping by the game; built as seamless cycles.
LOOPING = {"sounds/heart beat.wav", "sounds/ecg.wav", "sounds/pump.wav", "sounds/xraysound.wav",
           "sounds/cotton rub.mp3", "sounds/suction pump.wav", "sounds/drink.wav", "sounds/Coins Drop.wav"}
