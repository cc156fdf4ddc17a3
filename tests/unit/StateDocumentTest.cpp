/*
 * Checks the state document the processor saves and loads. These tests cover round trips of every
 * parameter, setting, formant value and preset name, and the byte-for-byte rebuild of the initial
 * document. They also cover the rules for partial or odd attributes, telling the host every
 * parameter after a restore, and refusing blocks that are not documents. Documents are built
 * either through copyXmlToBinary, or by wrapping raw text in the same header layout. Snapshot
 * gathers every value a document carries, so two instances can be compared in one expression.
 * HostView records what a listener hears during a load.
 */
#include "support/InitialDocument.h"
#include "support/ProcessorHarness.h"

#include "state/InitialState.h"
#include "state/StateDocument.h"

#include <gtest/gtest.h>

#include <map>

using params::Index;

namespace
{
juce::MemoryBlock save (Kivo_ChoirAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void load (Kivo_ChoirAudioProcessor& p, const juce::MemoryBlock& block)
{
    // The block size is narrowed to int, the type the processor's loader takes.
    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

/** A document holding just these attributes, under any root name. */
juce::MemoryBlock document (std::initializer_list<std::pair<const char*, juce::String>> attributes,
                            const char* root = state::rootType)
{
    // The root name can be overridden, to show that loading does not depend on it.
    juce::XmlElement xml (root);
    for (const auto& [name, value] : attributes)
        xml.setAttribute (name, value);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

/** Any text in the document envelope, as a hand-made or damaged file could hold it. */
juce::MemoryBlock wrapped (const juce::String& xmlText)
{
    // Writes the layout that TextFollowsTheDocumentFormat reads back: a 4-byte magic value, a
    // 4-byte text length, the UTF-8 text, then one zero byte.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    // The length counts UTF-8 bytes, not characters, and leaves out the trailing zero. For
    // example, 11,328 text bytes make a block of 8 + 11,328 + 1 = 11,337 bytes.
    out.writeInt (static_cast<int> (xmlText.getNumBytesAsUTF8()));
    out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

constexpr const char* xmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::vector<float> table (const Kivo_ChoirAudioProcessor& p)
{
    // Copies the whole formant table into a vector, so two tables compare with ==.
    formantFilter::FlatValues values;
    p.formants.getAllFormantParams (values);
    return { std::begin (values), std::end (values) };
}

/** Everything a document carries, for comparing two instances. */
struct Snapshot
{
    // Filled in a fixed order, so == compares field by field. ints holds the int members, then the
    // flags as 0 or 1, then the five vowel-order entries.
    std::vector<float> parameters, floats, table;
    std::vector<int> ints;
    juce::String name;

    explicit Snapshot (Kivo_ChoirAudioProcessor& p)
    {
        for (int i = 0; i < Index::count; ++i)
            parameters.push_back (p.getParameterValue (static_cast<Index> (i)));
        for (const auto* f : { &p.tune, &p.velocitySensitivityAmount, &p.mwVowelAmt, &p.mwLfoAmt,
                               &p.atVowelAmt, &p.atLfoAmt, &p.lfoPhase, &p.lfoEnvDelayTimeMs,
                               &p.lfoEnvAttackTimeMs, &p.lfoEnvReleaseTimeMs })
            floats.push_back (f->load());
        for (const auto* i :
             { &p.unisonVoicesNum, &p.pbRange, &p.pbFormantRange, &p.modSourceSelection,
               &p.MwDestSelection, &p.AtDestSelection, &p.velDestSelection, &p.PbDestSelection,
               &p.vowelAmountMultuplier, &p.formantAmountMultiplier, &p.voiceType })
            ints.push_back (i->load());
        for (const auto* b :
             { &p.isGlideLegato, &p.isLfoEnv, &p.isLfoPitch, &p.isLfoVowel, &p.isLfoFormant })
            ints.push_back (b->load() ? 1 : 0);
        for (const auto& v : p.vowelOrder)
            ints.push_back (v.load());
        // The global qualifier picks the free function, because the member named table hides it
        // inside the class.
        table = ::table (p);
        name = p.getLastSavedPresetName();
    }

    // Floats are compared exactly: a round trip must not change any digit.
    bool operator== (const Snapshot& o) const
    {
        return parameters == o.parameters && floats == o.floats && table == o.table &&
               ints == o.ints && name == o.name;
    }
};
} // namespace

TEST (StateDocument, RoundTripKeepsEverySettingNameAndFormant)
{
    Kivo_ChoirAudioProcessor source;
    juce::Random random (99);
    // Every parameter gets a seeded random normalised value, so no parameter can pass just by
    // sitting at its default.
    for (int i = 0; i < Index::count; ++i)
        source.getParameterAt (static_cast<Index> (i)).setValueNotifyingHost (random.nextFloat());
    // Values such as 0.123456789f, 1e-7f and 1234.5678f need every digit of a float, so the text
    // form must keep them exactly.
    source.tune = 0.123456789f;
    source.unisonVoicesNum = 5;
    source.isGlideLegato = true;
    source.velocitySensitivityAmount = 0.3333333f;
    source.mwVowelAmt = -0.7f;
    source.mwLfoAmt = 0.1f;
    source.atVowelAmt = 0.9f;
    source.atLfoAmt = -0.25f;
    source.setPbRange (7);
    source.pbFormantRange = 14;
    // The name holds <, ", & and >, which the document must escape and the loader must restore.
    source.setLastSavedPresetName ("Choir <of> \"angels\" & more");
    source.modSourceSelection = 3;
    source.MwDestSelection = 2;
    source.AtDestSelection = 2;
    source.velDestSelection = 1;
    source.PbDestSelection = 2;
    source.lfoPhase = 1234.5678f;
    source.lfoEnvDelayTimeMs = 12.345f;
    source.lfoEnvAttackTimeMs = 1e-7f;
    source.lfoEnvReleaseTimeMs = 4321.0f;
    source.isLfoEnv = true;
    source.isLfoPitch = false;
    source.isLfoVowel = true;
    source.isLfoFormant = true;
    source.formantAmountMultiplier = 3;
    source.vowelAmountMultuplier = 4;
    source.voiceType = 3;
    // The order repeats 2 and leaves out 3, and it must come back exactly as set.
    const int order[] = { 4, 2, 2, 0, 1 };
    for (size_t i = 0; i < 5; ++i)
        source.vowelOrder[i] = order[i];
    formantFilter::FlatValues values;
    for (int i = 0; i < formantFilter::numValues; ++i)
        values[i] = random.nextFloat() * 5000.0f;
    source.formants.setAllFormantParams (values);

    Kivo_ChoirAudioProcessor target;
    load (target, save (source));
    // Snapshot leaves out the restored flag, which the next line checks on its own.
    EXPECT_TRUE (Snapshot (source) == Snapshot (target));
    EXPECT_TRUE (target.isStateRestored.load());
    EXPECT_EQ (target.getLastSavedPresetName(), "Choir <of> \"angels\" & more");

    // And the second generation is byte for byte the first.
    EXPECT_EQ (save (source), save (target));
}

namespace
{
/** Every plain setting of a processor, in table order, as doubles. */
std::vector<double> settingValues (Kivo_ChoirAudioProcessor& p)
{
    std::vector<double> values;
    // Each value is converted to double, so bool, int and float members fit in one vector that
    // compares in a single expression.
    settings::forEach (static_cast<ChoirSettings&> (p), [&values] (const auto&, auto& member)
                       { values.push_back (static_cast<double> (member.load())); });
    return values;
}
} // namespace

TEST (StateDocument, EverySettingOfTheTableIsSavedUnderItsKeyAndRestored)
{
    // Each setting away from its default: its other end, or past it when its range is one value.
    Kivo_ChoirAudioProcessor source;
    settings::forEach (static_cast<ChoirSettings&> (source),
                       [] (const auto& row, auto& member)
                       {
                           // A flag is negated. A range of one value gets its maximum plus one.
                           // Any other setting gets the end it is not at: a default of 0 in 0..12
                           // becomes 12, and a default of 12 becomes 0.
                           if constexpr (std::is_same_v<decltype (row.defaultValue), bool>)
                               member = ! row.defaultValue;
                           else if (row.minimum == row.maximum)
                               member = row.maximum + 1;
                           else
                               member = row.defaultValue == row.maximum ? row.minimum : row.maximum;
                       });

    const auto block = save (source);
    // unwrap yields null when the block is not a document.
    const auto xml = state::unwrap (block.getData(), static_cast<int> (block.getSize()));
    ASSERT_NE (xml, nullptr);
    for (const auto* key : settings::keys)
        EXPECT_TRUE (xml->hasAttribute (key)) << key;

    Kivo_ChoirAudioProcessor target;
    // Every value must differ from a fresh instance, or the restore would show nothing.
    ASSERT_NE (settingValues (source), settingValues (target));
    load (target, block);
    EXPECT_EQ (settingValues (target), settingValues (source));
}

TEST (StateDocument, InitialDocumentIsRebuiltByteForByte)
{
    const auto kept = initialDocumentFromSources();
    // 11,337 bytes is the 8-byte header, then 11,328 text bytes, then the trailing zero.
    ASSERT_EQ (kept.getSize(), 11337u);
    juce::uint32 length = 0;
    // The length is copied out rather than read through a cast pointer, since offset 4 may not be
    // aligned. The stored little-endian value is then turned into the native order.
    std::memcpy (&length, static_cast<const char*> (kept.getData()) + 4, 4);
    EXPECT_EQ (juce::ByteOrder::swapIfBigEndian (length), 11328u);

    Kivo_ChoirAudioProcessor scratch;
    // A fresh processor's sound state must rebuild the kept document exactly.
    EXPECT_EQ (state::makeInitialDocument (scratch.getSoundState()), kept);
}

TEST (StateDocument, InitialDocumentLoadsTheFactorySound)
{
    Kivo_ChoirAudioProcessor p;
    load (p, initialDocumentFromSources());

    // Values in the parameters' own units, not normalised ones.
    const std::pair<Index, float> parameters[] = {
        { Index::attack, 200.0f },  { Index::release, 1500.0f },  { Index::oscVol, 1000.0f },
        { Index::lowCut, 20.0f },   { Index::highCut, 20000.0f }, { Index::overallVol, 950.0f },
        { Index::air, 0.0f },       { Index::vowelPos, 400.0f },  { Index::formantStretch, 1.0f },
        { Index::lfoAmount, 0.0f }, { Index::lfoRate, 5.0f },     { Index::detune, 1.0f },
        { Index::spread, 0.0f },    { Index::glide, 0.0f },       { Index::lfoKbReset, 0.0f },
    };
    for (const auto& [index, value] : parameters)
        EXPECT_NEAR (p.getParameterValue (index), value, 1.0e-3f)
            << params::specs[static_cast<size_t> (index)].id;

    EXPECT_EQ (p.velocitySensitivityAmount.load(), 0.75f);
    EXPECT_EQ (p.pbRange.load(), 0);
    EXPECT_EQ (p.pbFormantRange.load(), 12);
    EXPECT_EQ (p.PbDestSelection.load(), 2);
    EXPECT_EQ (p.unisonVoicesNum.load(), 9);
    EXPECT_TRUE (p.isLfoPitch.load());
    EXPECT_EQ (p.getLastSavedPresetName(), "00-Init");
    // The factory formant table is taken from a temporary fresh instance.
    EXPECT_EQ (table (p), table (Kivo_ChoirAudioProcessor {}));
    EXPECT_TRUE (p.isStateRestored.load());
}

TEST (StateDocument, TextFollowsTheDocumentFormat)
{
    Kivo_ChoirAudioProcessor p;
    const auto block = save (p);
    // Skips the 8-byte header and the trailing zero, hence 9 bytes fewer than the block size.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8,
                                              static_cast<int> (block.getSize()) - 9);
    EXPECT_TRUE (text.startsWith (
        R"(<?xml version="1.0" encoding="UTF-8"?> <KivoChoirState attackTimeMs="200.0" releaseTimeMs="1500.0")"));
    // Formant entries are named by t, v, f and freq, gain or q. A gain is written with the digits
    // of the double that the float widens to.
    EXPECT_TRUE (text.contains (
        R"( t0_v0_f0_freq="400.0" t0_v0_f0_gain="0.9301000237464905" t0_v0_f0_q="10.0" t0_v0_f1_freq="650.0")"));
    // The version attribute comes last, after the final formant entry.
    EXPECT_TRUE (text.endsWith (R"( t4_v4_f4_q="31.29999923706055" stateVersion="1"/>)"));
    // The whole document is one line: the declaration and the root are separated by a space, not a
    // newline.
    EXPECT_FALSE (text.containsChar ('\n'));
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);
}

TEST (StateDocument, LoadingRules)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
        std::function<void (Kivo_ChoirAudioProcessor&)> check;
    };
    const auto factory = table (Kivo_ChoirAudioProcessor {});
    const Case cases[] = {
        { "another root name still loads",
          document ({ { "attackTimeMs", "300" } }, "SomethingElse"),
          [] (auto& p) { EXPECT_NEAR (p.getParameterValue (Index::attack), 300.0f, 1.0e-3f); } },
        { "only a version changes nothing but the restored flag",
          document ({ { "stateVersion", "7" } }),
          [] (auto& p) {
              // Only the restored flag may differ from a fresh instance, and Snapshot leaves that
              // flag out.
              EXPECT_TRUE (Snapshot (p) ==
                           Snapshot (*std::make_unique<Kivo_ChoirAudioProcessor>()));
          } },
        { "formant entries without the first one are ignored",
          document ({ { "t1_v2_f3_q", "99" } }),
          [factory] (auto& p) { EXPECT_EQ (table (p), factory); } },
        { "the first formant entry alone changes only itself",
          document ({ { "t0_v0_f0_freq", "123" } }),
          [factory] (auto& p)
          {
              auto expected = factory;
              expected[0] = 123.0f;
              EXPECT_EQ (table (p), expected);
              // The shadow copy of the entry must follow the table as well.
              EXPECT_EQ (p.formants.getShadow (0, 0, 0, 0), 123.0f);
          } },
        { "vowel order keyed on its first entry", document ({ { "vowelOrder0", "4" } }),
          [] (auto& p)
          {
              // Once the first entry is present, any missing entry reads as 0.
              const int want[] = { 4, 0, 0, 0, 0 };
              for (size_t i = 0; i < 5; ++i)
                  EXPECT_EQ (p.vowelOrder[i].load(), want[i]);
          } },
        { "vowel order entries without the first are ignored",
          document ({ { "vowelOrder3", "1" } }),
          [] (auto& p) { EXPECT_EQ (p.vowelOrder[3].load(), 3); } },
        { "selection ids are truncated", document ({ { "modSourceSelection", "2.7" } }),
          [] (auto& p) { EXPECT_EQ (p.modSourceSelection.load(), 2); } },
        { "key reset as a boolean", document ({ { "isLfoKbReset", "1" } }),
          [] (auto& p) { EXPECT_EQ (p.getParameterAt (Index::lfoKbReset).getValue(), 1.0f); } },
        { "vowel position beyond the axis stops at its end",
          document ({ { "vowelPosition", "1200" } }),
          [] (auto& p) { EXPECT_EQ (p.getParameterValue (Index::vowelPos), 800.0f); } },
        { "parameters keep their ranges",
          document ({ { "lowCutHz", "5" }, { "attackTimeMs", "99999" } }),
          [] (auto& p)
          {
              // Both values are clamped to their range: lowCut 5 rises to its minimum of 20, and
              // attack 99,999 falls to its maximum of 5000.
              EXPECT_EQ (p.getParameterValue (Index::lowCut), 20.0f);
              EXPECT_EQ (p.getParameterValue (Index::attack), 5000.0f);
          } },
        { "text that is no number reads as 0",
          document ({ { "tune", "abc" }, { "unisonVoicesNum", "x" } }),
          [] (auto& p)
          {
              EXPECT_EQ (p.tune.load(), 0.0f);
              EXPECT_EQ (p.unisonVoicesNum.load(), 0);
          } },
        { "members are stored unchecked", document ({ { "voiceType", "7" }, { "pbRange", "40" } }),
          [] (auto& p)
          {
              // Unlike parameters, these members take values outside any range, as written.
              EXPECT_EQ (p.voiceType.load(), 7);
              EXPECT_EQ (p.pbRange.load(), 40);
          } },
    };

