/*
 * Reads tags and effects from the data file and plays them on a pool of SoundEffect players. Init
 * fills both maps and creates the first players; Play then looks up the effect, takes the first
 * stopped player or adds one, and leaves the tag limits and the choice of clip to that player.
 * Stop, Pause, Resume and a volume change go over the same pool.
 */
#include "audio/SoundEffectManager.h"

#include <algorithm>
#include <exception>

#include "audio/AudioData.h"
#include "audio/AudioSettings.h"
#include "data/Config.h"
#include "data/JSONUtils.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "util/Format.h"

namespace tessel {

SoundEffectManager::SoundEffectManager() {
    if (!instance) instance = this;
}

SoundEffectManager::~SoundEffectManager() {
    if (instance == this) instance = nullptr;
}

void SoundEffectManager::Awake() {
    // Unlike an extra music manager, which only logs a warning, an extra one here removes its
    // whole node.
    if (instance != this) engine::Node::Destroy(GetNode());
}

void SoundEffectManager::Init() {
    // Filled as locals and moved into the members after the whole file was read, so an exception
    // halfway leaves no partial set of effects behind.
    std::map<std::string, std::shared_ptr<SoundEffectTag>> tags;
    std::map<std::string, std::shared_ptr<const SoundEffectProperties>> props;
    try {
        // Of names written twice, the first counts.
        std::vector<DuplicateKey> duplicates;
        const JSONNode root = LoadKeepingFirstKeys(FILE_NAME, duplicates);
        if (!root.IsObject()) {
            engine::Log::Warning(Format("Could not read the sound effects from {0}", FILE_NAME));
            return;
        }
        (void)root["version"].AsInt();
        for (const auto& [name, tag] : root["tags"]) {
            if (tags.count(std::string(name))) continue;
            auto entry = std::make_shared<SoundEffectTag>();
            const int limit = tag["limit"].AsInt();
            // Zero and negative limits all become -1, the mark for no limit; a limit of 3 stays 3.
            entry->m_limit = limit > 0 ? limit : -1;
            tags.emplace(std::string(name), std::move(entry));
        }
        for (const auto& [id, effect] : root["effects"]) {
            if (props.count(std::string(id))) continue;
            auto entry = std::make_shared<SoundEffectProperties>();
            for (const auto& file : effect["files"]) {
                const std::string path = file.value.AsString();
                // An empty path keeps its place as a null clip, so it still takes part in the
                // random pick and stands for a chance of no sound.
                entry->m_clips.push_back(path.empty() ? nullptr : engine::AudioClip::Load(path));
            }
            for (const auto& tagName : effect["tags"]) {
                const auto found = tags.find(tagName.value.AsString());
                if (found == tags.end()) {
                    engine::Log::Warning(Format("Sound effect '{0}' names the unknown tag '{1}'",
                                                id, tagName.value.AsString()));
                    // Only the unknown tag is dropped; the effect itself stays playable under its
                    // other tags.
                    continue;
                }
                entry->tags.push_back(found->second);
            }
            props.emplace(std::string(id), std::move(entry));
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(
            Format("Could not read the sound effects from {0}: {1}", FILE_NAME, e.what()));
        return;
    }
    m_tags = std::move(tags);
    m_props = std::move(props);
    for (int i = 0; i < INITIAL_PLAYERS; ++i)
        CreatePlayer();
    // Has to be set before the volume call below, which uses it. Without the setting it is 0 and
    // effects are mute.
    m_masterVolumeModifier =
        std::clamp(Config::instance->GetValue("settings.sfxVolumeModifier", 0.0f), 0.0f, 1.0f);
    volume(AudioSettings::EffectsVolume());
    m_initialized = true;
}

SoundEffect* SoundEffectManager::CreatePlayer() {
    engine::Node* node = engine::Node::Create("SoundEffect", GetNode());
    node->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    SoundEffect* effect = node->AddComponent<SoundEffect>();
    // Plain pointers are kept and none is taken out here, so a player's node must not be destroyed
    // while the manager still uses the pool.
    m_effects.push_back(effect);
    return effect;
}

// Stopped players are passed over because Play works out the level anew for each sound.
void SoundEffectManager::volume(float value) {
    m_masterVolume = std::clamp(value, 0.0f, 1.0f);
    AudioSettings::SetEffectsVolume(m_masterVolume);
    for (SoundEffect* effect : m_effects) {
        if (effect->state() != SoundEffect::State::STOPPED)
            effect->volume(m_masterVolume * m_masterVolumeModifier);
    }
}

SoundEffect* SoundEffectManager::Play(const std::string& id, engine::Vector3 pos,
                                      engine::Node* attach, bool loop, bool is3DSound, float volume,
                                      float pitch, SoundEffect::OnFinished callback) {
    if (id.empty()) return nullptr;
    const auto found = m_props.find(id);
    if (found == m_props.end()) return nullptr;
    SoundEffect* player = nullptr;
    for (SoundEffect* effect : m_effects) {
        // A paused player still holds its sound and is not reused. With four players playing or
        // paused, the next sound creates a fifth, which stays in the pool afterwards.
        if (effect->state() == SoundEffect::State::STOPPED) {
            player = effect;
            break;
        }
    }
    if (!player) player = CreatePlayer();
    // The caller's volume is clamped and scales the other two factors: 0.5 player volume, 0.8
    // modifier and 0.5 here give 0.2.
    const float heard = m_masterVolume * m_masterVolumeModifier * std::clamp(volume, 0.0f, 1.0f);
    // A refusal leaves the player stopped or unused in the pool; the caller gets null and must not
    // expect the callback's sound to run.
    if (!player->Play(found->second, pos, attach, loop, is3DSound, heard, pitch,
                      std::move(callback)))
        return nullptr;
    return player;
}

SoundEffect* SoundEffectManager::Play(const std::string& id, engine::Node* attach, bool loop,
                                      bool is3DSound) {
    // Plays at full relative volume and normal pitch, with a default position and no callback.
    return Play(id, {}, attach, loop, is3DSound, 1.0f, 1.0f, nullptr);
}

void SoundEffectManager::Stop() {
    for (SoundEffect* effect : m_effects)
        effect->Stop();
}

void SoundEffectManager::Pause() {
    for (SoundEffect* effect : m_effects)
        effect->Pause();
}

void SoundEffectManager::Resume() {
    for (SoundEffect* effect : m_effects)
        effect->Resume();
}

// The manager keeps ownership of the tag; the caller gets a plain pointer to look at, or null for
// an unknown name.
const SoundEffectTag* SoundEffectManager::FindTag(const std::string& name) const {
    const auto found = m_tags.find(name);
    return found == m_tags.end() ? nullptr : found->second.get();
}

std::shared_ptr<const SoundEffectProperties> SoundEffectManager::FindEffect(
    const std::string& id) const {
    const auto found = m_props.find(id);
    return found == m_props.end() ? nullptr : found->second;
}

}  // namespace tessel
