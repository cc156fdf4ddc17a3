#pragma once

#include "ChoirEngine.h"
#include "ChoirSettings.h"
#include "FormantsTable.h"
#include "Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's audio processor: owns the host parameters, the plain settings, the controller
    values, the formant table and the engine. */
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
    void releaseAllVoices() noexcept { releaseAllRequested.store (true); }

    /** Audio thread: takes a pending release-all request. */
    bool takeReleaseAllRequest() noexcept { return releaseAllRequested.exchange (false); }

    /** Audio thread: true when every voice is idle or releasing. */
    bool areAllVoicesReleased() noexcept { return engine.areAllVoicesReleased(); }

    ChoirEngine& getEngine() noexcept { return engine; }

    /** Sets the pitch-bend range in semitones (0..12). */
    void setPbRange (int semitones) noexcept;

    /** The host parameter at a table index, as a ranged parameter. */
    juce::RangedAudioParameter& getParameterAt (vozoz::params::Index index) const noexcept
    {
        return *parameters[static_cast<size_t> (index)];
    }

    static constexpr double tailLengthSeconds = 5.5;

    formantFilter formants;

    /** Name of the preset last loaded or saved. Hosts may save and restore state on a thread of
        their own while the editor changes the name, so it is guarded (never by the audio thread,
        which does not touch it). */
    juce::String getLastSavedPresetName() const;
    void setLastSavedPresetName (const juce::String& name);

    /** The real (not normalised) value of a host parameter. */
    float getParameterValue (vozoz::params::Index index) const noexcept;

    /** Any thread: asks the audio thread to end the ramps of the smoothed controls at its next
        block, as a save does. */
    void requestSmootherSnap() noexcept { smootherSnapRequested.store (true); }
    bool takeSmootherSnapRequest() noexcept { return smootherSnapRequested.exchange (false); }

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
    std::atomic<bool> releaseAllRequested { false };
    std::atomic<bool> smootherSnapRequested { false };
    juce::String lastSavedPresetName;
    juce::CriticalSection presetNameLock;
    ChoirEngine engine { *this };
    std::array<juce::RangedAudioParameter*, vozoz::params::count> parameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kivo_ChoirAudioProcessor)
};
