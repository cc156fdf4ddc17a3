#pragma once

#include "look/ZoomHolder.h"

/** The window around one preset dialog: grey, the platform's title bar with only a close
    button, sized to its popup (which it owns) at the editor's zoom and not resizable. Closing only
   hides it; the preset bar decides when the window goes. */
class PresetDialogWindow : public juce::DocumentWindow
{
public:
    /** Space between a popup's edges and what it holds. */
    static constexpr int margin = 16;
    static constexpr int messageHeight = 24;
    static constexpr int buttonWidth = 100;
    static constexpr int buttonHeight = 25;

    PresetDialogWindow (const juce::String& title, std::unique_ptr<juce::Component> popup);

    void closeButtonPressed() override;

    /** Shows the popup at a zoom in percent; the window takes the zoomed size. */
    void setZoom (int percent);

    /** Hides the window that holds a popup, if there is one. */
    static void hideWindowOf (juce::Component& popup);

    /** Adds a centred message with its text and the two buttons under it to a popup. */
    static void addMessageAndButtons (juce::Component& popup, juce::Label& message,
                                      const juce::String& text, juce::Button& left,
                                      juce::Button& right);
    /** The message along the top, within the margin; the buttons `gap` below it. */
    static void layOutMessageAndButtons (const juce::Component& popup, juce::Label& message,
                                         juce::Button& left, juce::Button& right, int gap);
    /** Two buttons at y, one at each side of the popup within the margin. */
    static void layOutButtonRow (const juce::Component& popup, int y, juce::Button& left,
                                 juce::Button& right);

protected:
    template <typename Popup>
    Popup& popupAs() const
    {
        return static_cast<Popup&> (holder.getShown());
    }

private:
    zoomholder::Holder holder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialogWindow)
};
