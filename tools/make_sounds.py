#!/usr/bin/python3
"""Synthesises the game's music and effects and writes them as MP3 under assets/res/.

Run from anywhere: /usr/bin/python3 tools/make_sounds.py  (needs Debian's python3-numpy and the
lame encoder). Every file is decoded again and checked before anything is written: length,
peak level (no clipping), that it is not silent and, for music, that the loop point joins
without a jump. The output is the same on every run.
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

from sound import effects, music, synth

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "assets" / "res"

MUSIC_KBPS = 64
EFFECT_KBPS = 64
MUSIC_SECONDS = (20.0, 40.0)
EFFECT_SECONDS = (0.1, 1.5)
PEAK_LIMIT = 0.98  # of full scale, after decoding
TOTAL_LIMIT = 3_000_000  # bytes for the whole set


def write_wav(path, signal):
    pcm = np.round(np.clip(signal, -1.0, 1.0) * 32767.0).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(synth.RATE)
        out.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(str(path), "rb") as source:
        assert source.getnchannels() == 1 and source.getsampwidth() == 2
        rate = source.getframerate()
        pcm = np.frombuffer(source.readframes(source.getnframes()), dtype="<i2")
    return pcm, rate


def encode(signal, target, kbps, work):
    wav = work / (target.stem + ".wav")
    write_wav(wav, signal)
    # Constant bit rate, mono, no replay-gain scan: small files that every decoder plays.
    subprocess.run(["lame", "--silent", "-m", "m", "--cbr", "-b", str(kbps), "-q", "2",
                    "--noreplaygain", str(wav), str(target)], check=True)
    wav.unlink()


def decode(mp3, work):
    wav = work / (mp3.stem + ".decoded.wav")
    subprocess.run(["lame", "--silent", "--decode", str(mp3), str(wav)], check=True)
    pcm, rate = read_wav(wav)
    wav.unlink()
    return pcm, rate


def check(mp3, work, seconds_range, loop):
    """Decodes the file and returns its duration, peak and rms in dBFS, a note and problems."""
    pcm, rate = decode(mp3, work)
    problems = []
    note = ""
    duration = len(pcm) / rate
    if not seconds_range[0] <= duration <= seconds_range[1]:
        problems.append(f"lasts {duration:.2f} s, outside {seconds_range}")
    level = pcm.astype(float) / 32768.0
    peak = float(np.max(np.abs(level)))
    if peak > PEAK_LIMIT or np.any(pcm == 32767) or np.any(pcm == -32768):
        problems.append(f"clips (peak {peak:.3f})")
    rms = float(np.sqrt(np.mean(level ** 2)))
    if rms < 0.01:
        problems.append(f"nearly silent (rms {rms:.4f})")
    if loop:
        # Wrapping round must be no bigger a step than the music itself makes.
        seam = abs(level[0] - level[-1])
        usual = float(np.percentile(np.abs(np.diff(level)), 99.9))
        note = f"  seam {seam:.3f} of {usual:.3f}"
        if seam > usual:
            problems.append(f"loop seam jumps {seam:.3f} (steps reach {usual:.3f})")
    return duration, synth.db(peak), synth.db(rms), note, problems


def main():
    jobs = [(t.file, lambda t=t: music.render(t), 0.0, MUSIC_KBPS, MUSIC_SECONDS, True)
            for t in music.TRACKS]
    jobs += [(name, make, peak, EFFECT_KBPS, EFFECT_SECONDS, False)
             for name, make, peak in effects.EFFECTS]

    failures = 0
    total = 0
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(scratch)
        made = []
        for name, make, peak, kbps, seconds_range, loop in jobs:
            signal = make()
            if peak:
                signal = synth.normalise(signal, peak)
            target = work / name
            encode(signal, target, kbps, work)
            duration, peak_db, rms_db, note, problems = check(target, work, seconds_range, loop)
            size = target.stat().st_size
            total += size
            status = "ok" if not problems else "; ".join(problems)
            print(f"  res/{name:34} {duration:6.2f} s  peak {peak_db:6.1f} dBFS  "
                  f"rms {rms_db:6.1f} dBFS  {size / 1024:6.1f} KiB  {status}{note}")
            failures += bool(problems)
            made.append(target)
        print(f"  total {total / 1024:.1f} KiB of {TOTAL_LIMIT / 1024:.0f} KiB allowed")
        if total > TOTAL_LIMIT:
            print("  the set is too big")
            failures += 1
        if failures:
            print("nothing written: fix the sounds above")
            return 1
        RES.mkdir(parents=True, exist_ok=True)
        for target in made:
            shutil.copyfile(target, RES / target.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
