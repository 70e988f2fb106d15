#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/format/NumberFormat.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Sha256.h"
#include "engine/persist/Utf16Le.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vantorel {

bool CPlayerPrefs::_useRijndael = false;
bool CPlayerPrefs::_useHashKey = false;
bool CPlayerPrefs::_useXor = false;
int CPlayerPrefs::salt = 0;
std::map<std::string, std::string> CPlayerPrefs::keyHashs;
std::map<std::string, int> CPlayerPrefs::xorOperands;

namespace {

engine::PrefStore* boundStore = nullptr;
// Until setSalt is called the salt is the installation's engine setting.
bool saltOverridden = false;

int CurrentSalt(int overrideSalt)
{
    return saltOverridden ? overrideSalt : engine::CurrentCipherSettings().preferenceSalt;
}

// Hashing the password costs as much as deciphering, and every read needs
// it, so each key's password is kept (for the salt it was made with).
const std::string& Password(const std::string& key, int saltValue)
{
    static std::unordered_map<std::string, std::string> passwords;
    static int passwordsSalt = 0;
    if (passwordsSalt != saltValue) {
        passwords.clear();
        passwordsSalt = saltValue;
    }
    auto it = passwords.find(key);
    if (it == passwords.end()) {
        it = passwords.emplace(key, engine::Sha256Hex(key + std::to_string(saltValue))).first;
    }
    return it->second;
}

void StoreEnciphered(engine::PrefStore& store, const std::string& key, const std::string& text, int saltValue)
{
    const auto cipher = engine::Cipher::ForPassword(Password(key, saltValue));
    const auto sealed = cipher ? cipher->Encrypt(engine::EncodeUtf16Le(text)) : std::vector<std::uint8_t>{};
    if (sealed.empty()) {
        return; // the cipher logged it; keeping the old value beats storing garbage
    }
    store.SetString(key, engine::Base64Encode(sealed));
}

// The deciphered text; nothing when the key is absent or its value is damaged.
std::optional<std::string> ReadEnciphered(const engine::PrefStore& store, const std::string& key, int saltValue)
{
    const auto stored = store.GetString(key);
    if (!stored) {
        return std::nullopt;
    }
    const auto sealed = engine::Base64Decode(*stored);
    if (!sealed) {
        return std::nullopt;
    }
    const auto cipher = engine::Cipher::ForPassword(Password(key, saltValue));
    const auto plain = cipher ? cipher->Decrypt(*sealed) : std::nullopt;
    if (!plain) {
        return std::nullopt;
    }
    return engine::DecodeUtf16Le(*plain);
}

// The value's text as the current mode keeps it: deciphered, or the plain
// string slot (where longs live with the cipher off).
std::optional<std::string> StoredText(const std::string& key, bool enciphered, int saltValue)
{
    if (boundStore == nullptr) {
        return std::nullopt;
    }
    return enciphered ? ReadEnciphered(*boundStore, key, saltValue) : boundStore->GetString(key);
}

// A value written the way the current mode keeps it: its text enciphered,
// or with the cipher off through the engine's own slot for its type.
template <class WriteNative>
void Write(const std::string& key, const std::string& text, bool enciphered, int saltValue, WriteNative writeNative)
{
    if (boundStore == nullptr) {
        return;
    }
    if (enciphered) {
        StoreEnciphered(*boundStore, key, text, saltValue);
    } else {
        writeNative(*boundStore);
    }
}

std::optional<int> StoredInt(const std::string& key, bool enciphered, int saltValue)
{
    if (!enciphered) {
        return boundStore != nullptr ? boundStore->GetInt(key) : std::nullopt;
    }
    const auto text = StoredText(key, true, saltValue);
    return text ? engine::format::ParseInt(*text) : std::nullopt;
}

} // namespace

void CPlayerPrefs::Bind(engine::PrefStore* store)
{
    boundStore = store;
}

engine::PrefStore* CPlayerPrefs::Store()
{
    return boundStore;
}

bool CPlayerPrefs::HasKey(const std::string& key)
{
    return boundStore != nullptr && boundStore->HasKey(key);
}

void CPlayerPrefs::DeleteKey(const std::string& key)
{
    if (boundStore != nullptr) {
        boundStore->DeleteKey(key);
    }
}

