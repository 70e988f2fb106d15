// Skyfleet's sound maker: writes every sound effect and music loop of the
// game as mono 22050 Hz WAV files (music IMA ADPCM, effects 16-bit PCM), the
// same bytes on every run.
//
// usage: synth <output-dir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr double TAU = 2.0 * std::numbers::pi;
// Partials above this would fold back as harsh aliases, so they are left out.
constexpr double PARTIAL_LIMIT = 0.45 * SAMPLE_RATE;
constexpr double EDGE_TAPER = 0.004; // seconds at either end of every event

// A mono sample buffer. A looping clip wraps writes past its end round to its
// start, so the tails of the last bar ring on into the first and the seam is
// as smooth as any other moment of the tune.
class Clip final {
public:
    Clip(double seconds, bool loops)
        : samples(static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE)), 0.0f), loop(loops) {}

    void Add(long long index, double value) {
        const auto n = static_cast<long long>(samples.size());
        if (n == 0) {
            return;
        }
        if (loop) {
            index %= n;
            if (index < 0) {
                index += n;
            }
        } else if (index < 0 || index >= n) {
            return;
        }
        samples[static_cast<std::size_t>(index)] += static_cast<float>(value);
    }

    [[nodiscard]] bool Loops() const { return loop; }
    [[nodiscard]] std::vector<float>& Samples() { return samples; }
    [[nodiscard]] const std::vector<float>& Samples() const { return samples; }

private:
    std::vector<float> samples;
    bool loop;
};

// White noise from a fixed seed (the standard distributions differ between libraries).
class Noise final {
public:
    explicit Noise(std::uint32_t seed) : state(seed != 0 ? seed : 1u) {}

    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state;
};

// One-pole low-pass whose cutoff may change every sample.
class LowPass final {
public:
    double Step(double in, double cutoff) {
        const double a = 1.0 - std::exp(-TAU * std::clamp(cutoff, 1.0, PARTIAL_LIMIT) / SAMPLE_RATE);
        value += a * (in - value);
        return value;
    }

private:
    double value = 0.0;
};

// Calls sampleAt(t) for every sample of an event starting at `start` seconds
// and adds the result, tapered at both ends so no event starts or stops with a step.
template <class F>
void Render(Clip& clip, double start, double length, F&& sampleAt) {
    const long long first = std::llround(start * SAMPLE_RATE);
    const long long count = std::llround(length * SAMPLE_RATE);
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double edge = std::min({1.0, t / EDGE_TAPER, (length - t) / EDGE_TAPER});
        clip.Add(first + i, sampleAt(t) * std::max(0.0, edge));
    }
}

struct Envelope {
    double attack;
    double decay;   // time constant of the fall towards the sustain level
    double sustain;
    double release; // after the hold, the level falls to exactly zero in this time
};

double Level(const Envelope& env, double t, double hold) {
    auto held = [&](double x) {
        if (x < env.attack) {
            const double u = x / env.attack;
            return u * u * (3.0 - 2.0 * u);
        }
        return env.sustain + (1.0 - env.sustain) * std::exp(-(x - env.attack) / env.decay);
    };
    if (t < hold) {
        return held(t);
    }
    const double u = std::min(1.0, (t - hold) / env.release);
    return held(hold) * (1.0 - u) * (1.0 - u);
}

struct Timbre {
    std::vector<double> partials;  // amplitude of harmonic 1, 2, 3, ...
    double brightDecay = 0.0;      // upper harmonics fade this much faster per harmonic
    double vibrato = 0.0;          // pitch wobble as a fraction of the frequency
};

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The harmonics of a timbre at one moment of a note of fundamental `freq`.
double Partials(const Timbre& timbre, double phase, double freq, double t) {
    double sum = 0.0;
    for (std::size_t k = 0; k < timbre.partials.size(); ++k) {
        const double n = static_cast<double>(k + 1);
        if (n * freq > PARTIAL_LIMIT) {
            break;
        }
        sum += timbre.partials[k] * std::exp(-t * timbre.brightDecay * (n - 1.0)) * std::sin(n * phase);
    }
    return sum;
}

