"""The ten effects, each a short one-shot under a second and a half.

Voices (the jump shout, the falls and the screams) are a glottal pulse train through three
gliding formants, with a little breath noise; the male versions sit about an octave below the
female ones, with formants a sixth lower, as real voices do.
"""

import numpy as np

from . import synth
from .synth import RATE


def _count(seconds):
    return synth.samples(seconds)


def _chip_note(midi, seconds, duty=0.25, level=1.0, vibrato=0.0):
    count = _count(seconds + 0.08)
    freq = np.full(count, float(synth.midi_hz(midi)))
    if vibrato:
        freq = synth.with_vibrato(freq, count, rate_hz=6.0, depth=vibrato, delay=0.08)
    env = synth.adsr(count, 0.003, 0.1, 0.6, 0.08, gate=seconds)
    return synth.pulse(freq, count, duty) * env * level


def _place(out, start_seconds, signal):
    start = _count(start_seconds)
    end = min(len(out), start + len(signal))
    out[start:end] += signal[:end - start]


def intro():
    """A rising chip fanfare that lands on a held, shimmering high tonic."""
    out = np.zeros(_count(1.4))
    beat = 0.09
    lead = ((0, 67, 1), (1, 72, 1), (2, 76, 1), (3, 79, 2), (5, 76, 1), (6, 79, 1), (7, 84, 6))
    for start, midi, length in lead:
        vibrato = 0.012 if length > 2 else 0.0
        _place(out, start * beat, _chip_note(midi, length * beat, 0.25, 0.5, vibrato))
    harmony = ((3, 76, 2), (5, 72, 1), (6, 76, 1), (7, 79, 6))
    for start, midi, length in harmony:
        _place(out, start * beat, _chip_note(midi, length * beat, 0.125, 0.22))
    for start, midi, length in ((0, 48, 3), (3, 55, 2), (5, 52, 2), (7, 48, 6)):
        count = _count(length * beat + 0.06)
        env = synth.adsr(count, 0.003, 0.2, 0.8, 0.06, gate=length * beat)
        tri = synth.triangle(np.full(count, float(synth.midi_hz(midi))), count, steps=16)
        _place(out, start * beat, tri * env * 0.6)
    noise = synth.Noise(101)
    crash_n = _count(0.6)
    crash = synth.spectral(noise.white(crash_n), synth.band(5000, 14000))
    crash *= synth.decay(crash_n, 0.18)
    _place(out, 7 * beat, crash * 0.5)
    return synth.fade_edges(out, 0.0, 0.05)


def _voice(pitch, formant_tracks, loudness, breath, seed, rough=0.0):
    """Voiced sound at pitch with loudness, plus breath noise at level breath (both per sample
    and relative to each other), through the formants."""
    count = len(pitch)
    noise = synth.Noise(seed)
    # Small random wander of pitch keeps it from sounding like a synthesiser.
    jitter = synth.spectral(noise.white(count), synth.band(4, 12, slope=1.5))
    jitter /= max(np.max(np.abs(jitter)), 1e-9)
    source = synth.glottal(pitch * (1.0 + 0.012 * jitter), count)
    if rough:
        # A voice strained to a scream flutters at half its pitch.
        source *= 1.0 - rough * (0.5 + 0.5 * synth.sine(pitch * 0.5, count))
    hiss = synth.spectral(noise.white(count), synth.band(800, 6000))
    excitation = source / _rms(source) * loudness + hiss / _rms(hiss) * breath
    return synth.formants(excitation, formant_tracks)


def _rms(signal):
    return max(float(np.sqrt(np.mean(signal ** 2))), 1e-9)


def heim():
    """ "Hey!": a breathy h, then an eh that closes to ee, pitch up and back down."""
    seconds = 0.5
    count = _count(seconds)
    pitch = np.interp(synth.timeline(count), (0.0, 0.12, 0.3, 0.5), (240, 300, 270, 200))
    tracks = (
        (synth.shape(count, ((0.0, 620), (0.2, 560), (0.42, 360))), 90, 1.0),
        (synth.shape(count, ((0.0, 1750), (0.2, 1900), (0.42, 2300))), 120, 0.6),
        (synth.shape(count, ((0.0, 2550), (0.42, 2950))), 180, 0.3),
    )
    voiced = synth.shape(count, ((0.0, 0.0), (0.05, 0.0), (0.09, 1.0), (0.32, 0.85), (0.46, 0.0)))
    breath = synth.shape(count, ((0.0, 0.0), (0.02, 0.5), (0.07, 0.4), (0.12, 0.05), (0.5, 0.03)))
    out = _voice(pitch, tracks, voiced, breath, seed=202)
    return synth.fade_edges(out, 0.002, 0.03)


