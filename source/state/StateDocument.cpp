#include "StateDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace state
{
namespace
{
using Index = params::Index;
using Setting = settings::Id;

enum class Kind
{
    parameter,      // a host parameter, stored as its real value
    vowelParameter, // the vowel position, restored as a fraction of the vowel axis
    boolParameter,  // the key-reset switch, stored as a boolean
    setting,        // a plain setting, saved under its key as its row's kind says
    presetName
};

struct Attribute
{
    const char* name;
    Kind kind;
    Index parameter = Index::count;
    Setting setting = Setting::count;
};

constexpr Attribute parameter (const char* name, Index index, Kind kind = Kind::parameter)
{
    return { name, kind, index };
}

constexpr Attribute setting (Setting id)
{
    return { settings::keys[id], Kind::setting, Index::count, id };
}

// The document's attributes before the vowel order, in document order; the vowel order, the
// formant table and the version follow them. A setting's attribute bears its key.
constexpr Attribute attributes[] = {
    parameter ("attackTimeMs", Index::attack),
    parameter ("releaseTimeMs", Index::release),
    parameter ("oscVolumeGain", Index::oscVol),
    parameter ("lowCutHz", Index::lowCut),
    parameter ("highCutHz", Index::highCut),
    parameter ("overallVolumeGain", Index::overallVol),
    parameter ("airVolumeGain", Index::air),
    parameter ("vowelPosition", Index::vowelPos, Kind::vowelParameter),
    parameter ("formantStretch", Index::formantStretch),
    parameter ("lfoAmountKnob", Index::lfoAmount),
    parameter ("lfoRate", Index::lfoRate),
    parameter ("detuneAmount", Index::detune),
    setting (Setting::tune),
    parameter ("spreadAmount", Index::spread),
    setting (Setting::unisonVoicesNum),
    parameter ("glideTimeMs", Index::glide),
    setting (Setting::isGlideLegato),
    setting (Setting::velocitySensitivityAmount),
    setting (Setting::mwVowelAmt),
    setting (Setting::mwLfoAmt),
    setting (Setting::atVowelAmt),
    setting (Setting::atLfoAmt),
    setting (Setting::pbRange),
    setting (Setting::pbFormantRange),
    { "lastSavedPresetName", Kind::presetName },
    setting (Setting::modSourceSelection),
    setting (Setting::MwDestSelection),
    setting (Setting::AtDestSelection),
    setting (Setting::velDestSelection),
    setting (Setting::PbDestSelection),
    setting (Setting::lfoPhase),
    setting (Setting::lfoEnvDelayTimeMs),
    setting (Setting::lfoEnvAttackTimeMs),
    setting (Setting::lfoEnvReleaseTimeMs),
    parameter ("isLfoKbReset", Index::lfoKbReset, Kind::boolParameter),
    setting (Setting::isLfoEnv),
    setting (Setting::isLfoPitch),
    setting (Setting::isLfoVowel),
    setting (Setting::isLfoFormant),
    setting (Setting::formantAmountMultiplier),
    setting (Setting::vowelAmountMultuplier),
    setting (Setting::voiceType),
};

constexpr bool savesEverySettingOnce()
{
    for (int id = 0; id < Setting::count; ++id)
    {
        int places = 0;
        for (const auto& a : attributes)
            places += a.kind == Kind::setting && a.setting == id ? 1 : 0;
        if (places != 1)
            return false;
    }
    return true;
}
static_assert (savesEverySettingOnce(), "every plain setting needs one place in the document");

/** A number from the document. JUCE's text parser overflows an int on an exponent of many
    digits, which only a damaged document holds: such an exponent is answered here as the parser
    answers one that is merely too large or too small for a double. */
double numberFrom (const juce::var& value)
{
    constexpr int longestExponentDigits = 6; // far beyond a double's range, far below an int's
    if (value.isString())
    {
        const auto text = value.toString().trimStart();
        const auto e = text.indexOfAnyOf ("eE");
        if (e >= 0)
        {
            auto exponent = text.substring (e + 1);
            const auto towardsZero = exponent.startsWithChar ('-');
            if (towardsZero || exponent.startsWithChar ('+'))
                exponent = exponent.substring (1);
            const auto digits =
                exponent.initialSectionContainingOnly ("0123456789").trimCharactersAtStart ("0");
            if (digits.length() > longestExponentDigits)
            {
                const auto negative = text.startsWithChar ('-');
                const auto mantissaIsZero = ! text.substring (0, e).containsAnyOf ("123456789");
                if (towardsZero || mantissaIsZero)
                    return negative ? -0.0 : 0.0;
                const auto infinity = std::numeric_limits<double>::infinity();
                return negative ? -infinity : infinity;
            }
        }
    }
    return static_cast<double> (value);
}

/** A setting's value as the document writes it: floats widened to double. */
juce::var toVar (float value)
{
    return static_cast<double> (value);
}

juce::var toVar (int value)
{
    return value;
}

juce::var toVar (bool value)
{
    return value;
}

/** A setting's value read from the document, as its row's kind says. */
float fromVar (const juce::var& value, const settings::Row<float>&)
{
    return static_cast<float> (numberFrom (value));
}

int fromVar (const juce::var& value, const settings::Row<int>& row)
{
    if (row.kind != settings::Kind::selection)
        return static_cast<int> (value);

    // A selection id is read as a number and truncated; one no int can hold reads as 0. The bound
    // is a round number below 2^31, so every float under it converts to int without overflow.
    constexpr float largestId = 1.0e9f;
    const auto number = static_cast<float> (numberFrom (value));
    return std::isfinite (number) && std::abs (number) < largestId ? static_cast<int> (number) : 0;
}

bool fromVar (const juce::var& value, const settings::Row<bool>&)
{
    return static_cast<bool> (value);
}

/** The most places an element may open in a document. A real one is a single element; the
    limit leaves room for a few more while keeping the parser's recursion, one level per level of
    nesting, far from the end of any thread's stack. */
constexpr int maxElementOpenings = 64;

/** True when XML text can go to JUCE's parser without risk, in one pass over the text: no
    declaration (a document type's entities are expanded recursively and without limit, and a
    real document has none) and at most maxElementOpenings places where an element could open.
    Every opening counts wherever it stands, since closing tags can hide in attribute values or
    text where the parser does not take them as closing: so the count bounds the depth. */
bool isSafeToParse (const char* text, int length)
{
    int openings = 0;
    for (int i = 0; i + 1 < length; ++i)
    {
        if (text[i] != '<')
            continue;
        const auto next = text[i + 1];
        if (next == '/' || next == '?')
            continue;
        if (next == '!')
        {
            const auto isComment = i + 3 < length && text[i + 2] == '-' && text[i + 3] == '-';
            if (isComment)
                continue;
            return false;
        }
        if (++openings > maxElementOpenings)
            return false;
    }
    return true;
}

constexpr const char* fieldNames[] = { "freq", "gain", "q" };

juce::Identifier vowelOrderName (int point)
{
    return juce::String (settings::vowelOrderKey) + juce::String (point);
}

/** Calls visit (attribute name, flat index) for every entry of the formant table, in the
    document's order. */
template <typename Visit>
void forEachFormantEntry (Visit&& visit)
{
    for (int t = 0; t < formantFilter::numVoiceTypes; ++t)
        for (int v = 0; v < formantFilter::numVowels; ++v)
            for (int f = 0; f < formantFilter::numFormants; ++f)
                for (int k = 0; k < formantFilter::numFields; ++k)
                    visit (juce::Identifier (formantAttributeName (t, v, f, k)),
                           formantFilter::flatIndex (t, v, f, k));
}
// The sung words: written only when they differ from their defaults, so that a document of a
// sound without words stays as it was; a document without them means the defaults.
constexpr const char* wordsTextName = "wordsText";
constexpr const char* wordsLanguageName = "wordsLanguage";
constexpr const char* wordsOnName = "wordsOn";
constexpr const char* wordsConsonantsName = "wordsConsonantLevel";
constexpr const char* wordsGlideName = "wordsGlideMs";

void writeWords (juce::ValueTree& tree, const SungWords& words)
{
    const auto set = [&tree] (const char* name, const juce::var& value)
    { tree.setProperty (name, value, nullptr); };
    const auto text = words.getText();
    if (text.isNotEmpty())
        set (wordsTextName, text);
    if (words.getLanguage() != words::defaultLanguage)
        set (wordsLanguageName, words.getLanguage());
    if (words.input.enabled.load())
        set (wordsOnName, true);
    if (const auto level = words.input.consonantLevel.load();
        level != SungWords::defaultConsonantLevel)
        set (wordsConsonantsName, static_cast<double> (level));
    if (const auto glide = words.input.glideMs.load(); glide != words::WordsInput::defaultGlideMs)
        set (wordsGlideName, static_cast<double> (glide));
}

/** A number of the document within a range; anything else (missing, no number) the fallback. */
float readNumber (const juce::ValueTree& tree, const char* name, float low, float high,
                  float fallback)
{
    if (! tree.hasProperty (name))
        return fallback;
    const auto number = static_cast<float> (numberFrom (tree.getProperty (name)));
    return std::isfinite (number) ? juce::jlimit (low, high, number) : fallback;
}

void readWords (const juce::ValueTree& tree, SungWords& words)
{
    using words::WordsInput;
    words.input.enabled.store (static_cast<bool> (tree.getProperty (wordsOnName, false)));
    words.input.consonantLevel.store (
        readNumber (tree, wordsConsonantsName, 0.0f, 1.0f, SungWords::defaultConsonantLevel));
    words.input.glideMs.store (readNumber (tree, wordsGlideName, 0.0f, WordsInput::maxGlideMs,
                                           WordsInput::defaultGlideMs));
    const auto maxLanguage = static_cast<float> (words::languageCodes.size() - 1);
    const auto language = readNumber (tree, wordsLanguageName, 0.0f, maxLanguage,
                                      static_cast<float> (words::defaultLanguage));
    words.setText (tree.getProperty (wordsTextName).toString(), static_cast<int> (language));
}
} // namespace

std::unique_ptr<juce::XmlElement> unwrap (const void* data, int sizeInBytes)
{
    // JUCE's envelope, read as AudioProcessor::getXmlFromBinary reads it, but the text must be
    // well-formed UTF-8 (JUCE's XML parser can read past the end of malformed sequences) and
    // safe to parse (see isSafeToParse).
    constexpr juce::uint32 magic = 0x21324356;
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize ||
        juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto storedLength =
        static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (storedLength <= 0)
        return {};

    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto available = std::min (sizeInBytes - headerSize, storedLength);
    const auto length = static_cast<int> (std::find (text, text + available, '\0') - text);
    if (! juce::CharPointer_UTF8::isValidString (text, length) || ! isSafeToParse (text, length))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text, length));
}

