"""A small synthesizer for the game's sounds and music, Python standard library only.

Sounds are rendered into Track buffers of floats (one list per channel). Looping
pieces are rendered on a ring: whatever rings past the loop's end is added back at
its start, and echoes are run twice round the ring so the second pass carries the
tail of the first. The loop therefore joins itself sample for sample.
All noise comes from random.Random with a fixed seed, so a run reproduces its files.
"""
import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'A4' -> 440.0; '#' raises by a semitone."""
    step = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step += 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + step
    return 440.0 * 2 ** ((midi - 69) / 12)


class Track:
    def __init__(self, samples, channels=1, loop=False):
        self.samples = samples
        self.loop = loop
        self.data = [[0.0] * samples for _ in range(channels)]

    def add(self, start, voice, gains):
        """Mixes a mono voice at sample start with one gain per channel. On a loop the
        part past the end wraps to the beginning; otherwise it is cut."""
        n = self.samples
        for chan, gain in zip(self.data, gains):
            if gain == 0:
                continue
            for i, v in enumerate(voice):
                j = start + i
                if j >= n:
                    if not self.loop:
                        break
                    j %= n
                chan[j] += v * gain

    def peak(self):
        return max(max(abs(v) for v in chan) for chan in self.data)

    def rms(self):
        total = sum(v * v for chan in self.data for v in chan)
        return math.sqrt(total / (self.samples * len(self.data)))

    def scale(self, factor):
        for chan in self.data:
            for i in range(len(chan)):
                chan[i] *= factor

    def soft_limit(self, knee, ceiling):
        """Rounds off the few peaks above knee so the body can sit louder; nothing
        passes ceiling. Memoryless, so it cannot break a loop's join."""
        span = ceiling - knee
        for chan in self.data:
            for i, v in enumerate(chan):
                a = abs(v)
                if a > knee:
                    chan[i] = math.copysign(knee + span * math.tanh((a - knee) / span), v)

    def echo(self, delay_l, delay_r, feedback, mix):
        """Ping-pong echo. On a loop it runs twice round the ring and keeps the second
        pass, so the echo of the loop's end is heard at its start."""
        left, right = self.data
        n = self.samples
        passes = 2 if self.loop else 1
        dl, dr = [0.0] * delay_l, [0.0] * delay_r
        out_l, out_r = [0.0] * n, [0.0] * n
        il = ir = 0
        for _ in range(passes):
            for i in range(n):
                el, er = dl[il], dr[ir]
                out_l[i] = left[i] + mix * el
                out_r[i] = right[i] + mix * er
                # cross-feed: the left echo feeds the right line and back
                dl[il] = right[i] * 0.5 + left[i] * 0.5 + er * feedback
                dr[ir] = el * feedback
                il = (il + 1) % delay_l
                ir = (ir + 1) % delay_r
        self.data = [out_l, out_r]

    def lowpass(self, cutoff):
        """One-pole low-pass to take the edge off plucks and clicks. On a loop the
        filter first runs over the loop's last second, so it enters the start with
        the state the end leaves."""
        g = 1 - math.exp(-TAU * cutoff / RATE)
        warm = min(self.samples, RATE) if self.loop else 0
        for chan in self.data:
            y = 0.0
            for v in chan[self.samples - warm:]:
                y += g * (v - y)
            for i, v in enumerate(chan):
                y += g * (v - y)
                chan[i] = y

    def fade_out(self, seconds):
        count = min(self.samples, int(seconds * RATE))
        for chan in self.data:
            for k in range(count):
                chan[self.samples - 1 - k] *= k / count

    def write_wav(self, path):
        with wave.open(path, "wb") as w:
            w.setnchannels(len(self.data))
            w.setsampwidth(2)
            w.setframerate(RATE)
            frames = bytearray()
            for frame in zip(*self.data):
                for v in frame:
                    frames += struct.pack("<h", max(-32767, min(32767, round(v * 32767))))
            w.writeframes(bytes(frames))


def pluck(f, seconds, decay=0.996, bright=0.5, seed=1):
    """Karplus-Strong string. bright 0..1 shapes the excitation (0 = a soft thumb,
    1 = a nail); an all-pass stage tunes the fractional part of the period."""
    rng = random.Random(seed)
    period = RATE / f - 0.5  # the two-point average delays half a sample
    n = int(period)
    frac = period - n
    if frac < 0.1:  # keep the all-pass coefficient away from 1
        n -= 1
        frac += 1
    c = (1 - frac) / (1 + frac)
    line = [rng.uniform(-1, 1) for _ in range(n)]
    # low-pass the burst: a softer pluck has fewer high partials from the start
    smooth = 1 - bright
    for k in range(1, n):
        line[k] = line[k] * (1 - smooth) + line[k - 1] * smooth
    mean = sum(line) / n
    line = [v - mean for v in line]
    total = int(seconds * RATE)
    out = [0.0] * total
    prev = 0.0
    ap_x = ap_y = 0.0
    idx = 0
    for i in range(total):
        cur = line[idx]
        avg = 0.5 * (cur + prev) * decay
        prev = cur
        y = c * avg + ap_x - c * ap_y
        ap_x, ap_y = avg, y
        line[idx] = y
        out[i] = cur
        idx += 1
        if idx == n:
            idx = 0
    apply_edges(out, 0.003, 0.01)
    return out


