#include "InitialState.h"

#include "StateDocument.h"
#include "engine/Kivo_ChoirAudioProcessor.h"

#include <BinaryData.h>

namespace state
{
namespace
{
using Index = vozoz::params::Index;

// The LFO amount knob's zero as the factory preset was first saved: the float that
// -100 + 0.1 x 1000 leaves when the multiply and the add are fused. Kept so the factory
// document stays byte for byte what it has always been; it sounds exactly like 0.
constexpr float factoryLfoAmount = 25.0f / 16777216.0f;

void setPlain (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace

void setToInitialSound (Kivo_ChoirAudioProcessor& p)
{
    const std::pair<Index, float> parameters[] = {
        { Index::attack, 200.0f },  { Index::release, 1500.0f },  { Index::oscVol, 1000.0f },
        { Index::lowCut, 20.0f },   { Index::highCut, 20000.0f }, { Index::overallVol, 950.0f },
        { Index::air, 0.0f },       { Index::vowelPos, 400.0f },  { Index::formantStretch, 1.0f },
        { Index::lfoAmount, 0.0f }, { Index::lfoRate, 5.0f },     { Index::detune, 1.0f },
        { Index::spread, 0.0f },    { Index::glide, 0.0f },       { Index::lfoKbReset, 0.0f },
    };
    for (const auto& [index, value] : parameters)
        setPlain (p.getParameterAt (index), value);

    p.tune = 0.0f;
    p.unisonVoicesNum = ChoirSettings::polyMode;
    p.isGlideLegato = false;
    p.velocitySensitivityAmount = 0.75f;
    p.mwVowelAmt = 0.0f;
    p.mwLfoAmt = 0.0f;
    p.atVowelAmt = 0.0f;
    p.atLfoAmt = 0.0f;
    p.pbRange = 0;
    p.pbFormantRange = 12;
    p.setLastSavedPresetName (initialPresetName);
    p.modSourceSelection = 1;
    p.MwDestSelection = 1;
    p.AtDestSelection = 1;
    p.velDestSelection = 1;
    p.PbDestSelection = 2;
    p.lfoPhase = 0.0f;
    p.lfoEnvDelayTimeMs = 400.0f;
    p.lfoEnvAttackTimeMs = 200.0f;
    p.lfoEnvReleaseTimeMs = 1000.0f;
    p.isLfoEnv = false;
    p.isLfoPitch = true;
    p.isLfoVowel = false;
    p.isLfoFormant = false;
    p.formantAmountMultiplier = 2;
    p.vowelAmountMultuplier = 2;
    p.voiceType = 1;
    for (size_t point = 0; point < p.vowelOrder.size(); ++point)
        p.vowelOrder[point] = static_cast<int> (point);

    formantFilter::FlatValues factory;
    formantFilter {}.getAllFormantParams (factory);
    p.formants.setAllFormantParams (factory);
}

juce::MemoryBlock makeInitialDocument()
{
    Kivo_ChoirAudioProcessor processor;
    setToInitialSound (processor);

    auto tree = createTree (processor);
    tree.setProperty ("lfoAmountKnob", static_cast<double> (factoryLfoAmount), nullptr);

    juce::MemoryBlock document;
    if (const auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, document);
    return document;
}

const void* getEmbeddedInitialDocument (int& sizeInBytes)
{
    sizeInBytes = BinaryData::default_state_binSize;
    return BinaryData::default_state_bin;
}
} // namespace state
