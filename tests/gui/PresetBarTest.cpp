// The preset bar and its browser, driven headlessly. Every library lives in a temporary folder:
// the tests never touch the user's presets.

#include "PresetBarFixture.h"

#include "support/FileChecks.h"
#include "support/MessagePump.h"

#include "state/presetbar/LoadPresetContent.h"

#include <gtest/gtest.h>

namespace
{
// Builds a mouse event by hand so that handlers such as mouseUp and listBoxItemClicked can be
// called directly, with no window or real mouse. The event and originating component are both
// `component`, the position is also the mouse-down position, the click count is 1, and `dragged`
// says whether the mouse moved while down.
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys mods, bool dragged = false)
{
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             juce::Time::getCurrentTime(),
             position,
             juce::Time::getCurrentTime(),
             1,
             dragged };
}

// Three modifier sets for the click cases: the left button alone, the right button alone, and the
// left button with control held.
const juce::ModifierKeys plainClick (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys rightClick (juce::ModifierKeys::rightButtonModifier);
const juce::ModifierKeys controlClick (juce::ModifierKeys::leftButtonModifier |
                                       juce::ModifierKeys::ctrlModifier);
} // namespace

TEST (PresetBar, LaysOutTheButtonsAndTheLabelAcrossTheEditorsWidth)
{
    // The fixture gives the bar bounds of 731 by 24, so every rectangle checked here is in the
    // bar's own coordinates.
    BarFixture f;
    auto& bar = *f.bar;
    // Worked layout: save spans 0–60 and load 68–128, with an 8-pixel gap. Import/export is 80
    // wide and ends at 731 (651 + 80). Init spans 583–643, again 8 pixels short of 651.
    EXPECT_EQ (bar.saveButton.getBounds(), juce::Rectangle<int> (0, 0, 60, 24));
    EXPECT_EQ (bar.loadButton.getBounds(), juce::Rectangle<int> (68, 0, 60, 24));
    EXPECT_EQ (bar.initButton.getBounds(), juce::Rectangle<int> (583, 0, 60, 24));
    EXPECT_EQ (bar.importExportButton.getBounds(), juce::Rectangle<int> (651, 0, 80, 24));
    // The label fills the gap from 133 to 572 (133 + 439), five pixels after load and eleven
    // before init. It sits one pixel lower than the buttons.
    EXPECT_EQ (bar.presetNameLabel.getBounds(), juce::Rectangle<int> (133, 1, 439, 24));
    // findColour also looks through parents and the look-and-feel, so this checks the colour each
    // button actually uses, wherever it is set.
    for (auto* button :
         { &bar.saveButton, &bar.loadButton, &bar.initButton, &bar.importExportButton })
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId),
                   juce::Colour (0xff323232));
    EXPECT_EQ (bar.importExportButton.getButtonText(), "Imp/Exp");

    // A fresh instance shows the initial preset's name, in the bar's gold italics.
    EXPECT_EQ (bar.presetNameLabel.getText(), "\"00-Init\"");
    EXPECT_EQ (bar.presetNameLabel.findColour (juce::Label::textColourId),
               juce::Colour (0xffe0c840));
    EXPECT_TRUE (bar.presetNameLabel.getFont().isItalic());

    // Too narrow for a label: it shrinks to nothing rather than to a negative width.
    bar.setSize (200, 24);
    // At 200 wide, the left buttons reach 128 and the right ones need 148, so nothing is left for
    // the label; its width is held at zero.
    EXPECT_EQ (bar.presetNameLabel.getWidth(), 0);
}

