#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A label that reports a plain click on its text. A click in the empty part to the right of
    the text passes through to what lies below; a drag or a pop-up-menu click (right button or
    control) does not count. */
class ClickableLabel : public juce::Label
{
public:
    using juce::Label::Label;

    void mouseUp (const juce::MouseEvent&) override;
    /** Only the text takes the mouse: the rest of the label lets clicks through to what lies
        below it. */
    bool hitTest (int x, int y) override;

    /** True when a mouse-up at x (label coordinates) lies on the text as drawn. */
    bool isOnText (int x);

    std::function<void()> onClick;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickableLabel)
};
