#pragma once

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Random.h"

namespace engine {

// Short-lived coloured quads thrown out from the node's centre: bursts at given times and a
// steady rate, each particle with a random lifetime, speed, size, direction and start colour
// (between two colours), pulled by gravity and fading out. Particles live in the node's space.
// Randomness comes from the system's own generator, so effects never disturb the game's.
class ParticleSystem : public Graphic {
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    struct Settings {
        float duration = 1.0f;  // seconds of one emission cycle
        bool looping = false;
        bool playOnAwake = false;
        bool useUnscaledTime = false;
        Range startLifetime{1.0f, 1.0f};
        Range startSpeed{200.0f, 200.0f};
        Range startSize{20.0f, 20.0f};
        Color startColor = Color::White();
        Color startColorMax = Color::White();  // each particle picks between the two
        Vector2 gravity{0.0f, 0.0f};           // units per second squared
        float emissionRate = 0.0f;             // particles per second while playing
        float direction = 90.0f;               // degrees, counter-clockwise from the right
        float spreadAngle = 360.0f;            // degrees around `direction`
        float endSizeScale = 1.0f;             // size at the end of life, share of the start
        bool fadeOut = true;
        int maxParticles = 1000;
        std::string picture;  // empty: flat quads
        std::vector<Burst> bursts;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        Color color;
        float size = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    Settings& GetSettings() { return m_settings; }
    const Settings& GetSettings() const { return m_settings; }
    // One colour for every new particle (both ends of the colour range).
    void SetStartColor(Color c) { m_settings.startColor = m_settings.startColorMax = c; }
    void SetStartColorRange(Color a, Color b) {
        m_settings.startColor = a;
        m_settings.startColorMax = b;
    }
    void SetSeed(uint32_t seed) { m_random.InitState(seed); }

    // Starts a cycle from its beginning (or resumes a paused one).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Pause() { m_paused = true; }
    // Removes every live particle.
    void Clear() { m_particles.clear(); }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return m_playing && !m_paused; }
    bool IsPaused() const { return m_paused; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    float GetTime() const { return m_time; }

    void Draw(DrawList& list, const DrawState& state) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Simulate(float dt);

    Settings m_settings;
    RandomGenerator m_random{1};
    std::vector<Particle> m_particles;
    size_t m_nextBurst = 0;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    bool m_playing = false;
    bool m_paused = false;
};

}  // namespace engine
