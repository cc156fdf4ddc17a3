// The preset bar, its browser and its dialogs' contents, driven headlessly. Every library lives
// in a temporary folder: the tests never touch the user's presets.

#include "support/MessagePump.h"
#include "support/TemporaryPresets.h"

#include "look/PluginFontLookAndFeel.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/SafeFile.h"
#include "state/presetbar/DeletePresetDialog.h"
#include "state/presetbar/DisallowedCharacterRestriction.h"
#include "state/presetbar/InitPresetDialog.h"
#include "state/presetbar/LoadPresetContent.h"
#include "state/presetbar/PresetManager.h"
#include "state/presetbar/SavePresetDialog.h"

#include <gtest/gtest.h>

namespace
{
/** A processor, a preset bar 731 pixels wide (as in the editor) and a temporary library. */
struct BarFixture
{
    BarFixture()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        root.createDirectory();
        bar = std::make_unique<PresetManager> (processor.getSoundState(), presets());
        bar->setBounds (10, 6, 731, 24);
    }
    ~BarFixture()
    {
        bar.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        root.deleteRecursively();
    }

    juce::File presets() const { return temporarypresets::folderIn (root); }
    juce::File presetFile (const juce::String& name) const
    {
        return temporarypresets::fileIn (presets(), name);
    }
    void writePreset (const juce::String& name)
    {
        temporarypresets::write (processor, presets(), name);
    }

    PluginFontLookAndFeel look;
    juce::File root = juce::File::createTempFile ("vozoz-bar");
    Kivo_ChoirAudioProcessor processor;
    std::unique_ptr<PresetManager> bar;
};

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

const juce::ModifierKeys plainClick (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys rightClick (juce::ModifierKeys::rightButtonModifier);
const juce::ModifierKeys controlClick (juce::ModifierKeys::leftButtonModifier |
                                       juce::ModifierKeys::ctrlModifier);
} // namespace

TEST (PresetBar, LaysOutTheButtonsAndTheLabelAcrossTheEditorsWidth)
{
    BarFixture f;
    auto& bar = *f.bar;
    EXPECT_EQ (bar.saveButton.getBounds(), juce::Rectangle<int> (0, 0, 60, 24));
    EXPECT_EQ (bar.loadButton.getBounds(), juce::Rectangle<int> (68, 0, 60, 24));
    EXPECT_EQ (bar.initButton.getBounds(), juce::Rectangle<int> (583, 0, 60, 24));
    EXPECT_EQ (bar.importExportButton.getBounds(), juce::Rectangle<int> (651, 0, 80, 24));
    EXPECT_EQ (bar.presetNameLabel.getBounds(), juce::Rectangle<int> (133, 1, 439, 24));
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
    EXPECT_EQ (bar.presetNameLabel.getWidth(), 0);
}

TEST (PresetBar, TheLabelOpensTheBrowserOnlyFromAPlainClickOnItsText)
{
    BarFixture f;
    auto& label = f.bar->presetNameLabel;
    int clicks = 0;
    label.onClick = [&clicks] { ++clicks; };
    label.setText ("\"Pad\"", juce::dontSendNotification);
    const auto left = label.getBorderSize().getLeft();

    struct Case
    {
        float x;
        juce::ModifierKeys mods;
        bool dragged;
        bool opens;
        const char* what;
    };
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
        clicks = 0;
        label.mouseUp (mouseEventAt (label, { c.x, 12.0f }, c.mods, c.dragged));
        EXPECT_EQ (clicks, c.opens ? 1 : 0) << c.what;
    }

    // The text ends where it is drawn: just past its width misses.
    EXPECT_TRUE (label.isOnText (left + 20));
    EXPECT_FALSE (label.isOnText (left + 80));

    // A disabled bar ignores the label; an empty label counts only its left border.
    clicks = 0;
    f.bar->setEnabled (false);
    label.mouseUp (mouseEventAt (label, { static_cast<float> (left + 12), 12.0f }, plainClick));
    EXPECT_EQ (clicks, 0);
    f.bar->setEnabled (true);
    label.setText ({}, juce::dontSendNotification);
    EXPECT_TRUE (label.isOnText (left));
    EXPECT_FALSE (label.isOnText (left + 1));
}