void CPlayerPrefs::DeleteAll()
{
    if (boundStore != nullptr) {
        boundStore->DeleteAll();
    }
}

void CPlayerPrefs::Save()
{
    if (boundStore != nullptr) {
        (void)boundStore->Flush(); // a failed flush is logged and retried by the next one
    }
}

void CPlayerPrefs::RequestSave()
{
    if (boundStore != nullptr) {
        boundStore->RequestFlush();
    }
}

void CPlayerPrefs::SetInt(const std::string& key, int value)
{
    Write(key, std::to_string(value), _useRijndael, CurrentSalt(salt),
          [&](engine::PrefStore& store) { store.SetInt(key, value); });
}

void CPlayerPrefs::SetLong(const std::string& key, long long value)
{
    // The store has no 64-bit slot: with the cipher off the decimal text goes to the string slot.
    const std::string text = std::to_string(value);
    Write(key, text, _useRijndael, CurrentSalt(salt), [&](engine::PrefStore& store) { store.SetString(key, text); });
}

void CPlayerPrefs::SetFloat(const std::string& key, float value)
{
    Write(key, engine::format::FormatFloatShortest(value), _useRijndael, CurrentSalt(salt),
          [&](engine::PrefStore& store) { store.SetFloat(key, value); });
}

void CPlayerPrefs::SetBool(const std::string& key, bool value)
{
    SetInt(key, value ? 1 : 0);
}

void CPlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Write(key, value, _useRijndael, CurrentSalt(salt), [&](engine::PrefStore& store) { store.SetString(key, value); });
}

void CPlayerPrefs::SetDouble(const std::string& key, double value)
{
    if (boundStore != nullptr) {
        boundStore->SetString(key, DoubleToString(value));
    }
}

int CPlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    return FindInt(key).value_or(defaultValue);
}

std::optional<int> CPlayerPrefs::FindInt(const std::string& key)
{
    return StoredInt(key, _useRijndael, CurrentSalt(salt));
}

long long CPlayerPrefs::GetLong(const std::string& key, long long defaultValue)
{
    const auto text = StoredText(key, _useRijndael, CurrentSalt(salt));
    return text ? engine::format::ParseInt64(*text).value_or(defaultValue) : defaultValue;
}

float CPlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    if (!_useRijndael) {
        return boundStore != nullptr ? boundStore->GetFloat(key).value_or(defaultValue) : defaultValue;
    }
    // Reads the shortest texts written now and the 7-digit ones of old alike.
    const auto text = StoredText(key, true, CurrentSalt(salt));
    return text ? engine::format::ParseFloat(*text).value_or(defaultValue) : defaultValue;
}

bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue)
{
    const auto stored = StoredInt(key, _useRijndael, CurrentSalt(salt));
    return stored ? *stored == 1 : defaultValue;
}

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return StoredText(key, _useRijndael, CurrentSalt(salt)).value_or(defaultValue);
}

double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue)
{
    if (boundStore == nullptr) {
        return defaultValue;
    }
    const auto text = boundStore->GetString(key);
    if (!text) {
        return defaultValue;
    }
    if (text->empty()) {
        return 0.0;
    }
    return engine::format::ParseDouble(*text).value_or(defaultValue);
}

std::optional<std::string> CPlayerPrefs::Decipher(const std::string& key)
{
    return StoredText(key, true, CurrentSalt(salt));
}

void CPlayerPrefs::SetEnciphered(const std::string& key, const std::string& text)
{
    if (boundStore != nullptr) {
        StoreEnciphered(*boundStore, key, text, CurrentSalt(salt));
    }
}

std::string CPlayerPrefs::DoubleToString(double value)
{
    return engine::format::FormatDoubleRoundTrip(value);
}

double CPlayerPrefs::StringToDouble(const std::string& text)
{
    return engine::format::ParseDouble(text).value_or(0.0);
}

void CPlayerPrefs::useRijndael(bool value)
{
    _useRijndael = value;
}

void CPlayerPrefs::useXor(bool value)
{
    // Kept for the interface; the mix is never switched on, so nothing reads it.
    _useXor = value;
}

void CPlayerPrefs::setSalt(int value)
{
    salt = value;
    saltOverridden = true;
}

} // namespace Vantorel
