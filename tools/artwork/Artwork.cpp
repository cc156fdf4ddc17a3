/*
 * Draws every piece of the interface artwork in code and turns it into image files. Each Piece
 * pairs a resource id with a draw function that works in design units; render makes a cleared
 * software image at the piece's pixel size, scales the context so the design rectangle fills it,
 * and then calls the draw function. The helpers read the context's physical pixel scale so that
 * grain and blur are worked out in image pixels rather than design units. write encodes by the
 * file's extension, and contactSheet renders every piece into a labelled grid for checking them
 * side by side.
 */
#include "Artwork.h"

namespace artwork
{
namespace
{
using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Path;
using juce::Rectangle;

// The palette.
const Colour orange (0xffef7d1a);
const Colour orangeDark (0xffb8500a);
const Colour orangeLight (0xffffb15a);
const Colour slate (0xff3a4049);
const Colour slateDark (0xff22262c);
const Colour groove (0xff121416);
const Colour rim (0xff8a9099);
const Colour blue (0xff2f7fe0);
const Colour blueGlow (0xff7fd0ff);
const Colour cream (0xffe9e1cc);

/** How many image pixels one design unit covers in this context. */
float pixelsPerUnit (Graphics& g)
{
    // Inside render this reflects the scale transform added there: for example, a piece 100 units
    // wide rendered 200 pixels wide gives 2.
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

/** Fine grain over a filled area: a fixed seed keeps the texture the same on every build. Each
    speck's edges land on whole pixels of the image, so the grain stays crisp at any scale. */
void grain (Graphics& g, int width, int height, float strength, juce::int64 seed)
{
    const auto scale = pixelsPerUnit (g);
    // Rounds a unit coordinate to the nearest whole image pixel and converts back: at scale 1.25,
    // unit 3 is 3.75 pixels, rounds to 4, and becomes 3.2 units.
    const auto snapped = [scale] (int units)
    { return static_cast<float> (juce::roundToInt (static_cast<float> (units) * scale)) / scale; };
    juce::Random random (seed);
    // Density is one speck per six square units, e.g. 300 by 200 gives 10000 specks; positions may
    // repeat and specks may overlap.
    for (int i = 0; i < width * height / 6; ++i)
    {
        const auto x = random.nextInt (width);
        const auto y = random.nextInt (height);
        const auto light = random.nextBool();
        // Each speck is randomly light or dark, with an alpha between zero and strength.
        g.setColour ((light ? juce::Colours::white : juce::Colours::black)
                         .withAlpha (strength * random.nextFloat()));
        // Specks are one or two units long and one unit tall, both edges snapped.
        const auto length = 1 + random.nextInt (2);
        g.fillRect (Rectangle<float>::leftTopRightBottom (snapped (x), snapped (y),
                                                          snapped (x + length), snapped (y + 1)));
    }
}

void vignette (Graphics& g, int width, int height, float depth)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    // A radial gradient clear just above the middle (45 percent down) that reaches full depth at
    // the distance of the top-left corner; points farther away, such as the bottom corners, keep
    // the full depth.
    ColourGradient shade (juce::Colours::transparentBlack, w * 0.5f, h * 0.45f,
                          juce::Colours::black.withAlpha (depth), 0.0f, 0.0f, true);
    g.setGradientFill (shade);
    g.fillRect (0, 0, width, height);
}

void texturedBackground (Graphics& g, int width, int height, Colour top, Colour bottom,
                         juce::int64 seed, float vignetteDepth)
{
    // Vertical gradient from the top colour to the bottom colour over the full height.
    g.setGradientFill (
        ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, static_cast<float> (height), false));
    g.fillAll();

