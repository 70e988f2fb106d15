#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/format/NumberFormat.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Sha256.h"
#include "engine/persist/Utf16Le.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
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

std::string Password(const std::string& key, int saltValue)
{
    return engine::Sha256Hex(key + std::to_string(saltValue));
}

// Deciphering (and hashing the key's password) costs microseconds and the
// game reads some values on every fixed step, so each key keeps its cipher
// and the text it last deciphered beside the stored text it came from. It answers only while the store holds that very
// text: checked again whenever the store has changed at all since (its
// revision), and forgotten with another salt or other cipher settings.
struct Known {
    std::uint64_t revision = 0; // the store's revision when last checked; stores start above 0
    int salt = 0;
    std::uint64_t cipherGeneration = 0;
    std::shared_ptr<engine::Cipher> cipher; // fetched when first needed: an absent key needs none
    std::optional<std::string> sealed; // the stored text; nothing when absent or not a string
    std::optional<std::string> text;   // what it deciphers to; nothing when it does not
};

std::unordered_map<std::string, Known>& KnownValues()
{
    static std::unordered_map<std::string, Known> known;
    return known;
}

Known& KnownFor(const std::string& key, int saltValue)
{
    auto& known = KnownValues();
    auto it = known.find(key);
    if (it == known.end()) {
        it = known.emplace(key, Known{}).first;
    }
    Known& entry = it->second;
    const std::uint64_t generation = engine::Cipher::CacheGeneration();
    if (entry.salt != saltValue || entry.cipherGeneration != generation) {
        entry = Known{};
        entry.salt = saltValue;
        entry.cipherGeneration = generation;
    }
    return entry;
}

engine::Cipher& CipherOf(Known& entry, const std::string& key)
{
    if (!entry.cipher) {
        entry.cipher = engine::Cipher::ForPassword(Password(key, entry.salt));
    }
    return *entry.cipher;
}

std::optional<std::string> Deciphered(engine::Cipher& cipher, const std::string& stored)
{
    const auto sealed = engine::Base64Decode(stored);
    if (!sealed) {
        return std::nullopt;
    }
    const auto plain = cipher.Decrypt(*sealed);
    if (!plain) {
        return std::nullopt;
    }
    return engine::DecodeUtf16Le(*plain);
}

// The key's text as the store holds it now, deciphered; nullptr when the
// key is absent or its value is damaged. Valid until the next call into the
// facade.
const std::string* CheckedText(Known& entry, const engine::PrefStore& store, const std::string& key)
{
    if (entry.revision != store.Revision()) {
        const std::string* stored = store.FindString(key);
        if (stored == nullptr) {
            entry.sealed.reset();
            entry.text.reset();
        } else if (entry.sealed != *stored) {
            entry.sealed = *stored;
            entry.text = Deciphered(CipherOf(entry, key), *stored);
        }
        entry.revision = store.Revision();
    }
    return entry.text ? &*entry.text : nullptr;
}

const std::string* ReadEnciphered(const engine::PrefStore& store, const std::string& key, int saltValue)
{
    return CheckedText(KnownFor(key, saltValue), store, key);
}

void StoreEnciphered(engine::PrefStore& store, const std::string& key, const std::string& text, int saltValue)
{
    // The key holding this text already: sealing it anew would only give
    // the flush a row to write.
    Known& entry = KnownFor(key, saltValue);
    if (const std::string* held = CheckedText(entry, store, key); held != nullptr && *held == text) {
        return;
    }
    const auto plain = engine::EncodeUtf16Le(text);
    const auto sealed = CipherOf(entry, key).Encrypt(plain);
    if (sealed.empty()) {
        return; // the cipher logged it; keeping the old value beats storing garbage
    }
    std::string stored = engine::Base64Encode(sealed);
    // ASCII, as every number and the layout are, reads back as written;
    // other text may come back mended, so the next read deciphers it.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        entry.sealed = stored;
        entry.text = text;
    } else {
        entry.sealed.reset();
    }
    store.SetString(key, std::move(stored));
    entry.revision = entry.sealed ? store.Revision() : 0;
}

