#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A group of the main window's controls in a component of its own.

    A section covers the window from the main area's left edge, is transparent and lets clicks
    through to what lies below wherever it has no control, so its placement table is written in
    main-area coordinates: the window's x minus the panel shift. */
class EditorSection : public juce::Component
{
public:
    EditorSection() { setInterceptsMouseClicks (false, true); }

    /** Shows the processor's state on every control, without notification. */
    virtual void refreshFromProcessor() = 0;
    /** Makes each knob's "default" the value the processor holds now. */
    virtual void takeDefaultsFromProcessor() = 0;
};
