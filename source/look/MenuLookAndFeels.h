#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Right-click menus of the knobs: centred text, no ticks, arrows or shortcuts. */
class MenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr float itemFontHeight = 15.0f;
    static constexpr int extraItemWidth = 16;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                    int standardMenuItemHeight, int& idealWidth,
                                    int& idealHeight) override;

protected:
    /** The colour an item's text is drawn in. */
    juce::Colour itemTextColour (bool isActive, bool isHighlighted) const;
};

/** The glide knob's menu: as MenuLookAndFeel, with a tick at the left of ticked items. */
class TickMenuLookAndFeel : public MenuLookAndFeel
{
public:
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                    int standardMenuItemHeight, int& idealWidth,
                                    int& idealHeight) override;

    /** Where the tick goes in an item's area: a square of its height, inset by a quarter. */
    static juce::Rectangle<float> tickArea (juce::Rectangle<int> itemArea);
};
