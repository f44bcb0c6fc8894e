// sfx RECIPE.json OUT.wav|OUT.caf|OUT.mp3
//
// Synthesises one sound from a small recipe: layers of tones, note runs, noise
// and spoken text (espeak-ng) mixed, optionally echoed, normalised to a peak,
// and written as 16-bit mono PCM (WAV, CAF for a ".caf" name, MPEG layer III for an ".mp3" name).
//
// Recipe:
//   "rate" (44100), "peak" (0.89), "seed" (1), "echo": {"delay", "feedback", "mix"}
//   "layers": [ {"type": ..., "start": seconds, "gain": 0..1, envelope, filters, ...} ]
// Layer types:
//   "tone"   "length", "freq", "to" (sweep end), "sweep": "exp"|"lin", "wave"
//   "notes"  "tempo" (beats a minute), "notes": [["C5", beats], ["rest", beats], ...], "wave"
//   "noise"  "length", "color": "white"|"pink"|"brown"
//   "speech" "text", "voice" ("en"), "pitch" (0..100), "speed" (words a minute), "shift" (playback rate)
// Waves: "sine", "square", "triangle", "saw", "fm" (with "ratio", "index", "indexDecay").
// Envelope (seconds, sustain a level): "attack", "decay", "sustain", "release".
// Filters: "lowpass" / "highpass" in Hz, swept to "lowpassTo" / "highpassTo";
// "vibrato": [rate Hz, depth as a fraction of the frequency].
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sndfile.h>
#include <string>
#include <vector>

#include "tools/reslib/Files.h"

