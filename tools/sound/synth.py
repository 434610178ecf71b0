"""Oscillators, envelopes, noise and filters shared by the music and the effects.

Every signal is a float64 numpy array at RATE samples a second, nominally within -1..1.
Frequencies may be arrays (one value a sample), so slides and vibrato need no special code.
"""

import math

import numpy as np

RATE = 44100


def samples(seconds):
    return int(round(seconds * RATE))


def timeline(count):
    return np.arange(count) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((np.asarray(note, dtype=float) - 69.0) / 12.0)


def exp_glide(start, end, count):
    """A frequency sweep that sounds even: equal ratios in equal times."""
    return start * (end / start) ** np.linspace(0.0, 1.0, count, endpoint=False)


def with_vibrato(freq, count, rate_hz=5.5, depth=0.01, delay=0.12):
    """Vibrato that fades in after delay seconds, as a player would add it."""
    t = timeline(count)
    fade_in = np.clip((t - delay) / 0.15, 0.0, 1.0)
    wobble = depth * fade_in * np.sin(2 * np.pi * rate_hz * t)
    return np.broadcast_to(freq, (count,)) * (1.0 + wobble)


# Oscillators -----------------------------------------------------------------------------------


def _phase(freq, count):
    step = np.broadcast_to(np.asarray(freq, dtype=float), (count,)) / RATE
    return np.mod(np.cumsum(step) - step, 1.0), step


def _blep(t, dt):
    # Polynomial band-limited step: rounds off each jump of a naive wave so that high notes do
    # not fold back into whistles below them.
    out = np.zeros_like(t)
    low = t < dt
    x = t[low] / dt[low]
    out[low] = x + x - x * x - 1.0
    high = t > 1.0 - dt
    x = (t[high] - 1.0) / dt[high]
    out[high] = x * x + x + x + 1.0
    return out


def pulse(freq, count, duty=0.5):
    t, dt = _phase(freq, count)
    wave = np.where(t < duty, 1.0, -1.0)
    wave += _blep(t, dt) - _blep(np.mod(t - duty + 1.0, 1.0), dt)
    # A narrow pulse sits off centre; remove its offset so it mixes like the others.
    return wave - (2.0 * duty - 1.0)


def saw(freq, count):
    t, dt = _phase(freq, count)
    return 2.0 * t - 1.0 - _blep(t, dt)


def triangle(freq, count, steps=None):
    """A triangle; with steps, quantised like an old sound chip's 4-bit one."""
    t, _ = _phase(freq, count)
    wave = 4.0 * np.abs(t - 0.5) - 1.0
    if steps:
        wave = np.round(wave * steps / 2.0) / (steps / 2.0)
    return wave


def sine(freq, count, phase=0.0):
    t, _ = _phase(freq, count)
    return np.sin(2 * np.pi * t + phase)


def glottal(freq, count, openness=0.6):
    """Voice source: one smooth puff a period, bright but not buzzy like a plain pulse."""
    t, _ = _phase(freq, count)
    puff = np.where(t < openness, np.sin(np.pi * t / openness) ** 2, 0.0)
    return np.diff(puff, prepend=puff[0]) * 40.0


# Envelopes -------------------------------------------------------------------------------------


def adsr(count, attack=0.005, decay=0.08, sustain=0.7, release=0.05, gate=None):
    """Attack, decay, sustain while the gate is held, then release; count covers the release."""
    gate_n = count - samples(release) if gate is None else samples(gate)
    gate_n = max(1, min(gate_n, count))
    t = timeline(count)
    a = max(attack, 1e-4)
    env = np.where(t < a, t / a, sustain + (1.0 - sustain) * np.exp(-(t - a) / max(decay, 1e-4)))
    held = env[gate_n - 1]
    tail = np.arange(count - gate_n) / RATE
    env[gate_n:] = held * np.exp(-tail / max(release / 4.0, 1e-4))
    return env


def decay(count, seconds, attack=0.001):
    t = timeline(count)
    return np.minimum(t / attack, 1.0) * np.exp(-t / seconds)


def shape(count, points):
    """Piecewise-linear envelope through (time in seconds, level) points."""
    times = [p[0] for p in points]
    levels = [p[1] for p in points]
    return np.interp(timeline(count), times, levels)


def fade_edges(signal, fade_in=0.003, fade_out=0.01):
    out = signal.copy()
    n_in, n_out = samples(fade_in), samples(fade_out)
    if n_in:
        out[:n_in] *= np.linspace(0.0, 1.0, n_in)
    if n_out:
        out[-n_out:] *= np.linspace(1.0, 0.0, n_out)
    return out


# Noise and filters -----------------------------------------------------------------------------


class Noise:
    """Seeded white noise. The legacy generator is used on purpose: its stream is frozen, so
    the same seed gives the same sounds on every numpy."""

    def __init__(self, seed):
        self._state = np.random.RandomState(seed)

    def white(self, count):
        return self._state.uniform(-1.0, 1.0, count)

    def uniform(self, low=0.0, high=1.0, count=None):
        return self._state.uniform(low, high, count)


def spectral(signal, response):
    """Filters by reshaping the spectrum: response(freqs in Hz) gives the gain at each one.
    The filter is circular, which suits loops and noise that is shaped afterwards."""
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    return np.fft.irfft(spectrum * response(freqs), len(signal))


def band(low, high, slope=1.0):
    """A smooth band-pass gain curve in octaves, for spectral()."""

    def response(freqs):
        f = np.maximum(freqs, 1.0)
        below = np.clip(np.log2(f / low), None, 0.0)
        above = np.clip(np.log2(high / f), None, 0.0)
        return np.exp(-((below / slope) ** 2)) * np.exp(-((above / slope) ** 2))

    return response


def low_pass(corner):
    """A gentle low-pass gain curve for spectral(): flat below corner, then falling away."""

    def response(freqs):
        return 1.0 / np.sqrt(1.0 + (freqs / corner) ** 8)

    return response


def resonator(signal, freq, width):
    """Two-pole resonance at freq (Hz, may glide) with bandwidth width (Hz), unit gain at its
    peak: one vocal formant."""
    n = len(signal)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    w = np.broadcast_to(np.asarray(width, dtype=float), (n,))
    r = np.exp(-np.pi * w / RATE)
    b1 = (2.0 * r * np.cos(2 * np.pi * f / RATE)).tolist()
    b2 = (-r * r).tolist()
    gain = ((1.0 - r) * np.sqrt(1.0 - 2.0 * r * np.cos(4 * np.pi * f / RATE) + r * r)).tolist()
    out = np.empty(n)
    y1 = y2 = 0.0
    for i, x in enumerate(signal.tolist()):
        y = gain[i] * x + b1[i] * y1 + b2[i] * y2
        out[i] = y
        y2, y1 = y1, y
    return out


def formants(source, tracks):
    """Runs a voice source through parallel formants; tracks are (freq, width, level) with
    each value fixed or an array."""
    out = np.zeros_like(source)
    for freq, width, level in tracks:
        out += resonator(source, freq, width) * level
    return out


# Levels ----------------------------------------------------------------------------------------


def normalise(signal, peak):
    top = np.max(np.abs(signal))
    return signal * (peak / top) if top > 0 else signal


def soft_limit(signal, ceiling):
    """Gentle saturation that never exceeds ceiling and leaves quiet parts untouched."""
    return np.tanh(signal / ceiling) * ceiling


def db(value):
    return 20.0 * math.log10(max(value, 1e-9))
