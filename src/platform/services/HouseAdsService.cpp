/*
 * Shows a banner and full-screen advertisements built from templates and reports what the player
 * does with them as events. A Show call for an overlay goes through ShowOverlay, which attaches a
 * HouseAdOverlay component that runs the countdown on its own. The overlay calls back through
 * OnOverlayClicked and OnOverlayClosed, where the closing event is chosen. Banner and overlay
 * reach the service by way of m_self, which expires with it, so either may stay on screen longer
 * than the service lives.
 */
#include "platform/services/HouseAdsService.h"

#include <cmath>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace platform {

// Drives one overlay: counts down on the unscaled clock, then lets the player close it.
class HouseAdOverlay : public engine::Component {
public:
    // Takes a weak pointer to the service's own address rather than the address itself; each use
    // has to lock it first and do nothing when that fails.
    HouseAdOverlay(std::weak_ptr<HouseAdsService*> service, HouseAdsService::Kind kind,
                   float countdown)
        : m_service(std::move(service)), m_kind(kind), m_remaining(countdown) {}

protected:
    // Looks up the template's parts by path. A template without a countdown label, close button or
    // panel still works, with that part left out.
    void Awake() override {
        if (engine::Node* countdown = GetNode()->Find("Panel/Countdown"))
            m_countdown = countdown->GetComponent<engine::Label>();
        engine::Node* close = GetNode()->Find("Close");
        m_close = close;
        if (engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr) {
            button->OnClick.Subscribe(*this, [this] { Close(); });
        }
        // An interstitial can only be closed once its countdown is over; a video any time.
        if (close) close->SetActive(m_kind == HouseAdsService::Kind::REWARDED_VIDEO);
        // A tap on the advertisement itself counts as a click on it.
        if (engine::Node* panel = GetNode()->Find("Panel")) {
            // Reuses the panel's button if the template has one, so a tap is not handled by two
            // buttons.
            engine::Button* tap = panel->GetComponent<engine::Button>();
            if (!tap) tap = panel->AddComponent<engine::Button>();
            tap->OnClick.Subscribe(*this, [this] {
                if (auto service = m_service.lock()) (*service)->OnOverlayClicked(m_kind);
            });
        }
        Refresh();
    }

    // Once the time has run out the first line returns early, so the close button is switched on
    // and the final text set a single time.
    void Update() override {
        if (m_remaining <= 0.0f) return;
        // Unscaled time keeps the countdown running while the game's time scale is zero.
        m_remaining -= engine::Time::UnscaledDeltaTime();
        if (m_remaining <= 0.0f) {
            // Clamped so that Refresh works out exactly 0 seconds and Close counts the
            // advertisement as watched.
            m_remaining = 0.0f;
            if (engine::Node* close = m_close.Get()) close->SetActive(true);
        }
        Refresh();
    }

private:
    void Refresh() {
        engine::Label* label = m_countdown.Get();
        if (!label) return;
        // Rounds up, so 2.3 seconds left reads 3, and 0 appears only when the countdown is over.
        const int seconds = static_cast<int>(std::ceil(m_remaining));
        const HouseAdsService* service = Service();
        auto text = [&](std::string_view id) -> std::string {
            auto found = service ? service->m_settings.Text(id, seconds) : std::nullopt;
            // Without the game's texts the countdown still shows its number.
            return found ? *found : (seconds > 0 ? std::to_string(seconds) : std::string());
        };
        // At zero the interstitial's label goes blank, while the video's changes to the text
        // saying the reward is earned.
        if (m_kind == HouseAdsService::Kind::INTERSTITIAL) {
            label->SetText(seconds > 0 ? text("house-ad-close-countdown") : "");
        } else {
            label->SetText(seconds > 0 ? text("house-ad-reward-countdown")
                                       : text("house-ad-reward-earned"));
        }
    }

    // Null once the service is gone; Refresh then falls back to the bare number.
    const HouseAdsService* Service() const {
        auto service = m_service.lock();
        return service ? *service : nullptr;
    }

    void Close() {
        // A second click that arrives before the node has gone must not raise the end events
        // again.
        if (m_closed) return;
        m_closed = true;
        // Decides the reward: a video closed with 2 seconds left counts as skipped, one closed at
        // 0 as watched.
        const bool watched = m_remaining <= 0.0f;
        engine::Node::Destroy(GetNode());
        if (auto service = m_service.lock()) (*service)->OnOverlayClosed(m_kind, watched);
    }

    std::weak_ptr<HouseAdsService*> m_service;
    HouseAdsService::Kind m_kind;
    float m_remaining;
    bool m_closed = false;
    engine::Ref<engine::Label> m_countdown;
    engine::Ref<engine::Node> m_close;
};

namespace {
// The scene the advertisements live in, made the first time one shows, so it sits above the
// scenes loaded before it.
engine::Scene* AdScene() {
    // Without a current world there is nowhere to show anything; callers must handle the null.
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (engine::Scene* scene = world->GetScene(HouseAdsService::SCENE_NAME)) return scene;
    return world->CreateScene(HouseAdsService::SCENE_NAME);
}
}  // namespace

