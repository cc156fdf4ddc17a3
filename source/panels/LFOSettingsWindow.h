#pragma once

#include "LFOSettings.h"

/** The "LFO Settings" window around an `LFOSettings` panel. Closing it only hides it; the editor
    owns it from its first use until the editor goes. */
class LFOSettingsWindow : public juce::DocumentWindow
{
public:
    /** Builds the window, sized to its panel, and shows it. */
    explicit LFOSettingsWindow (Kivo_ChoirAudioProcessor&);

    void closeButtonPressed() override;

    /** What the editor's LFO settings button does: creates the window on first use and places it
        with its top-left corner at the button's left edge, `gapBelowButton` pixels below the
        button (screen coordinates); shows it again on later clicks where it was; brings it
        above the plug-in window. */
    static LFOSettingsWindow& open (std::unique_ptr<LFOSettingsWindow>& window,
                                    Kivo_ChoirAudioProcessor&, juce::Component& button);

    /** Moves the window, keeping its size, to its place below the button. */
    void placeBelow (const juce::Component& button);

    static constexpr int gapBelowButton = 4;

    LFOSettings settings;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOSettingsWindow)
};