// A note held for `hold` seconds at a steady pitch (with optional vibrato).
void Tone(Clip& clip, double start, double hold, double freq, double amp, const Timbre& timbre,
          const Envelope& env) {
    double phase = 0.0;
    Render(clip, start, hold + env.release, [&](double t) {
        const double wobble = timbre.vibrato * std::min(1.0, t / 0.25) * std::sin(TAU * 5.5 * t);
        phase += TAU * freq * (1.0 + wobble) / SAMPLE_RATE;
        return amp * Level(env, t, hold) * Partials(timbre, phase, freq, t);
    });
}

// A struck bell: frequency modulation whose brightness dies faster than its loudness.
void Bell(Clip& clip, double start, double freq, double amp, double decay, double ratio, double index) {
    Render(clip, start, decay * 6.0, [&](double t) {
        const double attack = std::min(1.0, t / 0.002);
        const double mod = index * std::exp(-t / (decay * 0.4)) * std::sin(TAU * freq * ratio * t);
        return amp * attack * std::exp(-t / decay) * std::sin(TAU * freq * t + mod);
    });
}

// A tone sliding exponentially from f0 to f1; shape(u) is its loudness over u = 0..1.
void Glide(Clip& clip, double start, double length, double f0, double f1, double amp, const Timbre& timbre,
           const std::function<double(double)>& shape) {
    double phase = 0.0;
    Render(clip, start, length, [&](double t) {
        const double u = t / length;
        const double freq = f0 * std::pow(f1 / f0, u);
        phase += TAU * freq / SAMPLE_RATE;
        return amp * shape(u) * Partials(timbre, phase, freq, t);
    });
}

// Band-limited noise whose band slides from cut0 to cut1: the sound of air rushing past.
void Whoosh(Clip& clip, double start, double length, double cut0, double cut1, double amp,
            const std::function<double(double)>& shape, std::uint32_t seed) {
    Noise noise(seed);
    LowPass a, b, low;
    Render(clip, start, length, [&](double t) {
        const double u = t / length;
        const double cut = cut0 * std::pow(cut1 / cut0, u);
        const double n = noise.Next();
        const double band = b.Step(a.Step(n, cut), cut) - low.Step(n, cut * 0.25);
        return amp * shape(u) * band * 2.5;
    });
}

void Kick(Clip& clip, double start, double amp) {
    double phase = 0.0;
    Render(clip, start, 0.3, [&](double t) {
        phase += TAU * (48.0 + 95.0 * std::exp(-t / 0.035)) / SAMPLE_RATE;
        return amp * std::min(1.0, t / 0.001) * std::exp(-t / 0.11) * std::sin(phase);
    });
}

void Snare(Clip& clip, double start, double amp, std::uint32_t seed) {
    Noise noise(seed);
    LowPass top, bottom;
    Render(clip, start, 0.22, [&](double t) {
        const double n = noise.Next();
        const double band = top.Step(n, 5200.0) - bottom.Step(n, 1100.0);
        const double body = 0.5 * std::exp(-t / 0.035) * std::sin(TAU * 190.0 * t);
        return amp * (std::exp(-t / 0.065) * band * 1.6 + body);
    });
}

void Hat(Clip& clip, double start, double amp, std::uint32_t seed) {
    Noise noise(seed);
    LowPass low;
    Render(clip, start, 0.07, [&](double t) {
        const double n = noise.Next();
        return amp * std::exp(-t / 0.018) * (n - low.Step(n, 6500.0));
    });
}