    for (const auto& c : cases)
    {
        Kivo_ChoirAudioProcessor p;
        load (p, c.block);
        // Every case counts as a restore, however odd its contents.
        EXPECT_TRUE (p.isStateRestored.load()) << c.name;
        SCOPED_TRACE (c.name);
        c.check (p);
    }
}

namespace
{
/** What the host's side of the parameters hears: the last value told for each index. */
struct HostView : juce::AudioProcessorListener
{
    // Keyed by index, so a parameter told twice keeps only the last value.
    std::map<int, float> told;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        told[index] = value;
    }
    // The listener interface requires this override; it has nothing to record.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};
} // namespace

TEST (StateDocument, TheHostIsToldEveryParameterAfterARestore)
{
    // A whole document, one with a single parameter, and one with none: after each, the host has
    // heard the value of every parameter, as the instance now holds it.
    Kivo_ChoirAudioProcessor source;
    // The source differs from the defaults in release, so the whole document carries a non-default
    // value.
    source.getParameters()[Index::release]->setValueNotifyingHost (0.25f);
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "whole", save (source) },
        { "attack only", document ({ { "attackTimeMs", "300" } }) },
        { "no parameter", document ({ { "tune", "0.5" } }) },
    };
    for (const auto& [name, block] : cases)
    {
        Kivo_ChoirAudioProcessor p;
        // spread is moved away from its default before the load, so the host must be told its
        // value even when the document leaves it out.
        p.getParameters()[Index::spread]->setValueNotifyingHost (0.75f);
        HostView host;
        // The listener is attached only for the load, so only what the restore itself tells the
        // host is counted.
        p.addListener (&host);
        load (p, block);
        p.removeListener (&host);

        // One entry per parameter: the host heard every one, not just those in the document.
        ASSERT_EQ (host.told.size(), static_cast<size_t> (params::count)) << name;
        for (auto* parameter : p.getParameters())
            EXPECT_NEAR (host.told[parameter->getParameterIndex()], parameter->getValue(), 1.0e-6f)
                << name << ": " << parameter->getName (32);
    }

    // A block that is no document changes nothing and tells nothing.
    Kivo_ChoirAudioProcessor p;
    HostView host;
    p.addListener (&host);
    // Five zero bytes are shorter than the header, so this block is not a document.
    const auto bad = juce::MemoryBlock (5, true);
    load (p, bad);
    p.removeListener (&host);
    EXPECT_TRUE (host.told.empty());
}

