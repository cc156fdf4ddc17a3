/*
 * Builds the title as two labels, the maker's name with a dash and the product's name, plus a
 * version label and a web link made of a button with a label lying over it. The texts come from
 * build macros, and a click goes to the replaceable openInBrowser, which does nothing when empty.
 * resized measures both title words in their fonts to centre them as one at titleCentre. It also
 * pushes the version to the right of the title when the title runs past the version's usual spot.
 */
#include "TitleSection.h"

#include "ControlSetup.h"
#include "EditorMetrics.h"

#include "look/Resources.h"

namespace
{
/** The title and link are centred between the low-cut knob's column and the high-cut knob's. */
constexpr int titleCentre = 335;
// Pixels between the two title words.
constexpr int titleGap = 6;
constexpr int titleY = 274, titleHeight = 34;
constexpr int linkWidth = 130, linkHeight = 26, linkY = 312;
} // namespace

const char* const TitleSection::webSiteAddress = VOZOZ_COMPANY_WEBSITE;
const char* const TitleSection::makerName = VOZOZ_COMPANY_NAME;

juce::String TitleSection::versionText()
{
    return "v " + juce::String (VOZOZ_VERSION_MAJOR_MINOR);
}

juce::String TitleSection::webSiteLabelText()
{
    // Keeps what follows the first "://"; an address without one gives an empty string, which is
    // what fromFirstOccurrenceOf returns when it finds nothing.
    return juce::String (webSiteAddress).fromFirstOccurrenceOf ("://", false, false);
}

TitleSection::TitleSection()
    : webLinkLookAndFeel (resources::buttonGrey)
{
    using namespace editor;

    setUpLabel (versionLabel, { versionText(), plainFont (13.0f),
                                versionLabel.getJustificationType(), colours::version });
    addAndMakeVisible (versionLabel);

    for (auto* title : { &titleMakerLabel, &titleNameLabel })
    {
        title->setBorderSize ({});
        title->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (title);
    }
    setUpLabel (titleMakerLabel, { juce::String (makerName) + "-", boldFont (26.0f),
                                   juce::Justification::centredLeft, colours::titleMaker });
    setUpLabel (titleNameLabel, { "Vozoz", boldFont (26.0f), juce::Justification::centredLeft,
                                  colours::titleName });

    webLinkButton.setLookAndFeel (&webLinkLookAndFeel);
    webLinkButton.setColour (juce::TextButton::buttonColourId, juce::Colour (colours::greyButton));
    webLinkButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    webLinkButton.onClick = [this]
    {
        if (openInBrowser)
            openInBrowser (juce::URL (webSiteAddress));
    };
    addAndMakeVisible (webLinkButton);

    // The label lies over the button and lets the clicks through to it.
    setUpLabel (webLinkLabel, { webSiteLabelText(), plainFont (15.6f), juce::Justification::centred,
                                colours::webLinkText });
    webLinkLabel.setBorderSize ({});
    webLinkLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (webLinkLabel);
}

TitleSection::~TitleSection()
{
    // The button holds a pointer to the member look-and-feel, so that pointer is cleared before
    // the members are destroyed.
    webLinkButton.setLookAndFeel (nullptr);
}

void TitleSection::resized()
{
    // The two words of the title, measured in the fonts they are drawn in, centred as one.
    const auto widthOf = [] (juce::Label& label)
    { return editor::textWidth (label.getLookAndFeel().getLabelFont (label), label.getText()); };
    const auto makerWidth = widthOf (titleMakerLabel);
    const auto nameWidth = widthOf (titleNameLabel);
    // For example, words 100 and 80 pixels wide with the 6-pixel gap span 186, so x = 335 - 93 =
    // 242 and the name starts at 348.
    const auto x = titleCentre - (makerWidth + nameWidth + titleGap) / 2;
    titleMakerLabel.setBounds (x, titleY, makerWidth + 2, titleHeight);
    titleNameLabel.setBounds (x + makerWidth + titleGap, titleY, nameWidth + 2, titleHeight);

    // The version follows the title, never under its last letter however long the name is.
    constexpr int versionX = 405, versionToName = 1;
    // A name ending at 430 puts the version at 429; one ending at 390 leaves it at 405.
    versionLabel.setBounds (std::max (versionX, titleNameLabel.getRight() - versionToName), 284, 40,
                            20);

    // Centred on the title: x = 335 - 65 = 270.
    const juce::Rectangle<int> link { titleCentre - linkWidth / 2, linkY, linkWidth, linkHeight };
    webLinkButton.setBounds (link);
    webLinkLabel.setBounds (link);
}