TEST (PresetBrowser, CentresTheCurrentPresetWithinWhatTheListCanScroll)
{
    struct Case
    {
        int row, rows, expected;
    };
    // The 294-pixel browser shows 250 pixels of list; rows are 25 high.
    const Case cases[] = {
        { 15, 20, 250 },                            // 263 wanted, but 20 rows scroll at most to 250
        { 10, 20, 138 },                            // 250 - 112
        { 5, 20, 13 },   { 0, 20, 0 }, { 4, 5, 0 }, // a short list never scrolls
        { 19, 20, 250 }, { 2, 10, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LoadPresetContent::centredScrollPosition (c.row, c.rows, 250), c.expected)
            << "row " << c.row << " of " << c.rows;
}

TEST (PresetBrowser, OpensScrolledToTheCurrentPreset)
{
    BarFixture f;
    for (int i = 0; i < 20; ++i)
        f.writePreset ("Preset " + juce::String (i).paddedLeft ('0', 2));
    ASSERT_TRUE (f.bar->getLibrary().loadPreset ("Preset 15"));

    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    content.setSize (LoadPresetContent::width, LoadPresetContent::height);
    EXPECT_EQ (content.list.getBounds(), juce::Rectangle<int> (0, 26, 170, 250));
    EXPECT_EQ (content.filterEditor.getBounds(), juce::Rectangle<int> (0, 0, 170, 26));
    content.scrollToCurrentPreset();
    EXPECT_EQ (content.list.getViewport()->getViewPositionY(), 250);
}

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
        content.filterEditor.setText (text, true);
        testsupport::pumpMessages (0); // the field reports changes on the message loop
    };
    typeFilter ("PAD");
    EXPECT_EQ (content.filteredPresetNames, juce::StringArray ({ "Bass Pad", "Pad", "Warm pad" }));
    EXPECT_EQ (content.getNumRows(), 3);

    // The text is taken as typed: a leading space is part of it.
    typeFilter (" pad");
    EXPECT_EQ (content.filteredPresetNames, juce::StringArray ({ "Bass Pad", "Warm pad" }));

    typeFilter ("xyz");
    EXPECT_TRUE (content.filteredPresetNames.isEmpty());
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

    const auto locked = itemsOf (LoadPresetContent::makeRowMenu (true));
    ASSERT_EQ (locked.size(), 3u);
    EXPECT_FALSE (locked[0].enabled);
    EXPECT_FALSE (locked[1].enabled);
    EXPECT_EQ (locked[2].text, "Unprotect");
    EXPECT_TRUE (locked[2].enabled);
    EXPECT_EQ (locked[0].id, LoadPresetContent::renameItem);
    EXPECT_EQ (locked[2].id, LoadPresetContent::protectItem);
}

