#include "InitialState.h"

#include "StateDocument.h"

namespace state
{
namespace
{
using Index = vozoz::params::Index;

// The factory preset's LFO amount: the knob's zero stored as the float that -100 + 0.1 x 1000
// gives when the multiply and the add are fused (about 1.49e-6). The document carries this
// value; it sounds exactly like 0.
constexpr float factoryLfoAmount = 25.0f / 16777216.0f;
} // namespace

void setToInitialSound (const SoundState& sound)
{
    const std::pair<Index, float> parameters[] = {
        { Index::attack, 200.0f },  { Index::release, 1500.0f },  { Index::oscVol, 1000.0f },
        { Index::lowCut, 20.0f },   { Index::highCut, 20000.0f }, { Index::overallVol, 950.0f },
        { Index::air, 0.0f },       { Index::vowelPos, 400.0f },  { Index::formantStretch, 1.0f },
        { Index::lfoAmount, 0.0f }, { Index::lfoRate, 5.0f },     { Index::detune, 1.0f },
        { Index::spread, 0.0f },    { Index::glide, 0.0f },       { Index::lfoKbReset, 0.0f },
    };
    for (const auto& [index, value] : parameters)
        sound.parameters.setValueNotifyingHost (index, value);

    auto& settings = sound.settings;
    settings.tune = 0.0f;
    settings.unisonVoicesNum = ChoirSettings::polyMode;
    settings.isGlideLegato = false;
    settings.velocitySensitivityAmount = 0.75f;
    settings.mwVowelAmt = 0.0f;
    settings.mwLfoAmt = 0.0f;
    settings.atVowelAmt = 0.0f;
    settings.atLfoAmt = 0.0f;
    settings.pbRange = 0;
    settings.pbFormantRange = 12;
    sound.presetName.set (initialPresetName);
    settings.modSourceSelection = 1;
    settings.MwDestSelection = 1;
    settings.AtDestSelection = 1;
    settings.velDestSelection = 1;
    settings.PbDestSelection = 2;
    settings.lfoPhase = 0.0f;
    settings.lfoEnvDelayTimeMs = 400.0f;
    settings.lfoEnvAttackTimeMs = 200.0f;
    settings.lfoEnvReleaseTimeMs = 1000.0f;
    settings.isLfoEnv = false;
    settings.isLfoPitch = true;
    settings.isLfoVowel = false;
    settings.isLfoFormant = false;
    settings.formantAmountMultiplier = 2;
    settings.vowelAmountMultuplier = 2;
    settings.voiceType = 1;
    for (size_t point = 0; point < settings.vowelOrder.size(); ++point)
        settings.vowelOrder[point] = static_cast<int> (point);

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