// onClick is replaced with a counter, so this checks only the label's own filtering of clicks, not
// the opening of the browser.
TEST (PresetBar, TheLabelOpensTheBrowserOnlyFromAPlainClickOnItsText)
{
    BarFixture f;
    auto& label = f.bar->presetNameLabel;
    int clicks = 0;
    label.onClick = [&clicks] { ++clicks; };
    label.setText ("\"Pad\"", juce::dontSendNotification);
    // The text starts after the left border, so every x below is measured from this inset.
    const auto left = label.getBorderSize().getLeft();

    struct Case
    {
        float x;
        juce::ModifierKeys mods;
        bool dragged;
        bool opens;
        const char* what;
    };
    // Every case clicks at y 12, the middle of the 24-high label. The cases cover both horizontal
    // limits of the text, then show that anything but an undragged plain left click is ignored.
    const Case cases[] = {
        { static_cast<float> (left), plainClick, false, true, "left edge of the text" },
        { static_cast<float> (left + 12), plainClick, false, true, "on the text" },
        { 300.0f, plainClick, false, false, "blank part to the right" },
        { static_cast<float> (left - 1), plainClick, false, false, "left of the border" },
        { static_cast<float> (left + 12), rightClick, false, false, "right button" },
        { static_cast<float> (left + 12), controlClick, false, false, "control held" },
        { static_cast<float> (left + 12), plainClick, true, false, "dragged" },
    };
    for (const auto& c : cases)
    {
        // Reset for each case, so each expectation counts only its own click.
        clicks = 0;
        label.mouseUp (mouseEventAt (label, { c.x, 12.0f }, c.mods, c.dragged));
        EXPECT_EQ (clicks, c.opens ? 1 : 0) << c.what;
    }

    // The text ends where it is drawn: just past its width misses.
    EXPECT_TRUE (label.isOnText (left + 20));
    // "\"Pad\"" in the label's font reaches past 20 pixels from the border but not 80.
    EXPECT_FALSE (label.isOnText (left + 80));

    // A disabled bar ignores the label; an empty label counts only its left border.
    clicks = 0;
    // isEnabled is false when a parent is disabled, so the label sees the bar's state even though
    // mouseUp is called on it directly.
    f.bar->setEnabled (false);
    label.mouseUp (mouseEventAt (label, { static_cast<float> (left + 12), 12.0f }, plainClick));
    EXPECT_EQ (clicks, 0);
    f.bar->setEnabled (true);
    // With no text the text width is zero, so only x equal to the border inset counts as on the
    // text.
    label.setText ({}, juce::dontSendNotification);
    EXPECT_TRUE (label.isOnText (left));
    EXPECT_FALSE (label.isOnText (left + 1));
}

// centredScrollPosition is a static function, so it is checked without building any component.
TEST (PresetBrowser, CentresTheCurrentPresetWithinWhatTheListCanScroll)
{
    struct Case
    {
        // The current row, the number of rows, and the expected top of the view in pixels.
        int row, rows, expected;
    };
    // The 294-pixel browser shows 250 pixels of list; rows are 25 high.
    const Case cases[] = {
        { 15, 20, 250 },                            // 263 wanted, but 20 rows scroll at most to 250
        { 10, 20, 138 },                            // 250 - 112
        { 5, 20, 13 },   { 0, 20, 0 }, { 4, 5, 0 }, // a short list never scrolls
        { 19, 20, 250 }, { 2, 10, 0 },
    };
    // Worked: row 10 of 20 has its middle at 10 × 25 + 12.5 = 262.5. Less half the view (125),
    // that gives 137.5, rounded to 138. Twenty rows are 500 pixels tall, so scrolling stops at 500
    // − 250 = 250.
    for (const auto& c : cases)
        EXPECT_EQ (LoadPresetContent::centredScrollPosition (c.row, c.rows, 250), c.expected)
            << "row " << c.row << " of " << c.rows;
}

// Names are padded to two digits so that sorted order follows the numbers, which puts "Preset 15"
// on row 15.
TEST (PresetBrowser, OpensScrolledToTheCurrentPreset)
{
    BarFixture f;
    for (int i = 0; i < 20; ++i)
        f.writePreset ("Preset " + juce::String (i).paddedLeft ('0', 2));
    ASSERT_TRUE (f.bar->getLibrary().loadPreset ("Preset 15"));

    // The browser content is built apart from the bar. Scrolling to the current preset needs the
    // names (refreshNames) and a size first.
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    content.setSize (LoadPresetContent::width, LoadPresetContent::height);
    // The filter field takes the top 26 pixels and the list the next 250, the view height used in
    // the cases above.
    EXPECT_EQ (content.list.getBounds(), juce::Rectangle<int> (0, 26, 170, 250));
    EXPECT_EQ (content.filterEditor.getBounds(), juce::Rectangle<int> (0, 0, 170, 26));
    content.scrollToCurrentPreset();
    // Row 15 of 20 is clamped to the maximum of 250, as in the first case above.
    EXPECT_EQ (content.list.getViewport()->getViewPositionY(), 250);
}