VOICES = {
    # (pitch scale, formant scale)
    "M": (1.0, 1.0),
    "F": (2.0, 1.17),
}


def caindo(sex):
    """A "whoa" that sinks as the character drops, over a falling slide whistle."""
    pitch_scale, formant_scale = VOICES[sex]
    seconds = 1.2
    count = _count(seconds)
    t = synth.timeline(count)
    pitch = synth.exp_glide(210.0, 95.0, count) * pitch_scale
    pitch = synth.with_vibrato(pitch, count, rate_hz=6.5, depth=0.03, delay=0.2)
    tracks = (
        (synth.shape(count, ((0.0, 320), (0.15, 520), (0.5, 730), (1.2, 700))) * formant_scale,
         90, 1.0),
        (synth.shape(count, ((0.0, 650), (0.15, 850), (0.5, 1150), (1.2, 1100))) * formant_scale,
         110, 0.5),
        (np.full(count, 2600.0 * formant_scale), 200, 0.15),
    )
    loud = synth.shape(count, ((0.0, 0.0), (0.06, 1.0), (0.6, 0.8), (1.15, 0.0)))
    voice = _voice(pitch, tracks, loud, loud * 0.06, seed=303 if sex == "M" else 313)
    voice = synth.normalise(voice, 1.0)
    whistle_pitch = synth.exp_glide(1300.0, 420.0, count) * pitch_scale ** 0.6
    whistle = synth.sine(synth.with_vibrato(whistle_pitch, count, 5.0, 0.01, 0.0), count)
    whistle *= synth.shape(count, ((0.0, 0.0), (0.04, 1.0), (0.9, 0.5), (1.2, 0.0)))
    mix = voice * 0.8 + whistle * 0.3
    return synth.fade_edges(mix * np.exp(-t / 3.0), 0.002, 0.05)


def gritando(sex):
    """A burnt "aaah!": high, strained, wavering, with the burn fizzing under it."""
    pitch_scale, formant_scale = VOICES[sex]
    seconds = 0.95
    count = _count(seconds)
    pitch = np.interp(synth.timeline(count), (0.0, 0.1, 0.6, 0.95), (290, 370, 350, 260))
    pitch = synth.with_vibrato(pitch * pitch_scale, count, rate_hz=8.0, depth=0.04, delay=0.05)
    tracks = (
        (np.full(count, 850.0 * formant_scale), 110, 1.0),
        (np.full(count, 1300.0 * formant_scale), 130, 0.75),
        (np.full(count, 2800.0 * formant_scale), 220, 0.35),
    )
    loud = synth.shape(count, ((0.0, 0.0), (0.04, 1.0), (0.55, 0.9), (0.92, 0.0)))
    seed = 404 if sex == "M" else 414
    voice = synth.normalise(_voice(pitch, tracks, loud, loud * 0.12, seed=seed, rough=0.35), 1.0)
    noise = synth.Noise(seed + 1)
    fizz = synth.spectral(noise.white(count), synth.band(3000, 11000))
    fizz *= synth.shape(count, ((0.0, 0.0), (0.02, 1.0), (0.95, 0.0)))
    mix = voice * 0.9 + synth.normalise(fizz, 1.0) * 0.07
    return synth.fade_edges(mix, 0.002, 0.04)


def _grains(noise, count, rate, length, low, high):
    """Tiny clicks of filtered noise at random times: sand, crackle, rustle."""
    out = np.zeros(count)
    times = np.cumsum(noise.uniform(0.3, 1.7, int(rate * count / RATE * 1.5)) / rate)
    grain_n = _count(length)
    for time in times:
        start = int(time * RATE)
        if start + grain_n >= count:
            break
        grain = noise.white(grain_n) * synth.decay(grain_n, length / 4) * noise.uniform(0.3, 1.0)
        out[start:start + grain_n] += grain
    return synth.spectral(out, synth.band(low, high))


def areia():
    """Sand: a soft swell of hiss with grains pattering through it."""
    count = _count(0.75)
    noise = synth.Noise(505)
    hiss = synth.spectral(noise.white(count), synth.band(2500, 7000, slope=0.8))
    grains = _grains(noise, count, 180, 0.006, 2000, 9000)
    env = synth.shape(count, ((0.0, 0.0), (0.12, 1.0), (0.35, 0.7), (0.75, 0.0)))
    mix = synth.normalise(hiss, 1.0) * 0.6 + synth.normalise(grains, 1.0) * 0.5
    return synth.fade_edges(mix * env, 0.002, 0.03)


