#pragma once

#include "LfoLookAndFeel.h"
#include "look/BackgroundImage.h"
#include "look/ComboBoxLookAndFeels.h"
#include "look/Resources.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The LFO options that do not fit on the main editor: key-reset phase, the LFO envelope, the
    destinations and the vowel and formant depth multipliers. Every control writes straight into
    the processor (one atomic store each, or the host parameter); `refreshFromProcessor` reads
    it back. */
class LFOSettings : public juce::Component
{
public:
    static constexpr int panelWidth = 325;
    static constexpr int panelHeight = 214;

    explicit LFOSettings (Kivo_ChoirAudioProcessor&);
    ~LFOSettings() override;

    /** Shows the processor's values in every control, without change notifications. */
    void refreshFromProcessor();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Degrees (0..359) to processor phase units (2048 to a cycle), and back. */
    static float degreesToPhase (double degrees);
    static float phaseToDegrees (float phase);

    /** The sine hint over the phase slider's track for slider bounds and the LFO amount; empty
        when the slider is too narrow for it. */
    static juce::Path makeSineHint (juce::Rectangle<int> sliderBounds, float lfoAmount);

    /** Width of the envelope row's first column: the "Envelope" text in a font of height 15. */
    int envelopeTextWidth() const;

private:
    void setUpEnvelopeSlider (juce::Slider&, juce::Label&, const juce::String& caption,
                              double maximum, double initialValue);
    void setUpAmountBox (juce::ComboBox&, const juce::ToggleButton& destination,
                         std::atomic<int>& multiplier, const settings::Row<int>& row);

    Kivo_ChoirAudioProcessor& processor;

    NoArrowComboBoxLookAndFeel comboLookAndFeel;
    std::unique_ptr<LfoLookAndFeel> panelLookAndFeel;
    BackgroundImage background { resources::lfoSettingsBackground };

public:
    // The controls, public so that the editor and the tests can reach them by name.
    juce::ToggleButton kbResetButton { "KB Reset" };
    juce::Slider phaseSlider;
    juce::Label phaseLabel { {}, "Phase:" };
    juce::ToggleButton envelopeButton { "Envelope" };
    juce::Slider delaySlider;
    juce::Label delayLabel;
    juce::Slider attackSlider;
    juce::Label attackLabel;
    juce::Slider releaseSlider;
    juce::Label releaseLabel;
    juce::ComboBox vowelAmountBox;
    juce::ComboBox formantAmountBox;
    juce::ToggleButton pitchButton { "Pitch" };
    juce::ToggleButton vowelButton { "Vowel" };
    juce::ToggleButton formantButton { "Formant" };
    juce::Label destinationLabel { {}, "Destination:" };

private:
    bool phaseEnabled = false;
    bool envelopeEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOSettings)
};