// The expected order puts "choir" between "Bass Pad" and "Lead", so the list is sorted without
// regard to case.
TEST (PresetBrowser, FiltersWithoutRegardToCaseAndKeepsTheOrder)
{
    BarFixture f;
    for (const auto* name : { "Bass Pad", "choir", "Pad", "Warm pad", "Lead" })
        f.writePreset (name);
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    const juce::StringArray all { "Bass Pad", "choir", "Lead", "Pad", "Warm pad" };
    EXPECT_EQ (content.filteredPresetNames, all);

    const auto typeFilter = [&content] (const juce::String& text)
    {
        // The change is reported through the message loop, so the content sees it only once
        // messages are pumped.
        content.filterEditor.setText (text, true);
        testsupport::pumpMessages (0); // the field reports changes on the message loop
    };
    // "PAD" matches "Pad" anywhere in a name, whatever the case, and the sorted order is kept.
    typeFilter ("PAD");
    EXPECT_EQ (content.filteredPresetNames, juce::StringArray ({ "Bass Pad", "Pad", "Warm pad" }));
    EXPECT_EQ (content.getNumRows(), 3);

    // The text is taken as typed: a leading space is part of it.
    typeFilter (" pad");
    // " pad" drops "Pad" itself, which has no space before it.
    EXPECT_EQ (content.filteredPresetNames, juce::StringArray ({ "Bass Pad", "Warm pad" }));

    typeFilter ("xyz");
    EXPECT_TRUE (content.filteredPresetNames.isEmpty());
    // An empty filter brings back every name.
    typeFilter ({});
    EXPECT_EQ (content.filteredPresetNames, all);
}

TEST (PresetBrowser, RowMenuEnablesRenameAndDeleteOnlyForUnprotectedPresets)
{
    struct Item
    {
        int id;
        juce::String text;
        bool enabled;
    };
    // Copies each item's id, text and enabled flag out of the menu, so they can be compared after
    // the menu is gone.
    const auto itemsOf = [] (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isEnabled });
        return items;
    };

    const auto open = itemsOf (LoadPresetContent::makeRowMenu (false));
    ASSERT_EQ (open.size(), 3u);
    EXPECT_EQ (open[0].text, "Rename");
    EXPECT_EQ (open[1].text, "Delete");
    EXPECT_EQ (open[2].text, "Protect");
    for (const auto& item : open)
        EXPECT_TRUE (item.enabled) << item.text;

    // When protected, rename and delete are greyed out. The third item becomes "Unprotect" and
    // stays enabled, so protection can always be lifted. The ids stay the same in both states.
    const auto locked = itemsOf (LoadPresetContent::makeRowMenu (true));
    ASSERT_EQ (locked.size(), 3u);
    EXPECT_FALSE (locked[0].enabled);
    EXPECT_FALSE (locked[1].enabled);
    EXPECT_EQ (locked[2].text, "Unprotect");
    EXPECT_TRUE (locked[2].enabled);
    EXPECT_EQ (locked[0].id, LoadPresetContent::renameItem);
    EXPECT_EQ (locked[2].id, LoadPresetContent::protectItem);
}

