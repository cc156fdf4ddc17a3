#pragma once

#include "WordsPanel.h"

#include "look/ZoomHolder.h"

/** The "Words" window around a `WordsPanel`. Closing it only hides it; the editor owns it from
    its first use until the editor goes. */
class WordsWindow : public juce::DocumentWindow
{
public:
    /** Builds the window, sized to its panel, off the desktop until `open` shows it. */
    explicit WordsWindow (Kivo_ChoirAudioProcessor&);

    void closeButtonPressed() override;

    /** What the editor's words button does: creates the window on first use and places it with
        its top-left corner at the button's left edge, `gapBelowButton` pixels below the button;
        shows it again where it was on later clicks; either place moved wholly onto the display
        that holds the editor; brings it above the plug-in window. */
    static WordsWindow& open (std::unique_ptr<WordsWindow>& window, Kivo_ChoirAudioProcessor&,
                              juce::Component& button, int zoomPercent = 100);

    /** The window's bounds, at its size, in its place below the button. */
    juce::Rectangle<int> boundsBelow (const juce::Component& button) const;

    static constexpr int gapBelowButton = 4;

    /** Shows the panel at the editor's zoom, in percent. */
    void setZoom (int percent);

    WordsPanel panel;

private:
    zoomholder::Holder holder { panel };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WordsWindow)
};
