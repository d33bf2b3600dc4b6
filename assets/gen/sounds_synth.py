"""Small sample-level synthesis kit for the sound effects and the music.

Signals are Python lists of floats at RATE samples per second, nominally in -1..1.
Everything is deterministic: noise comes from seeded random.Random instances.
"""
import array
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TAU = 2.0 * math.pi


def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def osc(freq, seconds, shape="sine", phase=0.0):
    """Oscillator. `freq` is a number or a function of time (s) giving Hz."""
    n = n_samples(seconds)
    out = [0.0] * n
    ph = phase
    fixed = not callable(freq)
    step = freq / RATE if fixed else 0.0
    sin = math.sin
    for i in range(n):
        if not fixed:
            step = freq(i / RATE) / RATE
        p = ph - math.floor(ph)
        if shape == "sine":
            v = sin(TAU * p)
        elif shape == "tri":
            v = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:
            raise ValueError(shape)
        out[i] = v
        ph += step
    return out


def sweep(f0, f1, seconds, curve="exp"):
    """Frequency function gliding from f0 to f1 over `seconds`."""
    if curve == "exp":
        r = math.log(f1 / f0)
        return lambda t: f0 * math.exp(r * min(t / seconds, 1.0))
    return lambda t: f0 + (f1 - f0) * min(t / seconds, 1.0)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


def env_perc(x, attack, decay_tau):
    """Fast linear attack then exponential decay with time constant `decay_tau`."""
    a = max(1, n_samples(attack))
    k = math.exp(-1.0 / (decay_tau * RATE))
    g = 1.0
    for i in range(len(x)):
        if i < a:
            x[i] *= i / a
        else:
            g *= k
            x[i] *= g
    return x


def env_curve(x, points):
    """Piecewise-linear gain; `points` is [(time_s, gain), ...] in time order."""
    n = len(x)
    pts = [(n_samples(t), g) for t, g in points]
    j = 0
    for i in range(n):
        while j + 1 < len(pts) - 1 and i >= pts[j + 1][0]:
            j += 1
        (i0, g0), (i1, g1) = pts[j], pts[min(j + 1, len(pts) - 1)]
        if i <= i0:
            g = g0
        elif i >= i1:
            g = g1
        else:
            g = g0 + (g1 - g0) * (i - i0) / (i1 - i0)
        x[i] *= g
    return x


def fade(x, fin=0.003, fout=0.003):
    a, b = n_samples(fin), n_samples(fout)
    n = len(x)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def gain(x, g):
    return [v * g for v in x]


def add(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def place(dst, src, at, g=1.0, wrap=False):
    """Mixes `src` into `dst` starting at `at` seconds; with `wrap` the tail wraps to the start."""
    o = n_samples(at)
    n = len(dst)
    for i, v in enumerate(src):
        j = o + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * g
    return dst


def lowpass(x, cutoff):
    """One-pole low-pass; `cutoff` is Hz or a function of time giving Hz."""
    y = 0.0
    out = [0.0] * len(x)
    fixed = not callable(cutoff)
    a = 1.0 - math.exp(-TAU * cutoff / RATE) if fixed else 0.0
    for i, v in enumerate(x):
        if not fixed:
            a = 1.0 - math.exp(-TAU * cutoff(i / RATE) / RATE)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, lp)]


def bandpass(x, freq, q):
    """Constant-peak biquad band-pass; `freq` is Hz or a function of time."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(freq)

    def coeffs(f):
        w = TAU * f / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        return alpha / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0

    b0, a1, a2 = coeffs(freq) if fixed else (0.0, 0.0, 0.0)
    for i, v in enumerate(x):
        if not fixed and i % 32 == 0:
            b0, a1, a2 = coeffs(freq(i / RATE))
        y = b0 * v - b0 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def normalize(x, peak_db=-3.0):
    peak = max((abs(v) for v in x), default=0.0)
    if peak <= 0.0:
        return x
    g = 10.0 ** (peak_db / 20.0) / peak
    return [v * g for v in x]


def level(x, rms_db=-18.0, peak_db=-2.0):
    """Scales `x` to an RMS loudness of `rms_db`, unless that would push its peak above `peak_db`."""
    if not x:
        return x
    peak = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    if peak <= 0.0:
        return x
    g = min(10.0 ** (rms_db / 20.0) / rms, 10.0 ** (peak_db / 20.0) / peak)
    return [v * g for v in x]


def level_loudness(x, lufs, peak_db=-1.0):
    """Scales `x` to a programme loudness of `lufs`, unless that would push its peak above `peak_db`."""
    now = loudness(x)
    peak = max((abs(v) for v in x), default=0.0)
    if peak <= 0.0 or now == float("-inf"):
        return x
    g = min(10.0 ** ((lufs - now) / 20.0), 10.0 ** (peak_db / 20.0) / peak)
    return [v * g for v in x]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def write_wav(path, x):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for v in x:
        s = int(round(v * 32767.0))
        frames += pack(32767 if s > 32767 else (-32768 if s < -32768 else s))
    tmp = path + ".part"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    os.replace(tmp, path)


def read_wav(path):
    """The samples of a 16-bit mono .wav as floats."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("%s: not 16-bit mono" % path)
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return [v / 32768.0 for v in samples]


