#pragma once

#include "EditorSection.h"
#include "ParameterSliderLink.h"

#include "look/ResettableSlider.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

/** The right fold-out panel: the unison voices' detune and stereo spread. */
class DetunePanel : public EditorSection
{
public:
    explicit DetunePanel (Kivo_ChoirAudioProcessor&);

    void refreshFromProcessor() override;
    void takeDefaultsFromProcessor() override;
    void resized() override;

    /** Shows or hides the panel's controls. */
    void setOpen (bool shouldBeOpen);
    bool isOpen() const noexcept { return open; }

    ResettableSlider detuneSlider;
    juce::Label detuneLabel;
    ResettableSlider spreadSlider;
    juce::Label spreadLabel;

private:
    ParameterSliderLink detuneLink, spreadLink;
    bool open = false;
};