// m_self holds this object's address and is the lasting owner of that small block; overlays and
// the banner's click get weak pointers to it.
HouseAdsService::HouseAdsService(ServiceSettings settings)
    : m_settings(std::move(settings)), m_self(std::make_shared<HouseAdsService*>(this)) {}

// The banner's click ends with the service (see ShowBanner).
HouseAdsService::~HouseAdsService() = default;

void HouseAdsService::ShowBanner() {
    // A banner already on screen stays as it is, and OnBannerLoaded is not raised again.
    if (m_banner || !Enabled()) return;
    engine::Scene* scene = AdScene();
    if (!scene) return;
    m_banner = engine::Templates::Instantiate(BANNER_TEMPLATE, nullptr, scene);
    if (!m_banner) return;
    engine::Button* button = m_banner->GetComponent<engine::Button>();
    if (!button) button = m_banner->AddComponent<engine::Button>();
    // The banner takes taps but is no control of the game: Tab and the arrows pass over it.
    button->SetNavigable(false);
    // Tied to the service's life: a banner left on screen never calls a service that has gone.
    button->OnClick.Subscribe(std::weak_ptr<const void>(m_self),
                              [this] { OnBannerClicked.Raise(); });
    OnBannerLoaded.Raise();
}

// Not ready while any overlay is up, since the two kinds share the one m_overlay slot.
bool HouseAdsService::IsInterstitialReady() {
    return Enabled() && !m_overlay && m_settings.Bool("ads.house.interstitialReady", true);
}

bool HouseAdsService::IsRewardedVideoReady() {
    return Enabled() && !m_overlay && m_settings.Bool("ads.house.rewardedVideoReady", true);
}

void HouseAdsService::ShowInterstitial() {
    ShowOverlay(Kind::INTERSTITIAL);
}

void HouseAdsService::ShowRewardedVideo() {
    ShowOverlay(Kind::REWARDED_VIDEO);
}

// The ready settings are not asked here; that is left to the caller. What stops an overlay is
// another one still showing, no world, or a template that cannot be built.
void HouseAdsService::ShowOverlay(Kind kind) {
    const engine::services::AdPlacement placement{
        kind == Kind::INTERSTITIAL ? INTERSTITIAL_PLACEMENT : REWARDED_VIDEO_PLACEMENT};
    engine::Scene* scene = AdScene();
    std::unique_ptr<engine::Node> built =
        m_overlay || !scene ? nullptr : engine::Templates::Build(OVERLAY_TEMPLATE);
    if (!built) {
        // Whoever asked waits for an end event; an advertisement that cannot show ends at once.
        engine::Log::Warning("The house advertisement could not be shown");
        // The matching opened or started event is not raised on this path, so listeners must
        // accept an end event without one.
        if (kind == Kind::INTERSTITIAL) {
            OnInterstitialCompleted.Raise(engine::services::AdNetwork::HOUSE_ADS, placement);
        } else {
            OnRewardedVideoSkipped.Raise(engine::services::AdNetwork::HOUSE_ADS, placement);
        }
        return;
    }
    const float countdown = kind == Kind::INTERSTITIAL
                                ? m_settings.Float("ads.house.interstitialCountdown", 3.0f)
                                : m_settings.Float("ads.house.rewardedVideoCountdown", 5.0f);
    // Added while the node is still detached, so the overlay has its kind and countdown before it
    // enters the scene.
    built->AddComponent<HouseAdOverlay>(m_self, kind, countdown);
    // Set before the events below, so a listener that asks whether another advertisement is ready
    // is told no.
    m_overlay = engine::Node::Attach(std::move(built), nullptr, scene);
    if (kind == Kind::INTERSTITIAL) {
        OnInterstitialOpened.Raise();
    } else {
        OnRewardedVideoStarted.Raise();
    }
}

void HouseAdsService::OnOverlayClicked(Kind kind) {
    if (kind == Kind::INTERSTITIAL) {
        OnInterstitialClicked.Raise();
    } else {
        OnRewardedVideoClicked.Raise();
    }
}

void HouseAdsService::OnOverlayClosed(Kind kind, bool watched) {
    // Cleared before the end events, so a listener may show the next advertisement straight from
    // its handler.
    m_overlay = nullptr;
    if (kind == Kind::INTERSTITIAL) {
        OnInterstitialCompleted.Raise(engine::services::AdNetwork::HOUSE_ADS,
                                      engine::services::AdPlacement{INTERSTITIAL_PLACEMENT});
    } else if (watched) {
        // The reward comes before the completion, so a listener to the completed event can count
        // on the reward having been announced. A video that was not watched to the end raises the
        // skipped event alone.
        OnRewardedVideoRewarded.Raise();
        OnRewardedVideoCompleted.Raise(engine::services::AdNetwork::HOUSE_ADS,
                                       engine::services::AdPlacement{REWARDED_VIDEO_PLACEMENT});
    } else {
        OnRewardedVideoSkipped.Raise(engine::services::AdNetwork::HOUSE_ADS,
                                     engine::services::AdPlacement{REWARDED_VIDEO_PLACEMENT});
    }
}

}  // namespace platform