def lava():
    """Lava: a hot sizzle, sharp crackles and a few deep bubbles popping."""
    seconds = 1.0
    count = _count(seconds)
    noise = synth.Noise(606)
    sizzle = synth.spectral(noise.white(count), synth.band(4000, 12000, slope=0.7))
    sizzle = synth.normalise(sizzle, 1.0)
    sizzle *= synth.shape(count, ((0.0, 0.0), (0.03, 1.0), (0.5, 0.6), (1.0, 0.0)))
    crackle = synth.normalise(_grains(noise, count, 40, 0.004, 1500, 10000), 1.0)
    out = sizzle * 0.45 + crackle * 0.5
    for start, low, high in ((0.05, 110, 320), (0.3, 90, 260), (0.58, 130, 380)):
        bubble_n = _count(0.09)
        pitch = synth.exp_glide(low, high, bubble_n)
        bubble = synth.sine(pitch, bubble_n) * synth.shape(
            bubble_n, ((0.0, 0.0), (0.01, 1.0), (0.09, 0.0)))
        _place(out, start, bubble * 0.7)
    return synth.fade_edges(out, 0.002, 0.05)


def grama():
    """A soft step on grass: a muffled thump and a brief rustle of blades."""
    count = _count(0.3)
    noise = synth.Noise(707)
    thump_n = _count(0.08)
    t = synth.timeline(thump_n)
    thump = synth.sine(70 + 60 * np.exp(-t / 0.015), thump_n) * synth.decay(thump_n, 0.025, 0.002)
    out = np.zeros(count)
    _place(out, 0.0, thump * 0.7)
    for start, level in ((0.0, 1.0), (0.025, 0.7), (0.05, 0.5), (0.09, 0.3)):
        rustle_n = _count(0.12)
        rustle = synth.spectral(noise.white(rustle_n), synth.band(1200, 4500, slope=0.8))
        _place(out, start, synth.normalise(rustle, 1.0) * synth.decay(rustle_n, 0.03, 0.004)
               * level * 0.5)
    return synth.fade_edges(out, 0.001, 0.05)


def _bell(freq, seconds, level):
    count = _count(seconds)
    out = np.zeros(count)
    # Slightly stretched partials ring like glass rather than like an organ.
    partials = ((1.0, 1.0, 0.45), (2.01, 0.5, 0.25), (3.03, 0.3, 0.12), (4.2, 0.18, 0.06))
    for ratio, amp, ring in partials:
        tone = synth.sine(np.full(count, freq * ratio), count)
        out += tone * synth.decay(count, ring, 0.002) * amp
    return out * level


def estrela():
    """A star: a quick rising arpeggio of glassy bells with sparkles on top."""
    out = np.zeros(_count(1.25))
    for index, midi in enumerate((88, 92, 95, 100)):
        freq = float(synth.midi_hz(midi))
        _place(out, index * 0.065, _bell(freq, 1.0, 0.9 if index == 3 else 0.6))
    noise = synth.Noise(808)
    for index in range(10):
        start = 0.2 + noise.uniform(0.0, 0.6)
        freq = float(noise.uniform(5000, 9000))
        ping_n = _count(0.08)
        ping = synth.sine(np.full(ping_n, freq), ping_n) * synth.decay(ping_n, 0.02, 0.001)
        _place(out, start, ping * 0.15 * (1.0 - index / 12.0))
    return synth.fade_edges(out, 0.0, 0.08)


EFFECTS = (
    ("Som-Intro.mp3", intro, 0.85),
    ("Som-Heim.mp3", heim, 0.85),
    ("Som-Areia.mp3", areia, 0.6),
    ("Som-Lava.mp3", lava, 0.75),
    ("Som-Grama.mp3", grama, 0.55),
    ("Som-M-Caindo.mp3", lambda: caindo("M"), 0.85),
    ("Som-M-Gritando.mp3", lambda: gritando("M"), 0.85),
    ("Som-F-Caindo.mp3", lambda: caindo("F"), 0.85),
    ("Som-F-Gritando.mp3", lambda: gritando("F"), 0.85),
    ("Som-Estrela.mp3", estrela, 0.8),
)
