#include "DefaultLookAndFeelScope.h"

#include <algorithm>
#include <vector>

namespace
{
/** The installed looks, oldest first; the last one is the default. */
std::vector<juce::LookAndFeel*>& installedLooks()
{
    static std::vector<juce::LookAndFeel*> looks;
    return looks;
}

void makeDefault (juce::LookAndFeel* look)
{
    juce::LookAndFeel::setDefaultLookAndFeel (look);
    // Fonts resolved under the previous default must be looked up again under this one.
    juce::Typeface::clearTypefaceCache();
}
} // namespace

DefaultLookAndFeelScope::DefaultLookAndFeelScope (juce::LookAndFeel& lookAndFeel)
    : look (lookAndFeel)
{
    installedLooks().push_back (&look);
    makeDefault (&look);
}

DefaultLookAndFeelScope::~DefaultLookAndFeelScope()
{
    release();
}

void DefaultLookAndFeelScope::release()
{
    if (! isActive)
        return;
    isActive = false;

    auto& looks = installedLooks();
    looks.erase (std::remove (looks.begin(), looks.end(), &look), looks.end());
    makeDefault (looks.empty() ? nullptr : looks.back());
}
