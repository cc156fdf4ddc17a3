// Draws the desktop icon of the Standalone app at the sizes desktops look for, into a hicolor
// icon theme tree: <folder>/hicolor/<size>x<size>/apps/<name>.png.

#include "Artwork.h"

#include <algorithm>
#include <iostream>

namespace
{
constexpr int iconSizes[] = { 16, 24, 32, 48, 64, 128, 256, 512 };
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: vozoz-icons output-folder icon-name\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder =
        juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto name = juce::String::fromUTF8 (argv[2]);

    // The icon is the knob, the plug-in's most recognisable control, drawn at its design size
    // and scaled, so that its rim and shadow keep their proportions at every size.
    const auto& pieces = artwork::pieces();
    const auto knob = std::find_if (pieces.begin(), pieces.end(),
                                    [] (const auto& p) { return p.resource == resources::knob; });
    if (knob == pieces.end())
        return 1;

    for (const auto size : iconSizes)
    {
        const auto image = artwork::render (*knob, size, size);
        const auto file = folder.getChildFile ("hicolor")
                              .getChildFile (juce::String (size) + "x" + juce::String (size))
                              .getChildFile ("apps")
                              .getChildFile (name + ".png");
        if (! file.getParentDirectory().createDirectory() || ! artwork::write (image, file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