// Shared timbres.
const Timbre PLUCK{{1.0, 0.5, 0.3, 0.2, 0.1}, 8.0, 0.0};
const Timbre LEAD{{1.0, 0.45, 0.25, 0.12, 0.06}, 0.0, 0.004};
const Timbre KEYS{{1.0, 0.4, 0.15, 0.08}, 6.0, 0.0};
const Timbre BASS{{1.0, 0.5, 0.2}, 0.0, 0.0};
const Timbre PAD{{1.0, 0.0, 0.11, 0.0, 0.04}, 0.0, 0.003};
const Timbre BRASS{{1.0, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12, 0.11, 0.1}, 0.0, 0.005};
const Timbre SINE{{1.0}, 0.0, 0.0};

// --- sound effects ----------------------------------------------------------------

void MakeClick(Clip& c) {
    Glide(c, 0.0, 0.06, 1800.0, 1100.0, 0.5, SINE, [](double u) { return std::exp(-u * 9.0); });
    Glide(c, 0.0, 0.06, 620.0, 520.0, 0.35, SINE, [](double u) { return std::exp(-u * 5.0); });
}

void MakeGoal(Clip& c) {
    const Envelope ding{0.002, 0.08, 0.5, 0.05};
    Tone(c, 0.0, 0.07, Hz(83), 0.45, PLUCK, ding);
    Tone(c, 0.08, 0.12, Hz(88), 0.5, PLUCK, {0.002, 0.08, 0.5, 0.14});
    Bell(c, 0.08, Hz(100), 0.08, 0.05, 1.0, 0.6);
}

void MakeMerge(Clip& c) {
    Whoosh(c, 0.0, 0.3, 400.0, 3500.0, 0.5, [](double u) { return std::pow(std::sin(std::numbers::pi * u), 2.0); }, 11);
    Glide(c, 0.24, 0.1, 820.0, 260.0, 0.6, {{1.0, 0.3}}, [](double u) { return std::exp(-u * 4.0); });
    Bell(c, 0.27, Hz(96), 0.12, 0.05, 2.0, 0.8);
}

void MakeReturn(Clip& c) {
    Whoosh(c, 0.0, 0.5, 5000.0, 350.0, 0.55,
           [](double u) { return std::min(1.0, u / 0.2) * std::pow(1.0 - u, 1.5); }, 23);
    Glide(c, 0.0, 0.46, 1000.0, 220.0, 0.16, {{1.0, 0.2}}, [](double u) { return std::sin(std::numbers::pi * u); });
}

void MakeStart(Clip& c) {
    // The engine spools up: pitch and propeller chop both quicken.
    Glide(c, 0.0, 0.7, 70.0, 240.0, 0.22, BRASS, [](double u) {
        const double chop = 1.0 - 0.35 * (0.5 + 0.5 * std::sin(TAU * (8.4 * u + 9.8 * u * u)));
        const double fade = u > 0.72 ? (1.0 - u) / 0.28 : 1.0;
        return std::min(1.0, u / 0.15) * fade * chop;
    });
    Whoosh(c, 0.22, 0.48, 600.0, 5000.0, 0.5, [](double u) { return std::pow(std::sin(std::numbers::pi * u), 1.5); }, 37);
}

void MakeUnswap(Clip& c) {
    Glide(c, 0.0, 0.2, 230.0, 130.0, 0.75, {{1.0, 0.35, 0.1}},
          [](double u) { return std::min(1.0, u / 0.02) * std::exp(-u * 5.0); });
    Whoosh(c, 0.0, 0.012, 2000.0, 1500.0, 0.25, [](double) { return 1.0; }, 41);
}

void MakeBuy(Clip& c) {
    Hat(c, 0.0, 0.6, 53);
    Bell(c, 0.03, Hz(88), 0.3, 0.09, 3.0, 1.2);
    Bell(c, 0.03, Hz(93), 0.22, 0.08, 2.0, 1.0);
    Bell(c, 0.1, Hz(100), 0.16, 0.06, 1.0, 0.8);
}

