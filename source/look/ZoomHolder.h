#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zoomholder
{
/** A designed length at a zoom in percent, rounded to the nearest pixel. */
int scaled (int designLength, int percent) noexcept;

/** A component that shows another at a zoom: the other keeps its designed bounds at the
    holder's top-left and is drawn, and clicked, `percent` % as large; the holder takes the
    zoomed size. For windows that show a fixed-size panel (dialogs, auxiliary windows). */
class Holder : public juce::Component
{
public:
    explicit Holder (juce::Component& shown);
    /** A holder that owns what it shows. */
    explicit Holder (std::unique_ptr<juce::Component> owned);
    void setZoom (int percent);
    int getZoom() const noexcept { return zoom; }
    juce::Component& getShown() const noexcept { return shown; }

    void childBoundsChanged (juce::Component*) override;

private:
    void fitToShown();

    std::unique_ptr<juce::Component> owned;
    juce::Component& shown;
    int zoom = 100;
};
} // namespace zoomholder
