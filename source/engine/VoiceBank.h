#pragma once

#include "BlockSettings.h"
#include "Voice.h"

#include <array>

class SoftClipper;

/** Renders the eight voices together, one voice per vector lane.

    At the start of a block it gathers the voices' state into lanes, runs every oversampled sample
    for all of them at once and writes the state back, so the Voice objects stay the one record
    of each voice between blocks. Every lane does exactly what Voice::render does, in the same
    order, so every voice's state and sample equal the scalar voice's; only the mix differs by
    rounding, as the lanes are summed pairwise. Lanes of idle voices are masked and do not
    advance. */
class VoiceBank
{
public:
    static constexpr int numLanes = 8;

    /** Which loop renders: the best this processor has, or one of them by name (tests). */
    enum class Path
    {
        automatic,
        fourLanes,        // every processor
        eightLanesAvx2,   // x86 with AVX2
        eightLanesAvx512, // x86 with AVX-512VL: the same lanes, more registers
    };

    /** What the lanes of a vector hold. Both give the same samples, bit for bit. */
    enum class Layout
    {
        automatic,          // by the number of voices sounding when the block starts
        voicesAcrossLanes,  // one voice per lane, all eight every sample
        samplesAcrossLanes, // consecutive samples of one voice, one sounding voice after another
    };

    /** Up to this many sounding voices render one by one: beyond it the voice lanes are
        cheaper. */
    static constexpr int maxVoicesOneByOne = 4;

    /** Renders numSamples oversampled samples into left and right (replacing their content) and
        soft-clips each sample. Returns the clip state after the last sample. A path this
        processor lacks falls back to four lanes. */
    static bool render (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                        const VoiceBlock& block, SoftClipper& clipper, float* left, float* right,
                        int numSamples, Path path = Path::automatic,
                        Layout layout = Layout::automatic) noexcept;

    /** True when this processor can run the path. */
    static bool supports (Path path) noexcept;

private:
    /** What stays fixed for the block, worked out once for every loop. */
    struct Constants
    {
        LFOEnvelope::Steps lfoEnvelope;
        Voice::OversampledRate oversampledRate;
        float target, oscLevel, airLevel;
        const float* table;
    };

    /** One voice per lane, all voices every sample (VoiceBankLanes.h). */
    template <int W>
    struct LaneLoop;
    /** Consecutive samples of one voice across the lanes, one sounding voice after another
        (VoiceBankSolos.h). */
    template <int W>
    struct SoloLoop;

    /** Picks the layout and runs its loop with vectors of W lanes. */
    template <int W>
    static bool renderWith (std::array<Voice, numLanes>&, const BlockSettings&, const VoiceBlock&,
                            SoftClipper&, float*, float*, int, Layout) noexcept;

    static bool renderFourLanes (std::array<Voice, numLanes>&, const BlockSettings&,
                                 const VoiceBlock&, SoftClipper&, float*, float*, int,
                                 Layout) noexcept;
    static bool renderEightLanes (std::array<Voice, numLanes>&, const BlockSettings&,
                                  const VoiceBlock&, SoftClipper&, float*, float*, int,
                                  Layout) noexcept;
    static bool renderEightLanesWide (std::array<Voice, numLanes>&, const BlockSettings&,
                                      const VoiceBlock&, SoftClipper&, float*, float*, int,
                                      Layout) noexcept;
};