TEST (StateDocument, BytesThatAreNoDocumentChangeNothing)
{
    auto valid = document ({ { "attackTimeMs", "300" } });
    auto wrongMagic = valid;
    // Changes the first byte of the magic value.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = valid;
    // Sets the stored text length to zero.
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    auto badUtf8 = valid;
    // Bytes 30 to 69 become 0xff, which can never occur in UTF-8.
    std::memset (static_cast<char*> (badUtf8.getData()) + 30, 0xff, 40);
    auto notXml = valid;
    // Replaces every text byte with '#' and keeps the header and the trailing zero.
    std::memset (static_cast<char*> (notXml.getData()) + 8, '#', notXml.getSize() - 9);

    const auto deep = [] (const char* open, const char* close)
    {
        constexpr int depth = 200000; // deep enough to overflow the stack inside the parser
        // Each level is valid XML, so only the nesting depth can make the parser refuse it.
        return wrapped (juce::String (xmlHeader) + "<KivoChoirState attackTimeMs=\"300\">" +
                        juce::String::repeatedString (open, depth) +
                        juce::String::repeatedString (close, depth) + "</KivoChoirState>");
    };

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "five bytes", juce::MemoryBlock (valid.getData(), 5) },
        { "elements nested 200,000 deep", deep ("<a>", "</a>") },
        { "closing tags hidden in attribute values", deep ("<a x=\"/>\">", "") },
        { "closing tags hidden in text", deep ("<a>/>", "") },
        { "a document type with entities",
          wrapped (juce::String (xmlHeader) +
                   "<!DOCTYPE KivoChoirState [<!ENTITY e \"&e;&e;\">]>"
                   "<KivoChoirState attackTimeMs=\"300\" lastSavedPresetName=\"&e;\"/>") },
        { "eight bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "zero length", zeroLength },
        { "not XML", notXml },
        { "malformed UTF-8", badUtf8 },
    };
    for (const auto& [name, block] : cases)
    {
        Kivo_ChoirAudioProcessor p;
        load (p, block);
        EXPECT_FALSE (p.isStateRestored.load()) << name;
        // attack stays at 200, its value in a fresh instance, so a refused block changes nothing.
        EXPECT_EQ (p.getParameterValue (Index::attack), 200.0f) << name;
    }

    Kivo_ChoirAudioProcessor p;
    // Null data with a non-zero size must be refused and must not be read.
    p.setStateInformation (nullptr, 100);
    EXPECT_FALSE (p.isStateRestored.load());
}

