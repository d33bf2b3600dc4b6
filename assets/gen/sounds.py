"""Every sound of the game: spoken lines (Festival's HTS voice, then sox), synthesised effects
(sounds_fx) and the two tunes (music). One job per file."""
import functools
import os
import subprocess
import tempfile

from .job import Job
from . import music, sounds_fx
from . import sounds_synth as S

HERE = os.path.dirname(os.path.abspath(__file__))

# Spoken lines: file -> words. The words follow the file name, spelled the way they should
# sound ("ECG" as letters, "precisly" as "precisely", "empty septic" as "antiseptic"), with the
# odd small word added where the line would not read as a sentence.
VOICE = {
    "sounds/12 - Perfect!.wav": "Perfect!",
    "sounds/15 - Fabulous.wav": "Fabulous!",
    "sounds/Lets Check Blood Pressure.wav": "Let's check the blood pressure.",
    "sounds/aha everything is perfect now.wav": "Aha! Everything is perfect now.",
    "sounds/aw germs.wav": "Aww, germs!",
    "sounds/aw time to put some ear drops  2.wav": "Aww, time to put some ear drops.",
    "sounds/aww need to kill them.wav": "Aww, we need to kill them.",
    "sounds/aww need to make a scar with the blade.wav": "Aww, we need to make a scar with the blade.",
    "sounds/drag the light  2.wav": "Drag the light.",
    "sounds/give some saline.wav": "Give some saline.",
    "sounds/hmm i can see inside now.wav": "Hmm, I can see inside now.",
    "sounds/hmm time to insert a small tube.wav": "Hmm, time to insert a small tube.",
    "sounds/i need to put some laser light.wav": "I need to put some laser light.",
    "sounds/i shall put on some bandage.wav": "I shall put on some bandage.",
    "sounds/let me apply some empty septic cream.wav": "Let me apply some antiseptic cream.",
    "sounds/let me apply the cotton.wav": "Let me apply the cotton.",
    "sounds/let me check the heart beat.wav": "Let me check the heart beat.",
    "sounds/let me put the oxygen mask.wav": "Let me put on the oxygen mask.",
    "sounds/need to cut the pair of scissors.wav": "Need to cut with the pair of scissors.",
    "sounds/switch on the light.wav": "Switch on the light.",
    "sounds/this patient is in lot of trouble.wav": "This patient is in a lot of trouble!",
    "sounds/time for the injection.wav": "Time for the injection.",
    "sounds/time to do the operation.wav": "Time to do the operation.",
    "sounds/time to stitch the scar precisly.wav": "Time to stitch the scar precisely.",
    "sounds/time to take an ECG.wav": "Time to take an E C G.",
    "sounds/cool.mp3": "Cool!",
    "sounds/love it.mp3": "Love it!",
    "sounds/readyGo.mp3": "Ready? Go!",
}

# The clearest natural voice Debian ships: Festival's HTS voice "cmu_us_slt_arctic_hts", a
# friendly female US English speaker. Set up for small children: a phrase break (and so a
# short pause) at every comma and sentence end, and interjections said as words ("hmm" is
# otherwise spelled out letter by letter, "aww" gets a trailing w that runs into the next word).
# A few words get a pronunciation a listener tells apart more easily than the voice's own:
# "cool" with the vowel of "book" (its "oo" comes out so far forward that it sounds like
# "you all"), "ready" with a clear d rather than a flap, "a" as the full "ay" (else "make a
# scar" runs together into "make his car"), "lot" with the open vowel of "caught", "aha" and
# "hmm" with the stress and length they have when said aloud.
FESTIVAL_VOICE = """(begin
 (voice_cmu_us_slt_arctic_hts)
 (set! phrase_cart_tree simple_phrase_cart_tree)
 (Parameter.set 'Phrase_Method 'cart_tree)
 (lex.add.entry '("hmm" nil (((hh m m) 1))))
 (lex.add.entry '("aww" nil (((ao) 1))))
 (lex.add.entry '("aha" nil (((aa) 0) ((hh aa) 1))))
 (lex.add.entry '("cool" nil (((k uh l) 1))))
 (lex.add.entry '("ready" nil (((r eh d) 1) ((iy) 0))))
 (lex.add.entry '("a" dt (((ey) 0))))
 (lex.add.entry '("lot" nil (((l ao t) 1))))
 (set! game_token_to_words token_to_words)
 (set! token_to_words
       (lambda (token name)
         (if (string-equal (downcase name) "hmm") (list "hmm") (game_token_to_words token name)))))"""

# After the voice: slowed to 0.88 of its speed, which also lowers it by about two semitones,
# for an easy pace and a calmer, warmer tone whose vowels and consonants stand further apart;
# then 44.1 kHz mono, rumble cut, a little presence for brightness, silence trimmed from both
# ends with short fades, then a short tail of silence.
VOICE_FILTER = ["speed", "0.88", "highpass", "80", "equalizer", "3500", "1.2q", "+2",
                "compand", "0.003,0.08", "-50,-50,-20,-20,0,-10", "0", "-90", "0.003",
                "silence", "1", "0.002", "0.05%", "reverse",
                "silence", "1", "0.002", "0.05%", "fade", "t", "0.02", "reverse",
                "fade", "t", "0.004", "pad", "0", "0.05"]

# Every line sits at the same loudness, with headroom for the codec.
VOICE_LUFS = -18.0
VOICE_PEAK_DB = -1.0

SOURCES = [os.path.join(HERE, f) for f in ("sounds.py", "sounds_synth.py", "sounds_fx.py", "music.py")]


def speak(text, path):
    """Speaks `text` into `path` (.wav or .mp3): 44.1 kHz mono at the voice lines' loudness."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as td:
        words = os.path.join(td, "line.txt")
        raw = os.path.join(td, "raw.wav")
        clean = os.path.join(td, "clean.wav")
        with open(words, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        subprocess.run(["text2wave", "-eval", FESTIVAL_VOICE, words, "-o", raw],
                       check=True, capture_output=True)
        subprocess.run(["sox", "-D", "-V1", raw, "-r", str(S.RATE), "-b", "16", "-c", "1", clean,
                        *VOICE_FILTER], check=True)
        x = S.level_loudness(S.read_wav(clean), VOICE_LUFS, VOICE_PEAK_DB)
    S.write_sound(path, x)


def build_sound(rel, root):
    path = os.path.join(root, rel)
    if rel in VOICE:
        speak(VOICE[rel], path)
    elif rel in sounds_fx.EFFECTS:
        write = S.write_loop if rel in sounds_fx.LOOPING else S.write_sound
        write(path, S.level(sounds_fx.EFFECTS[rel](), sounds_fx.LEVELS.get(rel, -18.0)))
    else:
        S.write_loop(path, music.MUSIC[rel]())


def all_sounds():
    return sorted(set(VOICE) | set(sounds_fx.EFFECTS) | set(music.MUSIC))


def jobs():
    out = []
    # The long tunes first so they start early in the pool.
    order = sorted(all_sounds(), key=lambda r: (r not in music.MUSIC, r))
    for rel in order:
        key = FESTIVAL_VOICE + " ".join(VOICE_FILTER) if rel in VOICE else ""
        out.append(Job(name="sound " + rel, outputs=[rel], build=functools.partial(build_sound, rel),
                       sources=SOURCES, key=key))
    return out
