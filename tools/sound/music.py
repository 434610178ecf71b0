"""The six game tracks: a small seeded composer and a chip-style arranger.

Each track is a form of four-bar sections (A, B) over two chord progressions. The lead melody
is composed from rhythm cells and a pitch walk that lands on chord tones on the strong beats;
the first bar's motif comes back in the third, and the last bar of a section cadences. The
bass, the arpeggio, the off-beat chords and the drums follow the chords. Everything is written
into a buffer of exactly one loop: sounds that ring past the end wrap round to the start, so
the loop point has no seam.
"""

from dataclasses import dataclass
import random

import numpy as np

from . import synth
from .synth import RATE

MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)
DORIAN = (0, 2, 3, 5, 7, 9, 10)
MIXOLYDIAN = (0, 2, 4, 5, 7, 9, 10)

STEPS_PER_BAR = 16
BARS_PER_SECTION = 4


@dataclass
class Voice:
    wave: str  # "pulse", "saw", "triangle" or "bell"
    duty: float = 0.5
    attack: float = 0.004
    decay: float = 0.1
    sustain: float = 0.6
    release: float = 0.06
    gate: float = 0.85  # share of the written length that sounds
    vibrato: float = 0.0
    blip: float = 0.0  # a short fall from above at each onset, in semitones


@dataclass
class Track:
    file: str
    seed: int
    bpm: float
    root: int  # MIDI note of the lead's tonic
    scale: tuple
    chords_a: tuple  # scale degree of each bar's chord
    chords_b: tuple
    form: str
    lead: Voice
    cells_a: tuple  # rhythm cells: x onset, - held, . rest
    cells_b: tuple
    cadences: tuple
    bass: Voice
    bass_style: str
    kick: str
    snare: str
    hat: str
    fill: str = "....x.......x.xx"
    open_hat: str = "................"
    swing: float = 0.0
    echo: tuple = (0, 0.0)  # lead echo: delay in steps, feedback
    arp: Voice = None
    arp_rate: int = 1  # steps between arpeggio notes
    arp_octave: int = 12
    stabs: Voice = None
    stab_steps: tuple = (2, 6, 10, 14)
    ranges: tuple = (-2, 9)  # lead range in scale degrees
    mix: tuple = (-14.0, -17.0, -25.0, -19.0)  # loudness of lead, bass, harmony, drums in dB


BUSY = ("x-x-x-x-x-x-x-x-", "x-xxx-x-x---x-x-", "x---x-x-x-x-x---", "x-x-x---x-x-x---")
MEDIUM = ("x---x-x-x---x---", "x-----x-x---x---", "x---x---x-x-x---", "x-x---x-x-------")
LONG = ("x-------x-------", "x-----x-x-------", "x-------x---x---", "x---------x-x---")
SYNCOPATED = ("x--x--x-x--x----", "..x-x--x..x-x---", "x--x--x---x-x---", "x-.x-.x-x-.x----")
CADENCE = ("x-x-x---x-------", "x---x---x-------", "x-x-x-x-x-------")
SLOW_CADENCE = ("x-------x-------", "x---x---x-------")

