/*
 * Implements the choir plug-in's processor. The constructor builds the host parameters from the
 * params spec table and caches typed pointers to the named ones. processBlock watches the host
 * transport to restart the sung words, then hands audio and MIDI to the engine. Saving and loading
 * pass the whole SoundState (parameters, settings, formants, controller values, preset name and
 * words) to the state document. An editor exists only when a factory was given at construction.
 */
#include "Kivo_ChoirAudioProcessor.h"

#include "state/StateDocument.h"

namespace
{
constexpr const char* productName = "Vozoz";
} // namespace

Kivo_ChoirAudioProcessor::Kivo_ChoirAudioProcessor (EditorFactory editorFactory)
    : AudioProcessor (
          BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , makeEditor (editorFactory)
{
    createParameters();
}

Kivo_ChoirAudioProcessor::~Kivo_ChoirAudioProcessor() = default;

void Kivo_ChoirAudioProcessor::createParameters()
{
    using namespace params;

    // Each spec becomes one host parameter, and the pointer is also kept at the spec's own
    // position in parameters.items. That way lookups by params::Index reach the same object that
    // was added to the processor.
    for (size_t i = 0; i < specs.size(); ++i)
    {
        const auto& spec = specs[i];
        const juce::ParameterID id { spec.id, versionHint };
        juce::RangedAudioParameter* parameter = nullptr;

        // A bool parameter defaults to on when the spec's default is 0.5 or more. A float
        // parameter takes the spec's start, end, step and skew as its range.
        if (spec.isBool)
            parameter = new juce::AudioParameterBool (id, spec.name, spec.defaultValue >= 0.5);
        else
            parameter = new juce::AudioParameterFloat (
                id, spec.name,
                juce::NormalisableRange<float> (static_cast<float> (spec.start),
                                                static_cast<float> (spec.end),
                                                static_cast<float> (spec.interval), spec.skew),
                static_cast<float> (spec.defaultValue));

        // addParameter gives the processor ownership of the parameter. The pointer stored on the
        // next line refers to that same object and does not own it.
        addParameter (parameter);
        parameters.items[i] = parameter;
    }

    // The cast is unchecked, so each index read below must name a float spec in the table;
    // lfoKbReset, cast separately, must name a bool one.
    const auto floatAt = [this] (Index index)
    { return static_cast<juce::AudioParameterFloat*> (&parameters.at (index)); };

    overallVol = floatAt (Index::overallVol);
    vowelPos = floatAt (Index::vowelPos);
    lfoRate = floatAt (Index::lfoRate);
    lfoAmount = floatAt (Index::lfoAmount);
    lfoKbReset = static_cast<juce::AudioParameterBool*> (&parameters.at (Index::lfoKbReset));
    formantStretch = floatAt (Index::formantStretch);
    glide = floatAt (Index::glide);
    lowCut = floatAt (Index::lowCut);
    highCut = floatAt (Index::highCut);
    detune = floatAt (Index::detune);
    spread = floatAt (Index::spread);
    attack = floatAt (Index::attack);
    release = floatAt (Index::release);
    air = floatAt (Index::air);
    oscVol = floatAt (Index::oscVol);
}

const juce::String Kivo_ChoirAudioProcessor::getName() const
{
    return productName;
}

juce::AudioProcessorEditor* Kivo_ChoirAudioProcessor::createEditor()
{
    // A processor built with no factory, such as a headless one, returns nullptr here, matching
    // hasEditor returning false.
    return makeEditor != nullptr ? makeEditor (*this) : nullptr;
}

bool Kivo_ChoirAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();
    // Only a mono or a stereo main output is accepted; every other layout is refused.
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void Kivo_ChoirAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    engine.prepare (sampleRate, maximumBlockSize);
}

void Kivo_ChoirAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer,
                                             juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    // The host's transport starting to play sends the sung line back to its first syllable.
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
        {
            const bool playing = position->getIsPlaying();
            if (playing && ! wasPlaying)
                words.restartRequested.store (true, std::memory_order_release);
            wasPlaying = playing;
        }
    engine.process (buffer, midi);
}

void Kivo_ChoirAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    state::save (getSoundState(), destData);
}

void Kivo_ChoirAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    state::load (getSoundState(), data, sizeInBytes);
}

void Kivo_ChoirAudioProcessor::setPbRange (int semitones) noexcept
{
    const auto& row = settings::rows::pbRange;
    // The value is clamped to the pbRange settings row, so a request above the row's maximum
    // stores that maximum, and one below its minimum stores the minimum.
    pbRange.store (juce::jlimit (row.minimum, row.maximum, semitones));
}
