#pragma once

#include "DebugPanel.h"

#include "look/ZoomHolder.h"

/** The "Edit Formants" window around a `DebugPanel`. Closing it only hides it; the editor owns it
    from its first use until the editor goes. */
class DebugPanelWindow : public juce::DocumentWindow
{
public:
    /** Builds the window, sized to its panel, off the desktop until `open` shows it. */
    DebugPanelWindow (Kivo_ChoirAudioProcessor&, juce::Slider& editorVowelSlider);

    void closeButtonPressed() override;

    /** What the editor's "Advanced" button does: creates the window on first use, installs
        `onVowelOrderChanged` and places it centred under the button, `gapBelowButton` pixels
        below it (screen coordinates); shows it again on later clicks where it was; either place
        moved wholly onto the display that holds the editor; brings it above the plug-in window;
        switches both options off. */
    static DebugPanelWindow& open (std::unique_ptr<DebugPanelWindow>& window,
                                   Kivo_ChoirAudioProcessor&, juce::Slider& editorVowelSlider,
                                   juce::Component& button,
                                   std::function<void()> onVowelOrderChanged,
                                   int zoomPercent = 100);

    /** The window's bounds, at its size, centred under the button. */
    juce::Rectangle<int> boundsBelow (const juce::Component& button) const;

    static constexpr int gapBelowButton = 40;

    /** Shows the panel at the editor's zoom, in percent. */
    void setZoom (int percent);

    DebugPanel panel;

private:
    zoomholder::Holder holder { panel };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugPanelWindow)
};