// rowMenuChosen is called directly with the item id, the row's name and whether the preset was
// protected before the choice.
TEST (PresetBrowser, ProtectingFromTheMenuWritesTheListAndDrawsThePadlock)
{
    BarFixture f;
    f.writePreset ("Choir");
    f.writePreset ("Pad");
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    content.setSize (LoadPresetContent::width, LoadPresetContent::height);

    // Paints one unselected row into a clear 170 × 25 image and counts bright pixels in columns
    // 146 to 165, the row's right end. Only drawn pixels can count.
    const auto padlockInk = [&content] (int row)
    {
        juce::Image image (juce::Image::ARGB, 170, 25, true);
        juce::Graphics g (image);
        content.paintListBoxItem (row, g, 170, 25, false);
        int ink = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 170 - 24; x < 170 - 4; ++x)
                ink += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
        return ink;
    };
    // Row 1 is "Pad", sorted after "Choir".
    EXPECT_EQ (padlockInk (1), 0);

    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", false);
    EXPECT_TRUE (f.bar->getLibrary().isProtected ("Pad"));
    // With one preset protected, the list file holds just its name, with no line break.
    EXPECT_EQ (f.bar->getLibrary().getProtectedListFile().loadFileAsString(), "Pad");
    EXPECT_GT (padlockInk (1), 20);
    // Protecting "Pad" leaves the "Choir" row without a padlock.
    EXPECT_EQ (padlockInk (0), 0);

    // Passing true, meaning currently protected, turns protection off.
    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", true);
    EXPECT_FALSE (f.bar->getLibrary().isProtected ("Pad"));
    EXPECT_EQ (padlockInk (1), 0);
}

// "Lead" has no preset file, yet it can be protected, so protection is kept by name.
TEST (PresetBrowser, AProtectThatCannotBeWrittenSaysSoAndKeepsEveryPadlockTrue)
{
    BarFixture f;
    f.writePreset ("Choir");
    f.writePreset ("Pad");
    auto& library = f.bar->getLibrary();
    ASSERT_TRUE (library.toggleProtection ("Choir"));
    ASSERT_TRUE (library.toggleProtection ("Lead"));
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    content.setSize (LoadPresetContent::width, LoadPresetContent::height);
    EXPECT_EQ (content.footerText, LoadPresetContent::footerHint);

    const auto listFile = library.getProtectedListFile();
    const auto listBefore = listFile.loadFileAsString();
    {
        // While `failing` is in scope, every write step fails. Both protecting and unprotecting
        // must then leave the library's state as it was and show the failure text.
        const filechecks::FailingStep failing (files::Step::write);
        content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", false);
        EXPECT_FALSE (library.isProtected ("Pad"));
        EXPECT_EQ (content.footerText, LoadPresetContent::protectFailedText);
        // The hint is restored so the second failure is seen to set the text again.
        content.footerText = LoadPresetContent::footerHint;
        content.rowMenuChosen (LoadPresetContent::protectItem, "Choir", true);
        EXPECT_TRUE (library.isProtected ("Choir"));
        EXPECT_EQ (content.footerText, LoadPresetContent::protectFailedText);
    }
    // Once writing works again, the list file on disk is still unchanged.
    EXPECT_EQ (listFile.loadFileAsString(), listBefore);

    // The message is drawn in the footer, whole, in place of the hint.
    const auto footerInk = [&content]
    {
        // Paints the whole content, then scans only the footer rows for reddish pixels (red above
        // 150, blue below 120), counting them and tracking the leftmost one.
        juce::Image image (juce::Image::ARGB, LoadPresetContent::width, LoadPresetContent::height,
                           true);
        juce::Graphics g (image);
        content.paint (g);
        int ink = 0;
        int leftmost = LoadPresetContent::width;
        for (int y = LoadPresetContent::height - LoadPresetContent::footerHeight;
             y < LoadPresetContent::height; ++y)
            for (int x = 0; x < LoadPresetContent::width; ++x)
                if (const auto pixel = image.getPixelAt (x, y);
                    pixel.getRed() > 150 && pixel.getBlue() < 120)
                {
                    ++ink;
                    leftmost = std::min (leftmost, x);
                }
        return std::pair { ink, leftmost };
    };
    const auto [ink, leftmost] = footerInk();
    EXPECT_GT (ink, 50);
    // The message measured at 12 points is narrower than the content, so it can fit whole.
    EXPECT_GT (leftmost, 2); // centred, not cut off at the edges
    EXPECT_LT (juce::Font (12.0f).getStringWidthFloat (LoadPresetContent::protectFailedText),
               static_cast<float> (LoadPresetContent::width));

    // With the disk writable again, the same choice protects.
    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", false);
    EXPECT_TRUE (library.isProtected ("Pad"));
    // The list is written sorted, one name per line, with CRLF line breaks.
    EXPECT_EQ (listFile.loadFileAsString(), "Choir\r\nLead\r\nPad");
}