// The value's text as the current mode keeps it: deciphered, or the plain
// string slot (where longs live with the cipher off). Valid until the next
// call into the facade.
const std::string* StoredText(const std::string& key, bool enciphered, int saltValue)
{
    if (boundStore == nullptr) {
        return nullptr;
    }
    return enciphered ? ReadEnciphered(*boundStore, key, saltValue) : boundStore->FindString(key);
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

// A whole number below 10^15 (every balance a lap leaves) is its digits,
// which is what the round-trip writer gives it, without the search for the
// shortest text.
std::string WideFloatText(double value)
{
    constexpr double WHOLE_DIGITS_BELOW = 1e15;
    if (std::fabs(value) < WHOLE_DIGITS_BELOW && value == std::trunc(value) && !(value == 0.0 && std::signbit(value))) {
        return std::to_string(static_cast<long long>(value));
    }
    return engine::format::FormatDoubleRoundTrip(value);
}

std::optional<int> StoredInt(const std::string& key, bool enciphered, int saltValue)
{
    if (!enciphered) {
        return boundStore != nullptr ? boundStore->GetInt(key) : std::nullopt;
    }
    const std::string* text = StoredText(key, true, saltValue);
    return text != nullptr ? engine::format::ParseInt(*text) : std::nullopt;
}

} // namespace

void CPlayerPrefs::Bind(engine::PrefStore* store)
{
    boundStore = store;
    KnownValues().clear();
}

engine::PrefStore* CPlayerPrefs::Store()
{
    return boundStore;
}

std::uint64_t CPlayerPrefs::Revision()
{
    return boundStore != nullptr ? boundStore->Revision() : 0;
}

CPlayerPrefs::ReadState CPlayerPrefs::CurrentReadState()
{
    return ReadState{Revision(), _useRijndael, CurrentSalt(salt), engine::Cipher::CacheGeneration()};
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

void CPlayerPrefs::SetWideFloat(const std::string& key, double value)
{
    const std::string text = WideFloatText(value);
    // With the cipher off the engine has no double slot: the text goes to the string slot.
    Write(key, text, _useRijndael, CurrentSalt(salt), [&](engine::PrefStore& store) { store.SetString(key, text); });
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

std::optional<long long> CPlayerPrefs::FindLong(const std::string& key)
{
    if (!_useRijndael && boundStore != nullptr) {
        if (const auto native = boundStore->GetInt(key)) {
            return *native;
        }
    }
    const std::string* text = StoredText(key, _useRijndael, CurrentSalt(salt));
    return text != nullptr ? engine::format::ParseInt64(*text) : std::nullopt;
}

long long CPlayerPrefs::GetLong(const std::string& key, long long defaultValue)
{
    const std::string* text = StoredText(key, _useRijndael, CurrentSalt(salt));
    return text != nullptr ? engine::format::ParseInt64(*text).value_or(defaultValue) : defaultValue;
}

float CPlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    if (!_useRijndael) {
        return boundStore != nullptr ? boundStore->GetFloat(key).value_or(defaultValue) : defaultValue;
    }
    // Reads the shortest texts written now and the 7-digit ones of old alike.
    const std::string* text = StoredText(key, true, CurrentSalt(salt));
    return text != nullptr ? engine::format::ParseFloat(*text).value_or(defaultValue) : defaultValue;
}

double CPlayerPrefs::GetWideFloat(const std::string& key, double defaultValue)
{
    if (!_useRijndael && boundStore != nullptr) {
        if (const auto native = boundStore->GetFloat(key)) {
            return *native;
        }
    }
    // Reads the exact texts written now and the float texts of old alike.
    const std::string* text = StoredText(key, _useRijndael, CurrentSalt(salt));
    return text != nullptr ? engine::format::ParseDouble(*text).value_or(defaultValue) : defaultValue;
}

bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue)
{
    const auto stored = StoredInt(key, _useRijndael, CurrentSalt(salt));
    return stored ? *stored == 1 : defaultValue;
}

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    const std::string* text = StoredText(key, _useRijndael, CurrentSalt(salt));
    return text != nullptr ? *text : defaultValue;
}

double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue)
{
    if (boundStore == nullptr) {
        return defaultValue;
    }
    const std::string* text = boundStore->FindString(key);
    if (text == nullptr) {
        return defaultValue;
    }
    if (text->empty()) {
        return 0.0;
    }
    return engine::format::ParseDouble(*text).value_or(defaultValue);
}

std::optional<std::string> CPlayerPrefs::Decipher(const std::string& key)
{
    const std::string* text = StoredText(key, true, CurrentSalt(salt));
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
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