def encode_mp3(wav_path, mp3_path, bitrate=96):
    """MP3 with fixed settings. The LAME info tag is kept: it carries the encoder delay and
    padding, so decoders that honour it give back exactly the original samples (clean loops)."""
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", str(bitrate), "-m", "m",
                    "--resample", "44.1", wav_path, mp3_path], check=True)


def write_sound(path, x):
    """Writes `x` as .wav or .mp3 according to `path`."""
    if path.endswith(".wav"):
        write_wav(path, x)
        return
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as td:
        tmp = os.path.join(td, "in.wav")
        write_wav(tmp, x)
        encode_mp3(tmp, path, bitrate=_mp3_bitrate(x))


def _mp3_bitrate(x):
    return 128 if len(x) > 5 * RATE else 96


# Samples of the cycle's own end and start encoded around an .mp3 loop: well over the coder's
# look-ahead, and small enough that delay and padding still fit the tag's 12-bit fields.
LOOP_CONTEXT = 1600


def write_loop(path, x):
    """Writes a cycle that the game repeats. A .wav holds the samples as they are. An .mp3 is
    encoded with the cycle's last samples before it and its first samples after it, so the coder
    sees the music running on through the join instead of starting from and ending in silence;
    the info tag's delay and padding are then widened to cover that context, so a decoder that
    honours them gives back exactly one cycle."""
    if path.endswith(".wav") or len(x) <= LOOP_CONTEXT:
        write_sound(path, x)
        return
    k = LOOP_CONTEXT
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as td:
        tmp = os.path.join(td, "in.wav")
        write_wav(tmp, x[-k:] + x + x[:k])
        encode_mp3(tmp, path, bitrate=_mp3_bitrate(x))
    with open(path, "rb") as f:
        data = bytearray(f.read())
    widen_gapless(data, k, k)
    with open(path, "wb") as f:
        f.write(data)


def _crc16(data):
    """The info tag's checksum (CRC-16, polynomial 0x8005, reflected, starting at 0)."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def widen_gapless(data, more_delay, more_padding):
    """Adds to the encoder delay and padding in the LAME info tag of the MP3 in `data` (which
    must start with that tag's frame, as lame writes it) and refreshes the tag's checksum."""
    tag = data.find(b"LAME", 0, 400)
    if data[:2] != b"\xff\xfb" or tag < 0 or data.find(b"Info", 0, tag) < 0:
        raise ValueError("no LAME info tag at the start of the stream")
    b = data[tag + 21:tag + 24]
    delay = (b[0] << 4 | b[1] >> 4) + more_delay
    padding = ((b[1] & 0x0F) << 8 | b[2]) + more_padding
    if delay > 0xFFF or padding > 0xFFF:
        raise ValueError("delay %d or padding %d does not fit the tag" % (delay, padding))
    data[tag + 21:tag + 24] = bytes([delay >> 4, (delay & 0x0F) << 4 | padding >> 8, padding & 0xFF])
    data[tag + 34:tag + 36] = _crc16(data[:tag + 34]).to_bytes(2, "big")


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def _biquad(x, b, a):
    b0, b1, b2 = b
    _, a1, a2 = a
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def loudness(x, rate=RATE):
    """Programme loudness in LUFS: K-weighting (a high shelf for the head, a low cut), then the
    mean power of 400 ms blocks, gated at -70 LUFS and at 10 LU below the ungated mean. A sound
    shorter than a block is measured whole. Silence gives -inf."""
    # K-weighting filters designed for `rate` from their analogue prototypes.
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10.0 ** (3.999843853973347 / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    y = _biquad(x, ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0),
                (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0))
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1.0 + k / q + k * k
    y = _biquad(y, (1.0, -2.0, 1.0), (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0))

    block, hop = int(0.4 * rate), int(0.1 * rate)
    squares = [v * v for v in y]
    if len(squares) < block:
        powers = [sum(squares) / max(1, len(squares))]
    else:
        run = [0.0]
        for v in squares:
            run.append(run[-1] + v)
        powers = [(run[i + block] - run[i]) / block for i in range(0, len(squares) - block + 1, hop)]

    def lufs(p):
        return -0.691 + 10.0 * math.log10(p) if p > 0.0 else float("-inf")

    gated = [p for p in powers if lufs(p) > -70.0]
    if not gated:
        return float("-inf")
    relative = lufs(sum(gated) / len(gated)) - 10.0
    gated = [p for p in gated if lufs(p) > relative]
    return lufs(sum(gated) / len(gated))