void MakeMergeNew(Clip& c) {
    const Envelope pluck{0.003, 0.1, 0.4, 0.15};
    const std::array<int, 4> arp{72, 76, 79, 84};
    for (std::size_t i = 0; i < arp.size(); ++i) {
        Tone(c, 0.09 * static_cast<double>(i), 0.12, Hz(arp[i]), 0.25, PLUCK, pluck);
    }
    for (int n : arp) {
        Tone(c, 0.36, 0.55, Hz(n), 0.1, BRASS, {0.02, 0.2, 0.7, 0.28});
    }
    Bell(c, 0.36, Hz(96), 0.08, 0.12, 1.0, 0.7);
}

void MakeLevelUp(Clip& c) {
    const Envelope shortBrass{0.015, 0.1, 0.7, 0.05};
    const std::array<int, 3> climb{67, 72, 76};
    for (std::size_t i = 0; i < climb.size(); ++i) {
        Tone(c, 0.11 * static_cast<double>(i), 0.09, Hz(climb[i]), 0.16, BRASS, shortBrass);
    }
    Tone(c, 0.33, 0.12, Hz(79), 0.16, BRASS, shortBrass);
    for (int n : {60, 72, 76, 79, 84}) {
        Tone(c, 0.5, 0.65, Hz(n), n == 60 ? 0.14 : 0.09, BRASS, {0.02, 0.25, 0.7, 0.32});
    }
    const std::array<int, 5> sparkle{84, 88, 91, 96, 100};
    for (std::size_t i = 0; i < sparkle.size(); ++i) {
        Tone(c, 0.55 + 0.07 * static_cast<double>(i), 0.05, Hz(sparkle[i]), 0.07, {{1.0, 0.2}},
             {0.002, 0.06, 0.2, 0.2});
    }
}

// --- music ----------------------------------------------------------------------

struct Step {
    int midi;
    double beats;
};

// Eight bars over C, G, Am, F, C, G, Am, F-G; the last bar leads back into the first.
const std::vector<Step> MELODY{
    {76, 1}, {79, 1}, {84, 1.5}, {83, 0.5},
    {79, 1}, {74, 1}, {71, 1}, {74, 1},
    {72, 1}, {76, 1}, {81, 1.5}, {79, 0.5},
    {77, 1}, {76, 1}, {74, 2},
    {76, 0.5}, {77, 0.5}, {79, 1}, {84, 1}, {79, 1},
    {83, 1}, {81, 0.5}, {79, 0.5}, {74, 2},
    {76, 1}, {79, 1}, {81, 1}, {84, 1},
    {81, 1}, {79, 1}, {74, 1}, {71, 1},
};

struct Chord {
    int root;                 // bass note
    std::array<int, 3> notes; // voicing around middle C
};

const Chord C_MAJ{48, {60, 64, 67}};
const Chord G_MAJ{43, {59, 62, 67}};
const Chord A_MIN{45, {60, 64, 69}};
const Chord F_MAJ{41, {60, 65, 69}};
// One chord per half bar.
const std::array<Chord, 16> HARMONY{C_MAJ, C_MAJ, G_MAJ, G_MAJ, A_MIN, A_MIN, F_MAJ, F_MAJ,
                                    C_MAJ, C_MAJ, G_MAJ, G_MAJ, A_MIN, A_MIN, F_MAJ, G_MAJ};
constexpr int BARS = 8;
constexpr int BEATS_PER_BAR = 4;

struct Song {
    double bpm;
    int transpose;
    bool energetic;
};