namespace {

using nlohmann::json;
constexpr double kPi = 3.14159265358979323846;

// Answers the exit status, so main can report and leave in one statement.
int fail(const std::string& m) {
    std::fprintf(stderr, "sfx: %s\n", m.c_str());
    return 1;
}

// Answers 0 for a name that does not begin with a capital A to G, which is how "rest" becomes
// silence. C5 gives (5 + 1) * 12 + 0 = 72, three semitones above A4 at 69, so about 523.25 Hz.
double noteFrequency(const std::string& n) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (n.empty() || n[0] < 'A' || n[0] > 'G') return 0;
    int semi = semis[n[0] - 'A'];
    size_t i = 1;
    if (i < n.size() && n[i] == '#') { ++semi; ++i; }
    else if (i < n.size() && n[i] == 'b') { --semi; ++i; }
    // A name without an octave means octave 4. The accidental is applied within the written
    // octave, so Cb4 is 59, the same pitch as B3.
    int octave = i < n.size() ? std::atoi(n.c_str() + i) : 4;
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Envelope {
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.02;
    explicit Envelope(const json& j) {
        attack = j.value("attack", attack);
        decay = j.value("decay", decay);
        sustain = j.value("sustain", sustain);
        release = j.value("release", release);
    }
    // The release lies inside the length, not after it: with length 0.2 and release 0.02, the
    // level at 0.19 is halved. Zero attack, decay or release never divides by zero, because the
    // matching comparison then fails.
    double at(double t, double length) const {
        if (t < 0 || t >= length) return 0;
        double level;
        if (t < attack) level = t / attack;
        else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
        else level = sustain;
        double left = length - t;
        // Multiplying, rather than starting from the sustain level, avoids a jump when a short
        // sound is still in its attack or decay as the release begins.
        if (left < release) level *= left / release;
        return level;
    }
};

// Phases count cycles, not radians, so 1.25 and 0.25 are the same point. An unknown kind falls
// through to a sine.
double wave(const std::string& kind, double phase, double modPhase, double index) {
    double p = phase - std::floor(phase);
    if (kind == "square") return p < 0.5 ? 0.8 : -0.8;
    if (kind == "triangle") return 4 * std::fabs(p - 0.5) - 1;
    if (kind == "saw") return 2 * p - 1;
    // The index is the depth of the phase swing in radians; at 0 this is a plain sine.
    if (kind == "fm") return std::sin(2 * kPi * phase + index * std::sin(2 * kPi * modPhase));
    return std::sin(2 * kPi * phase);
}

// A one-pole filter pair whose corners may sweep over the layer.
struct Filters {
    // A start corner of 0 switches that filter off, whatever its end corner says. The states carry
    // over from sample to sample, so each sound needs its own Filters.
    double lp0 = 0, lp1 = 0, hp0 = 0, hp1 = 0, lpState = 0, hpState = 0, hpPrev = 0;
    explicit Filters(const json& j) {
        lp0 = j.value("lowpass", 0.0);
        lp1 = j.value("lowpassTo", lp0);
        hp0 = j.value("highpass", 0.0);
        hp1 = j.value("highpassTo", hp0);
    }
    // Must be called once for every sample, in order; frac is the position in the layer from 0 to
    // 1. Corners sweep by ratio: from 200 to 800 Hz the midpoint is 400. The high-pass works on
    // what the low-pass has left.
    double apply(double x, double frac, double rate) {
        if (lp0 > 0) {
            double fc = lp0 * std::pow(lp1 / lp0, frac);
            double a = 1 - std::exp(-2 * kPi * fc / rate);
            lpState += a * (x - lpState);
            x = lpState;
        }
        if (hp0 > 0) {
            double fc = hp0 * std::pow(hp1 / hp0, frac);
            double rc = 1 / (2 * kPi * fc), dt = 1 / rate;
            double a = rc / (rc + dt);
            hpState = a * (hpState + x - hpPrev);
            // Keeps the input before x is replaced by the output, because the next sample needs
            // the difference between inputs.
            hpPrev = x;
            x = hpState;
        }
        return x;
    }
};

// Sums part into mix and lengthens mix as needed, so layers may come in any order and overlap. A
// negative start counts as 0, and others are cut to a whole sample.
void addAt(std::vector<double>& mix, double rate, double start, const std::vector<double>& part) {
    size_t off = static_cast<size_t>(std::max(0.0, start) * rate);
    if (mix.size() < off + part.size()) mix.resize(off + part.size(), 0.0);
    for (size_t i = 0; i < part.size(); ++i) mix[off + i] += part[i];
}

// Serves both single tones and the notes of a run. Envelope, filters and phases start afresh on
// each call, so every note gets its own attack.
std::vector<double> tone(const json& L, double rate, double freq0, double freq1, double length) {
    std::vector<double> out(static_cast<size_t>(length * rate));
    Envelope env(L);
    Filters filt(L);
    std::string kind = L.value("wave", std::string("sine"));
    // A value other than "exp" sweeps linearly.
    bool expSweep = L.value("sweep", std::string("exp")) == "exp";
    double vRate = 0, vDepth = 0;
    if (L.contains("vibrato") && L["vibrato"].is_array() && L["vibrato"].size() == 2) {
        vRate = L["vibrato"][0].get<double>();
        vDepth = L["vibrato"][1].get<double>();
    }
    double ratio = L.value("ratio", 2.0), index0 = L.value("index", 2.0), indexDecay = L.value("indexDecay", 0.0);
    // Entry h is the level of the multiple h + 1 of the frequency, so [1, 0.5] adds the octave at
    // half strength. Without the key only the fundamental sounds.
    std::vector<double> harmonics{1.0};
    if (L.contains("harmonics") && L["harmonics"].is_array()) {
        harmonics.clear();
        for (const auto& h : L["harmonics"]) harmonics.push_back(h.get<double>());
    }
    std::vector<double> phase(harmonics.size(), 0.0), modPhase(harmonics.size(), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate, frac = length > 0 ? t / length : 0;
        // Halfway from 220 to 880 Hz the exponential sweep is at 440 and the linear one at 550. A
        // ratio needs both ends above zero, otherwise the linear form is used.
        double f = expSweep && freq0 > 0 && freq1 > 0 ? freq0 * std::pow(freq1 / freq0, frac) : freq0 + (freq1 - freq0) * frac;
        f *= 1 + vDepth * std::sin(2 * kPi * vRate * t);
        double index = index0 * std::exp(-indexDecay * t);
        double s = 0;
        for (size_t h = 0; h < harmonics.size(); ++h) {
            // The phase is summed step by step instead of computed as f * t, since with a changing
            // f that product would jump and bend the pitch wrongly.
            phase[h] += f * (h + 1) / rate;
            modPhase[h] += f * (h + 1) * ratio / rate;
            s += harmonics[h] * wave(kind, phase[h], modPhase[h], index);
        }
        // The envelope comes after the filter, so the fade still reaches its end although the
        // filter lags behind its input.
        out[i] = filt.apply(s, frac, rate) * env.at(t, length);
    }
    return out;
}

// The generator is shared by all noise layers, so two equal layers differ, and adding or moving
// one changes those after it. One number is drawn per sample for every color.
std::vector<double> noise(const json& L, double rate, std::mt19937& rng) {
    double length = L.value("length", 0.2);
    std::vector<double> out(static_cast<size_t>(length * rate));
    Envelope env(L);
    Filters filt(L);
    std::string color = L.value("color", std::string("white"));
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    double b[7] = {0}, brown = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate, w = u(rng), s = w;
        if (color == "pink") {  // Paul Kellet's economical pink filter
            b[0] = 0.99886 * b[0] + w * 0.0555179;
            b[1] = 0.99332 * b[1] + w * 0.0750759;
            b[2] = 0.96900 * b[2] + w * 0.1538520;
            b[3] = 0.86650 * b[3] + w * 0.3104856;
            b[4] = 0.55000 * b[4] + w * 0.5329522;
            b[5] = -0.7616 * b[5] - w * 0.0168980;
            s = (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362) * 0.11;
            // Set after s is computed, so this term enters the sum one sample late.
            b[6] = w * 0.115926;
        } else if (color == "brown") {
            // A leaky sum: dividing by 1.02 pulls it back towards zero, which keeps it within -1
            // and 1 for input in that range.
            brown = (brown + 0.02 * w) / 1.02;
            s = brown * 3.5;
        }
        out[i] = filt.apply(s, length > 0 ? t / length : 0, rate) * env.at(t, length);
    }
    return out;
}

