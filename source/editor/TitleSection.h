#pragma once

#include "EditorSection.h"

#include "look/ImageBackgroundLookAndFeel.h"

/** The title, the version and the link to the maker's web site, centred under the vowel
    column. */
class TitleSection : public EditorSection
{
public:
    /** The maker's web site (set once in the build): the link opens it and shows it without
        the scheme. */
    static const char* const webSiteAddress;
    /** The maker's name (set once in the build), shown before the product's in the title. */
    static const char* const makerName;

    /** The version as the title shows it: "v", then the build's major and minor version. */
    static juce::String versionText();

    /** The link's text: the address without its scheme. */
    static juce::String webSiteLabelText();

    TitleSection();
    ~TitleSection() override;

    void refreshFromProcessor() override {}
    void takeDefaultsFromProcessor() override {}
    void resized() override;

    /** Opens the web site; replaceable so that tests need no browser. */
    std::function<void (const juce::URL&)> openInBrowser = [] (const juce::URL& url)
    { url.launchInDefaultBrowser(); };

    juce::Label versionLabel;
    juce::Label titleMakerLabel;
    juce::Label titleNameLabel;
    ImageBackgroundLookAndFeel webLinkLookAndFeel;
    juce::TextButton webLinkButton;
    juce::Label webLinkLabel;
};