TEST (PresetBrowser, ProtectingFromTheMenuWritesTheListAndDrawsThePadlock)
{
    BarFixture f;
    f.writePreset ("Choir");
    f.writePreset ("Pad");
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    content.setSize (LoadPresetContent::width, LoadPresetContent::height);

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
    EXPECT_EQ (padlockInk (1), 0);

    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", false);
    EXPECT_TRUE (f.bar->getLibrary().isProtected ("Pad"));
    EXPECT_EQ (f.bar->getLibrary().getProtectedListFile().loadFileAsString(), "Pad");
    EXPECT_GT (padlockInk (1), 20);
    EXPECT_EQ (padlockInk (0), 0);

    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", true);
    EXPECT_FALSE (f.bar->getLibrary().isProtected ("Pad"));
    EXPECT_EQ (padlockInk (1), 0);
}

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
        files::setFailureInjectorForTests ([] (files::Step s) { return s == files::Step::write; });
        content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", false);
        EXPECT_FALSE (library.isProtected ("Pad"));
        EXPECT_EQ (content.footerText, LoadPresetContent::protectFailedText);
        content.footerText = LoadPresetContent::footerHint;
        content.rowMenuChosen (LoadPresetContent::protectItem, "Choir", true);
        EXPECT_TRUE (library.isProtected ("Choir"));
        EXPECT_EQ (content.footerText, LoadPresetContent::protectFailedText);
        files::setFailureInjectorForTests ({});
    }
    EXPECT_EQ (listFile.loadFileAsString(), listBefore);

    // The message is drawn in the footer, whole, in place of the hint.
    const auto footerInk = [&content]
    {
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
    EXPECT_GT (leftmost, 2); // centred, not cut off at the edges
    EXPECT_LT (juce::Font (12.0f).getStringWidthFloat (LoadPresetContent::protectFailedText),
               static_cast<float> (LoadPresetContent::width));

    // With the disk writable again, the same choice protects.
    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", false);
    EXPECT_TRUE (library.isProtected ("Pad"));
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
    EXPECT_EQ (current.getPixelAt (160, 2), juce::Colour (0xff88a1b7));
    EXPECT_EQ (other.getPixelAt (160, 2).getAlpha(), 0);
    // The list's own selection is not drawn.
    juce::Image selected (juce::Image::ARGB, 170, 25, true);
    {
        juce::Graphics g (selected);
        content.paintListBoxItem (0, g, 170, 25, true);
    }
    EXPECT_EQ (selected.getPixelAt (160, 2).getAlpha(), 0);

    // Bold ink is heavier: the same name painted as another row and as the current one, both
    // over the highlight colour so that only the text differs.
    const auto whiteInk = [&content]
    {
        juce::Image image (juce::Image::ARGB, 170, 25, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff88a1b7));
        content.paintListBoxItem (0, g, 170, 25, false);
        int ink = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                ink += image.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;
        return ink;
    };
    content.filteredPresetNames.set (0, "Pad");
    ASSERT_TRUE (f.bar->getLibrary().loadPreset ("Choir"));
    const auto plainWhite = whiteInk();
    ASSERT_TRUE (f.bar->getLibrary().loadPreset ("Pad"));
    const auto boldWhite = whiteInk();
    EXPECT_GT (plainWhite, 10);
    EXPECT_GT (boldWhite, plainWhite);
}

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
    EXPECT_EQ (applied, 1);
}

TEST (NameFilter, DropsDisallowedCharactersAndKeepsFortyAtMost)
{
    struct Case
    {
        juce::String before;
        juce::Range<int> selection;
        juce::String input;
        juce::String after;
        const char* what;
    };
    const juce::String forty = juce::String::repeatedString ("a", 40);
    const juce::String thirtyEight = juce::String::repeatedString ("a", 38);
    const Case cases[] = {
        { "", {}, "/", "", "slash" },
        { "", {}, ":", "", "colon" },
        { "", {}, ".", "", "full stop" },
        { "", {}, "a/b\\c:d*e?f\"g<h>i|j.k", "abcdefghijk", "all ten in a paste" },
        { "", {}, "Warm Pad 2", "Warm Pad 2", "ordinary text" },
        { thirtyEight, { 38, 38 }, "xyz", thirtyEight + "xy", "cut to what fits" },
        { forty, { 40, 40 }, "x", forty, "full" },
        { forty,
          { 10, 15 },
          "0123456789",
          forty.substring (0, 10) + "01234" + forty.substring (15),
          "a selection of 5 makes room for 5" },
        { thirtyEight,
          { 38, 38 },
          "..ab/c",
          thirtyEight + "ab",
          "dropped characters take no room" },
    };
    for (const auto& c : cases)
    {
        juce::TextEditor editor;
        editor.setInputFilter (new DisallowedCharacterRestriction ("/\\:*?\"<>|."), true);
        editor.setText (c.before, false); // the program's own text is not filtered
        editor.setHighlightedRegion (c.selection);
        editor.insertTextAtCaret (c.input);
        EXPECT_EQ (editor.getText(), c.after) << c.what;
    }

    // Text the program puts in is not filtered; without a limit nothing is cut.
    juce::TextEditor editor;
    editor.setInputFilter (new DisallowedCharacterRestriction ("/", 0), true);
    editor.setText ("a/b" + forty, false);
    editor.setCaretPosition (editor.getTotalNumChars());
    editor.insertTextAtCaret ("c/d");
    EXPECT_EQ (editor.getText(), "a/b" + forty + "cd");
}

