/*
 * An arrow button that opens or closes a side panel. It draws a shadow and an arrow image, both
 * scaled to their table size and mirrored to point left, or a plain filled triangle when the arrow
 * image is missing. The direction comes from the toggle state combined with the constructor's
 * pointsLeft flag. Mouse hits are limited to the area where the scaled arrow is drawn.
 */
#include "TrianglePanelButton.h"

#include "PluginFontLookAndFeel.h"
#include "Resources.h"

namespace
{
constexpr float shadowOpacity = 0.6f;
constexpr float shadowOffsetX = 1.5f;
constexpr float shadowOffsetY = 4.5f;
const juce::Colour fallbackColour (0xffd3d3d3);
} // namespace

TrianglePanelButton::TrianglePanelButton (bool pointsLeft)
    : TrianglePanelButton (pointsLeft, resources::image (resources::panelArrow),
                           resources::image (resources::panelArrowShadow))
{
}

TrianglePanelButton::TrianglePanelButton (bool pointsLeft, juce::Image arrow, juce::Image shadow)
    : Button ("panelToggle")
    , arrowImage (std::move (arrow))
    , shadowImage (std::move (shadow))
    , arrowSize (resources::pointArea (resources::panelArrow) * arrowShare)
    , shadowSize (resources::pointArea (resources::panelArrowShadow) * arrowShare)
    , pointsLeftWhenOff (pointsLeft)
{
}

bool TrianglePanelButton::isFlipped() const
{
    // This is an exclusive-or of the flag and the toggle state. A button that points left when off
    // points right once toggled on, and the reverse.
    return pointsLeftWhenOff ? ! getToggleState() : getToggleState();
}

juce::Rectangle<float> TrianglePanelButton::getHitArea() const
{
    if (! arrowImage.isValid())
        return getLocalBounds().toFloat();
    // Without artwork, the whole component is clickable, matching the full-size triangle drawn in
    // that case.
    return arrowSize.withCentre (getLocalBounds().toFloat().getCentre());
}

bool TrianglePanelButton::hitTest (int x, int y)
{
    // Left and top edges belong to the area, right and bottom ones do not.
    const auto area = getHitArea();
    const auto px = static_cast<float> (x);
    const auto py = static_cast<float> (y);
    // The test is half-open, so a pixel on the right or bottom edge belongs to the neighbouring
    // area, not this one.
    return px >= area.getX() && px < area.getRight() && py >= area.getY() && py < area.getBottom();
}

void TrianglePanelButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const bool flipped = isFlipped();

    if (! arrowImage.isValid())
    {
        juce::Path triangle;
        // The flipped triangle has its point at the left middle and its base along the right edge;
        // the unflipped one is the mirror of it.
        if (flipped)
            triangle.addTriangle (w, 0.0f, 0.0f, h * 0.5f, w, h);
        else
            triangle.addTriangle (0.0f, 0.0f, w, h * 0.5f, 0.0f, h);
        g.setColour (highlighted ? juce::Colours::white : fallbackColour);
        g.fillPath (triangle);
        return;
    }

    const auto centre = getLocalBounds().toFloat().getCentre();
    // Each image stretched to its size, mirrored when the arrow points left.
    const auto placed =
        [flipped] (const juce::Image& image, juce::Rectangle<float> size, juce::Point<float> at)
    {
        const auto width = static_cast<float> (image.getWidth());
        const auto height = static_cast<float> (image.getHeight());
        const auto sx = size.getWidth() / width;
        // The image is centred on the origin before scaling. A negative x scale therefore mirrors
        // it in place, with no shift, before it moves to the target point.
        return juce::AffineTransform::translation (-width * 0.5f, -height * 0.5f)
            .scaled (flipped ? -sx : sx, size.getHeight() / height)
            .translated (at);
    };

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (shadowImage.isValid())
    {
        // The saved state restores full opacity when this scope ends, so the arrow that follows is
        // not drawn at 60 %.
        const juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (shadowOpacity);
        g.drawImageTransformed (
            shadowImage,
            placed (shadowImage, shadowSize,
                    centre.translated (flipped ? -shadowOffsetX : shadowOffsetX, shadowOffsetY)));
    }

    const auto arrowTransform = placed (arrowImage, arrowSize, centre);
    g.drawImageTransformed (arrowImage, arrowTransform);
    if (highlighted)
    {
        g.setColour (juce::Colours::white.withAlpha (PluginFontLookAndFeel::highlightAlpha));
        // The highlight reuses the arrow's transform and fills only its alpha shape, so the glow
        // matches a mirrored arrow exactly.
        g.drawImageTransformed (arrowImage, arrowTransform, true);
    }
}
