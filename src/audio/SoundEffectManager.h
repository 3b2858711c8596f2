#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundEffect.h"
#include "audio/SoundEffectProperties.h"
#include "engine/Instance.h"
#include "startup/ManagerBase.h"

namespace tessel {

// Plays short sounds by identifier from "JSON/SoundEffects.json" on a pool of players that grows
// on demand; tags cap how many sounds of a kind may play at once.
class SoundEffectManager : public ManagerBase {
public:
    static constexpr const char* FILE_NAME = "JSON/SoundEffects.json";
    static constexpr int INITIAL_PLAYERS = 4;

    // The first manager created; cleared when it is freed.
    static inline engine::Instance<SoundEffectManager> instance{"SoundEffectManager"};

    SoundEffectManager();
    ~SoundEffectManager() override;

    void Init() override;

    // The player that plays, or null (unknown identifier, full tag, empty pick).
    SoundEffect* Play(const std::string& id, engine::Vector3 pos, engine::Node* attach, bool loop,
                      bool is3DSound, float volume, float pitch, SoundEffect::OnFinished callback);
    SoundEffect* Play(const std::string& id, engine::Node* attach = nullptr, bool loop = false,
                      bool is3DSound = false);
    // The same operation on every pooled player.
    void Stop();
    void Pause();
    void Resume();

    // The player's effects volume, 0..1.
    float volume() const { return m_masterVolume; }
    void volume(float value);

    const std::vector<SoundEffect*>& Effects() const { return m_effects; }
    const SoundEffectTag* FindTag(const std::string& name) const;
    std::shared_ptr<const SoundEffectProperties> FindEffect(const std::string& id) const;

protected:
    void Awake() override;

private:
    SoundEffect* CreatePlayer();

    std::map<std::string, std::shared_ptr<SoundEffectTag>> m_tags;
    std::map<std::string, std::shared_ptr<const SoundEffectProperties>> m_props;
    std::vector<SoundEffect*> m_effects;
    float m_masterVolume = 1.0f;
    float m_masterVolumeModifier = 0.0f;
};

}  // namespace tessel
