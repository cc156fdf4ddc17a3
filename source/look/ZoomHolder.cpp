/*
 * Shows one component at a zoom by giving it a scale transform about the holder's top-left. The
 * holder resizes itself to the rounded zoomed size whenever the zoom or the shown component's
 * bounds change.
 */
#include "ZoomHolder.h"

namespace
{
constexpr int percentOf100 = 100;
} // namespace

namespace zoomholder
{
int scaled (int designLength, int percent) noexcept
{
    // Adding half of 100 before the integer division rounds to nearest: 301 at 50 % gives (15050 +
    // 50) / 100 = 151.
    return (designLength * percent + percentOf100 / 2) / percentOf100;
}

Holder::Holder (juce::Component& shownComponent)
    : shown (shownComponent)
{
    addAndMakeVisible (shown);
    fitToShown();
}

Holder::Holder (std::unique_ptr<juce::Component> ownedComponent)
    : owned (std::move (ownedComponent))
    , shown (*owned)
{
    addAndMakeVisible (shown);
    fitToShown();
}

void Holder::setZoom (int percent)
{
    zoom = percent;
    const auto factor = static_cast<float> (percent) / static_cast<float> (percentOf100);
    shown.setTransform (juce::AffineTransform::scale (factor));
    fitToShown();
}

void Holder::childBoundsChanged (juce::Component* child)
{
    if (child == &shown)
        fitToShown();
}

void Holder::fitToShown()
{
    shown.setTopLeftPosition (0, 0);
    setSize (scaled (shown.getWidth(), zoom), scaled (shown.getHeight(), zoom));
}
} // namespace zoomholder