// espeak-ng hands over its samples in pieces through the callback, which gathers them here; speech
// clears the buffer before each text.
std::vector<short> g_speech;
int collectSpeech(short* wav, int n, espeak_EVENT*) {
    // The callback may come without samples, hence the test; answering 0 lets the synthesis go on.
    if (wav && n > 0) g_speech.insert(g_speech.end(), wav, wav + n);
    return 0;
}

bool speech(const json& L, double rate, std::vector<double>& out, std::string& error) {
    static int speechRate = 0;
    if (!speechRate) {
        // Initialising also answers the sample rate, kept for later layers. The last flag makes
        // the library return an error rather than end the process when its data is missing.
        speechRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (speechRate <= 0) {
            error = "cannot start espeak-ng (is espeak-ng-data installed?)";
            return false;
        }
        espeak_SetSynthCallback(collectSpeech);
    }
    std::string voice = L.value("voice", std::string("en"));
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        error = "espeak-ng has no voice " + voice;
        return false;
    }
    // These settings persist in the library, so each is set for every layer, defaults included,
    // lest one layer's voice color the next.
    espeak_SetParameter(espeakRATE, L.value("speed", 160), 0);
    espeak_SetParameter(espeakPITCH, L.value("pitch", 50), 0);
    espeak_SetParameter(espeakRANGE, L.value("range", 50), 0);
    std::string text = L.value("text", std::string());
    g_speech.clear();
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    if (g_speech.empty()) {
        error = "espeak-ng made no sound for \"" + text + "\"";
        return false;
    }
    // Resample to the sound's rate; a shift above 1 plays it faster and higher.
    double step = speechRate / rate * L.value("shift", 1.0);
    Envelope env(L);
    Filters filt(L);
    // From 22050 Hz speech to a 44100 Hz sound step is 0.5, so 22050 samples become 44098; a shift
    // of 2 makes step 1 and halves that. Leaving out one sample keeps a right neighbour for the
    // interpolation.
    size_t n = static_cast<size_t>((g_speech.size() - 1) / step);
    out.assign(n, 0.0);
    double length = n / rate;
    for (size_t i = 0; i < n; ++i) {
        double pos = i * step;
        size_t k = static_cast<size_t>(pos);
        double f = pos - k;
        double s = (g_speech[k] * (1 - f) + g_speech[std::min(k + 1, g_speech.size() - 1)] * f) / 32768.0;
        out[i] = filt.apply(s, i / static_cast<double>(n), rate) * env.at(i / rate, length + 1e-9);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: sfx RECIPE.json OUT.wav|OUT.caf|OUT.mp3");
    std::string recipePath = argv[1], outPath = argv[2];
    std::string text;
    if (!readTextFile(recipePath, text)) return fail("cannot read " + recipePath);
    // Parsing without exceptions marks bad input as discarded, which the next line tests.
    json r = json::parse(text, nullptr, false);
    if (r.is_discarded() || !r.is_object()) return fail(recipePath + ": not a JSON object");
    double rate = r.value("rate", 44100.0);
    // The seed is fixed unless the recipe sets it, so repeated runs draw the same noise.
    std::mt19937 rng(r.value("seed", 1u));
    std::vector<double> mix;
    for (const auto& L : r.value("layers", json::array())) {
        std::string type = L.value("type", std::string());
        double start = L.value("start", 0.0), gain = L.value("gain", 1.0);
        std::vector<double> part;
        if (type == "tone") {
            double f = L.value("freq", 440.0);
            // Without "to" both ends are equal and the tone holds its pitch.
            part = tone(L, rate, f, L.value("to", f), L.value("length", 0.2));
        } else if (type == "notes") {
            double beat = 60.0 / L.value("tempo", 120.0), t = 0;
            for (const auto& n : L.value("notes", json::array())) {
                std::string name = n[0].get<std::string>();
                double len = n[1].get<double>() * beat;
                double f = noteFrequency(name);
                if (f > 0) {
                    // "legato" changes how long a note sounds, not when the next begins: at 120
                    // beats a minute a one-beat note with 0.5 sounds for 0.25 s and the next still
                    // starts at 0.5 s. Above 1 the notes overlap.
                    std::vector<double> note = tone(L, rate, f, f, len * L.value("legato", 1.0));
                    addAt(part, rate, t, note);
                }
                // Rests advance the time too. It counts from the start of the layer, whose own
                // start is added when the whole run is mixed.
                t += len;
            }
        } else if (type == "noise") {
            part = noise(L, rate, rng);
        } else if (type == "speech") {
            std::string error;
            if (!speech(L, rate, part, error)) return fail(recipePath + ": " + error);
        } else {
            return fail(recipePath + ": unknown layer type \"" + type + "\"");
        }
        for (double& s : part) s *= gain;
        addAt(mix, rate, start, part);
    }
    if (mix.empty()) return fail(recipePath + ": the recipe makes no sound");
    if (r.contains("echo")) {
        const json& e = r["echo"];
        size_t d = static_cast<size_t>(e.value("delay", 0.15) * rate);
        double fb = e.value("feedback", 0.3), wet = e.value("mix", 0.3);
        if (d > 0) {
            // Room for four repeats of the last sample; what would come later is cut off.
            size_t tail = static_cast<size_t>(d * 4);
            mix.resize(mix.size() + tail, 0.0);
            std::vector<double> line(mix.size(), 0.0);
            // The line feeds back into itself. With both settings at 0.3, a lone sample of 1
            // leaves 1, 0.3 and 0.09 in the line, one delay apart, and adds 0.3 and then 0.09 to
            // the mix. A zero delay is skipped above, as the line would have nothing earlier to
            // read.
            for (size_t i = 0; i < mix.size(); ++i) line[i] = mix[i] + (i >= d ? fb * line[i - d] : 0.0);
            for (size_t i = 0; i < mix.size(); ++i) mix[i] += wet * (i >= d ? line[i - d] : 0.0);
        }
    }
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return fail(recipePath + ": the recipe makes only silence");
    // Quiet mixes are raised and loud ones lowered, so layer gains matter only relative to each
    // other. The silence test above keeps this from dividing by zero.
    double norm = r.value("peak", 0.89) / peak;
    // Trim the silent tail the echo and releases leave.
    size_t end = mix.size();
    while (end > 1 && std::fabs(mix[end - 1] * norm) < 1.0 / 32768) --end;
    // The trimming stops at one sample, so pcm is never empty. The clamp below matters when the
    // recipe asks for a peak above 1, which would otherwise overflow a short.
    std::vector<short> pcm(end);
    for (size_t i = 0; i < end; ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(mix[i] * norm, -1.0, 1.0) * 32767));

    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 1;
    const std::string ext = extension(outPath);
    if (ext == ".mp3")
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    else
        info.format = (ext == ".caf" ? SF_FORMAT_CAF : SF_FORMAT_WAV) | SF_FORMAT_PCM_16;
    // Written beside the target and renamed only after closing, so an existing file stays in place
    // until then. The format comes from info, since this name no longer ends in the wanted
    // extension.
    std::string tmp = outPath + ".tmp";
    SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
    // There is no handle after a failed open, so the reason is asked for with a null one.
    if (!f) return fail("cannot write " + outPath + ": " + sf_strerror(nullptr));
    sf_write_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    // Closing completes the file and must come before the rename.
    sf_close(f);
    if (std::rename(tmp.c_str(), outPath.c_str()) != 0) return fail("cannot write " + outPath);
    return 0;
}
