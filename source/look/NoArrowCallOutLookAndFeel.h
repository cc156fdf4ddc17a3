#pragma once

#include "PluginFontLookAndFeel.h"

/** The plug-in's look for a call-out box shown without an arrow (the preset browser): a plain
    panel close around its content. The stock drawing would still trace a zero-width arrow to
    the target point (a stray line beside the box) and leave a wide margin for the arrow and the
    shadow, which shows black where the desktop cannot make windows see-through (X11 without a
    compositing manager). Only fonts come from the base look, so it loads no artwork. */
class NoArrowCallOutLookAndFeel : public PluginFontLookAndFeel
{
public:
    /** The margin between the box's edge and its content. */
    static constexpr int borderSize = 6;

    NoArrowCallOutLookAndFeel();

    int getCallOutBoxBorderSize (const juce::CallOutBox&) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedShadow) override;

    /** The panel around a box's content: the content's bounds widened as JUCE widens them. */
    static juce::Rectangle<float> panelArea (const juce::CallOutBox&);
};
