#pragma once

#include "BlockSettings.h"
#include "CutFilter.h"
#include "FormantBank.h"
#include "HalfBandDecimator.h"
#include "LFO.h"
#include "LFOEnvelope.h"
#include "LinearSmoother.h"
#include "NoteHandler.h"
#include "ParameterSet.h"
#include "Singer.h"
#include "SoftClipper.h"
#include "Voice.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The block renderer: MIDI to the note handling, voices at eight times the host rate, soft clip,
    decimation, then modulation, cut filters and the formant bank at the host rate.
    Everything here runs on the audio thread; prepare() sizes every buffer. */
class ChoirEngine
{
public:
    static constexpr int numVoices = NoteHandler::numVoices;
    static constexpr int oversamplingFactor = Voice::oversamplingFactor;
    // A double: the float nearest 0.02 is a little less, which would cut every ramp a sample short.
    static constexpr double smoothingSeconds = 0.02;
    static constexpr float inputGain = 0.3f;
    static constexpr float bankGain = 4.0f;
    static constexpr float vowelAxisLength = params::vowelAxisLength;
    static constexpr float vowelLfoScale = 400.0f;
    /** +24 dBFS: no setting sends more than this to the host, and nothing that is not finite. */
    static constexpr float outputLimit = 16.0f;

    /** x within the output limit; NaN becomes silence. */
    static float limitOutput (float x) noexcept
    {
        if (x >= -outputLimit && x <= outputLimit)
            return x;
        return x > 0.0f ? outputLimit : (x < 0.0f ? -outputLimit : 0.0f);
    }

    /** What the engine reads and writes outside itself; the processor owns all of it. */
    struct Context
    {
        const ChoirSettings* settings = nullptr;
        ControllerValues* controllers = nullptr;
        EngineFlags* flags = nullptr;
        const formantFilter* formants = nullptr;
        const params::ParameterSet* parameters = nullptr;
        /** The sung words; without them the vowel always comes from the vowel axis. */
        words::WordsInput* words = nullptr;
    };

    explicit ChoirEngine (Context context);

    void prepare (double sampleRate, int maximumBlockSize);
    void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) noexcept;

    /** Makes the noise and pan positions repeatable (tests, offline renders). */
    void setRandomSeed (int seed) noexcept;

    /** Audio thread: sends every voice and the global LFO envelope into release. */
    void releaseAllVoices() noexcept { notes.releaseAllVoices(); }
    bool areAllVoicesReleased() noexcept { return notes.areAllVoicesReleased(); }

    const std::array<Voice, numVoices>& getVoices() const noexcept { return voices; }
    std::array<Voice, numVoices>& getVoices() noexcept { return voices; }
    const NoteHandler& getNoteHandler() const noexcept { return notes; }
    float getModLfoDepth() const noexcept { return modLfoDepth; }
    double getSampleRate() const noexcept { return sampleRate; }

private:
    enum SmootherIndex
    {
        highCutSmoother,
        lowCutSmoother,
        vowelSmoother,
        stretchSmoother,
        wheelVowelSmoother,
        aftertouchVowelSmoother,
        wheelLfoSmoother,
        aftertouchLfoSmoother,
        bendPitchSmoother,
        bendFormantSmoother,
        numSmoothers
    };

    float parameter (params::Index index) const noexcept;
    void loadBlockSettings() noexcept;
    void takeRequests() noexcept;
    bool anyVoiceActive() const noexcept;
    void renderChunk (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept;
    void renderVoices (int numSamples) noexcept;
    /** Controller values, read once per block. */
    struct Controllers
    {
        float modWheel, aftertouch, bend;
    };

    /** The processor-wide LFO at one host sample. */
    struct GlobalLfo
    {
        float envelope = 1.0f, value = 0.0f;
        float depth = 0.0f; // lfoDepth + modLfoDepth in float, for the vowel route
    };

    /** What the modulation step hands the filtering step for one host sample. */
    struct Modulation
    {
        float lowCutoff = 0.0f;
        float highCutoff = 0.0f;
        int vowelIndex = 0;
        float formantMultiplier = 1.0f;
        /** The vowel routes' (LFO, wheel, aftertouch) share of vowelIndex. */
        int vowelRoutes = 0;
    };

    /** The host-rate chain: for every sample, modulate() then filter(). */
    void processHostRate (int numSamples) noexcept;
    /** Advances the smoothers and the processor-wide LFO by one sample. */
    Modulation modulate (const Controllers& controllers) noexcept;
    /** Vowel position with the wheel and aftertouch offsets; updates the headroom. */
    float nextVowelPosition (const Controllers& controllers) noexcept;
    /** Formant stretch x bend x LFO. */
    float nextFormantMultiplier (float bend, const GlobalLfo& lfo) noexcept;
    /** True when every sample of the block would get the modulation of the first: no LFO
        route to the vowel or the formants, every smoother resting. */
    bool modulationHolds (const Controllers& controllers) const noexcept;
    /** Low cut, formant bank and high cut on one stereo sample. */
    void filter (float& left, float& right, const Modulation& modulation) noexcept;
    void setCutoffs (const Modulation& modulation) noexcept;
    /** Hands the formant bank the vowel of this sample: the sung one while singing. */
    void setVowel (const Modulation& modulation) noexcept;
    /** filter() with the cutoffs and the vowel it last set. */
    void filterHeld (float& left, float& right) noexcept;
    LinearSmoother& smoother (SmootherIndex index) noexcept
    {
        return smoothers[static_cast<size_t> (index)];
    }

    Context ctx;

    BlockSettings settings;
    VoiceBlock voiceBlock;
    NoiseGenerator random;
    std::uint32_t voiceStarts = 0; // the voices' start order stamps
    std::array<Voice, numVoices> voices;
    LFO globalLfo;
    LFOEnvelope globalEnvelope;
    NoteHandler notes;

    std::array<LinearSmoother, numSmoothers> smoothers;
    // [channel][stage]
    std::array<std::array<CutFilter, 2>, 2> lowCutStages;
    std::array<std::array<CutFilter, 2>, 2> highCutStages;
    FormantBank bank;
    SoftClipper clipper;
    // Down from 8x to 1x: the up-sampled signal is never used, so only the decimating halves
    // of the three equiripple stages run.
    EightTimesDecimator decimator;
    juce::AudioBuffer<float> oversampled;
    juce::AudioBuffer<float> stereo;

    double sampleRate = 44100.0;
    float sampleRateFloat = 44100.0f;
    int maxBlockSize = 0;
    float headroom = 0.0f;
    float lfoDepth = 0.0f;
    float modLfoDepth = 0.0f;
    float pitchBend = 0.0f;
    int vowelIndex = 0;
    float sliderVowel = 0.0f;

    // The sung words: the syllable of each note-on, and the vowel the bank sings while on.
    words::Singer singer;
    std::int64_t samplePosition = 0; // samples rendered since the start

    // Parameter values read once per block.
    float overallGain = 0.75f;
    float vowelTarget = 400.0f;
    float stretchTarget = 1.0f;
    float lowCutTarget = 20.0f;
    float highCutTarget = 20000.0f;
    float lfoAmount = 0.0f;
    float glideMs = 0.0f;
    float lfoRateHz = 5.0f;
};