TRACKS = (
    # Bright and bouncy: the everyday track.
    Track(
        file="BGM-Alternate.mp3", seed=11, bpm=140, root=67, scale=MAJOR,
        chords_a=(0, 4, 5, 3), chords_b=(5, 3, 0, 4), form="AABA",
        lead=Voice("pulse", duty=0.25, decay=0.12, sustain=0.55, blip=0.6),
        cells_a=MEDIUM + BUSY[:2], cells_b=LONG + MEDIUM[:1], cadences=CADENCE,
        bass=Voice("triangle", decay=0.2, sustain=0.8, gate=0.7), bass_style="octaves",
        kick="x...x...x...x...", snare="....x.......x...", hat="..x...x...x...x.",
        echo=(3, 0.25),
    ),
    # Glassy and dreamy: bell lead with echoes over a twinkling arpeggio.
    Track(
        file="BGM-Crystal.mp3", seed=23, bpm=108, root=69, scale=MAJOR,
        chords_a=(0, 2, 3, 4), chords_b=(5, 3, 1, 4), form="AABA",
        lead=Voice("bell", attack=0.002, decay=0.35, sustain=0.25, release=0.4, gate=0.95),
        cells_a=LONG + MEDIUM[:2], cells_b=LONG, cadences=SLOW_CADENCE,
        bass=Voice("triangle", decay=0.4, sustain=0.7, gate=0.9), bass_style="halves",
        kick="x.......x.......", snare="........x.......", hat="x.x.x.x.x.x.x.x.",
        fill="........x...x.x.", echo=(3, 0.45),
        arp=Voice("pulse", duty=0.125, decay=0.08, sustain=0.2, release=0.05),
        arp_octave=24, ranges=(0, 10), mix=(-14.0, -17.0, -23.0, -23.0),
    ),
    # Sneaky and swung: staccato square lead, walking bass, off-beat chords.
    Track(
        file="BGM-Greedy.mp3", seed=37, bpm=120, root=62, scale=DORIAN,
        chords_a=(0, 3, 0, 4), chords_b=(6, 3, 6, 4), form="AABA",
        lead=Voice("pulse", duty=0.5, decay=0.06, sustain=0.4, gate=0.55, blip=1.0),
        cells_a=SYNCOPATED + MEDIUM[:1], cells_b=SYNCOPATED[:2] + BUSY[:1], cadences=CADENCE,
        bass=Voice("pulse", duty=0.5, decay=0.15, sustain=0.6, gate=0.8), bass_style="walk",
        kick="x.....x...x.....", snare="....x.......x...", hat="x.x.x.x.x.x.x.x.",
        fill="....x.......xxx.", swing=0.32,
        stabs=Voice("pulse", duty=0.25, decay=0.05, sustain=0.2, gate=0.5),
        mix=(-14.0, -17.0, -22.0, -19.0),
    ),
    # Warm and easy: a soft triangle lead that sings, gentle beat.
    Track(
        file="BGM-Take-You-Home-Tonight.mp3", seed=41, bpm=96, root=65, scale=MAJOR,
        chords_a=(0, 5, 1, 4), chords_b=(3, 4, 2, 5), form="ABA",
        lead=Voice("triangle", attack=0.02, decay=0.3, sustain=0.75, release=0.12,
                   gate=0.92, vibrato=0.012),
        cells_a=LONG + MEDIUM[:2], cells_b=MEDIUM[1:] + LONG[:1], cadences=SLOW_CADENCE,
        bass=Voice("pulse", duty=0.5, decay=0.2, sustain=0.6, gate=0.75),
        bass_style="root_fifth",
        kick="x.......x.x.....", snare="....x.......x...", hat="x.x.x.x.x.x.x.x.",
        fill="....x.......x..x", echo=(4, 0.3),
        arp=Voice("triangle", decay=0.15, sustain=0.3, release=0.08), arp_rate=2,
        mix=(-13.5, -18.0, -24.0, -21.0),
    ),
    # Busy and driving: fast eighths bass, sixteenth hats, chatty lead.
    Track(
        file="BGM-Weekend-In-The-City.mp3", seed=53, bpm=156, root=70, scale=MIXOLYDIAN,
        chords_a=(0, 6, 3, 0), chords_b=(3, 5, 6, 4), form="AABBA",
        lead=Voice("pulse", duty=0.5, decay=0.08, sustain=0.5, gate=0.8, blip=0.5),
        cells_a=BUSY + MEDIUM[:1], cells_b=SYNCOPATED[:3] + BUSY[:1], cadences=CADENCE,
        bass=Voice("pulse", duty=0.25, decay=0.1, sustain=0.5, gate=0.7),
        bass_style="drive",
        kick="x...x...x...x...", snare="....x.......x..x", hat="xxxxxxxxxxxxxxxx",
        open_hat="..x...x...x...x.", ranges=(-3, 7), mix=(-14.0, -17.5, -25.0, -17.5),
    ),
    # Fast and heroic: saw lead over a minor progression, pounding drums, racing arpeggio.
    Track(
        file="BMG-Crimson-Fly.mp3", seed=67, bpm=168, root=72, scale=MINOR,
        chords_a=(0, 5, 2, 6), chords_b=(3, 0, 5, 6), form="AABBA",
        lead=Voice("saw", decay=0.2, sustain=0.7, release=0.08, gate=0.9, vibrato=0.008),
        cells_a=MEDIUM + LONG[1:3], cells_b=LONG[:2] + MEDIUM[:2], cadences=SLOW_CADENCE,
        bass=Voice("pulse", duty=0.5, decay=0.1, sustain=0.6, gate=0.7), bass_style="octaves",
        kick="x.x...x.x.x...x.", snare="....x.......x...", hat="x.x.x.x.x.x.x.x.",
        fill="....x...x.x.xxxx",
        arp=Voice("pulse", duty=0.125, decay=0.05, sustain=0.3, release=0.03),
        ranges=(-3, 8), mix=(-14.0, -17.0, -24.0, -17.5),
    ),
)


