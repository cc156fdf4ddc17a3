#pragma once

#include "engine/ChoirEngine.h"
#include "engine/ChoirSettings.h"
#include "engine/FormantsTable.h"
#include "engine/ParameterSet.h"
#include "state/SoundState.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's audio processor: owns the host parameters, the plain settings, the controller
    values, the formant table and the preset name, and wires them into the engine (which renders)
    and the state document (which saves and restores them). */
class Kivo_ChoirAudioProcessor : public juce::AudioProcessor,
                                 public ChoirSettings,
                                 public ControllerValues,
                                 public EngineFlags
{
public:
    /** Creates the editor for a processor. The plug-in passes its real editor; headless users
        (tests, the command-line renderer) pass nothing and get no editor. */
    using EditorFactory = juce::AudioProcessorEditor* (*)(Kivo_ChoirAudioProcessor&);

    explicit Kivo_ChoirAudioProcessor (EditorFactory editorFactory = nullptr);
    ~Kivo_ChoirAudioProcessor() override;

    const juce::String getName() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return tailLengthSeconds; }

    bool hasEditor() const override { return makeEditor != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Message thread: asks the audio thread to release every voice at the start of its next
        block (and empty the held-note list). */
    void releaseAllVoices() noexcept { requestReleaseAll(); }

    /** Audio thread: true when every voice is idle or releasing. */
    bool areAllVoicesReleased() noexcept { return engine.areAllVoicesReleased(); }

    ChoirEngine& getEngine() noexcept { return engine; }

    /** Sets the pitch-bend range in semitones (0..12). */
    void setPbRange (int semitones) noexcept;

    /** The host parameter at a table index, as a ranged parameter. */
    juce::RangedAudioParameter& getParameterAt (params::Index index) const noexcept
    {
        return parameters.at (index);
    }

    /** The sound as the state document and the preset library work on it. */
    state::SoundState getSoundState() noexcept
    {
        return { parameters, *this, formants, *this, presetName, &sungWords };
    }

    /** Message thread: parses a line of words in a language (an index of words::languageCodes)
        and hands it to the renderer, which sings it from its first syllable. Returns what the
        parse found, with the stretches of the text that are not sung. */
    words::ParseResult setWordsText (const juce::String& text, int language)
    {
        return sungWords.setText (text, language);
    }
    /** The words' text and language. */
    state::SungWords& getSungWords() noexcept { return sungWords; }
    /** The words' switch, settings and the renderer's current syllable. */
    words::WordsInput& getWords() noexcept { return words; }

    static constexpr double tailLengthSeconds = 5.5;

    formantFilter formants;

    /** Name of the preset last loaded or saved (guarded: hosts may save state on a thread of
        their own). */
    juce::String getLastSavedPresetName() const { return presetName.get(); }
    void setLastSavedPresetName (const juce::String& name) { presetName.set (name); }

    /** The real (not normalised) value of a host parameter. */
    float getParameterValue (params::Index index) const noexcept
    {
        return parameters.value (index);
    }

    // Host parameters, owned by AudioProcessor's parameter list.
    juce::AudioParameterFloat* overallVol = nullptr;
    juce::AudioParameterFloat* vowelPos = nullptr;
    juce::AudioParameterFloat* lfoRate = nullptr;
    juce::AudioParameterFloat* lfoAmount = nullptr;
    juce::AudioParameterBool* lfoKbReset = nullptr;
    juce::AudioParameterFloat* formantStretch = nullptr;
    juce::AudioParameterFloat* glide = nullptr;
    juce::AudioParameterFloat* lowCut = nullptr;
    juce::AudioParameterFloat* highCut = nullptr;
    juce::AudioParameterFloat* detune = nullptr;
    juce::AudioParameterFloat* spread = nullptr;
    juce::AudioParameterFloat* attack = nullptr;
    juce::AudioParameterFloat* release = nullptr;
    juce::AudioParameterFloat* air = nullptr;
    juce::AudioParameterFloat* oscVol = nullptr;

private:
    void createParameters();

    EditorFactory makeEditor;
    state::PresetName presetName;
    params::ParameterSet parameters;
    words::WordsInput words;
    state::SungWords sungWords { words };
    bool wasPlaying = false;
    ChoirEngine engine { { this, this, this, &formants, &parameters, &words } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kivo_ChoirAudioProcessor)
};