def apply_edges(voice, attack, release):
    """Short linear attack and release so no voice starts or stops with a click."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    for k in range(min(a, len(voice))):
        voice[k] *= k / a
    for k in range(min(r, len(voice))):
        voice[len(voice) - 1 - k] *= k / r


def partials(f, seconds, parts, attack=0.002):
    """A sum of sines: parts = [(ratio, amplitude, decay time constant in s)]."""
    total = int(seconds * RATE)
    out = [0.0] * total
    for ratio, amp, tau in parts:
        w = TAU * f * ratio / RATE
        if f * ratio > RATE * 0.45:
            continue
        k = math.exp(-1 / (tau * RATE))
        env = amp
        for i in range(total):
            out[i] += env * math.sin(w * i)
            env *= k
    apply_edges(out, attack, 0.01)
    return out


def bell(f, seconds, tone=1.0):
    """A small metal bell: slightly inharmonic partials, the high ones dying first."""
    return partials(f, seconds, [
        (1.0, 1.0, 0.35 * tone), (2.0, 0.45, 0.18 * tone), (3.01, 0.25, 0.09 * tone),
        (4.17, 0.12, 0.05 * tone), (5.43, 0.06, 0.03 * tone)])


def wood(f, seconds=0.09, seed=3):
    """A wood block: a damped hollow tone, a faint overtone and a short filtered click."""
    out = partials(f, seconds, [(1.0, 1.0, 0.018), (2.71, 0.35, 0.008)], attack=0.0005)
    rng = random.Random(seed)
    lp = 0.0
    for i in range(min(len(out), int(0.004 * RATE))):
        lp += 0.25 * (rng.uniform(-1, 1) - lp)
        out[i] += lp * 0.35 * (1 - i / (0.004 * RATE))
    return out


def drum(seconds=0.45, top=110.0, bottom=55.0, seed=4):
    """A soft barrel drum: a sine falling in pitch with a breath of low noise."""
    total = int(seconds * RATE)
    out = [0.0] * total
    rng = random.Random(seed)
    phase = 0.0
    lp = 0.0
    for i in range(total):
        t = i / RATE
        f = bottom + (top - bottom) * math.exp(-t / 0.05)
        phase += TAU * f / RATE
        env = math.exp(-t / 0.14)
        lp += 0.08 * (rng.uniform(-1, 1) - lp)
        out[i] = env * (math.sin(phase) + 0.6 * lp * math.exp(-t / 0.03))
    apply_edges(out, 0.001, 0.02)
    return out


def whoosh(seconds, low, high, seed=5):
    """Noise through a low-pass whose cutoff sweeps from low to high Hz, with a bell
    shaped swell."""
    total = int(seconds * RATE)
    out = [0.0] * total
    rng = random.Random(seed)
    a = b = 0.0
    for i in range(total):
        x = i / total
        cutoff = low * (high / low) ** x
        g = 1 - math.exp(-TAU * cutoff / RATE)
        a += g * (rng.uniform(-1, 1) - a)
        b += g * (a - b)  # two poles: softer than white noise
        out[i] = b * math.sin(math.pi * x) ** 2
    return out


def drone(f, seconds, wobble=0.2):
    """A quiet sustained tone (two detuned sines) under the music. Its period is not
    tied to the loop, so callers fade it in and out within each phrase."""
    total = int(seconds * RATE)
    out = [0.0] * total
    w1, w2 = TAU * f / RATE, TAU * f * 1.003 / RATE
    w3 = TAU * wobble / RATE
    for i in range(total):
        out[i] = (math.sin(w1 * i) + 0.7 * math.sin(w2 * i) + 0.2 * math.sin(2 * w1 * i)) \
            * (0.8 + 0.2 * math.sin(w3 * i))
    n = len(out)
    edge = min(n // 2, int(0.4 * RATE))
    for k in range(edge):
        s = math.sin(0.5 * math.pi * k / edge) ** 2
        out[k] *= s
        out[n - 1 - k] *= s
    return out


def db(value):
    return 20 * math.log10(value) if value > 0 else float("-inf")
