#include "AuxiliaryWindows.h"

#include "look/WindowStacking.h"

namespace auxiliaryWindows
{
void setUpFixedWindow (juce::DocumentWindow& window, juce::Component& panel)
{
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&panel, true);
    window.setResizable (false, false);
}

void bringAboveEditor (juce::DocumentWindow& window, juce::Component& editorPart)
{
    window.toFront (true);
    windowstacking::keepAbove (window, editorPart);
}
} // namespace auxiliaryWindows
