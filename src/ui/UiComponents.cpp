/*
 * Tells the template registry how to build the interface managers and tweeners and how to read
 * their settings. Each tweener reads the settings common to all tweeners first and then its own
 * end points, and the widget types are registered last through their own function.
 */
#include "ui/UiComponents.h"

#include "engine/JsonFwd.h"
#include "engine/Templates.h"
#include "startup/ManagerBase.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenAnchoredPosition.h"
#include "ui/tween/TweenPosition.h"
#include "ui/tween/TweenScale.h"
#include "ui/widgets/WidgetComponents.h"

namespace tessel {

namespace {

// Settings of a tweener with vector end points.
template <class T>
void RegisterVectorTween(const char* name) {
    engine::Templates::Register<T>(name,
                                   [](T& t, const engine::Json& j, engine::TemplateContext& ctx) {
                                       Tweener::ReadSettings(t, j, ctx.Path());
                                       // The tweener's current value is passed as the fallback,
                                       // for a template that leaves the end point out.
                                       t.from = Tweener::ReadVector3(j, "from", t.from);
                                       t.to = Tweener::ReadVector3(j, "to", t.to);
                                   });
}

}  // namespace

void RegisterUiComponents() {
    // Going through ManagerBase also reads the initialisation priority, which decides when
    // start-up reaches the manager.
    ManagerBase::Register<ScreenManager>("ScreenManager");
    ManagerBase::Register<PopupManager>("PopupManager");
    // Registered by hand because its end points are single numbers, which the vector helper cannot
    // read.
    engine::Templates::Register<TweenAlpha>(
        "TweenAlpha", [](TweenAlpha& t, const engine::Json& j, engine::TemplateContext& ctx) {
            Tweener::ReadSettings(t, j, ctx.Path());
            t.from = engine::json::Float(j, "from", t.from);
            t.to = engine::json::Float(j, "to", t.to);
        });
    RegisterVectorTween<TweenAnchoredPosition>("TweenAnchoredPosition");
    RegisterVectorTween<TweenPosition>("TweenPosition");
    RegisterVectorTween<TweenScale>("TweenScale");
    RegisterWidgetComponents();
}

}  // namespace tessel