juce::String formantAttributeName (int type, int vowel, int formant, int field)
{
    return "t" + juce::String (type) + "_v" + juce::String (vowel) + "_f" + juce::String (formant) +
           "_" + fieldNames[field];
}

juce::ValueTree createTree (const SoundState& sound)
{
    const auto& parameters = sound.parameters;
    const auto& settings = sound.settings;
    juce::ValueTree tree (rootType);
    const auto set = [&tree] (const char* name, const juce::var& value)
    { tree.setProperty (name, value, nullptr); };

    for (const auto& a : attributes)
    {
        switch (a.kind)
        {
            case Kind::parameter:
            case Kind::vowelParameter:
            {
                auto& parameter = parameters.at (a.parameter);
                set (a.name,
                     static_cast<double> (parameter.convertFrom0to1 (parameter.getValue())));
                break;
            }
            case Kind::boolParameter:
                set (a.name, parameters.at (a.parameter).getValue() >= 0.5f);
                break;
            case Kind::setting:
                settings::visit (settings, a.setting,
                                 [&] (const auto&, const auto& member)
                                 { set (a.name, toVar (member.load())); });
                break;
            case Kind::presetName:
                set (a.name, sound.presetName.get());
                break;
        }
    }

    for (int point = 0; point < settings::numVowelPoints; ++point)
        tree.setProperty (vowelOrderName (point),
                          settings.vowelOrder[static_cast<size_t> (point)].load(), nullptr);

    formantFilter::FlatValues table;
    sound.formants.getAllFormantParams (table);
    forEachFormantEntry ([&] (const juce::Identifier& name, int index)
                         { tree.setProperty (name, static_cast<double> (table[index]), nullptr); });

    if (sound.words != nullptr)
        writeWords (tree, *sound.words);

    tree.setProperty (versionAttribute, currentVersion, nullptr);
    return tree;
}

