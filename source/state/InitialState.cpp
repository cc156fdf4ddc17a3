#include "InitialState.h"

#include "StateDocument.h"

namespace state
{
namespace
{
using Index = params::Index;

// The factory preset's LFO amount: the knob's zero stored as the float that -100 + 0.1 x 1000
// gives when the multiply and the add are fused (about 1.49e-6). The document carries this
// value; it sounds exactly like 0.
constexpr float factoryLfoAmount = 25.0f / 16777216.0f;

constexpr float factoryOverallVol = 950.0f;
constexpr float factoryVelocitySensitivity = 0.75f;
constexpr int factoryFormantBendRange = 12;
/** The pitch-bend destination the editor shows: 2, "Formant". */
constexpr int bendToFormant = 2;
} // namespace

void setToInitialSound (const SoundState& sound)
{
    // The factory preset is the default sound, louder, with velocity sensitivity, and the pitch
    // bend moving the formants instead of the pitch.
    for (int i = 0; i < Index::count; ++i)
    {
        const auto index = static_cast<Index> (i);
        sound.parameters.setValueNotifyingHost (
            index, index == Index::overallVol ? factoryOverallVol : params::defaultOf (index));
    }

    auto& settings = sound.settings;
    settings.resetToDefaults();
    settings.velocitySensitivityAmount = factoryVelocitySensitivity;
    settings.pbRange = 0;
    settings.pbFormantRange = factoryFormantBendRange;
    settings.PbDestSelection = bendToFormant;
    sound.presetName.set (initialPresetName);

    formantFilter::FlatValues factory;
    formantFilter {}.getAllFormantParams (factory);
    sound.formants.setAllFormantParams (factory);
}

juce::MemoryBlock makeInitialDocument (const SoundState& scratch)
{
    setToInitialSound (scratch);

    auto tree = createTree (scratch);
    tree.setProperty ("lfoAmountKnob", static_cast<double> (factoryLfoAmount), nullptr);

    juce::MemoryBlock document;
    if (const auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, document);
    return document;
}
} // namespace state
