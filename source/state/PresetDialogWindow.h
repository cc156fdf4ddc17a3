#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The window around one preset dialog: grey, the platform's title bar with only a close
    button, sized to its popup (which it owns) and not resizable. Closing only hides it; the
    preset bar decides when the window goes. */
class PresetDialogWindow : public juce::DocumentWindow
{
public:
    PresetDialogWindow (const juce::String& title, std::unique_ptr<juce::Component> popup);

    void closeButtonPressed() override;

    /** Hides the window that holds a popup, if there is one. */
    static void hideWindowOf (juce::Component& popup);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialogWindow)
};