# Composition -----------------------------------------------------------------------------------


def pick(rng, options):
    # Only random() is promised to give the same stream on every Python.
    return options[int(rng.random() * len(options))]


def cell_notes(cell):
    """(step, length) of each onset in a rhythm cell."""
    notes = []
    for step, mark in enumerate(cell):
        if mark == "x":
            notes.append([step, 1])
        elif mark == "-" and notes:
            notes[-1][1] += 1
    return [tuple(n) for n in notes]


def semitones(scale, degree):
    return scale[degree % 7] + 12 * (degree // 7)


def chord_tones(chord):
    return {chord % 7, (chord + 2) % 7, (chord + 4) % 7}


def nearest_chord_tone(degree, chord, rng):
    tones = chord_tones(chord)
    choices = [d for d in range(degree - 3, degree + 4) if d % 7 in tones]
    best = min(abs(d - degree) for d in choices)
    return pick(rng, [d for d in choices if abs(d - degree) == best])


def keep_in(degree, low, high):
    while degree < low or degree > high:
        degree = 2 * low - degree if degree < low else 2 * high - degree
    return degree


WALK = (-2, -1, -1, -1, 1, 1, 1, 2, 0, 3, -3)


def compose_bar(rng, cell, chord, start, track):
    low, high = track.ranges
    degree = start
    notes = []
    for step, length in cell_notes(cell):
        if step % 8 == 0 or length >= 6:
            degree = nearest_chord_tone(degree + pick(rng, (-1, 0, 0, 1)), chord, rng)
        else:
            degree += pick(rng, WALK)
        degree = keep_in(degree, low, high)
        notes.append((step, length, degree))
    return notes


def transpose_motif(notes, chord, rng, track):
    """The motif again over another chord: same shape, moved so that it starts on a chord
    tone, with the strong beats pulled onto the new chord."""
    low, high = track.ranges
    shift = nearest_chord_tone(notes[0][2], chord, rng) - notes[0][2]
    moved = []
    for step, length, degree in notes:
        degree = keep_in(degree + shift, low, high)
        if step % 8 == 0:
            degree = nearest_chord_tone(degree, chord, rng)
        moved.append((step, length, degree))
    return moved


def cadence_bar(rng, track, chord, start, home):
    notes = compose_bar(rng, pick(rng, track.cadences), chord, start, track)
    step, length, degree = notes[-1]
    if home:
        # End on the tonic nearest to where the line already is.
        target = min((d for d in range(-7, 15) if d % 7 == 0), key=lambda d: abs(d - degree))
    else:
        target = nearest_chord_tone(degree, chord, rng)
    notes[-1] = (step, length, keep_in(target, *track.ranges))
    return notes


def compose_section(rng, track, chords, cells, start):
    bar1 = compose_bar(rng, pick(rng, cells), chords[0], start, track)
    bar2 = compose_bar(rng, pick(rng, cells), chords[1], bar1[-1][2], track)
    bar3 = transpose_motif(bar1, chords[2], rng, track)
    return [bar1, bar2, bar3]


def compose(track):
    """The lead as (step, length, scale degree) over the whole form."""
    rng = random.Random(track.seed)
    a = compose_section(rng, track, track.chords_a, track.cells_a, 0)
    b = compose_section(rng, track, track.chords_b, track.cells_b, 4)
    a_open = cadence_bar(rng, track, track.chords_a[3], a[2][-1][2], home=False)
    a_home = cadence_bar(rng, track, track.chords_a[3], a[2][-1][2], home=True)
    b_open = cadence_bar(rng, track, track.chords_b[3], b[2][-1][2], home=False)
    b_turn = cadence_bar(rng, track, track.chords_b[3], b[2][-1][2], home=False)

    melody, chords = [], []
    for index, name in enumerate(track.form):
        last = index == len(track.form) - 1
        following = track.form[index + 1] if not last else track.form[0]
        if name == "A":
            bars = a + [a_home if (last or following == "B") else a_open]
            chords += track.chords_a
        else:
            bars = b + [b_turn if following == "B" else b_open]
            chords += track.chords_b
        for offset, bar in enumerate(bars):
            base = (index * BARS_PER_SECTION + offset) * STEPS_PER_BAR
            melody += [(base + step, length, degree) for step, length, degree in bar]
    return melody, chords


# Arrangement -----------------------------------------------------------------------------------


def bass_root(track, chord):
    """Semitones from the low tonic to the chord's root: kept within a fifth of the tonic, so
    the bass never climbs into the lead."""
    rise = semitones(track.scale, chord)
    return rise - 12 if rise > 7 else rise


def bass_line(track, chord, next_chord):
    """(step, length, semitones above the chord's root) for one bar."""
    style, scale = track.bass_style, track.scale
    third = semitones(scale, chord + 2) - semitones(scale, chord)
    fifth = semitones(scale, chord + 4) - semitones(scale, chord)
    if style == "octaves":
        return [(s, 2, 12 if s % 4 else 0) for s in range(0, 16, 2)]
    if style == "halves":
        return [(0, 8, 0), (8, 6, fifth), (14, 2, 12)]
    if style == "root_fifth":
        return [(0, 4, 0), (4, 4, fifth), (8, 4, 0), (12, 4, fifth)]
    if style == "walk":
        # Lead into the next bar's root from a semitone below or above.
        to_next = bass_root(track, next_chord) - bass_root(track, chord)
        approach = to_next - 1 if to_next > 0 else to_next + 1
        return [(0, 4, 0), (4, 4, third), (8, 4, fifth), (12, 4, approach)]
    if style == "drive":
        return [(s, 2, 0) for s in range(0, 12, 2)] + [(12, 2, fifth), (14, 2, 12)]
    raise ValueError(style)


def render_note(voice, midi, seconds):
    count = synth.samples(seconds * voice.gate + voice.release)
    freq = np.full(count, float(synth.midi_hz(midi)))
    if voice.vibrato:
        freq = synth.with_vibrato(freq, count, depth=voice.vibrato)
    if voice.blip:
        t = synth.timeline(count)
        freq = freq * 2.0 ** (voice.blip / 12.0 * np.exp(-t / 0.012))
    if voice.wave == "pulse":
        wave = synth.pulse(freq, count, voice.duty)
    elif voice.wave == "saw":
        wave = synth.saw(freq, count)
    elif voice.wave == "triangle":
        wave = synth.triangle(freq, count, steps=16)
    elif voice.wave == "bell":
        wave = (synth.sine(freq, count) + 0.35 * synth.sine(freq * 2, count)
                * synth.decay(count, 0.25) + 0.2 * synth.sine(freq * 3, count)
                * synth.decay(count, 0.08))
    else:
        raise ValueError(voice.wave)
    env = synth.adsr(count, voice.attack, voice.decay, voice.sustain, voice.release,
                     gate=seconds * voice.gate)
    return wave * env


class Loop:
    """One loop of audio; anything written past the end comes back in at the start."""

    def __init__(self, count):
        self.data = np.zeros(count)

    def add(self, start, signal):
        count = len(self.data)
        start %= count
        while len(signal):
            room = min(len(signal), count - start)
            self.data[start:start + room] += signal[:room]
            signal = signal[room:]
            start = 0


def drum_kit(noise):
    kick_n = synth.samples(0.3)
    t = synth.timeline(kick_n)
    kick = synth.sine(48 + 120 * np.exp(-t / 0.025), kick_n) * synth.decay(kick_n, 0.11)
    kick[:synth.samples(0.004)] += noise.white(synth.samples(0.004)) * 0.4

    snare_n = synth.samples(0.25)
    body = synth.triangle(np.full(snare_n, 185.0), snare_n) * synth.decay(snare_n, 0.04)
    rattle = synth.spectral(noise.white(snare_n), synth.band(1500, 8000)) * 1.4
    snare = body * 0.5 + rattle * synth.decay(snare_n, 0.07)

    hat_n = synth.samples(0.2)
    hiss = synth.spectral(noise.white(hat_n), synth.band(7000, 12000, slope=0.6)) * 2.0
    return {
        "kick": kick,
        "snare": snare * 0.55,
        "hat": hiss * synth.decay(hat_n, 0.018) * 0.28,
        "open": hiss * synth.decay(hat_n, 0.08) * 0.2,
    }


def render(track):
    step_seconds = 60.0 / track.bpm / 4.0
    bars = len(track.form) * BARS_PER_SECTION
    total_steps = bars * STEPS_PER_BAR
    count = int(round(total_steps * step_seconds * RATE))

    def at(step):
        swing = track.swing * step_seconds if step % 2 else 0.0
        return int(round((step * step_seconds + swing) * RATE))

    melody, chords = compose(track)
    lead, bass, harmony, drums = Loop(count), Loop(count), Loop(count), Loop(count)

    for step, length, degree in melody:
        midi = track.root + semitones(track.scale, degree)
        lead.add(at(step), render_note(track.lead, midi, length * step_seconds))
    if track.echo[0]:
        delay = int(round(track.echo[0] * step_seconds * RATE))
        dry = lead.data.copy()
        for repeat in range(1, 4):
            lead.data += np.roll(dry, delay * repeat) * track.echo[1] ** repeat

    for bar, chord in enumerate(chords):
        base = bar * STEPS_PER_BAR
        root = track.root - 24 + bass_root(track, chord)
        following = chords[(bar + 1) % len(chords)]
        for step, length, offset in bass_line(track, chord, following):
            bass.add(at(base + step), render_note(track.bass, root + offset, length * step_seconds))
        tones = [semitones(track.scale, chord + k) for k in (0, 2, 4, 7)]
        if track.arp:
            for i, step in enumerate(range(0, STEPS_PER_BAR, track.arp_rate)):
                midi = track.root - 12 + track.arp_octave + tones[i % len(tones)]
                note = render_note(track.arp, midi, track.arp_rate * step_seconds)
                harmony.add(at(base + step), note)
        if track.stabs:
            for step in track.stab_steps:
                for tone in tones[:3]:
                    note = render_note(track.stabs, track.root - 12 + tone, step_seconds)
                    harmony.add(at(base + step), note)

    kit = drum_kit(synth.Noise(track.seed))
    for bar in range(bars):
        section_end = bar % BARS_PER_SECTION == BARS_PER_SECTION - 1
        patterns = {
            "kick": track.kick,
            "snare": track.fill if section_end else track.snare,
            "hat": track.hat,
            "open": track.open_hat,
        }
        for name, pattern in patterns.items():
            for step, mark in enumerate(pattern):
                if mark == "x":
                    accent = 1.0 if step % 4 == 0 else 0.75
                    drums.add(at(bar * STEPS_PER_BAR + step), kit[name] * accent)

    mix = np.zeros(count)
    for bus, loudness in zip((lead, bass, harmony, drums), track.mix):
        rms = np.sqrt(np.mean(bus.data ** 2))
        if rms > 0:
            mix += bus.data * (10.0 ** (loudness / 20.0) / rms)
    # Roll off the top octave first: the encoder cuts it anyway, and cutting square edges after
    # limiting makes them ring above the ceiling.
    mix = synth.spectral(mix, synth.low_pass(11000))
    mix = synth.soft_limit(synth.normalise(mix, 1.0), 0.75)
    return synth.normalise(synth.spectral(mix, synth.low_pass(13000)), 0.8)
