/*
 * Checks that LoadEngineSettings returns usable cipher settings whatever state the settings file
 * is in. An absent file is created from the shipped one, a bad field falls back on its own, and a
 * file that does not parse to an object falls back as a whole. The tests write the file into the
 * fixture's folder, load it, and then compare the result, the log lines and the bytes left on
 * disk.
 */
#include "engine/persist/CipherSettings.h"

#include "PersistTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using persist_test::PersistTest;
using persist_test::ReadBytes;
using persist_test::WriteBytes;

class EngineSettingsTest : public PersistTest {};

TEST_F(EngineSettingsTest, AbsentFileIsCreatedFromTheShippedDefaults)
{
    const auto settings = engine::LoadEngineSettings(dir);
    EXPECT_EQ(settings, engine::ShippedCipherSettings());
    const std::string created = ReadBytes(dir / engine::ENGINE_SETTINGS_FILE);
    // Comparing bytes shows that the new file matches the shipped one exactly, layout included,
    // and not just in its values.
    EXPECT_EQ(created, ReadBytes(engine::ShippedEngineSettingsFile()));

    // The shipped file and the compiled-in fallback are one and the same.
    EXPECT_EQ(engine::LoadEngineSettings(dir), engine::ShippedCipherSettings());
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(engine::ShippedCipherSettings().iterations, 1000);
}

TEST_F(EngineSettingsTest, InvalidFieldsFallBackOneByOneWithOneLogLine)
{
    const auto& shipped = engine::ShippedCipherSettings();
    // The 2000 iterations differ from the shipped 1000, so an unwanted fallback of that field
    // shows in the comparison.
    const engine::CipherSettings own{42, "own salt", "own material", 2000};
    // A field of the wrong type, out of range or absent takes the shipped value while its
    // neighbours keep their own. 4294967296 is 2^32 and does not fit 32 bits, but -7 is accepted,
    // so a negative preferenceSalt is valid. Iterations of 0, -3 and 2.5 are all refused.
    const struct {
        const char* text;
        engine::CipherSettings expected;
        const char* badFields; // as the log line names them; empty: no line
    } cases[] = {
        {R"({"preferenceSalt":42,"cipherSalt":"own salt","keyMaterial":"own material","iterations":2000})", own, ""},
        {R"({"preferenceSalt":42,"cipherSalt":"own salt","keyMaterial":"own material"})",
            {42, "own salt", "own material", shipped.iterations}, "iterations"},
        {R"({"preferenceSalt":"42","cipherSalt":"own salt","keyMaterial":"own material","iterations":0})",
            {shipped.preferenceSalt, "own salt", "own material", shipped.iterations}, "preferenceSalt, iterations"},
        {R"({"preferenceSalt":1e20,"cipherSalt":"","keyMaterial":7,"iterations":2.5})", shipped,
            "preferenceSalt, cipherSalt, keyMaterial, iterations"},
        {R"({"preferenceSalt":4294967296,"cipherSalt":"own salt","keyMaterial":"own material","iterations":-3})",
            {shipped.preferenceSalt, "own salt", "own material", shipped.iterations}, "preferenceSalt, iterations"},
        {R"({"preferenceSalt":-7,"cipherSalt":"own salt","keyMaterial":"own material","iterations":true})",
            {-7, "own salt", "own material", shipped.iterations}, "iterations"},
    };
    for (const auto& c : cases) {
        // The log is shared by the whole process, so without this the lines of earlier rows would
        // add to the count below.
        engine::PlatformLog().Clear();
        WriteBytes(dir / engine::ENGINE_SETTINGS_FILE, c.text);
        EXPECT_EQ(engine::LoadEngineSettings(dir), c.expected) << c.text;
        EXPECT_EQ(ReadBytes(dir / engine::ENGINE_SETTINGS_FILE), c.text) << "the file is left as it is";
        if (*c.badFields == '\0') {
            EXPECT_TRUE(LogLines().empty()) << c.text;
        } else {
            ASSERT_EQ(LogLines().size(), 1u) << c.text;
            // The colon before the list and the words after it pin the whole list, so an extra
            // field at either end fails the check.
            EXPECT_NE(LogLines()[0].find(std::string(": ") + c.badFields + " missing or invalid"), std::string::npos)
                << LogLines()[0];
        }
    }
}

TEST_F(EngineSettingsTest, UnreadableFileGivesTheShippedDefaults)
{
    // 1e400 spoils the whole file because no double can hold it, whereas 1e20 in the test above
    // parses and costs just its field. The second text is 18 characters long, so its error is at
    // column 19, one past the end.
    const struct {
        const char* text;
        const char* said; // what the log line says is wrong
    } cases[] = {
        {"", ": is not valid JSON (line 1, column 1)"},
        {"{\"preferenceSalt\":", ": is not valid JSON (line 1, column 19)"},
        {"[1,2]", ": must be an object"},
        {"\xff\xfe", ": is not valid JSON (line 1, column 1)"},
        {"{\"preferenceSalt\": 1e400}", " /preferenceSalt: is a number too large to hold: 1e400"},
    };
    for (const auto& c : cases) {
        engine::PlatformLog().Clear();
        WriteBytes(dir / engine::ENGINE_SETTINGS_FILE, c.text);
        EXPECT_EQ(engine::LoadEngineSettings(dir), engine::ShippedCipherSettings()) << c.text;
        ASSERT_EQ(LogLines().size(), 1u) << c.text;
        EXPECT_NE(LogLines()[0].find((dir / engine::ENGINE_SETTINGS_FILE).string() + c.said), std::string::npos)
            << LogLines()[0];
        EXPECT_NE(LogLines()[0].find("shipped defaults"), std::string::npos);
        EXPECT_EQ(ReadBytes(dir / engine::ENGINE_SETTINGS_FILE), c.text);
    }
}

} // namespace
