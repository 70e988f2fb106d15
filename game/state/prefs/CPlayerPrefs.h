#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {
class PrefStore;
}

namespace Vantorel {

// The game's only way into the preference store. With the cipher switch on
// (every scene controller turns it on) each value but doubles is stored as
// Base64 of its UTF-16 text enciphered under a password made from the key
// and the salt. A stored value that cannot be deciphered or parsed reads as
// absent.
class CPlayerPrefs final {
public:
    CPlayerPrefs() = delete;

    // The store the facade reads and writes (the app binds it at start-up).
    static void Bind(engine::PrefStore* store);
    [[nodiscard]] static engine::PrefStore* Store();

    // Moves on with every change of the bound store's values and with every
    // store bound, never repeating; 0 with none bound. A plain value read
    // while it stays the same still holds (an enciphered one also depends
    // on the salt and the cipher settings).
    [[nodiscard]] static std::uint64_t Revision();

    // Everything a read depends on besides its key: the bound store's
    // revision, the cipher switch, the salt and the cipher settings. While
    // it compares equal, a value read before reads the same now.
    struct ReadState {
        std::uint64_t revision = 0;
        bool enciphered = false;
        int salt = 0;
        std::uint64_t cipherGeneration = 0;
        friend bool operator==(const ReadState&, const ReadState&) = default;
    };
    [[nodiscard]] static ReadState CurrentReadState();

    // Whether the store holds the key (false with no store bound).
    [[nodiscard]] static bool HasKey(const std::string& key);
    // Remove one key.
    static void DeleteKey(const std::string& key);
    // Remove every key.
    static void DeleteAll();
    // Flush the store to disk.
    static void Save();
    // Ask for a flush at the end of this frame (the engine's schedule does it).
    static void RequestSave();

    // The int as decimal text.
    static void SetInt(const std::string& key, int value);
    // The 64-bit int as decimal text.
    static void SetLong(const std::string& key, long long value);
    // Written as the shortest text that reads back as exactly the same float.
    static void SetFloat(const std::string& key, float value);
    // Stored as the int 1 or 0.
    static void SetBool(const std::string& key, bool value);
    // The string itself.
    static void SetString(const std::string& key, const std::string& value);
    // Plain "R" text, never enciphered.
    static void SetDouble(const std::string& key, double value);
    // A double kept where and as a float is kept (enciphered with the cipher
    // on), in its shortest exact text: it reads back as the same double, and
    // the float reader reads it too.
    static void SetWideFloat(const std::string& key, double value);

    // The stored int, or the default when absent or unreadable.
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    // The stored int, or nothing when absent or unreadable.
    [[nodiscard]] static std::optional<int> FindInt(const std::string& key);
    // The stored 64-bit int (an int stored by SetInt reads too), or nothing
    // when absent or unreadable.
    [[nodiscard]] static std::optional<long long> FindLong(const std::string& key);
    // The stored 64-bit int, or the default when absent or unreadable.
    [[nodiscard]] static long long GetLong(const std::string& key, long long defaultValue = 0);
    // The stored float, or the default when absent or unreadable.
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // A value kept by SetWideFloat or SetFloat, as a double; the default
    // when absent or unreadable.
    [[nodiscard]] static double GetWideFloat(const std::string& key, double defaultValue = 0.0);
    // True exactly when the stored int is 1; the default when absent or unreadable.
    [[nodiscard]] static bool GetBool(const std::string& key, bool defaultValue);
    // The stored string, or the default when absent or unreadable.
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The stored double; 0 for empty text, the default when absent or unreadable.
    [[nodiscard]] static double GetDouble(const std::string& key, double defaultValue = 0.0);

    // The key's text deciphered, whatever the cipher switch; nothing when
    // absent, not a string, or unreadable.
    [[nodiscard]] static std::optional<std::string> Decipher(const std::string& key);
    // Stores the text enciphered under the key, whatever the cipher switch.
    static void SetEnciphered(const std::string& key, const std::string& text);

    // The shortest text that parses back to exactly the same double.
    [[nodiscard]] static std::string DoubleToString(double value);
    // Empty or unreadable text gives 0.
    [[nodiscard]] static double StringToDouble(const std::string& text);

    // Switch enciphering of every value but doubles on or off.
    static void useRijndael(bool value);
    // Kept for the interface: the per-key mix is never used by the game.
    static void useXor(bool value);
    // Replace the installation's salt (from the engine settings) by this one.
    static void setSalt(int value);
    // Whether values are being enciphered.
    [[nodiscard]] static bool UsesRijndael() { return _useRijndael; }

private:
    static bool _useRijndael;
    static bool _useHashKey;
    static bool _useXor;
    static int salt;
    static std::map<std::string, std::string> keyHashs;
    static std::map<std::string, int> xorOperands;
};

} // namespace Vantorel
