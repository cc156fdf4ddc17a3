#pragma once

#include "EditorSection.h"
#include "ParameterSliderLink.h"

#include "look/ResettableSlider.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

/** The voice mode box and the glide knob, which acts only in the mono and unison modes. */
class GlideSection : public EditorSection
{
public:
    explicit GlideSection (Kivo_ChoirAudioProcessor&);

    void refreshFromProcessor() override;
    void takeDefaultsFromProcessor() override;
    void resized() override;

    bool isMonoSelected() const noexcept { return monoSelected; }

    GlideSlider glideSlider;
    juce::Label glideLabel;
    juce::ComboBox voiceModeBox;

private:
    void voiceModeChanged();
    void showMonoSelected (bool isMono);

    Kivo_ChoirAudioProcessor& processor;
    ParameterSliderLink glideLink;
    bool monoSelected = false;
};