    // Faint brushed streaks, then grain.
    juce::Random random (seed);
    // One streak per three units of height, each the full width and between one and two units
    // tall, with alpha between 0.012 and 0.032.
    for (int i = 0; i < height / 3; ++i)
    {
        const auto y = random.nextFloat() * static_cast<float> (height);
        g.setColour (juce::Colours::white.withAlpha (0.012f + 0.02f * random.nextFloat()));
        g.fillRect (0.0f, y, static_cast<float> (width), 1.0f + random.nextFloat());
    }
    // The grain is seeded with seed + 1 so it does not repeat the streaks' random sequence, and
    // the vignette is drawn last so it darkens streaks and grain as well.
    grain (g, width, height, 0.07f, seed + 1);
    vignette (g, width, height, vignetteDepth);
}

/** A glossy rounded button face: body gradient, darker rim, highlight on the upper half. */
void glossyButton (Graphics& g, Rectangle<float> area, Colour light, Colour dark, float corner)
{
    // A translucent copy shifted two units down acts as a drop shadow under the face.
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (area.translated (0.0f, 2.0f), corner);

    g.setGradientFill (
        ColourGradient (light, 0.0f, area.getY(), dark, 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);

    // The gloss is inset on every side by 8 percent of the height and then cut to 42 percent of
    // the height; e.g. a 40-unit-tall face gives a 3.2 inset and a gloss band 16.8 tall.
    const auto gloss =
        area.reduced (area.getHeight() * 0.08f).withHeight (area.getHeight() * 0.42f);
    g.setGradientFill (ColourGradient (juce::Colours::white.withAlpha (0.55f), 0.0f, gloss.getY(),
                                       juce::Colours::white.withAlpha (0.05f), 0.0f,
                                       gloss.getBottom(), false));
    g.fillRoundedRectangle (gloss, corner * 0.75f);

    g.setColour (dark.darker (0.5f));
    // Insetting by half the stroke width keeps the 1.5-unit rim inside the face.
    g.drawRoundedRectangle (area.reduced (0.75f), corner, 1.5f);
}

/** A dark groove with a grey rim. */
void grooveShape (Graphics& g, Rectangle<float> area)
{
    // A corner of half the smaller side gives fully rounded ends in either orientation.
    const auto corner = std::min (area.getWidth(), area.getHeight()) * 0.5f;
    g.setGradientFill (ColourGradient (rim.brighter (0.3f), 0.0f, area.getY(), rim.darker (0.6f),
                                       0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
    // The inner fill sits three units in, with a corner reduced by the same amount so the two
    // outlines stay parallel.
    const auto inner = area.reduced (3.0f);
    g.setGradientFill (ColourGradient (juce::Colours::black, 0.0f, inner.getY(),
                                       groove.brighter (0.15f), 0.0f, inner.getBottom(), false));
    g.fillRoundedRectangle (inner, corner - 3.0f);
}

void sliderTrack (Graphics& g, int width, int height, bool horizontal)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    // The track is always 22 units thick whatever the image size, with an 8-unit margin at each
    // end and centred across the other direction.
    const auto thickness = 22.0f;
    auto area = horizontal ? Rectangle<float> (8.0f, (h - thickness) * 0.5f, w - 16.0f, thickness)
                           : Rectangle<float> ((w - thickness) * 0.5f, 8.0f, thickness, h - 16.0f);
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    // The shadow is grown by three units and dropped by two, with its corner grown by three to
    // match.
    g.fillRoundedRectangle (area.expanded (3.0f).translated (0.0f, 2.0f), thickness * 0.5f + 3.0f);
    grooveShape (g, area);
}

/** A dark rounded thumb with a glowing blue line across it. */
void glowingThumb (Graphics& g, int width, int height, float corner)
{
    // The four-unit margin leaves room for the shadow shifted two units down.
    const auto area =
        Rectangle<float> (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height))
            .reduced (4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (area.translated (0.0f, 2.0f), corner);
    g.setGradientFill (ColourGradient (Colour (0xff4a4f57), 0.0f, area.getY(), Colour (0xff16181b),
                                       0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
    g.setColour (Colour (0xff5c626b));
    g.drawRoundedRectangle (area.reduced (0.75f), corner, 1.5f);

    const auto cy = area.getCentreY();
    // Six bands of equal alpha, tallest first (14.4 down to 2.4 units): they overlap most at the
    // centre line, so the glow brightens towards it.
    for (int i = 6; i >= 1; --i)
    {
        g.setColour (blueGlow.withAlpha (0.07f));
        g.fillRoundedRectangle (area.getX() + 4.0f, cy - static_cast<float> (i) * 1.2f,
                                area.getWidth() - 8.0f, static_cast<float> (i) * 2.4f, 2.0f);
    }
    g.setColour (blueGlow);
    // A solid two-unit core line drawn over the glow.
    g.fillRect (area.getX() + 6.0f, cy - 1.0f, area.getWidth() - 12.0f, 2.0f);
}

void lamp (Graphics& g, int width, int height, bool lit)
{
    const auto centre =
        juce::Point<float> (static_cast<float> (width), static_cast<float> (height)) * 0.5f;
    // Lit, the ball is slightly smaller (0.26 against 0.28 of the smaller side), which leaves the
    // halo more room.
    const auto radius = static_cast<float> (std::min (width, height)) * (lit ? 0.26f : 0.28f);

    const auto glow = lit ? Colour (0xffd8ff5a) : Colour (0xff2a5a2a);
    const auto glowRadius = static_cast<float> (std::min (width, height)) * 0.5f;
    // A radial halo from the centre out to half the smaller side, fading to transparent; it is
    // much stronger when lit.
    g.setGradientFill (ColourGradient (glow.withAlpha (lit ? 0.75f : 0.18f), centre.x, centre.y,
                                       glow.withAlpha (0.0f), centre.x + glowRadius, centre.y,
                                       true));
    g.fillEllipse (centre.x - glowRadius, centre.y - glowRadius, glowRadius * 2.0f,
                   glowRadius * 2.0f);

    const auto ball = Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    const auto body = lit ? Colour (0xffb8f040) : Colour (0xff10331a);
    const auto edge = lit ? Colour (0xff5aa010) : Colour (0xff050f08);
    // The gradient's centre sits up and to the left of the ball's centre, so the ball reads as lit
    // from that side.
    g.setGradientFill (ColourGradient (body.brighter (lit ? 0.6f : 0.3f), centre.x - radius * 0.3f,
                                       centre.y - radius * 0.35f, edge, centre.x + radius,
                                       centre.y + radius, true));
    g.fillEllipse (ball);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (ball, 1.5f);

    // A small ellipse in the upper left that fades downwards, giving the glass shine.
    const auto shine = Rectangle<float> (radius * 0.9f, radius * 0.55f)
                           .withCentre ({ centre.x - radius * 0.2f, centre.y - radius * 0.45f });
    g.setGradientFill (ColourGradient (
        juce::Colours::white.withAlpha (lit ? 0.85f : 0.35f), shine.getCentreX(), shine.getY(),
        juce::Colours::white.withAlpha (0.0f), shine.getCentreX(), shine.getBottom(), false));
    g.fillEllipse (shine);
}

Path roundedTriangle (Rectangle<float> area, float corner)
{
    Path triangle;
    // The triangle points right: both left corners of the area and the middle of its right edge.
    triangle.addTriangle (area.getX(), area.getY(), area.getRight(), area.getCentreY(), area.getX(),
                          area.getBottom());
    return triangle.createPathWithRoundedCorners (corner);
}

void knob (Graphics& g, int width, int height)
{
    const auto centre =
        juce::Point<float> (static_cast<float> (width), static_cast<float> (height)) * 0.5f;
    // Three units short of the half-size, which leaves room for the shadow dropped three units.
    const auto outer = static_cast<float> (std::min (width, height)) * 0.5f - 3.0f;

    // Drop shadow, then the black scalloped rim.
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (
        Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (centre.translated (0.0f, 3.0f)));

    Path rimShape;
    constexpr int scallops = 24;
    // Eight samples per scallop over the full turn, 193 points with the last repeating the first;
    // the radius dips by 3.5 where cos (angle * 24) is 1, i.e. every eighth sample, giving 24
    // notches.
    for (int i = 0; i <= scallops * 8; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * static_cast<float> (i) /
                           static_cast<float> (scallops * 8);
        const auto r = outer - 3.5f * (0.5f + 0.5f * std::cos (angle * scallops));
        const auto p = centre.getPointOnCircumference (r, angle);
        if (i == 0)
            rimShape.startNewSubPath (p);
        else
            rimShape.lineTo (p);
    }
    rimShape.closeSubPath();
    g.setGradientFill (ColourGradient (Colour (0xff3b3e44), centre.x, centre.y - outer,
                                       Colour (0xff050506), centre.x, centre.y + outer, false));
    g.fillPath (rimShape);

    // Blue face with a soft top light.
    const auto faceRadius = outer * 0.74f;
    const auto face = Rectangle<float> (faceRadius * 2.0f, faceRadius * 2.0f).withCentre (centre);
    g.setGradientFill (ColourGradient (blue.brighter (0.5f), centre.x, centre.y - faceRadius,
                                       blue.darker (0.8f), centre.x, centre.y + faceRadius, false));
    g.fillEllipse (face);
    // A white sheen fading out by the centre lights only the upper half of the face.
    g.setGradientFill (ColourGradient (juce::Colours::white.withAlpha (0.35f), centre.x,
                                       centre.y - faceRadius, juce::Colours::white.withAlpha (0.0f),
                                       centre.x, centre.y, false));
    g.fillEllipse (face.reduced (3.0f));
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (face, 2.0f);

    // The pointer, straight up.
    g.setColour (juce::Colours::white);
    // The pointer starts five units below the top of the face and runs 55 percent of the face
    // radius towards the centre.
    g.fillRoundedRectangle (centre.x - 2.5f, centre.y - faceRadius + 5.0f, 5.0f, faceRadius * 0.55f,
                            2.5f);
}

void gear (Graphics& g, juce::Point<float> centre, float radius, Colour colour)
{
    Path teeth;
    constexpr int count = 8;
    for (int i = 0; i < count; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * static_cast<float> (i) / count;
        Path tooth;
        // Each tooth spans from radius to half the radius above the origin; rotating it about the
        // origin and then translating it places it around the centre.
        tooth.addRoundedRectangle (-radius * 0.16f, -radius, radius * 0.32f, radius * 0.5f,
                                   radius * 0.06f);
        teeth.addPath (tooth, juce::AffineTransform::rotation (angle).translated (centre));
    }
    // The hub has a radius of 0.75 of the gear's, reaching past the teeth's inner ends, so the
    // filled path forms one solid gear.
    teeth.addEllipse (Rectangle<float> (radius * 1.5f, radius * 1.5f).withCentre (centre));
    g.setColour (colour);
    g.fillPath (teeth);
    g.setColour (orangeDark);
    // A dot of 0.3 of the radius in the dark orange marks the axle.
    g.fillEllipse (Rectangle<float> (radius * 0.6f, radius * 0.6f).withCentre (centre));
}

void faderCap (Graphics& g, int width, int height)
{
    const auto area =
        Rectangle<float> (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height))
            .reduced (4.0f, 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The shadow falls one unit right and three units down.
    g.fillRoundedRectangle (area.translated (1.0f, 3.0f), 6.0f);
    g.setGradientFill (ColourGradient (cream.brighter (0.2f), 0.0f, area.getY(),
                                       cream.darker (0.35f), 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (cream.darker (0.6f));
    g.drawRoundedRectangle (area.reduced (0.75f), 6.0f, 1.5f);

    // Grip ridges above and below the centre line.
    for (int i = 1; i <= 4; ++i)
        for (const auto side : { -1.0f, 1.0f })
        {
            // Ridges sit at 14, 22, 30 and 38 units above and below the centre, each a light line
            // over a dark one so it reads as raised.
            const auto y = area.getCentreY() + side * (6.0f + static_cast<float> (i) * 8.0f);
            g.setColour (juce::Colours::white.withAlpha (0.5f));
            g.fillRect (area.getX() + 8.0f, y, area.getWidth() - 16.0f, 1.5f);
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.fillRect (area.getX() + 8.0f, y + 1.5f, area.getWidth() - 16.0f, 1.5f);
        }
    g.setColour (Colour (0xff2a2622));
    // A dark line drawn across the middle of the cap.
    g.fillRect (area.getX() + 4.0f, area.getCentreY() - 1.5f, area.getWidth() - 8.0f, 3.0f);
}

juce::Image blurred (const juce::Image& source, float radius)
{
    // The kernel spans twice the radius plus one, e.g. 25 for a radius of 12.
    juce::ImageConvolutionKernel kernel (juce::roundToInt (radius * 2.0f) + 1);
    kernel.createGaussianBlur (radius);
    juce::Image result (source.getFormat(), source.getWidth(), source.getHeight(), true);
    // Reads from source and writes into a fresh cleared image of the same format and size.
    kernel.applyToImage (result, source, source.getBounds());
    return result;
}

// The order here is the order of the contact sheet; each lambda is given the piece's design width
// and height.
const std::vector<Piece> allPieces {
    { resources::buttonOrange,
      [] (Graphics& g, int w, int h)
      {
          glossyButton (g,
                        Rectangle<float> (static_cast<float> (w), static_cast<float> (h))
                            .reduced (3.0f, 4.0f),
                        orangeLight, orangeDark, 12.0f);
      } },
    { resources::buttonSettings,
      [] (Graphics& g, int w, int h)
      {
          const auto area =
              Rectangle<float> (static_cast<float> (w), static_cast<float> (h)).reduced (4.0f);
          glossyButton (g, area, orangeLight, orangeDark, 12.0f);
          gear (g, area.getCentre(), area.getHeight() * 0.3f, Colour (0xfff4ece0));
      } },
    { resources::panelArrowShadow,
      [] (Graphics& g, int w, int h)
      {
          // Blurred at the image's own pixels, so the softness is the same at every scale.
          const auto scale = pixelsPerUnit (g);
          // The silhouette is drawn at the output's pixel size: e.g. at scale 2, the 6-unit blur
          // becomes 12 pixels, and drawing back with scale 1 / 2 returns the result to design
          // units.
          juce::Image silhouette (juce::Image::ARGB,
                                  juce::roundToInt (static_cast<float> (w) * scale),
                                  juce::roundToInt (static_cast<float> (h) * scale), true);
          {
              Graphics s (silhouette);
              s.addTransform (juce::AffineTransform::scale (scale));
              s.setColour (juce::Colours::black.withAlpha (180.0f / 255.0f));
              // The triangle's rectangle is fixed in design units and does not follow w and h.
              s.fillPath (roundedTriangle (Rectangle<float> (12.0f, 15.0f, 44.0f, 98.0f), 8.0f));
          }
          g.drawImageTransformed (blurred (silhouette, 6.0f * scale),
                                  juce::AffineTransform::scale (1.0f / scale));
      } },
    { resources::panelArrow,
      [] (Graphics& g, int w, int h)
      {
          const auto area =
              Rectangle<float> (static_cast<float> (w), static_cast<float> (h)).reduced (1.5f);
          const auto outer = roundedTriangle (area, 8.0f);
          g.setGradientFill (ColourGradient (orangeLight, 0.0f, 0.0f, orangeDark,
                                             static_cast<float> (w), static_cast<float> (h),
                                             false));
          g.fillPath (outer);
          // The inner triangle is inset by seven units horizontally and fourteen vertically, then
          // trimmed four more on the right.
          const auto inner =
              roundedTriangle (area.reduced (7.0f, 14.0f).withTrimmedRight (4.0f), 5.0f);
          g.setGradientFill (ColourGradient (Colour (0xffe4e6ea), 0.0f, 0.0f, Colour (0xffa9adb5),
                                             0.0f, static_cast<float> (h), false));
          g.fillPath (inner);
          g.setColour (orangeDark.darker (0.4f));
          // The outline is stroked last, over both fills.
          g.strokePath (outer, juce::PathStrokeType (1.5f));
      } },
    { resources::sliderTrackHorizontal,
      [] (Graphics& g, int w, int h) { sliderTrack (g, w, h, true); } },
    { resources::sliderTrackVertical,
      [] (Graphics& g, int w, int h) { sliderTrack (g, w, h, false); } },
    { resources::buttonGrey,
      [] (Graphics& g, int w, int h)
      {
          glossyButton (g,
                        Rectangle<float> (static_cast<float> (w), static_cast<float> (h))
                            .reduced (3.0f, 4.0f),
                        Colour (0xffb9bec6), Colour (0xff5b6068), 12.0f);
      } },
    { resources::knob, [] (Graphics& g, int w, int h) { knob (g, w, h); } },
    { resources::ledOff, [] (Graphics& g, int w, int h) { lamp (g, w, h, false); } },
    { resources::formantEditorBackground, [] (Graphics& g, int w, int h)
      { texturedBackground (g, w, h, Colour (0xff353b44), Colour (0xff23272d), 9, 0.55f); } },
    { resources::faderTrack,
      [] (Graphics& g, int w, int h)
      {
          grooveShape (g, Rectangle<float> (static_cast<float> (w), static_cast<float> (h))
                              .reduced (7.0f, 4.0f));
      } },
    { resources::faderCap, [] (Graphics& g, int w, int h) { faderCap (g, w, h); } },
    { resources::lfoSettingsBackground, [] (Graphics& g, int w, int h)
      { texturedBackground (g, w, h, Colour (0xff5a5f67), Colour (0xff41454c), 12, 0.35f); } },
    { resources::lfoSliderTrack,
      [] (Graphics& g, int w, int h)
      {
          grooveShape (g, Rectangle<float> (static_cast<float> (w), static_cast<float> (h))
                              .reduced (4.0f, 7.0f));
      } },
    { resources::lfoSliderThumb, [] (Graphics& g, int w, int h) { glowingThumb (g, w, h, 8.0f); } },
    { resources::ledOn, [] (Graphics& g, int w, int h) { lamp (g, w, h, true); } },
    { resources::panelLeftBackground, [] (Graphics& g, int w, int h)
      { texturedBackground (g, w, h, Colour (0xff2c3036), Colour (0xff1d2024), 16, 0.4f); } },
    { resources::panelMainBackground, [] (Graphics& g, int w, int h)
      { texturedBackground (g, w, h, slate.brighter (0.1f), slateDark, 17, 0.5f); } },
    { resources::panelRightBackground, [] (Graphics& g, int w, int h)
      { texturedBackground (g, w, h, Colour (0xff2c3036), Colour (0xff1d2024), 18, 0.4f); } },
    { resources::sliderThumb, [] (Graphics& g, int w, int h) { glowingThumb (g, w, h, 8.0f); } },
};
} // namespace

const char* Piece::fileName() const
{
    // The file name and the design size both come from the same row of the resource table, indexed
    // by the piece's resource.
    return resources::rows[resource].fileName;
}

bool Piece::isJpeg() const
{
    // A .jpg name makes render use an opaque RGB image; write chooses its encoder from the target
    // file's own extension instead.
    return juce::String (fileName()).endsWithIgnoreCase (".jpg");
}

const std::vector<Piece>& pieces()
{
    return allPieces;
}

int Piece::designWidth() const
{
    return resources::rows[resource].designWidth;
}

int Piece::designHeight() const
{
    return resources::rows[resource].designHeight;
}

int Piece::pixelWidth() const
{
    return resources::pixelLength (resources::pointSize (resource).width);
}

int Piece::pixelHeight() const
{
    return resources::pixelLength (resources::pointSize (resource).height);
}

juce::Image render (const Piece& piece)
{
    // Renders at the piece's own pixel size.
    return render (piece, piece.pixelWidth(), piece.pixelHeight());
}

juce::Image render (const Piece& piece, int pixelWidth, int pixelHeight)
{
    // Cleared on creation and always a software image, whatever image type the platform would
    // choose by default.
    juce::Image image (piece.isJpeg() ? juce::Image::RGB : juce::Image::ARGB, pixelWidth,
                       pixelHeight, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // The design's rectangle fills the image exactly; where a half point was rounded up to a
    // whole pixel the two directions differ by less than half a percent.
    g.addTransform (juce::AffineTransform::scale (
        static_cast<float> (pixelWidth) / static_cast<float> (piece.designWidth()),
        static_cast<float> (pixelHeight) / static_cast<float> (piece.designHeight())));
    // The draw function receives the design size, not the pixel size, because the transform above
    // does the scaling.
    piece.draw (g, piece.designWidth(), piece.designHeight());
    return image;
}

bool write (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream bytes;
    bool ok = false;
    if (file.hasFileExtension ("jpg"))
    {
        juce::JPEGImageFormat jpeg;
        // JPEG quality is 0.9; PNG is lossless and has no setting.
        jpeg.setQuality (0.9f);
        ok = jpeg.writeImageToStream (image, bytes);
    }
    else
    {
        juce::PNGImageFormat png;
        ok = png.writeImageToStream (image, bytes);
    }
    // The file is replaced only when encoding succeeded.
    return ok && file.replaceWithData (bytes.getData(), bytes.getDataSize());
}

juce::Image contactSheet()
{
    constexpr int cell = 240;
    constexpr int columns = 5;
    // Rounds up: the 20 pieces listed here give 4 rows, i.e. a sheet of 1200 by 960.
    const auto rows = (static_cast<int> (pieces().size()) + columns - 1) / columns;
    juce::Image sheet (juce::Image::RGB, columns * cell, rows * cell, true,
                       juce::SoftwareImageType());
    juce::Graphics g (sheet);
    // A mid grey background keeps both transparent and dark pieces visible.
    g.fillAll (Colour (0xff808890));

    for (size_t i = 0; i < pieces().size(); ++i)
    {
        const auto& piece = pieces()[i];
        // The cell follows the index in reading order: i = 7 is column 2, row 1, at (480, 240),
        // then inset by six.
        auto area = Rectangle<int> (static_cast<int> (i % columns) * cell,
                                    static_cast<int> (i / columns) * cell, cell, cell)
                        .reduced (6);
        const auto image = render (piece);
        // The bottom 30 pixels of the cell are kept for the label, which takes the lowest 26 of
        // them.
        const auto imageArea = area.withTrimmedBottom (30).toFloat();
        // Images smaller than their space are drawn centred at their own size; larger ones are
        // shrunk to fit.
        g.drawImage (image, imageArea,
                     juce::RectanglePlacement::centred |
                         juce::RectanglePlacement::onlyReduceInSize);
        g.setColour (juce::Colours::black);
        g.drawText (juce::String (piece.fileName()) + " " + juce::String (piece.pixelWidth()) +
                        "x" + juce::String (piece.pixelHeight()),
                    area.removeFromBottom (26), juce::Justification::centred);
    }
    return sheet;
}
} // namespace artwork
