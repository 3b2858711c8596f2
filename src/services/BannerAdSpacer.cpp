/*
 * Fits the bottom edge of a layout element to the banner: m_offset while it shows, 0 otherwise.
 * Start and OnBannerShown can raise the edge early, and Update then follows the manager's
 * bannerShowing flag in both directions.
 */
#include "services/BannerAdSpacer.h"

#include "engine/Node.h"
#include "services/AdvertisingManager.h"

namespace tessel {

void BannerAdSpacer::visible(bool value) {
    m_visible = value;
    // The event can arrive before Start has filled the reference, so the component's own node
    // stands in.
    engine::Node* node = m_rectTransform.Get();
    if (!node) node = GetNode();
    // Moves the bottom edge only: the top edge stays where it is.
    const engine::Vector2 pivot = node->GetPivot();
    const engine::Vector2 size = node->GetSizeDelta();
    const engine::Vector2 position = node->GetAnchoredPosition();
    // With y 400, height 800 and pivot 0.5 the top is 800; a bottom of 130 gives height 670 and y
    // 465.
    const float top = position.y + size.y * (1.0f - pivot.y);
    const float bottom = value ? m_offset : 0.0f;
    const float height = top - bottom;
    node->SetSizeDelta({size.x, height});
    node->SetAnchoredPosition({position.x, bottom + height * pivot.y});
}

void BannerAdSpacer::Start() {
    m_rectTransform = GetNode();
    if (AdvertisingManager* ads = AdvertisingManager::instance; ads && ads->CanShowBanner())
        visible(true);
}

void BannerAdSpacer::OnEnable() {
    m_token = AdvertisingManager::OnBannerShown.Subscribe(*this, [this] { visible(true); });
}

void BannerAdSpacer::OnDisable() {
    AdvertisingManager::OnBannerShown.Unsubscribe(&m_token);
}

void BannerAdSpacer::Update() {
    if (const AdvertisingManager* ads = AdvertisingManager::instance;
        ads && ads->bannerShowing() != m_visible)
        visible(ads->bannerShowing());
}

}  // namespace tessel