TEST (StateDocument, CommentsAndAFewChildElementsStillLoad)
{
    Kivo_ChoirAudioProcessor p;
    // A comment before the root and unknown child elements inside it must not stop the attributes
    // from loading.
    load (p, wrapped (juce::String (xmlHeader) +
                      "<!-- edited by hand --><KivoChoirState attackTimeMs=\"300\">"
                      "<note><more/></note></KivoChoirState>"));
    EXPECT_TRUE (p.isStateRestored.load());
    EXPECT_NEAR (p.getParameterValue (Index::attack), 300.0f, 1.0e-3f);
}

TEST (StateDocument, AStoredLengthBeyondTheBlockParsesWhatIsThere)
{
    auto block = document ({ { "attackTimeMs", "300" } });
    // 1 << 30 is far past the end of the block, and it is stored in little-endian order like the
    // real length.
    const juce::uint32 huge =
        juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (1u << 30));
    std::memcpy (static_cast<char*> (block.getData()) + 4, &huge, 4);
    Kivo_ChoirAudioProcessor p;
    load (p, block);
    EXPECT_NEAR (p.getParameterValue (Index::attack), 300.0f, 1.0e-3f);
}

TEST (StateDocument, SavingEndsTheRampsOfTheSmoothedControlsAtTheNextBlock)
{
    ProcessorHarness h (48000.0, 1);
    h.render ({ ProcessorHarness::on (60) });
    // 400 is the vowel position of a fresh instance once a note plays.
    EXPECT_EQ (h.processor.vowelIndex.load(), 400);
    h.setParameter (Index::vowelPos, 800.0f);
    h.render();
    // Still near 400 one block after the change to 800, so the control is ramping.
    EXPECT_LT (h.processor.vowelIndex.load(), 410); // ramping

    // Saving is called for its effect on the ramps; the block it returns is discarded.
    save (h.processor);
    h.render();
    EXPECT_EQ (h.processor.vowelIndex.load(), 800);
}