TEST (SaveDialog, ARefusalShowsForOnePointFourSecondsThenTheLabelReturns)
{
    BarFixture f;
    f.writePreset ("Pad");
    SavePresetPopup popup (f.bar->getLibrary());
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 0, 280, 130));
    EXPECT_EQ (popup.nameEditor.getY(), 40);
    EXPECT_EQ (popup.saveButton.getBounds(), juce::Rectangle<int> (164, 88, 100, 25));

    popup.openForSaving ("Pad");
    ASSERT_TRUE (popup.saveButton.isEnabled());
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "\"Pad\" already exists");
    EXPECT_FALSE (popup.saveButton.isEnabled());
    EXPECT_EQ (popup.nameEditor.getText(), "Pad"); // kept for editing

    // The real timer brings the label back, never before 1.4 seconds; the bound above is generous
    // because a loaded machine delivers timer callbacks late.
    ASSERT_TRUE (popup.warningTimer.isTimerRunning());
    EXPECT_EQ (popup.warningTimer.getTimerInterval(), 1400);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (
        testsupport::pumpUntil ([&] { return popup.nameLabel.getText() == "Preset Name"; }, 10000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 1400.0 - 20.0);
    EXPECT_TRUE (popup.saveButton.isEnabled());

    f.bar->getLibrary().toggleProtection ("Locked");
    popup.nameEditor.setText ("Locked", true);
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset is currently protected");
}

TEST (SaveDialog, ALateTimerLeavesANewModeOrANewerWarningAlone)
{
    BarFixture f;
    f.writePreset ("Lead");
    f.writePreset ("Bass");

    SavePresetPopup popup (f.bar->getLibrary());
    popup.openForRenaming ("Lead");
    EXPECT_EQ (popup.nameLabel.getText(), "Rename \"Lead\"?");
    EXPECT_EQ (popup.saveButton.getButtonText(), "Rename");
    popup.nameEditor.setText ("Bass", true);
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "\"Bass\" already exists");

    ASSERT_TRUE (popup.warningTimer.isTimerRunning());

    // Switched to saving within the warning: the rename warning's expiry leaves the save mode's
    // label and button alone (a blank name keeps Save disabled).
    popup.openForSaving ("  ");
    EXPECT_EQ (popup.saveButton.getButtonText(), "Save");
    popup.warningTimer.timerCallback();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset Name");
    EXPECT_FALSE (popup.saveButton.isEnabled());

    // Back to renaming, refused, then to saving and refused there too: the newer warning starts
    // the delay afresh and its expiry restores the save mode's label.
    popup.openForRenaming ("Lead");
    popup.nameEditor.setText ("Bass", true);
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "\"Bass\" already exists");
    popup.openForSaving ("Bass");
    f.bar->getLibrary().toggleProtection ("Bass");
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset is currently protected");
    ASSERT_TRUE (popup.warningTimer.isTimerRunning());
    EXPECT_EQ (popup.warningTimer.getTimerInterval(), 1400);
    popup.warningTimer.timerCallback();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset Name");
    EXPECT_TRUE (popup.saveButton.isEnabled());
    EXPECT_FALSE (popup.warningTimer.isTimerRunning());

    // A timer that outlives its popup does nothing.
    auto gone = std::make_unique<SavePresetPopup> (f.bar->getLibrary());
    gone->flashNameCollisionWarning ("X", false);
    gone.reset();
    testsupport::pumpMessages (1500);
}

TEST (SaveDialog, TheSaveButtonNeedsANameThatIsNotBlank)
{
    BarFixture f;
    SavePresetPopup popup (f.bar->getLibrary());
    EXPECT_FALSE (popup.saveButton.isEnabled());
    for (const auto& [text, enabled] : std::vector<std::pair<juce::String, bool>> {
             { "", false }, { "   ", false }, { " a ", true }, { "Pad", true } })
    {
        popup.nameEditor.setText (text, true);
        testsupport::pumpMessages (0);
        EXPECT_EQ (popup.saveButton.isEnabled(), enabled) << "'" << text << "'";
    }
}

