#pragma once

#include <array>
#include <atomic>

/** The plain (non-automatable) sound settings, saved under their member names.

    The editor, the LFO window, the formant table editor and the state restore write them on the
    message thread; the renderer reads each with one load per use. Every member is a lock-free
    atomic so that neither side ever sees a torn value. */
struct ChoirSettings
{
    static constexpr int polyMode = 9;
    static constexpr int monoMode = 1;
    static constexpr int numVowelPoints = 5;

    std::atomic<float> tune { 0.0f };              // semitones, -1..1
    std::atomic<int> unisonVoicesNum { polyMode }; // 1 mono, 2..8 unison, 9 poly
    std::atomic<bool> isGlideLegato { false };
    std::atomic<float> velocitySensitivityAmount { 0.0f };
    std::atomic<float> mwVowelAmt { 0.0f };
    std::atomic<float> mwLfoAmt { 0.0f };
    std::atomic<float> atVowelAmt { 0.0f };
    std::atomic<float> atLfoAmt { 0.0f };
    std::atomic<int> pbRange { 2 };            // semitones, 0..12
    std::atomic<int> pbFormantRange { 0 };     // semitones, even, 0..24
    std::atomic<int> modSourceSelection { 1 }; // user-interface state only
    std::atomic<int> MwDestSelection { 1 };
    std::atomic<int> AtDestSelection { 1 };
    std::atomic<int> velDestSelection { 1 };
    std::atomic<int> PbDestSelection { 1 };
    std::atomic<float> lfoPhase { 0.0f }; // sine-table positions, 0..2048
    std::atomic<float> lfoEnvDelayTimeMs { 400.0f };
    std::atomic<float> lfoEnvAttackTimeMs { 200.0f };
    std::atomic<float> lfoEnvReleaseTimeMs { 1000.0f };
    std::atomic<bool> isLfoEnv { false };
    std::atomic<bool> isLfoPitch { true };
    std::atomic<bool> isLfoVowel { false };
    std::atomic<bool> isLfoFormant { false };
    std::atomic<int> vowelAmountMultuplier { 2 };   // 1..4
    std::atomic<int> formantAmountMultiplier { 2 }; // 1..4
    std::atomic<int> voiceType { 1 };               // 0..4
    std::array<std::atomic<int>, numVowelPoints> vowelOrder {
        { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } }
    };

    static_assert (std::atomic<float>::is_always_lock_free &&
                       std::atomic<int>::is_always_lock_free &&
                       std::atomic<bool>::is_always_lock_free,
                   "settings must be lock-free for the audio thread");
};

/** Controller values from MIDI. Only the audio thread writes them; the editor may read them. */
struct ControllerValues
{
    std::atomic<float> modWheelValue { 0.0f };   // controller 1 / 127
    std::atomic<float> aftertouchValue { 0.0f }; // channel pressure / 127
    std::atomic<float> pitchBendValue { 0.0f };  // (14-bit value - 8192) / 8192
};

/** Flags and block mirrors that the renderer owns and other threads may read or raise. */
struct EngineFlags
{
    /** Any thread: asks the renderer to release every voice (and empty the held-note list) at
        the start of its next block. */
    void requestReleaseAll() noexcept { releaseAllRequested.store (true); }
    bool takeReleaseAllRequest() noexcept { return releaseAllRequested.exchange (false); }

    /** Any thread: asks the renderer to end the ramps of the smoothed controls at the start of
        its next block, as a save does. */
    void requestSmootherSnap() noexcept { smootherSnapRequested.store (true); }
    bool takeSmootherSnapRequest() noexcept { return smootherSnapRequested.exchange (false); }

    std::atomic<int> isMonoMode { 0 };
    std::atomic<bool> releaseAllPending { false }; // carried out at the next note-on
    std::atomic<bool> releaseAllRequested { false };
    std::atomic<bool> smootherSnapRequested { false };
    std::atomic<bool> lfoEnvRestartPending { false };
    std::atomic<bool> isClipping { false };
    std::atomic<bool> isStateRestored { false };

    // Parameter values mirrored at the start of each block for the voices.
    std::atomic<float> attackMs { 200.0f };
    std::atomic<float> releaseMs { 1500.0f };
    std::atomic<float> oscLevel { 1.0f };
    std::atomic<float> airLevel { 0.0f };
    std::atomic<float> detuneDepth { 0.01f };
    std::atomic<float> spreadDepth { 0.0f };
    std::atomic<bool> lfoKeyReset { false };

    std::atomic<int> panSide { 1 };
    std::atomic<int> vowelIndex { 0 };
};
