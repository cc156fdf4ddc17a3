#pragma once

#include "processor/Kivo_ChoirAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's main window: a fixed 770 x 360 pixels. */
class Kivo_ChoirAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int editorWidth = 770;
    static constexpr int editorHeight = 360;

    explicit Kivo_ChoirAudioProcessorEditor (Kivo_ChoirAudioProcessor&);
    ~Kivo_ChoirAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

    /** Editor factory handed to the processor by the plug-in entry point. */
    static juce::AudioProcessorEditor* create (Kivo_ChoirAudioProcessor& processor);

private:
    Kivo_ChoirAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kivo_ChoirAudioProcessorEditor)
};
