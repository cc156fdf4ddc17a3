#pragma once

#include "look/PluginFontLookAndFeel.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Headless stand-ins for the mouse and keyboard on the auxiliary windows' controls. */
namespace panelTest
{
/** The plug-in's look as the desktop default, as while the editor is open, so that text is
    measured and drawn in the plug-in's font. Declare it before the components it serves. */
struct PluginFontAsDefault
{
    PluginFontAsDefault()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
    }
    ~PluginFontAsDefault()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
    PluginFontLookAndFeel look;
};

/** What a click does: a toggling button flips (a radio button only turns on), then its handler
    runs. */
inline void click (juce::Button& button)
{
    if (button.getClickingTogglesState())
        button.setToggleState (button.getRadioGroupId() != 0 || ! button.getToggleState(),
                               juce::dontSendNotification);
    if (button.onClick)
        button.onClick();
}

/** Types text into a slider's text box and commits it, as return does. */
inline void type (juce::Slider& slider, const juce::String& text)
{
    for (auto* child : slider.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
        {
            box->setText (text, juce::sendNotificationSync);
            return;
        }
    FAIL() << "the slider has no text box";
}

/** Picks an item of a combo box as the user does. */
inline void choose (juce::ComboBox& box, int itemId)
{
    box.setSelectedId (itemId, juce::sendNotificationSync);
}
} // namespace panelTest