TEST (SaveDialog, FailuresToWriteAreShownAndTheDialogStays)
{
    BarFixture f;
    SavePresetPopup popup (f.bar->getLibrary());

    // A folder where the file should go: the file cannot be written.
    f.presetFile ("Blocked").getChildFile ("inside").create();
    popup.openForSaving ("Blocked");
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Could not write the preset file");
    EXPECT_TRUE (popup.saveButton.isEnabled()); // trying again is allowed
    EXPECT_EQ (f.bar->getLibrary().getCurrentPresetName(), "00-Init");

    f.writePreset ("Pad");
    popup.openForRenaming ("Pad");
    popup.nameEditor.setText ("Blocked", true);
    f.presetFile ("Blocked").deleteRecursively();
    f.presetFile ("Blocked").getChildFile ("inside").create();
    // The target exists as a folder, not as a preset, so only the move fails.
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Could not rename the preset file");
    EXPECT_TRUE (f.presetFile ("Pad").existsAsFile());

    // A name that would leave the folder (it can only come from a restored state).
    popup.openForSaving ("../outside");
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "This name cannot be used");
    EXPECT_FALSE (f.presets().getSiblingFile ("outside.choir").exists());
}

TEST (DeleteDialog, AsksByNameAndSaysWhenTheFileCannotBeDeleted)
{
    BarFixture f;
    f.writePreset ("Pad");
    int deleted = 0;

    DeletePresetPopup ask (f.bar->getLibrary(), "Pad", [&deleted] { ++deleted; });
    EXPECT_EQ (ask.messageLabel.getText(), "Delete \"Pad\"?");
    EXPECT_EQ (ask.cancelButton.getBounds(), juce::Rectangle<int> (16, 60, 100, 25));
    EXPECT_EQ (ask.deleteButton.getBounds(), juce::Rectangle<int> (144, 60, 100, 25));
    ask.deleteClicked();
    EXPECT_EQ (deleted, 1);
    EXPECT_FALSE (f.presetFile ("Pad").exists());

    f.presetFile ("Stuck").getChildFile ("inside").create();
    DeletePresetPopup stuck (f.bar->getLibrary(), "Stuck", [&deleted] { ++deleted; });
    stuck.deleteClicked();
    EXPECT_EQ (stuck.messageLabel.getText(), "Could not delete the preset file");
    EXPECT_EQ (deleted, 1);
}

TEST (InitDialog, NamesTheCurrentPresetOrTheInitialOne)
{
    EXPECT_EQ (InitPresetPopup::questionFor ("Warm Pad"), "Initialize \"Warm Pad\"?");
    EXPECT_EQ (InitPresetPopup::questionFor (""), "Initialize \"00-Init\"?");

    BarFixture f;
    f.bar->getLibrary().initializePreset();
    InitPresetPopup popup (f.bar->getLibrary());
    EXPECT_EQ (popup.messageLabel.getText(), "Initialize \"00-Init\"?");
    EXPECT_EQ (popup.initializeButton.getBounds(), juce::Rectangle<int> (144, 56, 100, 25));
}

TEST (FileChoosers, TitlesPatternsFlagsAndTheProposedExportName)
{
    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);

    const auto import = PresetManager::importChooserSettings();
    EXPECT_EQ (import.title, "Import Preset (.choir files)");
    EXPECT_EQ (import.start, desktop);
    EXPECT_EQ (import.patterns, "*.choir");
    EXPECT_EQ (import.flags, 5);

    const auto untitled = PresetManager::exportChooserSettings ("");
    EXPECT_EQ (untitled.title, "Export Preset");
    EXPECT_EQ (untitled.start, desktop.getChildFile ("Untitled.choir"));
    EXPECT_EQ (untitled.patterns, "*.choir");
    EXPECT_EQ (untitled.flags, 134);
    EXPECT_EQ (PresetManager::exportChooserSettings ("Warm Pad").start,
               desktop.getChildFile ("Warm Pad.choir"));
}