void MakeMusic(Clip& c, const Song& song) {
    const double beat = 60.0 / song.bpm;
    const int beats = BARS * BEATS_PER_BAR;
    auto chordAt = [&](int b) { return HARMONY[static_cast<std::size_t>(b / 2)]; };
    auto hz = [&](int midi) { return Hz(midi + song.transpose); };

    double at = 0.0;
    for (const Step& s : MELODY) {
        Tone(c, at * beat, s.beats * beat * 0.9, hz(s.midi), 0.22, LEAD, {0.015, 0.12, 0.75, 0.1});
        at += s.beats;
    }
    for (int bar = 0; bar < BARS; ++bar) {
        for (int n : chordAt(bar * BEATS_PER_BAR).notes) {
            Tone(c, bar * BEATS_PER_BAR * beat, BEATS_PER_BAR * beat, hz(n), 0.035, PAD, {0.3, 1.0, 1.0, 0.4});
        }
    }
    std::uint32_t seed = 1000;
    for (int b = 0; b < beats; ++b) {
        const Chord chord = chordAt(b);
        const double t = b * beat;
        for (int n : chord.notes) {
            Tone(c, t + 0.5 * beat, 0.3 * beat, hz(n), 0.07, KEYS, {0.005, 0.15, 0.4, 0.08});
        }
        const bool downBeat = b % 2 == 0;
        if (song.energetic) {
            Tone(c, t, 0.4 * beat, hz(chord.root), 0.24, BASS, {0.005, 0.2, 0.6, 0.05});
            Tone(c, t + 0.5 * beat, 0.4 * beat, hz(chord.root + 12), 0.2, BASS, {0.005, 0.2, 0.6, 0.05});
            for (int k = 0; k < 4; ++k) {
                const int n = chord.notes[static_cast<std::size_t>(k == 3 ? 1 : k)] + 12;
                Tone(c, t + 0.25 * k * beat, 0.15 * beat, hz(n), 0.045, PLUCK, {0.003, 0.08, 0.3, 0.06});
            }
            Kick(c, t, 0.42);
        } else {
            Tone(c, t, 0.8 * beat, hz(chord.root + (downBeat ? 0 : 7)), 0.28, BASS, {0.005, 0.2, 0.6, 0.05});
            if (downBeat) {
                Kick(c, t, 0.42);
            }
        }
        if (!downBeat) {
            Snare(c, t, 0.13, ++seed);
        }
        Hat(c, t, 0.04, ++seed);
        Hat(c, t + 0.5 * beat, 0.06, ++seed);
    }
}

void MakeMainMusic(Clip& c) { MakeMusic(c, {120.0, 0, false}); }
void MakeSpeedMusic(Clip& c) { MakeMusic(c, {160.0, 2, true}); }

// --- finishing and writing --------------------------------------------------------

// Normalises, rounds the loudest peaks off softly, scales to `peak` and fades
// the edges; a loop fades across its seam so its first and last samples are
// zero and the join is a smooth dip rather than a step.
void Finish(Clip& clip, double peak) {
    std::vector<float>& s = clip.Samples();
    double loudest = 0.0;
    for (float v : s) {
        loudest = std::max(loudest, std::abs(static_cast<double>(v)));
    }
    if (loudest <= 0.0) {
        return;
    }
    constexpr double KNEE = 0.7;
    for (float& v : s) {
        double x = v / loudest;
        const double a = std::abs(x);
        if (a > KNEE) {
            x = std::copysign(KNEE + (1.0 - KNEE) * std::tanh((a - KNEE) / (1.0 - KNEE)), x);
        }
        v = static_cast<float>(x * peak);
    }
    const double fadeIn = clip.Loops() ? 0.004 : 0.002;
    const double fadeOut = clip.Loops() ? 0.004 : 0.015;
    auto fade = [&](std::size_t i, std::size_t len) {
        const double u = static_cast<double>(i) / static_cast<double>(len);
        return 0.5 - 0.5 * std::cos(std::numbers::pi * u);
    };
    const auto inLen = std::min(s.size(), static_cast<std::size_t>(fadeIn * SAMPLE_RATE));
    const auto outLen = std::min(s.size(), static_cast<std::size_t>(fadeOut * SAMPLE_RATE));
    for (std::size_t i = 0; i < inLen; ++i) {
        s[i] = static_cast<float>(s[i] * fade(i, inLen));
    }
    for (std::size_t i = 0; i < outLen; ++i) {
        float& v = s[s.size() - 1 - i];
        v = static_cast<float>(v * fade(i, outLen));
    }
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    }
}

