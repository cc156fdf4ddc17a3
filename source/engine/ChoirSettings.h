#pragma once

#include "Parameters.h"
#include "PlainSettings.h"

#include <array>
#include <atomic>

/** The plain (non-automatable) sound settings, one member per row of the settings table, saved
    under their member names.

    The editor, the LFO window, the formant table editor and the state restore write them on the
    message thread; the renderer reads each with one load per use. Every member is a lock-free
    atomic so that neither side ever sees a torn value. */
struct ChoirSettings
{
    static constexpr int polyMode = settings::polyMode;
    static constexpr int monoMode = settings::monoMode;
    static constexpr int numVowelPoints = settings::numVowelPoints;

#define VOZOZ_SETTING_MEMBER(kind, member, ...)                                                    \
    std::atomic<settings::ValueType<settings::Kind::kind>> member {                                \
        settings::rows::member.defaultValue                                                        \
    };
    VOZOZ_PLAIN_SETTINGS (VOZOZ_SETTING_MEMBER)
#undef VOZOZ_SETTING_MEMBER

    std::array<std::atomic<int>, numVowelPoints> vowelOrder {
        { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } }
    };

    /** Sets every setting to its default, one atomic store each. */
    void resetToDefaults() noexcept
    {
        settings::forEach (*this,
                           [] (const auto& row, auto& member) { member.store (row.defaultValue); });
        for (size_t point = 0; point < vowelOrder.size(); ++point)
            vowelOrder[point].store (static_cast<int> (point));
    }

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

/** The parameter values the voices read, in their units (milliseconds, fractions of full
    level or depth); until the renderer sets them, those of the parameters' defaults. */
template <typename Float, typename Bool>
struct VoiceParameterValues
{
    Float attackMs { params::defaultOf (params::attack) };
    Float releaseMs { params::defaultOf (params::release) };
    Float oscLevel { params::defaultOf (params::oscVol) / params::perMille };
    Float airLevel { params::defaultOf (params::air) / params::perMille };
    Float detuneDepth { params::defaultOf (params::detune) / params::percent };
    Float spreadDepth { params::defaultOf (params::spread) / params::percent };
    Bool lfoKeyReset { params::defaultOf (params::lfoKbReset) >= 0.5f };
};

/** Flags and block mirrors that the renderer owns and other threads may read or raise. The
    voices' parameter values are mirrored at the start of each block. */
struct EngineFlags : VoiceParameterValues<std::atomic<float>, std::atomic<bool>>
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

    std::atomic<int> panSide { 1 };
    std::atomic<int> vowelIndex { 0 };
};