TEST (PresetBrowser, TheCurrentRowIsHighlightedAndBold)
{
    BarFixture f;
    f.writePreset ("Choir");
    f.writePreset ("Pad");
    ASSERT_TRUE (f.bar->getLibrary().loadPreset ("Pad"));
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();

    const auto paintRow = [&content] (int row)
    {
        juce::Image image (juce::Image::ARGB, 170, 25, true);
        juce::Graphics g (image);
        content.paintListBoxItem (row, g, 170, 25, false);
        return image;
    };
    const auto current = paintRow (1);
    const auto other = paintRow (0);
    // (160, 2) lies to the right of the name, so it shows only the row's background, which for the
    // current row is the highlight.
    EXPECT_EQ (current.getPixelAt (160, 2), juce::Colour (0xff88a1b7));
    // Other rows leave their background clear.
    EXPECT_EQ (other.getPixelAt (160, 2).getAlpha(), 0);
    // The list's own selection is not drawn.
    juce::Image selected (juce::Image::ARGB, 170, 25, true);
    {
        juce::Graphics g (selected);
        // The list reports row 0 as selected here, yet nothing is filled.
        content.paintListBoxItem (0, g, 170, 25, true);
    }
    EXPECT_EQ (selected.getPixelAt (160, 2).getAlpha(), 0);

    // Bold ink is heavier: the same name painted as another row and as the current one, both
    // over the highlight colour so that only the text differs.
    const auto whiteInk = [&content]
    {
        juce::Image image (juce::Image::ARGB, 170, 25, true);
        juce::Graphics g (image);
        // Both paints share this fill, so any difference in white pixels comes from the text
        // alone.
        g.fillAll (juce::Colour (0xff88a1b7));
        content.paintListBoxItem (0, g, 170, 25, false);
        int ink = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                ink += image.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;
        return ink;
    };
    // Row 0 is renamed to "Pad", so the same row paints the same text. Only loading "Choir" or
    // "Pad" changes whether it is the current, bold one.
    content.filteredPresetNames.set (0, "Pad");
    ASSERT_TRUE (f.bar->getLibrary().loadPreset ("Choir"));
    const auto plainWhite = whiteInk();
    ASSERT_TRUE (f.bar->getLibrary().loadPreset ("Pad"));
    const auto boldWhite = whiteInk();
    EXPECT_GT (plainWhite, 10);
    EXPECT_GT (boldWhite, plainWhite);
}

// A plain click on row 1 loads "Pad", updates the bar's quoted label, fires onPresetApplied once
// and leaves a release-all request on the processor.
TEST (PresetBrowser, APlainClickLoadsThePreset)
{
    BarFixture f;
    f.writePreset ("Choir");
    f.writePreset ("Pad");
    int applied = 0;
    f.bar->onPresetApplied = [&applied] { ++applied; };
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();

    content.listBoxItemClicked (1, mouseEventAt (content, { 10.0f, 10.0f }, plainClick));
    EXPECT_EQ (f.bar->getLibrary().getCurrentPresetName(), "Pad");
    EXPECT_EQ (f.bar->presetNameLabel.getText(), "\"Pad\"");
    EXPECT_EQ (applied, 1);
    EXPECT_TRUE (f.processor.takeReleaseAllRequest());

    // Past the end: ignored.
    content.listBoxItemClicked (7, mouseEventAt (content, { 10.0f, 10.0f }, plainClick));
    // Row 7 is beyond the two rows, so nothing loads and the counter stays at 1.
    EXPECT_EQ (applied, 1);
}
