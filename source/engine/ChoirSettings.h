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
    static constexpr int polyMode = vozoz::settings::polyMode;
    static constexpr int monoMode = vozoz::settings::monoMode;
    static constexpr int numVowelPoints = vozoz::settings::numVowelPoints;

#define VOZOZ_SETTING_MEMBER(kind, member, ...)                                                    \
    std::atomic<vozoz::settings::ValueType<vozoz::settings::Kind::kind>> member {                  \
        vozoz::settings::rows::member.defaultValue                                                 \
    };
    VOZOZ_PLAIN_SETTINGS (VOZOZ_SETTING_MEMBER)
#undef VOZOZ_SETTING_MEMBER

    std::array<std::atomic<int>, numVowelPoints> vowelOrder {
        { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } }
    };

    /** Sets every setting to its default, one atomic store each. */
    void resetToDefaults() noexcept
    {
        vozoz::settings::forEach (*this, [] (const auto& row, auto& member)
                                  { member.store (row.defaultValue); });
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
    Float attackMs { vozoz::params::defaultOf (vozoz::params::attack) };
    Float releaseMs { vozoz::params::defaultOf (vozoz::params::release) };
    Float oscLevel { vozoz::params::defaultOf (vozoz::params::oscVol) / vozoz::params::perMille };
    Float airLevel { vozoz::params::defaultOf (vozoz::params::air) / vozoz::params::perMille };
    Float detuneDepth { vozoz::params::defaultOf (vozoz::params::detune) / vozoz::params::percent };
    Float spreadDepth { vozoz::params::defaultOf (vozoz::params::spread) / vozoz::params::percent };
    Bool lfoKeyReset { vozoz::params::defaultOf (vozoz::params::lfoKbReset) >= 0.5f };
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