TEST (StateDocument, HostileDocumentsNeverHurt)
{
    // A name of 1,048,576 characters.
    const auto huge = juce::String::repeatedString ("x", 1 << 20);
    // Most documents play in each voice mode in turn; one that sets the voice count itself plays
    // with the count it loaded, to see what the loader made of it.
    enum class Voices
    {
        eachMode,
        asLoaded
    };
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
        // Every case other than "absurd numbers" keeps the default.
        Voices voices = Voices::eachMode;
    };
    const Case cases[] = {
        { "NaN and Inf texts", document ({ { "attackTimeMs", "nan" },
                                           { "overallVolumeGain", "inf" },
                                           { "tune", "nan" },
                                           { "lfoPhase", "inf" },
                                           { "t0_v0_f0_freq", "nan" },
                                           { "t1_v1_f1_gain", "inf" },
                                           { "vowelPosition", "-inf" },
                                           { "lfoEnvDelayTimeMs", "inf" },
                                           { "isLfoEnv", "1" } }) },
        { "absurd numbers",
          document ({ { "unisonVoicesNum", "2147483647" },
                      { "voiceType", "-99999" },
                      { "lfoPhase", "1e38" },
                      { "pbRange", "-5" },
                      { "vowelOrder0", "77" },
                      { "vowelOrder2", "-3" },
                      { "t0_v0_f0_freq", "1e38" },
                      { "t0_v0_f0_gain", "3e38" },
                      { "t0_v0_f0_q", "-1e-38" },
                      { "modSourceSelection", "1e30" },
                      { "formantAmountMultiplier", "100000" },
                      { "isLfoFormant", "1" } }),
          Voices::asLoaded },
        // Exponents of more digits than an int holds, on a parameter, a setting and a formant.
        { "endless exponents",
          document ({ { "overallVol", "1e99999999999" },
                      { "lfoEnvDelayTimeMs", "-7e-99999999999" },
                      { "t0_v0_f0_freq", "5E+00000000000000000000099999999999" },
                      { "t0_v0_f0_gain", "0e99999999999" } }) },
        { "wrong types", document ({ { "isGlideLegato", "maybe" },
                                     { "attackTimeMs", "fast" },
                                     { "lastSavedPresetName", "12" },
                                     { "unisonVoicesNum", "three" } }) },
        { "huge name", document ({ { "lastSavedPresetName", huge } }) },
        { "half a table",
          []
          {
              Kivo_ChoirAudioProcessor p;
              auto tree = state::createTree (p.getSoundState());
              for (int t = 0; t < 5; ++t)
                  for (int v = 2; v < 5; ++v)
                      for (int f = 0; f < 5; ++f)
                          for (int k = 0; k < 3; ++k)
                              tree.removeProperty (state::formantAttributeName (t, v, f, k),
                                                   nullptr);
              juce::MemoryBlock block;
              juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
              return block;
          }() },
    };

    for (const auto& [name, block, voices] : cases)
    {
        // Each document is loaded three times. For an asLoaded case, all three runs play with the
        // loaded voice count.
        for (const int mode : { 9, 1, 4 })
        {
            ProcessorHarness h;
            load (h.processor, block);
            if (voices == Voices::eachMode)
                h.processor.unisonVoicesNum = mode;
            // Two notes on channel 1 and the mod wheel (controller 1) at 127, so the modulation
            // paths run too.
            h.render ({ ProcessorHarness::on (60), ProcessorHarness::on (64),
                        juce::MidiMessage::controllerEvent (1, 1, 127) });
            h.renderSeconds (0.2);
            // The audio must stay finite, with a peak below 100,000, whatever the document held.
            EXPECT_TRUE (h.allFinite()) << name << " mode " << mode;
            EXPECT_LT (h.peak(), 1.0e5f) << name << " mode " << mode;
        }
    }
}
