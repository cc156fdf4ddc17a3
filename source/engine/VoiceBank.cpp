#include "VoiceBank.h"

#include "CpuFeatures.h"
#include "VoiceBankLanes.h"
#include "VoiceBankSolos.h"

#include <algorithm>

// The run-time choice: which loop renders (by the number of voices sounding) and with which
// vector width (by what this processor has). The loops themselves are in VoiceBankLanes.h and
// VoiceBankSolos.h.

template <int W>
VOZOZ_ALWAYS_INLINE bool
VoiceBank::renderWith (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                       const VoiceBlock& block, SoftClipper& clipper, float* left, float* right,
                       int numSamples, Layout layout) noexcept
{
    const auto& voice0 = voices[0];
    const Constants constants {
        voice0.lfoEnvelope.steps(), voice0.oversampledRate, block.monoTarget,
        settings.oscLevel,          settings.airLevel,      LFO::sineTable.data(),
    };

    if (layout == Layout::automatic)
    {
        const auto count = std::count_if (voices.begin(), voices.end(),
                                          [] (const Voice& v) { return v.isActive(); });
        layout =
            count <= maxVoicesOneByOne ? Layout::samplesAcrossLanes : Layout::voicesAcrossLanes;
    }
    if (layout == Layout::samplesAcrossLanes)
        return SoloLoop<W>::render (voices, settings, block, constants, clipper, left, right,
                                    numSamples);
    return LaneLoop<W>::render (voices, settings, block, constants, clipper, left, right,
                                numSamples);
}

bool VoiceBank::renderFourLanes (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                                 const VoiceBlock& block, SoftClipper& clipper, float* left,
                                 float* right, int numSamples, Layout layout) noexcept
{
    return renderWith<4> (voices, settings, block, clipper, left, right, numSamples, layout);
}

#if VOZOZ_X86
// The same loops with all eight voices in one AVX2 register. The project is compiled without
// contracting a * b + c into fused multiply-adds, so every lane still rounds exactly as the
// scalar voice does.
VOZOZ_TARGET_AVX2 bool VoiceBank::renderEightLanes (std::array<Voice, numLanes>& voices,
                                                    const BlockSettings& settings,
                                                    const VoiceBlock& block, SoftClipper& clipper,
                                                    float* left, float* right, int numSamples,
                                                    Layout layout) noexcept
{
    return renderWith<8> (voices, settings, block, clipper, left, right, numSamples, layout);
}

// Again, for processors with AVX-512VL: still eight lanes of 256 bits, but its 32 vector
// registers hold the voice state that AVX2's 16 have to spill.
VOZOZ_TARGET_AVX512 bool
VoiceBank::renderEightLanesWide (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                                 const VoiceBlock& block, SoftClipper& clipper, float* left,
                                 float* right, int numSamples, Layout layout) noexcept
{
    return renderWith<8> (voices, settings, block, clipper, left, right, numSamples, layout);
}
#endif

bool VoiceBank::supports (Path path) noexcept
{
    switch (path)
    {
        case Path::eightLanesAvx2:
            return cpu::hasAvx2();
        case Path::eightLanesAvx512:
            return cpu::hasAvx512();
        case Path::automatic:
        case Path::fourLanes:
            break;
    }
    return true;
}

bool VoiceBank::render (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                        const VoiceBlock& block, SoftClipper& clipper, float* left, float* right,
                        int numSamples, Path path, Layout layout) noexcept
{
    if (path == Path::automatic)
        path = cpu::hasAvx512() ? Path::eightLanesAvx512
                                : (cpu::hasAvx2() ? Path::eightLanesAvx2 : Path::fourLanes);
#if VOZOZ_X86
    if (path == Path::eightLanesAvx512 && supports (path))
        return renderEightLanesWide (voices, settings, block, clipper, left, right, numSamples,
                                     layout);
    if (path == Path::eightLanesAvx2 && supports (path))
        return renderEightLanes (voices, settings, block, clipper, left, right, numSamples, layout);
#endif
    return renderFourLanes (voices, settings, block, clipper, left, right, numSamples, layout);
}
