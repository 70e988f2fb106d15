// The scene, store-link and entry-counter part of CUtils.
#include "framework/CUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/scene/ScreenFader.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <climits>
#include <string>

namespace Vantorel {

namespace {

constexpr const char* STORE_DETAILS_PREFIX = "https://play.google.com/store/apps/details?id=";
constexpr const char* STORE_DEVELOPER_PREFIX = "https://play.google.com/store/apps/developer?id=";
constexpr const char* KEY_RATE_GAME = "rate_game";
constexpr const char* KEY_ENTER_SCENE_PREFIX = "numof_enter_scene_";

// The characters RFC 3986 lets stand unescaped in a URL. Explicit ranges keep the answer
// independent of the locale, unlike isalnum.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// An id from outside (the configuration, another app's id) must stay one
// query value: '&', '#', spaces and the like would change what the URL does.
std::string PercentEncodeQueryValue(const std::string& text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    // Only a lower bound: an escaped byte takes three characters, so the string may still grow.
    encoded.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be signed; without the cast a byte above 127 could turn negative and
        // index outside HEX.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            // High four bits first, then the low four: a space is 0x20 and becomes %20, '&' is
            // 0x26 and becomes %26.
            encoded.push_back(HEX[c >> 4]);
            encoded.push_back(HEX[c & 0x0F]);
        }
    }
    return encoded;
}

// A store page whose one query value is `id`.
void OpenStorePage(const char* prefix, const std::string& id)
{
    // With no current world the call does nothing.
    if (auto* world = engine::World::Current()) {
        world->GetPlatform().OpenURL(prefix + PercentEncodeQueryValue(id));
    }
}

std::string EnterSceneKey(const std::string& sceneName)
{
    // Each scene name gets its own counter, "Menu" being kept under numof_enter_scene_Menu; a
    // renamed scene starts again from 0.
    return KEY_ENTER_SCENE_PREFIX + sceneName;
}

} // namespace

void CUtils::LoadScene(int sceneIndex, bool useScreenFader)
{
    if (useScreenFader) {
        if (ScreenFader::instance != nullptr) {
            // The fader calls LoadScene again with useScreenFader false once the screen is
            // covered, so returning here prevents a second, immediate load.
            ScreenFader::instance->GotoScene(sceneIndex);
            return;
        }
        engine::LogLine("No screen fader: loading scene " + std::to_string(sceneIndex) + " without fade");
    }
    if (auto* world = engine::World::Current()) {
        world->LoadScene(sceneIndex);
    }
}

void CUtils::ReloadScene(bool useScreenFader)
{
    if (const auto* world = engine::World::Current()) {
        LoadScene(world->ActiveSceneIndex(), useScreenFader);
    }
}

void CUtils::OpenStore(const std::string& id)
{
    OpenStorePage(STORE_DETAILS_PREFIX, id);
}

void CUtils::OpenDeveloperPage(const std::string& developerId)
{
    OpenStorePage(STORE_DEVELOPER_PREFIX, developerId);
}

void CUtils::RateGame()
{
    OpenStore();
    // Recorded as soon as the store is asked for; whether the player leaves a rating is not known
    // here.
    SetRateGame();
}

void CUtils::SetRateGame()
{
    CPlayerPrefs::SetBool(KEY_RATE_GAME, true);
}

bool CUtils::IsGameRated()
{
    return CPlayerPrefs::GetBool(KEY_RATE_GAME, false);
}

int CUtils::IncreaseNumofEnterScene(const std::string& sceneName)
{
    const int current = GetNumofEnterScene(sceneName);
    // A tampered counter at the top of the range stays there instead of wrapping.
    const int next = current < INT_MAX ? current + 1 : INT_MAX;
    // A scene with no stored count reads 0, so its first entry stores and returns 1.
    SetNumofEnterScene(sceneName, next);
    return next;
}

int CUtils::GetNumofEnterScene(const std::string& sceneName)
{
    return CPlayerPrefs::GetInt(EnterSceneKey(sceneName), 0);
}

void CUtils::SetNumofEnterScene(const std::string& sceneName, int value)
{
    CPlayerPrefs::SetInt(EnterSceneKey(sceneName), value);
}

} // namespace Vantorel
