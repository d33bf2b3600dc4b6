#!/usr/bin/python3
"""Measures how well the game's spoken lines can be understood, and how loud every sound is.

    /usr/bin/python3 assets/voice_check.py ASSET_ROOT [-j N]

Each spoken line is decoded as the game ships it and run through a stock speech recogniser
(pocketsphinx with its en-us model); the word error rate of what it heard against the line's
words is printed per line and in total, with the goals beside it. Then every sound's loudness
(K-weighted and gated, in LUFS) is printed, with the spread across the spoken lines. This is a
measurement, like the benchmark: it exits non-zero only when it cannot measure.
"""
import argparse
import multiprocessing
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
if REPO not in sys.path:
    sys.path.insert(0, REPO)

from assets.gen import sounds  # noqa: E402
from assets.gen import sounds_synth as S  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
GOAL_TOTAL_WER = 20.0
GOAL_LINE_WER = 50.0
GOAL_VOICE_SPREAD_DB = 3.0

# Spellings the recogniser's dictionary uses for the same spoken word.
SAME_WORD = {"aw": "aww", "awe": "aww", "hm": "hmm", "hmmm": "hmm", "mm": "hmm"}


def words(text):
    """Lower-case words without punctuation; "E C G" stays three spoken letters."""
    out = []
    for w in re.findall(r"[a-z']+", text.lower()):
        w = w.strip("'")
        if w:
            out.append(SAME_WORD.get(w, w))
    return out


def word_errors(ref, hyp):
    """Substitutions, deletions and insertions that turn `ref` into `hyp` (edit distance)."""
    prev = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        cur = [i] + [0] * len(hyp)
        for j, h in enumerate(hyp, 1):
            cur[j] = min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (r != h))
        prev = cur
    return prev[-1]


def decode(path, rate, channels=1):
    """The file's samples as floats, decoded and resampled by sox."""
    raw = subprocess.run(["sox", "-V1", path, "-t", "s16", "-e", "signed", "-r", str(rate),
                          "-c", str(channels), "-"], check=True, capture_output=True).stdout
    return [v / 32768.0 for v in memoryview(raw).cast("h")]


def recognise(path):
    """What the recogniser hears in `path`. It is given the line at 16 kHz with a little
    silence either side, as a microphone would hear a line spoken into a quiet room."""
    with tempfile.TemporaryDirectory() as td:
        wav = os.path.join(td, "line.wav")
        subprocess.run(["sox", "-V1", path, "-r", "16000", "-c", "1", "-b", "16", wav,
                        "pad", "0.3", "0.3"], check=True)
        out = subprocess.run(["pocketsphinx_continuous", "-infile", wav,
                              "-hmm", os.path.join(MODEL, "en-us"),
                              "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                              "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
                              "-logfn", "/dev/null"], check=True, capture_output=True, text=True).stdout
    return " ".join(line.strip() for line in out.splitlines() if line.strip())


def check_line(args):
    rel, text, root = args
    heard = recognise(os.path.join(root, rel))
    ref = words(text)
    return rel, text, heard, len(ref), word_errors(ref, words(heard))


def file_loudness(args):
    rel, root = args
    return rel, S.loudness(decode(os.path.join(root, rel), S.RATE))


def main(argv=None):
    ap = argparse.ArgumentParser(description="Word error rate of the spoken lines; loudness of every sound.")
    ap.add_argument("root", help="the generated asset tree, e.g. build/assets")
    ap.add_argument("-j", "--jobs", type=int, default=min(6, os.cpu_count() or 1))
    args = ap.parse_args(argv)
    root = os.path.abspath(args.root)
    missing = [rel for rel in sounds.all_sounds() if not os.path.isfile(os.path.join(root, rel))]
    if missing:
        print("voice-check: missing from %s: %s" % (root, ", ".join(missing)), file=sys.stderr)
        return 1

    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        lines = pool.map(check_line, [(rel, text, root) for rel, text in sorted(sounds.VOICE.items())])
        levels = dict(pool.map(file_loudness, [(rel, root) for rel in sounds.all_sounds()]))

    print("Word error rate of each spoken line (recogniser: pocketsphinx en-us)")
    total_words = total_errors = 0
    worst = 0.0
    for rel, text, heard, n, errors in lines:
        rate = 100.0 * errors / n
        worst = max(worst, rate)
        total_words += n
        total_errors += errors
        flag = "" if rate <= GOAL_LINE_WER else "  over %.0f %%" % GOAL_LINE_WER
        print("  %5.1f %%  %-40s heard: %s%s" % (rate, '"%s"' % text, heard or "(nothing)", flag))
    total = 100.0 * total_errors / total_words
    print("Total: %.1f %% (%d errors in %d words; goal <= %.0f %%), worst line %.1f %% (goal <= %.0f %%)"
          % (total, total_errors, total_words, GOAL_TOTAL_WER, worst, GOAL_LINE_WER))

    print("\nLoudness of each sound (LUFS, K-weighted and gated)")
    for rel in sorted(levels, key=lambda r: (r not in sounds.VOICE, r)):
        kind = "voice" if rel in sounds.VOICE else ("music" if rel in sounds.music.MUSIC else "effect")
        print("  %6.1f  %-6s %s" % (levels[rel], kind, rel))
    voice = [levels[r] for r in sounds.VOICE]
    effects = [levels[r] for r in sounds.sounds_fx.EFFECTS]
    print("Spoken lines: %.1f to %.1f LUFS, spread %.1f dB (goal <= %.0f dB)"
          % (min(voice), max(voice), max(voice) - min(voice), GOAL_VOICE_SPREAD_DB))
    print("Effects: %.1f to %.1f LUFS, median %.1f; spoken lines median %.1f"
          % (min(effects), max(effects), sorted(effects)[len(effects) // 2], sorted(voice)[len(voice) // 2]))
    met = total <= GOAL_TOTAL_WER and worst <= GOAL_LINE_WER and max(voice) - min(voice) <= GOAL_VOICE_SPREAD_DB
    print("Goals %s." % ("met" if met else "NOT met"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