void save (const SoundState& sound, juce::MemoryBlock& destination)
{
    // The renderer owns the smoothers: it ends their ramps at the start of its next block.
    sound.flags.requestSmootherSnap();
    if (const auto xml = createTree (sound).createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

bool load (const SoundState& sound, const void* data, int sizeInBytes)
{
    const auto xml = unwrap (data, sizeInBytes);
    if (xml == nullptr)
        return false;

    apply (sound, juce::ValueTree::fromXml (*xml));
    return true;
}

void apply (const SoundState& sound, const juce::ValueTree& tree)
{
    const auto& parameters = sound.parameters;
    auto& settings = sound.settings;
    std::array<bool, params::count> parameterSet {};

    // The version is read but there is nothing to migrate: every version loads the same way.
    [[maybe_unused]] const int version = tree.getProperty (versionAttribute, currentVersion);

    for (const auto& a : attributes)
    {
        const juce::Identifier name (a.name);
        if (! tree.hasProperty (name))
            continue;
        const auto& value = tree.getProperty (name);

        switch (a.kind)
        {
            case Kind::parameter:
            {
                // A number the parameter cannot hold is treated like a missing attribute.
                const auto number = static_cast<float> (numberFrom (value));
                if (std::isfinite (number))
                {
                    auto& parameter = parameters.at (a.parameter);
                    parameter.setValueNotifyingHost (parameter.convertTo0to1 (number));
                    parameterSet[static_cast<size_t> (a.parameter)] = true;
                }
                break;
            }
            case Kind::vowelParameter:
            {
                const auto number = static_cast<float> (numberFrom (value));
                if (std::isfinite (number))
                {
                    parameters.at (a.parameter)
                        .setValueNotifyingHost (
                            juce::jlimit (0.0f, 1.0f, number / params::vowelAxisLength));
                    parameterSet[static_cast<size_t> (a.parameter)] = true;
                }
                break;
            }
            case Kind::boolParameter:
                parameters.at (a.parameter)
                    .setValueNotifyingHost (static_cast<bool> (value) ? 1.0f : 0.0f);
                parameterSet[static_cast<size_t> (a.parameter)] = true;
                break;
            case Kind::setting:
                settings::visit (settings, a.setting,
                                 [&value] (const auto& row, auto& member)
                                 { member.store (fromVar (value, row)); });
                break;
            case Kind::presetName:
                sound.presetName.set (value.toString());
                break;
        }
    }

    // The vowel order moves as a group, keyed on its first entry.
    if (tree.hasProperty (vowelOrderName (0)))
        for (int point = 0; point < settings::numVowelPoints; ++point)
            settings.vowelOrder[static_cast<size_t> (point)].store (
                static_cast<int> (tree.getProperty (vowelOrderName (point), 0)));

    // So does the formant table, keyed on its first entry.
    if (tree.hasProperty (formantAttributeName (0, 0, 0, 0)))
    {
        formantFilter::FlatValues table;
        sound.formants.getAllFormantParams (table);
        forEachFormantEntry (
            [&] (const juce::Identifier& name, int index)
            {
                if (tree.hasProperty (name))
                    table[index] = static_cast<float> (numberFrom (tree.getProperty (name)));
            });
        sound.formants.setAllFormantParams (table);
    }

    // The host hears of every parameter after a restore, also of those the document left as
    // they were: a host that keeps its own copy of the values (an LV2 host's properties) may
    // hold other ones, from before the project was reopened.
    for (size_t i = 0; i < parameterSet.size(); ++i)
        if (! parameterSet[i])
        {
            auto& parameter = parameters.at (static_cast<params::Index> (i));
            parameter.sendValueChangedMessageToListeners (parameter.getValue());
        }
    if (sound.words != nullptr)
        readWords (tree, *sound.words);

    sound.flags.isStateRestored.store (true);
}
} // namespace state
