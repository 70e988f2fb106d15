#pragma once

#include <map>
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

    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flush the store to disk.
    static void Save();

    static void SetInt(const std::string& key, int value);
    static void SetLong(const std::string& key, long long value);
    // Written as the shortest text that reads back as exactly the same float.
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& value);
    // Plain "R" text, never enciphered.
    static void SetDouble(const std::string& key, double value);

    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    [[nodiscard]] static long long GetLong(const std::string& key, long long defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // True exactly when the stored int is 1.
    [[nodiscard]] static bool GetBool(const std::string& key, bool defaultValue);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    [[nodiscard]] static double GetDouble(const std::string& key, double defaultValue = 0.0);

    [[nodiscard]] static std::string DoubleToString(double value);
    // Empty or unreadable text gives 0.
    [[nodiscard]] static double StringToDouble(const std::string& text);

    static void useRijndael(bool value);
    static void useXor(bool value);
    static void setSalt(int value);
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
