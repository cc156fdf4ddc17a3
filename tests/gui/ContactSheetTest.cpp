// Paints every control in its states onto one sheet and writes it as controls_contact_sheet.png
// in the working folder, for people to look at.

#include "look/ClipIndicatorLED.h"
#include "look/ComboBoxLookAndFeels.h"
#include "look/ImageBackgroundLookAndFeel.h"
#include "look/PluginFontLookAndFeel.h"
#include "look/ResettableSlider.h"
#include "look/Resources.h"
#include "look/TrianglePanelButton.h"
#include "panels/DebugSliderLookAndFeel.h"
#include "panels/LfoLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
constexpr int sheetScale = 2; // painted at double resolution, as on a high-density screen

struct Sheet
{
    // The image is 1800 x 1120 pixels; the scale transform lets every later coordinate be given in
    // 900 x 560 units.
    Sheet()
        : image (juce::Image::RGB, 900 * sheetScale, 560 * sheetScale, true)
        , g (image)
    {
        g.addTransform (juce::AffineTransform::scale (static_cast<float> (sheetScale)));
        g.drawImage (resources::image (resources::panelMainBackground),
                     { 0.0f, 0.0f, 900.0f, 560.0f });
    }

    // Moves the component to the spot, paints it in its own coordinates and centres the caption
    // just below it, 10 units wider than the component on each side. The saved state puts the
    // origin back afterwards.
    void place (juce::Component& c, int x, int y, const juce::String& caption)
    {
        c.setTopLeftPosition (x, y);
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (x, y);
        c.paintEntireComponent (g, false);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.setFont (juce::Font (12.0f));
        g.drawText (caption, -10, c.getHeight() + 2, c.getWidth() + 20, 16,
                    juce::Justification::centred);
    }

    // Declared before g, so it is built first and g has an image to draw into.
    juce::Image image;
    juce::Graphics g;
};
} // namespace

// Not a check: it writes the sheet for people to look at, and fails only if it cannot.
TEST (PictureForPeople, ControlsContactSheetIsWritten)
{
    PluginFontLookAndFeel base;
    // Controls without their own look use this one; the default is reset to nullptr before the
    // test ends, while base still exists.
    juce::LookAndFeel::setDefaultLookAndFeel (&base);
    LfoLookAndFeel lfo;
    DebugSliderLookAndFeel debug;
    ComboBoxArrowLookAndFeel comboArrow;
    NoArrowComboBoxLookAndFeel comboPlain;
    ImageBackgroundLookAndFeel orange (resources::buttonOrange);
    ImageBackgroundLookAndFeel grey (resources::buttonGrey);
    ImageBackgroundLookAndFeel settings (resources::buttonSettings);

    Sheet sheet;
    int x = 20;
    // Four knobs, enabled and disabled at 0 and 0.7, 90 units apart at x 20, 110, 200 and 290.
    // Each is drawn with the default look at y 20 and with the LFO look at y 120.
    for (const bool enabled : { true, false })
        for (const double value : { 0.0, 0.7 })
        {
            ResettableSlider knob;
            knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            knob.setRange (0.0, 1.0);
            knob.setValue (value);
            knob.setEnabled (enabled);
            knob.setSize (70, 70);
            sheet.place (knob, x, 20,
                         juce::String (enabled ? "knob " : "disabled ") + juce::String (value));
            knob.setLookAndFeel (&lfo);
            sheet.place (knob, x, 120, "LFO knob");
            // The look is detached before the knob goes out of scope at the end of each pass.
            knob.setLookAndFeel (nullptr);
            x += 90;
        }

    juce::Slider horizontal (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    horizontal.setRange (0.0, 1.0);
    horizontal.setValue (0.3);
    horizontal.setSize (170, 40);
    sheet.place (horizontal, 400, 20, "horizontal slider");
    horizontal.setLookAndFeel (&lfo);
    sheet.place (horizontal, 400, 90, "LFO slider");
    horizontal.setEnabled (false);
    sheet.place (horizontal, 400, 150, "LFO slider, disabled");
    horizontal.setLookAndFeel (nullptr);

    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    vertical.setRange (0.0, 1.0);
    vertical.setValue (0.6);
    vertical.setSize (40, 140);
    sheet.place (vertical, 600, 20, "vertical");
    vertical.setLookAndFeel (&debug);
    // The same slider drawn taller with the debug look, as the fader.
    vertical.setSize (40, 240);
    sheet.place (vertical, 660, 20, "fader");
    vertical.setLookAndFeel (nullptr);

    juce::TextButton advanced ("Advanced"), link ("www"), gear;
    advanced.setSize (80, 30);
    link.setSize (134, 30);
    gear.setSize (36, 34);
    advanced.setLookAndFeel (&orange);
    link.setLookAndFeel (&grey);
    gear.setLookAndFeel (&settings);
    sheet.place (advanced, 20, 240, "image button");
    sheet.place (gear, 120, 240, "settings");
    sheet.place (link, 180, 240, "grey button");
    // Forces the hover appearance without a mouse.
    advanced.setState (juce::Button::buttonOver);
    sheet.place (advanced, 340, 240, "mouse over");
    for (auto* b : { &advanced, &link, &gear })
        b->setLookAndFeel (nullptr);

    juce::ComboBox modes, multiplier;
    modes.addItem ("Poly", 1);
    modes.setSelectedId (1);
    modes.setSize (110, 24);
    modes.setLookAndFeel (&comboArrow);
    sheet.place (modes, 20, 320, "combo box");
    multiplier.addItem ("x2", 1);
    multiplier.setSelectedId (1);
    multiplier.setSize (60, 22);
    multiplier.setLookAndFeel (&comboPlain);
    sheet.place (multiplier, 150, 320, "small combo");
    modes.setLookAndFeel (nullptr);
    multiplier.setLookAndFeel (nullptr);

    x = 240;
    // Two panel buttons, closed at x 240 and open at x 320.
    for (const bool toggled : { false, true })
    {
        TrianglePanelButton arrow (false);
        arrow.setSize (30, 60);
        arrow.setToggleState (toggled, juce::dontSendNotification);
        sheet.place (arrow, x, 320, toggled ? "panel, open" : "panel, closed");
        x += 80;
    }

    std::atomic<bool> flag { false };
    ClipIndicatorLED lamp (flag);
    lamp.setSize (50, 50);
    sheet.place (lamp, 420, 320, "lamp off");
    flag = true;
    // Calls timerCallback directly rather than waiting for the lamp's timer, after setting the
    // flag.
    lamp.timerCallback();
    sheet.place (lamp, 500, 320, "lamp on");

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    const auto file =
        juce::File::getCurrentWorkingDirectory().getChildFile ("controls_contact_sheet.png");
    juce::FileOutputStream out (file);
    // A file output stream opens at the end of an existing file, so the stream is rewound and
    // truncated to replace any earlier sheet.
    out.setPosition (0);
    out.truncate();
    // ASSERT, so the test fails only if the PNG cannot be written.
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet.image, out));
}