void PutU16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xffu));
    out.push_back(static_cast<char>((v >> 8) & 0xffu));
}

void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// The music loops are IMA ADPCM: four bits a sample, a quarter of 16-bit PCM
// (1.2 MB down to 310 KB), and SDL's own WAV reader decodes it, so every build
// plays it. Its noise stays some 30 dB below the music; on the effects' bright
// attacks it rose to 20 dB below, so they stay 16-bit PCM (230 KB in all). A
// block of 616 bytes holds 1225 samples: the loops (16 s and 12 s) are whole
// blocks, so nothing is padded onto a loop's seam.
constexpr std::uint32_t BLOCK_BYTES = 616;
constexpr std::uint32_t BLOCK_SAMPLES = 1 + (BLOCK_BYTES - 4) * 2;

constexpr std::array<int, 89> STEPS{
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 16> INDEX_STEPS{-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The encoder's state is the decoder's: the value it predicts and its step.
struct Adpcm {
    int predicted = 0;
    int index = 0;

    // What the decoder makes of a nibble, and the state after it.
    [[nodiscard]] Adpcm After(std::uint8_t nibble) const {
        const int step = STEPS[static_cast<std::size_t>(index)];
        int change = step >> 3;
        if ((nibble & 4) != 0) {
            change += step;
        }
        if ((nibble & 2) != 0) {
            change += step >> 1;
        }
        if ((nibble & 1) != 0) {
            change += step >> 2;
        }
        return {std::clamp(predicted + ((nibble & 8) != 0 ? -change : change), -32768, 32767),
                std::clamp(index + INDEX_STEPS[nibble], 0, static_cast<int>(STEPS.size()) - 1)};
    }

    // The nibble whose sample and the best next one after it lie nearest
    // (a step chosen only for this sample can leave the next one stranded).
    std::uint8_t Encode(int sample, int next) {
        std::uint8_t best = 0;
        long long bestError = -1;
        for (std::uint8_t nibble = 0; nibble < 16; ++nibble) {
            const Adpcm then = After(nibble);
            const long long here = static_cast<long long>(then.predicted - sample) * (then.predicted - sample);
            long long ahead = -1;
            for (std::uint8_t second = 0; second < 16; ++second) {
                const int e = then.After(second).predicted - next;
                ahead = ahead < 0 ? static_cast<long long>(e) * e : std::min(ahead, static_cast<long long>(e) * e);
            }
            const long long error = here + ahead;
            if (bestError < 0 || error < bestError) {
                bestError = error;
                best = nibble;
            }
        }
        *this = After(best);
        return best;
    }
};

std::vector<int> Quantised(const Clip& clip) {
    std::vector<int> pcm;
    pcm.reserve(clip.Samples().size());
    for (float v : clip.Samples()) {
        const double x = std::isfinite(v) ? std::clamp(static_cast<double>(v), -1.0, 1.0) : 0.0;
        pcm.push_back(static_cast<int>(std::lround(x * 32767.0)));
    }
    return pcm;
}

[[nodiscard]] bool WriteFile(const std::filesystem::path& file, const std::vector<char>& out) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

// 16-bit PCM.
[[nodiscard]] bool WritePcmWav(const std::filesystem::path& file, const Clip& clip) {
    const std::vector<int> pcm = Quantised(clip);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, SAMPLE_RATE);
    PutU32(out, SAMPLE_RATE * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const int q : pcm) {
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return WriteFile(file, out);
}

[[nodiscard]] bool WriteAdpcmWav(const std::filesystem::path& file, const Clip& clip) {
    const std::vector<float>& s = clip.Samples();
    std::vector<int> pcm = Quantised(clip);
    const auto blocks = static_cast<std::uint32_t>((pcm.size() + BLOCK_SAMPLES - 1) / BLOCK_SAMPLES);
    pcm.resize(std::size_t{blocks} * BLOCK_SAMPLES, 0);

    std::vector<char> data;
    data.reserve(std::size_t{blocks} * BLOCK_BYTES);
    Adpcm state;
    for (std::uint32_t b = 0; b < blocks; ++b) {
        const int* block = pcm.data() + std::size_t{b} * BLOCK_SAMPLES;
        state.predicted = block[0];
        PutU16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(block[0])));
        data.push_back(static_cast<char>(state.index));
        data.push_back(0);
        const auto at = [&](std::uint32_t i) { return i < BLOCK_SAMPLES ? block[i] : block[BLOCK_SAMPLES - 1]; };
        for (std::uint32_t i = 1; i < BLOCK_SAMPLES; i += 2) {
            const std::uint8_t low = state.Encode(block[i], at(i + 1));
            const std::uint8_t high = state.Encode(block[i + 1], at(i + 2));
            data.push_back(static_cast<char>(low | (high << 4)));
        }
    }

    const auto dataBytes = static_cast<std::uint32_t>(data.size());
    std::vector<char> out;
    PutTag(out, "RIFF");
    PutU32(out, 4 + (8 + 20) + (8 + 4) + (8 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 20);
    PutU16(out, 0x11); // IMA ADPCM
    PutU16(out, 1);    // mono
    PutU32(out, SAMPLE_RATE);
    PutU32(out, SAMPLE_RATE * BLOCK_BYTES / BLOCK_SAMPLES);
    PutU16(out, BLOCK_BYTES);
    PutU16(out, 4); // bits per sample
    PutU16(out, 2); // what follows
    PutU16(out, BLOCK_SAMPLES);
    // The length without the padding of the last block.
    PutTag(out, "fact");
    PutU32(out, 4);
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    PutTag(out, "data");
    PutU32(out, dataBytes);
    out.insert(out.end(), data.begin(), data.end());
    return WriteFile(file, out);
}

struct Sound {
    const char* name;
    double seconds;
    bool loops;
    double peak;
    void (*make)(Clip&);
};

// Effects peak at -1 dBFS; the music sits lower so effects stay on top.
constexpr double SFX_PEAK = 0.89;
constexpr double MUSIC_PEAK = 0.7;

const std::array<Sound, 11> SOUNDS{{
    {"button_click", 0.06, false, SFX_PEAK, MakeClick},
    {"goal", 0.35, false, SFX_PEAK, MakeGoal},
    {"merge", 0.4, false, SFX_PEAK, MakeMerge},
    {"return", 0.5, false, SFX_PEAK, MakeReturn},
    {"start", 0.7, false, SFX_PEAK, MakeStart},
    {"unswap", 0.2, false, SFX_PEAK, MakeUnswap},
    {"buy", 0.3, false, SFX_PEAK, MakeBuy},
    {"merge_new", 1.2, false, SFX_PEAK, MakeMergeNew},
    {"level_up", 1.5, false, SFX_PEAK, MakeLevelUp},
    {"music_main", 16.0, true, MUSIC_PEAK, MakeMainMusic},
    {"music_speed", 12.0, true, MUSIC_PEAK, MakeSpeedMusic},
}};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth <output-dir>\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "synth: cannot create " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const Sound& sound : SOUNDS) {
        Clip clip(sound.seconds, sound.loops);
        sound.make(clip);
        Finish(clip, sound.peak);
        const auto file = dir / (std::string(sound.name) + ".wav");
        if (!(sound.loops ? WriteAdpcmWav(file, clip) : WritePcmWav(file, clip))) {
            std::cerr << "synth: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
