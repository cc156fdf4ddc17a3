#pragma once

#include "DebugPanel.h"

/** The "Edit Formants" window around a `DebugPanel`. Closing it only hides it; the editor owns it
    from its first use until the editor goes. */
class DebugPanelWindow : public juce::DocumentWindow
{
public:
    /** Builds the window, sized to its panel, centred on the screen, and shows it. */
    DebugPanelWindow (Kivo_ChoirAudioProcessor&, juce::Slider& editorVowelSlider);

    void closeButtonPressed() override;

    /** What the editor's "Advanced" button does: creates the window on first use, installs
        `onVowelOrderChanged` and places it centred under the button, `gapBelowButton` pixels
        below it (screen coordinates); shows it again on later clicks where it was; brings it
        above the plug-in window; switches both options off. */
    static DebugPanelWindow& open (std::unique_ptr<DebugPanelWindow>& window,
                                   Kivo_ChoirAudioProcessor&, juce::Slider& editorVowelSlider,
                                   juce::Component& button,
                                   std::function<void()> onVowelOrderChanged);

    /** Moves the window, keeping its size, so that it is centred under the button. */
    void placeBelow (const juce::Component& button);

    static constexpr int gapBelowButton = 40;

    DebugPanel panel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugPanelWindow)
};
